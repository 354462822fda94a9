/*
 * Runs a firmware update as a chain of avrdude runs, each begun only when the one before it has
 * ended. start() launches the first run, and ended() uses m_step to pick the handler that judges
 * the run and starts the next, so m_step has to be set before a run begins. Up to the flash a
 * problem ends the update at once; after the chip erase has begun, the chain goes on to read the
 * EEPROM and, if needed, write the backup to it. The flash result waits in m_flashOutcome,
 * m_flashHeadline and m_flashDetails until finishFirmware() joins it with the fate of the
 * settings.
 */
#include "FirmwareUpdateOperation.h"

#include "DeviceLink.h"
#include "EepromChanges.h"
#include "TransferFile.h"
#include "image/SettingsCodec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kq {

namespace {

const char* const kFlashAnyway = "\n\nFlashing may erase the settings in the KQ. Update the firmware anyway?";

} // namespace

// m_plan measures the file through m_firmwarePath because the parameter has been moved from by
// then. This relies on m_firmwarePath being declared before m_plan in the class, as members are
// initialized in declaration order.
FirmwareUpdateOperation::FirmwareUpdateOperation(DirectDeviceLink& link, std::string firmwarePath,
                                                 bool backupFirst)
    : DirectOperation(link, DeviceOperation::UpdateFirmware), m_firmwarePath(std::move(firmwarePath)),
      m_backupFirst(backupFirst),
      m_plan(Plan::forFirmware(QFileInfo(QString::fromStdString(m_firmwarePath)).size(), backupFirst)) {}

// Without a backup the chain enters at the flash, and m_backedUp stays false to the end. Otherwise
// the backup name and the transfer file are prepared first, so a folder that cannot be written is
// found before avrdude is started.
void FirmwareUpdateOperation::start() {
    if (!m_backupFirst) {
        startFlash();
        return;
    }
    Status prepared = prepareBackupPath();
    if (prepared.ok()) {
        prepared = prepareReadTransfer();
    }
    if (!prepared.ok()) {
        // NeedsConfirmation rather than Failed: the unit is untouched, and the user may still
        // choose to flash without a backup.
        finishWithoutAvrdude(
            firmwareResult(LinkOutcome::NeedsConfirmation,
                           "The settings in the KQ could not be saved before the firmware update. " +
                               prepared.message() + kFlashAnyway));
        return;
    }
    m_step = Step::Backup;
    readIntoTransferFile(settings().readTimeoutMs);
}

// Picks the name only; the file itself is written in backupEnded(). The empty folder is refused
// before mkpath, since an empty path would make the backup name relative to the current folder.
Status FirmwareUpdateOperation::prepareBackupPath() {
    const QString folder = QString::fromStdString(settings().backupFolder);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return Status::error("The folder " + QDir::toNativeSeparators(folder).toStdString() +
                             " for the backup cannot be made.");
    }
    const QDir dir(folder);
    // Dashes separate the time's parts because Windows allows no colon in a file name.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString path = dir.filePath(QStringLiteral("KQ settings %1.hex").arg(stamp));
    // An existing backup is never chosen as the target: a second update within the same second
    // gets a name ending in " (2)", the next one " (3)".
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = dir.filePath(QStringLiteral("KQ settings %1 (%2).hex").arg(stamp).arg(n));
    }
    m_backupPath = path;
    return TransferFile::checkFolderWritable(folder);
}

// m_step still names the run that has just ended; the handlers change it when they start another.
void FirmwareUpdateOperation::ended(const AvrdudeRunEnd& end) {
    switch (m_step) {
    case Step::Backup:
        backupEnded(end);
        return;
    case Step::Flash:
        flashEnded(end);
        return;
    case Step::CheckSettings:
        if (end.cancelled()) {
            finishFirmware(SettingsFate::CheckCancelled);
        } else {
            // A failed read is passed on as a status instead of ending the update here, because
            // the result of the flash has yet to be told.
            settingsChecked(end.succeeded()
                                ? Status::success()
                                : Status::error(failureText("avrdude could not read the settings.", end)));
        }
        return;
    case Step::Restore:
        restoreEnded(end);
        return;
    }
}

