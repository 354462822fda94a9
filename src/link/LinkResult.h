#pragma once

#include "image/SettingsCodec.h"

#include <QMetaType>

#include <optional>
#include <string>
#include <vector>

namespace kq {

// The four things the editor asks of a KQ unit.
enum class DeviceOperation { Read, Send, UpdateFirmware, TestConnection, Compare };

enum class LinkOutcome {
    // The work is done: the device answered, and for a read its settings were decoded into the editor.
    Succeeded,
    // Handed to avrdude in a console or Terminal window; the editor cannot see whether the device did it.
    Launched,
    // Nothing was done, or avrdude failed; the editor's image and document are unchanged. `message` says why.
    Failed,
    // The user cancelled; the editor's image and document are unchanged. `message` says what the unit may
    // hold.
    Cancelled,
    // Firmware update only: the settings in the unit could not be saved first. `message` asks whether to
    // flash anyway; if the user agrees, call DeviceLink::continueFirmwareUpdateWithoutBackup().
    NeedsConfirmation,
};

// What one device operation came to.
struct LinkResult {
    DeviceOperation operation = DeviceOperation::Read;
    LinkOutcome outcome = LinkOutcome::Failed;

    // Failed, Cancelled, NeedsConfirmation: the text to show. Succeeded, Launched: a short confirmation
    // the progress dialog may show; no message box is needed for it.
    std::string message;

    // A read: information boxes to show, in order (the decode's messages, then the "not identical" version
    // message when the versions differ); for a failed read they follow `message`.
    std::vector<std::string> messages;
    // A successful read: the decode's report, for refreshing the widgets. A read whose image was decoded
    // or refused for its layout marker 12: the info panel's new version text (else empty).
    DecodeResult decode;
    std::string versionText;

    // Firmware update: where the unit's settings were saved before flashing (empty when they were not),
    // and the firmware file asked for.
    std::string backupPath;
    std::string firmwarePath;

    // A send: how many EEPROM bytes it changed in the unit (-1: not known, the whole image was written).
    int changedBytes = -1;
    // A comparison: the settings that differ, in words, as "what: in the KQ -> in the editor".
    std::vector<std::string> differences;

    // The unit's EEPROM as this operation's first read found it, before anything was written: a read, the
    // read that starts a send, a comparison, the backup before a firmware update. Whatever came of the
    // operation afterwards; empty when no whole image was read. For the unit's history.
    std::optional<HexImage> unitImage;

    // Everything avrdude printed, when the editor ran it itself.
    std::string avrdudeOutput;

    bool succeeded() const { return outcome == LinkOutcome::Succeeded; }
    // True when the editor's image and document now hold what was read from the unit.
    bool imageChanged() const {
        return operation == DeviceOperation::Read && outcome == LinkOutcome::Succeeded;
    }
};

} // namespace kq

Q_DECLARE_METATYPE(kq::LinkResult)
