#pragma once

#include "AvrdudeCommand.h"
#include "AvrdudeOutput.h"
#include "DeviceLink.h"
#include "HexReadStream.h"
#include "ProcessRunner.h"
#include "image/HexFile.h"

#include <QDateTime>
#include <QTimer>

namespace kq {

// The device link of every system without a console or Terminal bridge (Linux among them): the editor
// runs avrdude itself, follows its progress, and judges the outcome by avrdude's exit status.
//
// - Read: moves an earlier temp.hex aside, has avrdude read the EEPROM into temp.hex, and decodes that
//   file only when avrdude succeeded and the file is new and whole.
// - Send: encodes the document and runs one avrdude session that reads the unit's EEPROM onto its
//   standard output, then waits on its standard input for what to write, writes and verifies that, and
//   reads the whole EEPROM back onto its output. The editor compares the first read with the image and
//   hands avrdude only the EEPROM pages that differ (every page with LinkSettings::writeAllSettings);
//   nothing differs: it closes avrdude's input empty, and avrdude ends without writing. The firmware
//   version bytes belong to the unit's firmware: the unit's are kept in what is written. Only a read-back
//   equal to what was sent is success. An avrdude that keeps its output back until it ends is given an
//   empty input too; its read then arrives at its end, and a second run writes from a file and reads the
//   EEPROM back.
// - Compare: reads the unit's EEPROM and lists the settings that differ from the editor's.
// - Firmware update: checks the firmware file (FirmwareHex), reads the EEPROM into a dated backup file
//   (a flash erases the chip, and the EEPROM with it unless the unit's EESAVE fuse keeps it), flashes and
//   verifies the firmware, then reads the EEPROM again; when it differs from the backup, writes the
//   backup back and verifies it. A flash that fails or is cancelled once avrdude began erasing the chip
//   goes on in the same way: the settings are put back, and the result says that the unit has no working
//   firmware. The result says which of these came true.
// - Connection test: avrdude connects and reads the chip's signature.
// Every operation can be cancelled (avrdude is stopped; a send's session that waits for what to write is
// ended by closing avrdude's input), is stopped when avrdude prints nothing new for the stall limit (a
// programmer that stopped answering), and is stopped after its time limit.
class DirectDeviceLink : public DeviceLink {
    Q_OBJECT

  public:
    // Runs avrdude through `runner` (taken over as a child), or through a QProcessRunner when null.
    DirectDeviceLink(EditorDocument& document, HexImage& image, Profile profile, LinkSettings settings,
                     ProcessRunner* runner = nullptr, QObject* parent = nullptr);

    bool canCancel() const override { return true; }
    bool reportsCompletion(DeviceOperation) const override { return true; }
    bool supportsCompare() const override { return true; }

    // The avrdude command with the program and configuration file as found for these settings.
    AvrdudeCommand command() const;

  protected:
    void runRead() override;
    void runSend() override;
    void runUpdateFirmware(const std::string& firmwarePath, bool backupFirst) override;
    void runTestConnection() override;
    void runCompare() override;
    void runCancel() override;

  private:
    // SendSession: a send of changes only in one avrdude run; SendChanges: its write and read-back in a
    // second run, when the session's read arrived only at its end; Send: a whole write.
    enum class Stage {
        Idle,
        Read,
        SendSession,
        SendChanges,
        Compare,
        Backup,
        Flash,
        CheckSettings,
        Restore,
        Test
    };

    // Where a send's session is. Reading: avrdude reads the unit and, once it has written its read, waits
    // for what to write; Written: the changed pages were handed to avrdude; the others: its input was
    // closed empty, because the unit holds the settings, its read cannot be used, or the read did not
    // arrive in time (Closed: it will arrive when avrdude ends).
    enum class Session { Reading, Written, NothingToWrite, Refused, Closed };

    // What became of the unit's settings in a firmware update, as the read after the flash found them.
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

    // Where each step of a firmware update ends on the progress bar (percent), in proportion to the time
    // each takes.
    struct FirmwarePlan {
        int backupEnd = 8;
        int flashEnd = 30;
        int checkEnd = 34;
        static FirmwarePlan forFirmware(std::int64_t fileBytes, bool backupFirst);
    };

