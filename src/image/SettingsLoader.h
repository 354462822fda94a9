#pragma once

#include "HexFile.h"
#include "SettingsCodec.h"

#include <string>

namespace kq {

struct LoadOutcome {
    Status status = Status::success(); // an error: nothing was changed
    DecodeResult decode;               // what the decode reported (messages, markers) when it ran
    bool erased = false;               // refused as the image of an erased EEPROM (isErasedImage)
};

inline constexpr const char* kErasedImageMessage =
    "This image is of an empty (erased) KQ memory and holds no settings. Nothing was changed in the editor.";

// Reading and decoding as one step: either the new image replaces `image` and is decoded into `document`,
// or (a missing, unreadable, incomplete, erased or refused file) both stay exactly as they were.
LoadOutcome loadSettingsFile(const std::string& path, HexImage& image, EditorDocument& document);

// The same for an image already in memory (a template, a transfer file read by the device link).
LoadOutcome loadSettingsImage(HexImage candidate, HexImage& image, EditorDocument& document);

} // namespace kq
