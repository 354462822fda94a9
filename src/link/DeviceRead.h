#pragma once

#include "LinkResult.h"
#include "image/HexImage.h"

#include <string>

namespace kq {

struct EditorDocument;

// "Editor (v 3.24) and Firmware (v 3.23) versions are not identical.\n\nPlease update!"
std::string versionMismatchMessage(const std::string& firmware);

inline constexpr const char* kErasedUnitMessage = "The KQ's settings memory is empty (erased). Nothing was "
                                                  "changed in the editor. To restore settings, load "
                                                  "a saved file and send it to the KQ.";

// The last step of every device read, whichever way the image came: decodes it into the document, or,
// when it is refused, changes nothing. On success FIRMWARE is the image's firmware version, the result
// holds the info panel's version text, and its messages end with the version message when the editor's
// and the firmware's versions differ. An image of layout marker 12 is refused with the 6x6 message, but
// its firmware version is still taken in the same way (FIRMWARE, version text, version message); an
// erased unit is refused with kErasedUnitMessage.
LinkResult finishDeviceRead(HexImage candidate, HexImage& image, EditorDocument& document);

// The end of a comparison with the unit: the settings of the image read from the unit against those the
// editor would send (the document encoded into a copy of its image), as LinkResult::differences in words,
// "what: in the KQ -> in the editor". Changes neither the document nor the image. An image the editor
// cannot load (erased, another layout) fails with the reason.
LinkResult compareWithUnit(HexImage unitImage, const HexImage& image, const EditorDocument& document,
                           Profile profile);

} // namespace kq