    void launch(Stage stage, const std::string& operation, int timeoutMs);
    void launch(Stage stage, const std::vector<std::string>& operations, int timeoutMs,
                bool keepInputOpen = false);
    void onOutput(const QByteArray& data);
    void onData(const QByteArray& data);
    void onOutputGraceOver();
    void onFinished(int exitCode, bool crashed);
    void onFailedToStart(const QString& reason);
    void onTimeout();
    void onStall();
    // Something new came from avrdude: the stall limit starts again.
    void watchForStall();

    // The image avrdude's read wrote into the transfer file; an error tells what is wrong with the file.
    HexReadResult readTransfer() const;
    // The temp-changes.hex file that holds the pages a send of changes writes.
    QString changesPath() const;
    void finishRead();
    // The session's first read arrived: hands avrdude the pages that differ, or closes its input empty.
    void answerSession();
    void finishSession(bool ok, AvrdudeFailure failure, int exitCode);
    // The second run of a send whose session's read came only at its end.
    void writeChanges(const HexImage& unit);
    void finishChanges(const HexReadResult& readBack);
    LinkResult alreadyHeld() const;
    // A write of changes that avrdude ended with an error: what the unit may hold now.
    LinkResult changesFailure(AvrdudeFailure failure, int exitCode) const;
    void finishCompare();
    void finishBackup();
    // A backup read of an erased EEPROM: the flash follows without a backup file. False for any other.
    bool takeErasedBackup(const HexReadResult& backup);
    void finishStage(LinkResult result);
    void startFlash();
    // The flash ended: cancelled, failed (failure) or done.
    void finishFlash(bool ok, AvrdudeFailure failure, int exitCode);
    void startSettingsCheck();
    // The end of the read after a flash; readFailure: why it could not be done.
    void finishSettingsCheck(const Status& readFailure);
    // The end of a firmware update that reached the flash: what the flash did, then what became of the
    // settings; detail: why a step after the flash failed.
    void finishFirmware(SettingsFate fate, const std::string& detail = {});
    std::string settingsSentence(SettingsFate fate) const;
    LinkResult firmwareResult(LinkOutcome outcome, const std::string& message) const;
    std::string backupNote() const;
    LinkResult cancelledResult() const;
    std::string failureText(const std::string& headline, AvrdudeFailure failure, int exitCode) const;
    DeviceOperation operationOf(Stage stage) const;
    QString phaseCaption(AvrdudeOutput::Bar bar) const;
    int overallPercent(AvrdudeOutput::Bar bar, int barPercent) const;
    Status prepareBackupPath();

    ProcessRunner* m_runner;
    QTimer m_timeout;
    QTimer m_stall;
    QTimer m_outputGrace; // a session: how long avrdude's read may lag behind its "writing output file"
    AvrdudeOutput m_output;
    HexReadStream m_reads; // a session: the reads on avrdude's standard output
    Session m_session = Session::Reading;
    std::string m_refusal; // Session::Refused: why the read cannot be used
    Stage m_stage = Stage::Idle;
    bool m_cancelled = false;
    bool m_timedOut = false;
    bool m_stalled = false;
    bool m_writeAll = false; // a send writes every page
    bool m_backedUp = false;
    bool m_heldNoSettings = false;
    FirmwarePlan m_firmwarePlan; // the backup read found an erased EEPROM
    // The flash: whether avrdude began erasing the chip, how the flash ended, and what to tell of it.
    bool m_chipErased = false;
    LinkOutcome m_flashOutcome = LinkOutcome::Succeeded;
    std::string m_flashHeadline;
    std::string m_flashDetails;
    QDateTime m_since;
    QString m_backupPath;
    HexImage m_backup; // the unit's EEPROM before the flash, when m_backedUp
    std::string m_firmwarePath;
    std::vector<std::uint8_t> m_wanted; // a send of changes: the EEPROM the editor sends
    int m_changedBytes = 0;
};

} // namespace kq
