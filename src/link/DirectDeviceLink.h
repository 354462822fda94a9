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
//   hands avrdude only the EEPROM pages that differ; nothing differs: it closes avrdude's input empty,
//   and avrdude ends without writing. Only a read-back equal to the image is success. An avrdude that
//   keeps its output back until it ends is given an empty input too; its read then arrives at its end,
//   and a second run writes the changes from a file and reads the EEPROM back. With
//   LinkSettings::writeAllSettings: writes the whole image through temp.hex, avrdude verifies it, and reads
//   the whole EEPROM back onto its output; only a read-back equal to the image is success.
// - Compare: reads the unit's EEPROM and lists the settings that differ from the editor's.
// - Firmware update: reads the EEPROM into a dated backup file first (a flash erases the chip, and the
//   EEPROM with it unless the unit's EESAVE fuse keeps it), flashes and verifies the firmware, then reads
//   the EEPROM again; when it differs from the backup, writes the backup back and verifies it. The result
//   says which of these came true: settings kept, settings restored from the backup, or (flashed without
//   a backup at the user's word) settings erased.
// - Connection test: avrdude connects and reads the chip's signature.
// Every operation can be cancelled (avrdude is stopped; a send's session that waits for what to write is
// ended by closing avrdude's input) and is stopped after its time limit.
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
        Send,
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

    void launch(Stage stage, const std::string& operation, int timeoutMs);
    void launch(Stage stage, const std::vector<std::string>& operations, int timeoutMs,
                bool keepInputOpen = false);
    void onOutput(const QByteArray& data);
    void onData(const QByteArray& data);
    void onOutputGraceOver();
    void onFinished(int exitCode, bool crashed);
    void onFailedToStart(const QString& reason);
    void onTimeout();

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
    void finishStage(LinkResult result);
    void startFlash();
    void startSettingsCheck();
    // The end of the read after a flash; readFailure: why it could not be done.
    void finishSettingsCheck(const Status& readFailure);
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
    QTimer m_outputGrace; // a session: how long avrdude's read may lag behind its "writing output file"
    AvrdudeOutput m_output;
    HexReadStream m_reads; // a session: the reads on avrdude's standard output
    Session m_session = Session::Reading;
    std::string m_refusal; // Session::Refused: why the read cannot be used
    Stage m_stage = Stage::Idle;
    bool m_cancelled = false;
    bool m_timedOut = false;
    bool m_backedUp = false;
    QDateTime m_since;
    QString m_backupPath;
    HexImage m_backup; // the unit's EEPROM before the flash, when m_backedUp
    std::string m_firmwarePath;
    std::vector<std::uint8_t> m_wanted; // a send of changes: the EEPROM the editor sends
    int m_changedBytes = 0;
};

} // namespace kq
