#pragma once

#include "HexFile.h"
#include "SettingsCodec.h"

#include <string>
#include <vector>

namespace kq {

struct LoadOutcome {
    Status status = Status::success(); // an error: nothing was changed
    DecodeResult decode;               // what the decode reported (messages, markers) when it ran
    bool erased = false;               // refused as the image of an erased EEPROM (isErasedImage)
    // What the file held that the editor reads otherwise or does not keep (see loadNotice), as text.
    std::string notice;
    // The file's records as read (HexReadResult::findings) and the SHA-256 of its bytes, from a file.
    std::vector<Finding> findings;
    std::string digest;

    // What a successful load tells the user, in one message: the notice about the file, then the decode's
    // messages ("Checksum is 05. Should be 11!"). Empty when there is nothing to tell.
    std::string message() const;
};

inline constexpr const char* kErasedImageMessage =
    "This image is of an empty (erased) KQ memory and holds no settings. Nothing was changed in the editor.";

// Reading and decoding as one step: either the new image replaces `image` and is decoded into `document`,
// or (a missing, unreadable, incomplete, erased or refused file) both stay exactly as they were.
LoadOutcome loadSettingsFile(const std::string& path, HexImage& image, EditorDocument& document);

// The same for an image already in memory (a template, a transfer file read by the device link).
LoadOutcome loadSettingsImage(HexImage candidate, HexImage& image, EditorDocument& document);

} // namespace kq
