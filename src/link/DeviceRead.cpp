/*
 * Turns an image that came from the unit into a LinkResult, either by loading it into the editor
 * or by comparing it with what the editor holds. Both paths go through loadSettingsImage and
 * report a refusal as a failed result with a message. A read loads into the caller's image and
 * document. A comparison loads into local objects and sets the two sides against each other as
 * JSON.
 */
#include "DeviceRead.h"

#include "image/SettingsCodec.h"
#include "image/SettingsDiff.h"
#include "image/SettingsJson.h"
#include "image/SettingsLoader.h"
#include "model/EditorDocument.h"
#include "model/Identity.h"

namespace kq {

std::string versionMismatchMessage(const std::string& firmware) {
    return "Editor (" + std::string(VERSION) + ") and Firmware (" + firmware +
           ") versions are not identical.\n\nPlease update!";
}

namespace {

// The version check that follows every read whose image the decode got to see.
void checkVersion(const std::string& firmware, EditorDocument& document, LinkResult& result) {
    // Recorded even when the versions differ; the mismatch adds a message and leaves the outcome
    // as it was.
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
    result.unitImage = candidate;
    // Taken before the next statement moves the candidate away; both the refused and the
    // successful path need it afterwards.
    const std::string firmware = firmwareVersion(candidate);
    LoadOutcome loaded = loadSettingsImage(std::move(candidate), image, document);
    if (!loaded.status.ok()) {
        result.outcome = LinkOutcome::Failed;
        // Three kinds of refusal: an erased unit has no version to check, a refused layout still
        // gets its version check, and the rest report only the loader's reason.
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
    // Has to follow the assignment of the decode's messages, which would otherwise overwrite the
    // mismatch message added here.
    checkVersion(firmware, document, result);
    return result;
}

LinkResult compareWithUnit(HexImage unitImage, const HexImage& image, const EditorDocument& document,
                           Profile profile) {
    LinkResult result;
    result.operation = DeviceOperation::Compare;
    result.unitImage = unitImage;
    // Local targets for the load, so the unit's settings never land in the editor's own image or
    // document.
    HexImage unitLoaded;
    EditorDocument unit;
    const LoadOutcome loaded = loadSettingsImage(std::move(unitImage), unitLoaded, unit);
    if (!loaded.status.ok()) {
        result.outcome = LinkOutcome::Failed;
        result.message = loaded.erased
                             ? std::string("The KQ's settings memory is empty (erased): there are no "
                                           "settings to compare with.")
                             : "The settings in the KQ cannot be compared: " + loaded.status.message();
        return result;
    }
    // What a send would write, read back as a load would read it. The markers and the firmware version
    // are no settings of the musician's and are left out.
    HexImage sent = image;
    // updatedata writes into the image it is given, hence the copy. Encoding and then decoding
    // again puts the editor's values through the same conversion as the unit's, so that a value
    // the image cannot hold exactly does not show up as a difference by itself.
    updatedata(document, sent, profile);
    EditorDocument editor;
    loaddata(sent, editor);
    result.differences = SettingsDiff::inWords(SettingsJson::toJson(unit, SettingsJsonExtra{}),
                                               SettingsJson::toJson(editor, SettingsJsonExtra{}));
    result.outcome = LinkOutcome::Succeeded;
    // No differences is a success too. One gives "1 setting differs", three give "3 settings
    // differ".
    result.message = result.differences.empty()
                         ? "The KQ holds the same settings as the editor."
                         : std::to_string(result.differences.size()) +
                               (result.differences.size() == 1 ? " setting differs" : " settings differ") +
                               " between the KQ and the editor (in the KQ -> in the "
                               "editor):";
    return result;
}

} // namespace kq
