#pragma once

#include "LinkResult.h"
#include "image/HexImage.h"
#include "model/EditorDocument.h"

#include <string>

namespace kq {

// "Editor (v 3.24) and Firmware (v 3.23) versions are not identical.\n\nPlease update!"
std::string versionMismatchMessage(const std::string& firmware);

// The last step of every device read, whichever way the image came: decodes it into the document, or,
// when it is refused, changes nothing. On success FIRMWARE is the image's firmware version, the result
// holds the info panel's version text, and its messages end with the version message when the editor's
// and the firmware's versions differ.
LinkResult finishDeviceRead(HexImage candidate, HexImage& image, EditorDocument& document);

} // namespace kq
