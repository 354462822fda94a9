#pragma once

#include "AvrdudeCommand.h"
#include "AvrdudeOutput.h"
#include "DeviceLink.h"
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
// - Send: encodes the document and reads the unit's EEPROM; nothing differs: done, nothing written.
//   Otherwise writes a file of only the EEPROM pages that differ, has avrdude write and verify it and
//   read the whole EEPROM back in the same run; only a read-back equal to the image is success. With
//   LinkSettings::writeAllSettings: writes the whole image through temp.hex, and avrdude verifies it.
// - Compare: reads the unit's EEPROM and lists the settings that differ from the editor's.
// - Firmware update: reads the EEPROM into a dated backup file first (a flash erases the chip, and the
//   EEPROM with it unless the unit's EESAVE fuse keeps it), flashes and verifies the firmware, then reads
//   the EEPROM again; when it differs from the backup, writes the backup back and verifies it. The result
//   says which of these came true: settings kept, settings restored from the backup, or (flashed without
//   a backup at the user's word) settings erased.
// - Connection test: avrdude connects and reads the chip's signature.
// Every operation can be cancelled (avrdude is stopped) and is stopped after its time limit.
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
    // SendCompare, SendChanges: the read and the write of a send of changes only; Send: a whole write.
    enum class Stage {
        Idle,
        Read,
        Send,
        SendCompare,
        SendChanges,
        Compare,
        Backup,
        Flash,
        CheckSettings,
        Restore,
        Test
    };

    void launch(Stage stage, const std::string& operation, int timeoutMs);
    void launch(Stage stage, const std::vector<std::string>& operations, int timeoutMs);
    void onOutput(const QByteArray& data);
    void onFinished(int exitCode, bool crashed);
    void onFailedToStart(const QString& reason);
    void onTimeout();

    // The image avrdude's read wrote into the transfer file; an error tells what is wrong with the file.
    HexReadResult readTransfer() const;
    // The temp-changes.hex file that holds the pages a send of changes writes.
    QString changesPath() const;
    void finishRead();
    void writeChanges();
    void finishChanges();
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
    AvrdudeOutput m_output;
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
