#pragma once

#include "DirectOperation.h"

#include <QString>

#include <cstdint>
#include <string>

namespace kq {

// A firmware update: the firmware file is checked (FirmwareHex), the EEPROM is read into a dated backup
// file (a flash erases the chip, and the EEPROM with it unless the unit's EESAVE fuse keeps it), the
// firmware is flashed and verified, and the EEPROM is read again; when it differs from the backup, the
// backup is written back and verified. A flash that fails or is cancelled once avrdude began erasing the
// chip goes on in the same way: the settings are put back, and the result says that the unit has no
// working firmware. The result says which of these came true.
class FirmwareUpdateOperation : public DirectOperation {
  public:
    // backupFirst false: the user agreed to flash without a backup.
    FirmwareUpdateOperation(DirectDeviceLink& link, std::string firmwarePath, bool backupFirst);

    void start() override;

  protected:
    void ended(const AvrdudeRunEnd& end) override;
    int overallPercent(Bar bar, int barPercent) const override;
    QString caption(Bar bar) const override;

  private:
    // CheckSettings: the read after the flash; Restore: the backup written back.
    enum class Step { Backup, Flash, CheckSettings, Restore };

    // What became of the unit's settings, as the read after the flash found them.
    enum class SettingsFate {
        Kept,             // the EEPROM equals the backup
        Restored,         // the backup was written back and checked
        RestoreFailed,    // writing the backup back failed
        RestoreCancelled, // writing the backup back was cancelled
        Unchecked,        // the EEPROM could not be read after the flash
        CheckCancelled,   // that read was cancelled
        HeldNone,         // the unit held no settings before the update (an erased EEPROM)
        ErasedNoBackup,   // flashed without a backup, and the EEPROM is erased now
        KeptNoBackup,     // flashed without a backup, and the EEPROM is not erased
    };

    // Where each step ends on the progress bar (percent), in proportion to the time each takes.
    struct Plan {
        int backupEnd = 8;
        int flashEnd = 30;
        int checkEnd = 34;
        static Plan forFirmware(std::int64_t fileBytes, bool backupFirst);
    };

    // The dated backup file's name in the backup folder; an error when it cannot be written there.
    Status prepareBackupPath();
    void backupEnded(const AvrdudeRunEnd& end);
    void startFlash();
    void flashEnded(const AvrdudeRunEnd& end);
    void startSettingsCheck();
    // The read after the flash ended; readFailure: why it could not be done.
    void settingsChecked(const Status& readFailure);
    void restoreEnded(const AvrdudeRunEnd& end);
    // The end of an update that reached the flash: what the flash did, then what became of the settings;
    // detail: why a step after the flash failed.
    void finishFirmware(SettingsFate fate, const std::string& detail = {});
    std::string settingsSentence(SettingsFate fate) const;
    LinkResult firmwareResult(LinkOutcome outcome, const std::string& message) const;
    std::string backupNote() const;

    std::string m_firmwarePath;
    bool m_backupFirst;
    Plan m_plan;
    Step m_step = Step::Backup;
    QString m_backupPath;
    HexImage m_backup; // the unit's EEPROM before the flash, when m_backedUp
    bool m_backedUp = false;
    bool m_heldNoSettings = false; // the backup read found an erased EEPROM
    // How the flash ended, and what to tell of it.
    LinkOutcome m_flashOutcome = LinkOutcome::Succeeded;
    std::string m_flashHeadline;
    std::string m_flashDetails;
};

} // namespace kq