// Nothing has been flashed at this point, so each failure can stop here. Only a readable image
// that is saved to disk, or an erased EEPROM, leads on to startFlash().
void FirmwareUpdateOperation::backupEnded(const AvrdudeRunEnd& end) {
    if (end.cancelled()) {
        finish(firmwareResult(LinkOutcome::Cancelled,
                              "The firmware update was cancelled before anything was flashed."));
        return;
    }
    if (!end.succeeded()) {
        finish(firmwareResult(
            LinkOutcome::NeedsConfirmation,
            failureText("The settings in the KQ could not be saved before the firmware update. "
                        "Nothing was flashed.",
                        end) +
                kFlashAnyway));
        return;
    }
    HexReadResult backup = readTransfer();
    if (backup.status.ok() && isErasedImage(backup.image)) {
        // A unit whose EEPROM is erased holds no settings: no backup file is kept of it (the editor would
        // refuse to load it), and none is written back.
        m_heldNoSettings = true;
        startFlash();
        return;
    }
    Status saved = backup.status;
    if (saved.ok()) {
        // The read is reported before the file is written, so it counts even when saving fails.
        unitWasRead(backup.image);
        saved = write_hex_checksummed(backup.image, m_backupPath.toStdString());
    }
    if (!saved.ok()) {
        finish(firmwareResult(LinkOutcome::NeedsConfirmation,
                              "The settings in the KQ could not be saved before the firmware update: " +
                                  saved.message() + " Nothing was flashed." + kFlashAnyway));
        return;
    }
    // The image is moved out only after the file has been written from it. m_backedUp is set along
    // with it and promises both: m_backup holds the EEPROM and m_backupPath names a finished file.
    m_backup = std::move(backup.image);
    m_backedUp = true;
    startFlash();
}

// Reached from start() when no backup is wanted, or from backupEnded(). A file that fails the
// check ends the update before the chip is erased, with a note of the backup if one was made.
void FirmwareUpdateOperation::startFlash() {
    // The file may have changed while the settings were saved.
    const Status check = checkFirmwareFile(m_firmwarePath);
    if (!check.ok()) {
        finish(firmwareResult(LinkOutcome::Failed, check.message() + backupNote()));
        return;
    }
    // Success is assumed here and overwritten in flashEnded() only when the flash went wrong after
    // the erase began.
    m_flashOutcome = LinkOutcome::Succeeded;
    m_flashHeadline.clear();
    m_flashDetails.clear();
    m_step = Step::Flash;
    AvrdudeSession::Limits flashLimits = limits(settings().firmwareTimeoutMs);
    // The erase prints nothing while it works, so the ordinary stall limit could stop avrdude in
    // the middle of it.
    flashLimits.eraseStallMs = settings().eraseStallTimeoutMs;
    run({AvrdudeCommand::writeFlash(m_firmwarePath)}, flashLimits);
}

