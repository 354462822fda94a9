#include "DeviceRead.h"

#include "image/SettingsLoader.h"
#include "model/Identity.h"

namespace kq {

std::string versionMismatchMessage(const std::string& firmware) {
    return "Editor (" + std::string(VERSION) + ") and Firmware (" + firmware +
           ") versions are not identical.\n\nPlease update!";
}

LinkResult finishDeviceRead(HexImage candidate, HexImage& image, EditorDocument& document) {
    LinkResult result;
    result.operation = DeviceOperation::Read;
    LoadOutcome loaded = loadSettingsImage(std::move(candidate), image, document);
    if (!loaded.status.ok()) {
        result.outcome = LinkOutcome::Failed;
        result.message = loaded.decode.refused
                             ? loaded.status.message()
                             : "The settings read from the KQ cannot be used: " + loaded.status.message();
        return result;
    }
    result.outcome = LinkOutcome::Succeeded;
    result.message = "The settings were read from the KQ.";
    result.decode = loaded.decode;
    result.messages = loaded.decode.messages;
    document.FIRMWARE = firmwareVersion(image);
    result.versionText = versionPanelText(document.FIRMWARE);
    if (document.FIRMWARE != VERSION) {
        result.messages.push_back(versionMismatchMessage(document.FIRMWARE));
    }
    return result;
}

} // namespace kq
