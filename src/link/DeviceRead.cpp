#include "DeviceRead.h"

#include "image/SettingsLoader.h"
#include "model/Identity.h"

namespace kq {

std::string versionMismatchMessage(const std::string& firmware) {
    return "Editor (" + std::string(VERSION) + ") and Firmware (" + firmware +
           ") versions are not identical.\n\nPlease update!";
}

namespace {

// The version check that follows every read whose image the decode got to see.
void checkVersion(const std::string& firmware, EditorDocument& document, LinkResult& result) {
    document.FIRMWARE = firmware;
    result.versionText = versionPanelText(firmware);
    if (firmware != VERSION) {
        result.messages.push_back(versionMismatchMessage(firmware));
    }
}

} // namespace

LinkResult finishDeviceRead(HexImage candidate, HexImage& image, EditorDocument& document) {
    LinkResult result;
    result.operation = DeviceOperation::Read;
    const std::string firmware = firmwareVersion(candidate);
    LoadOutcome loaded = loadSettingsImage(std::move(candidate), image, document);
    if (!loaded.status.ok()) {
        result.outcome = LinkOutcome::Failed;
        if (loaded.erased) {
            result.message = kErasedUnitMessage;
        } else if (loaded.decode.refused) {
            result.message = loaded.status.message();
            checkVersion(firmware, document, result);
        } else {
            result.message = "The settings read from the KQ cannot be used: " + loaded.status.message();
        }
        return result;
    }
    result.outcome = LinkOutcome::Succeeded;
    result.message = "The settings were read from the KQ.";
    result.decode = loaded.decode;
    result.messages = loaded.decode.messages;
    checkVersion(firmware, document, result);
    return result;
}

} // namespace kq