// Sorts the end of the flash into three cases: done, ended with the chip untouched, and ended
// after the erase began. The first and the last both go on to the settings check, as either may
// have cost the unit its settings.
void FirmwareUpdateOperation::flashEnded(const AvrdudeRunEnd& end) {
    const bool cancelled = end.cancelled();
    // A cancel can arrive too late to stop avrdude. If it still exited cleanly, the flash counts
    // as done and the outcome stays Succeeded.
    if (cancelled ? end.exitedCleanly() : end.succeeded()) {
        m_flashHeadline = "The firmware was flashed and checked.";
        startSettingsCheck();
        return;
    }
    // No erase and no write means the EEPROM is as it was, so there is nothing to check or
    // restore.
    if (!session().chipEraseBegun() && !avrdudeWrote()) {
        finish(firmwareResult(
            cancelled ? LinkOutcome::Cancelled : LinkOutcome::Failed,
            (cancelled ? std::string("The firmware update was cancelled before anything was flashed.")
                       : failureText("The firmware update failed. Nothing was flashed.", end)) +
                backupNote()));
        return;
    }
    // avrdude erased the chip: the firmware is gone, and without EESAVE the settings with it. They are
    // put back as after a good flash.
    m_flashOutcome = cancelled ? LinkOutcome::Cancelled : LinkOutcome::Failed;
    // avrdude says "erasing chip" before it asks for the erase; once it reads its input file the erase
    // is done. Stopped in between, the firmware may still be whole.
    const bool eraseDone = avrdudeWrote() || output().text().find("reading input file") != std::string::npos;
    const std::string what = cancelled ? "The firmware update was cancelled" : "The firmware update failed";
    // Verifying is tested first because the erase is also over by then; the later branches would
    // describe an earlier stage.
    if (output().bar() == Bar::Verifying) {
        m_flashHeadline = what + " while the firmware was being checked. The KQ may have no working firmware "
                                 "now: choose a firmware file and update again.";
    } else if (eraseDone) {
        m_flashHeadline = what + " after the KQ's memory was erased. The KQ has no working firmware now: "
                                 "choose a firmware file and update again.";
    } else {
        m_flashHeadline = what + " while the KQ's memory was being erased. The KQ may have no working "
                                 "firmware now: choose a firmware file and update again.";
    }
    // Kept apart from the headline so that finishFirmware() can place avrdude's failure text after
    // the sentence about the settings. A cancel needs no such explanation.
    if (!cancelled) {
        m_flashDetails = failureText(std::string(), end);
    }
    startSettingsCheck();
}

// After the flash: read the EEPROM to see whether the settings survived the chip erase.
void FirmwareUpdateOperation::startSettingsCheck() {
    const Status prepared = prepareReadTransfer();
    if (!prepared.ok()) {
        // Handled as a read that failed: the update ends as Unchecked and still reports how the
        // flash went.
        settingsChecked(prepared);
        return;
    }
    m_step = Step::CheckSettings;
    readIntoTransferFile(settings().readTimeoutMs);
}

// Decides the fate of the settings from the EEPROM as it is now. Restore is started only when a
// backup exists and differs; every other path finishes the update.
void FirmwareUpdateOperation::settingsChecked(const Status& readFailure) {
    HexReadResult after;
    if (readFailure.ok()) {
        after = readTransfer();
    } else {
        after.status = readFailure;
    }
    if (!after.status.ok()) {
        finishFirmware(SettingsFate::Unchecked, "\n\n" + after.status.message());
        return;
    }
    const std::vector<std::uint8_t> now = eepromOf(after.image);
    // Has to come before the m_backedUp test: a unit that was erased beforehand has no backup
    // either, and would be reported as if the update had erased it.
    if (m_heldNoSettings) {
        finishFirmware(SettingsFate::HeldNone);
        return;
    }
    if (!m_backedUp) {
        // Erased EEPROM cells read 0xFF, so a single other byte is enough to count the settings as
        // kept.
        const bool erased = std::all_of(now.begin(), now.end(), [](std::uint8_t b) { return b == 0xFF; });
        finishFirmware(erased ? SettingsFate::ErasedNoBackup : SettingsFate::KeptNoBackup);
        return;
    }
    // Equal bytes mean the erase spared the EEPROM, and the long write is skipped.
    if (now == eepromOf(m_backup)) {
        finishFirmware(SettingsFate::Kept);
        return;
    }
    m_step = Step::Restore;
    // The write uses the backup file, not m_backup, so the file named in the messages is the one
    // that goes to the unit.
    run({AvrdudeCommand::writeEeprom(m_backupPath.toStdString())}, limits(settings().sendTimeoutMs));
}

void FirmwareUpdateOperation::restoreEnded(const AvrdudeRunEnd& end) {
    if (end.cancelled()) {
        finishFirmware(SettingsFate::RestoreCancelled);
    } else if (end.succeeded()) {
        finishFirmware(SettingsFate::Restored);
    } else {
        finishFirmware(SettingsFate::RestoreFailed, failureText(std::string(), end));
    }
}

void FirmwareUpdateOperation::finishFirmware(SettingsFate fate, const std::string& detail) {
    LinkOutcome outcome = m_flashOutcome;
    // A flash that failed or was cancelled keeps its own outcome whatever became of the settings.
    // A good flash is lowered by what followed: with RestoreFailed it becomes Failed, with
    // CheckCancelled it becomes Cancelled, and with ErasedNoBackup it stays Succeeded.
    if (outcome == LinkOutcome::Succeeded) {
        switch (fate) {
        case SettingsFate::RestoreFailed:
        case SettingsFate::Unchecked:
            outcome = LinkOutcome::Failed;
            break;
        case SettingsFate::RestoreCancelled:
        case SettingsFate::CheckCancelled:
            outcome = LinkOutcome::Cancelled;
            break;
        default:
            break;
        }
    }
    finish(firmwareResult(outcome, m_flashHeadline + " " + settingsSentence(fate) + detail + m_flashDetails));
}

std::string FirmwareUpdateOperation::settingsSentence(SettingsFate fate) const {
    const std::string backup = QDir::toNativeSeparators(m_backupPath).toStdString();
    // After a bad flash the unit has no working firmware, so the advice puts the firmware before
    // sending the settings.
    const std::string sendIt = m_flashOutcome == LinkOutcome::Succeeded
                                   ? "load that file and send it to the KQ before playing."
                                   : "load that file and send it to the KQ once its firmware is updated.";
    // Used where the EEPROM was not read after the flash, so it can tell only what was known
    // before: a backup, no settings at all, or neither.
    const std::string whereTheyAre =
        m_backedUp ? " They were saved before in " + backup +
                         ": if the KQ's settings are gone, load that file and send it to the KQ."
        : m_heldNoSettings ? std::string(" It held no settings before the update.")
                           : std::string(" The settings in the KQ may now be erased.");
    switch (fate) {
    case SettingsFate::Kept:
        return "The KQ kept its settings." + backupNote();
    case SettingsFate::KeptNoBackup:
        return "The KQ kept its settings.";
    case SettingsFate::Restored:
        return "The update had erased the KQ's settings; they were written back from the backup " + backup +
               " and checked.";
    case SettingsFate::RestoreFailed:
        return "The update erased the KQ's settings and writing them back failed. Your settings are saved "
               "in " +
               backup + ": " + sendIt;
    case SettingsFate::RestoreCancelled:
        return "The update erased the KQ's settings and writing them back was cancelled" +
               std::string(avrdudeWrote() ? ": the KQ may hold only part of them."
                                          : "; they were not written back.") +
               " Your settings are saved in " + backup + ": " + sendIt;
    case SettingsFate::Unchecked:
        return "The KQ's settings could not be read back to see whether the update kept them." + whereTheyAre;
    case SettingsFate::CheckCancelled:
        return "The check whether the KQ kept its settings was cancelled." + whereTheyAre;
    case SettingsFate::HeldNone:
        return "The KQ held no settings before the update (its settings memory was empty), so none were "
               "saved "
               "or written back: load a saved settings file and send it to the KQ before playing.";
    case SettingsFate::ErasedNoBackup:
        return "The KQ's settings are now erased: load a saved settings file and send it to the KQ before "
               "playing.";
    }
    // Each fate returns above; this line only serves a value outside the enum.
    return {};
}

LinkResult FirmwareUpdateOperation::firmwareResult(LinkOutcome outcome, const std::string& message) const {
    LinkResult result;
    result.operation = DeviceOperation::UpdateFirmware;
    result.outcome = outcome;
    result.firmwarePath = m_firmwarePath;
    // m_backupPath is set before the file exists, so the path is passed on only once m_backedUp
    // vouches for it.
    result.backupPath = m_backedUp ? m_backupPath.toStdString() : std::string();
    result.message = message;
    return result;
}

std::string FirmwareUpdateOperation::backupNote() const {
    return m_backedUp ? "\n\nThe KQ's settings were saved before in " +
                            QDir::toNativeSeparators(m_backupPath).toStdString() + "."
                      : std::string();
}

QString FirmwareUpdateOperation::caption(Bar bar) const {
    switch (m_step) {
    case Step::Backup:
        return QStringLiteral("Saving the KQ's settings");
    case Step::CheckSettings:
        return QStringLiteral("Checking the KQ's settings");
    case Step::Restore:
        // The signature stage of the restore also shows the writing text, since only Verifying is
        // told apart.
        return bar == Bar::Verifying ? QStringLiteral("Checking the KQ's settings")
                                     : QStringLiteral("Writing the KQ's settings back");
    case Step::Flash:
        if (bar == Bar::Writing) {
            return QStringLiteral("Flashing the firmware");
        }
        if (bar == Bar::Verifying) {
            return QStringLiteral("Checking the firmware");
        }
        break;
    }
    return DirectOperation::caption(bar);
}

// Each step's ranges begin where the previous step's end, so the bar moves forward across the
// separate avrdude runs, though each run starts its own bars at zero.
int FirmwareUpdateOperation::overallPercent(Bar bar, int barPercent) const {
    const Plan& plan = m_plan;
    switch (m_step) {
    case Step::Backup:
        return percentIn(
            {{Bar::Signature, 0, plan.backupEnd / 4}, {Bar::Reading, plan.backupEnd / 4, plan.backupEnd}},
            bar, barPercent);
    case Step::Flash: {
        // One percent goes to the signature, then three quarters of the rest to writing and one
        // quarter to verifying. With backupEnd 2 and flashEnd 42, writing runs from 3 to 3 + 39 *
        // 3 / 4 = 32 and verifying from 32 to 42.
        const int written = plan.backupEnd + 1 + (plan.flashEnd - plan.backupEnd - 1) * 3 / 4;
        return percentIn({{Bar::Signature, plan.backupEnd, plan.backupEnd + 1},
                          {Bar::Writing, plan.backupEnd + 1, written},
                          {Bar::Verifying, written, plan.flashEnd}},
                         bar, barPercent);
    }
    case Step::CheckSettings:
        return percentIn({{Bar::Signature, plan.flashEnd, plan.flashEnd + 1},
                          {Bar::Reading, plan.flashEnd + 1, plan.checkEnd}},
                         bar, barPercent);
    case Step::Restore:
        return percentIn({{Bar::Signature, plan.checkEnd, plan.checkEnd + 1},
                          {Bar::Writing, plan.checkEnd + 1, 97},
                          {Bar::Verifying, 97, 100}},
                         bar, barPercent);
    }
    return 0;
}

FirmwareUpdateOperation::Plan FirmwareUpdateOperation::Plan::forFirmware(std::int64_t fileBytes,
                                                                         bool backupFirst) {
    // Times through a USBasp, in milliseconds: a read of the EEPROM with the connection about 2 s; the
    // flash about 0.3 ms a byte with its check (Intel HEX text holds a byte in about 2.8 characters);
    // writing the settings back about 42 s. That last step is needed wherever the flash erased the
    // settings (a unit without EESAVE, the usual case), so the bar plans for it and jumps to the end
    // when it is not needed.
    const double flashBytes = std::min<double>(static_cast<double>(fileBytes) / 2.8, 128.0 * 1024);
    const double backup = backupFirst ? 2000 : 0;
    const double flash = 1000 + 0.3 * flashBytes;
    const double check = 2000;
    const double restore = 42000;
    // For a file of 280,000 bytes with a backup, the flash holds about 100,000 bytes and takes
    // 31,000 ms, so the total is 77,000 ms. The steps then end at 2, 42 and 45 percent, and the
    // restore fills the rest.
    const double total = backup + flash + check + restore;
    Plan plan;
    plan.backupEnd = static_cast<int>(100 * backup / total);
    // At least two percent per step leaves one for the signature and one for the work, even when
    // the file is tiny or its size is 0.
    plan.flashEnd = std::max(plan.backupEnd + 2, static_cast<int>(100 * (backup + flash) / total));
    plan.checkEnd = std::max(plan.flashEnd + 2, static_cast<int>(100 * (backup + flash + check) / total));
    return plan;
}

} // namespace kq
