#include "DirectDeviceLink.h"

#include "DeviceRead.h"
#include "EepromChanges.h"
#include "QProcessRunner.h"
#include "TransferFile.h"
#include "image/SaveFile.h"
#include "image/SettingsCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace kq {

namespace {

#ifdef Q_OS_WIN
constexpr const char* kAvrdudeFile = "avrdude.exe";
#else
constexpr const char* kAvrdudeFile = "avrdude";
#endif

// Share of the whole operation that each of avrdude's progress bars takes, by stage.
struct BarRange {
    AvrdudeOutput::Bar bar;
    int from;
    int to;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

std::string addressText(int address) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

// The headline of a write that avrdude ended with an error.
std::string sendFailure(bool wroteSome) {
    return wroteSome
               ? "Sending to the KQ failed. The KQ may now hold only part of the new settings: send them "
                 "again before playing."
               : "Sending to the KQ failed. Nothing was written into the KQ.";
}

// Whether avrdude began writing: its output shows a write's bar or the read-back after it.
bool hasWritten(const AvrdudeOutput& output) {
    return output.bar() == AvrdudeOutput::Bar::Writing || output.bar() == AvrdudeOutput::Bar::Verifying;
}

std::string bytesChanged(int count) {
    return std::to_string(count) + (count == 1 ? " byte changed" : " bytes changed");
}

} // namespace

DirectDeviceLink::DirectDeviceLink(EditorDocument& document, HexImage& image, Profile profile,
                                   LinkSettings settings, ProcessRunner* runner, QObject* parent)
    : DeviceLink(document, image, profile, std::move(settings), parent),
      m_runner(runner != nullptr ? runner : new QProcessRunner) {
    m_runner->setParent(this);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &DirectDeviceLink::onTimeout);
    m_stall.setSingleShot(true);
    connect(&m_stall, &QTimer::timeout, this, &DirectDeviceLink::onStall);
    m_outputGrace.setSingleShot(true);
    connect(&m_outputGrace, &QTimer::timeout, this, &DirectDeviceLink::onOutputGraceOver);
    connect(m_runner, &ProcessRunner::errorOutput, this, &DirectDeviceLink::onOutput);
    connect(m_runner, &ProcessRunner::standardOutput, this, &DirectDeviceLink::onData);
    connect(m_runner, &ProcessRunner::finished, this, &DirectDeviceLink::onFinished);
    connect(m_runner, &ProcessRunner::failedToStart, this, &DirectDeviceLink::onFailedToStart);
}

AvrdudeCommand DirectDeviceLink::command() const {
    AvrdudeCommand command;
    const QDir avrDir(QString::fromStdString(m_settings.path_avr()));
    command.program = m_settings.avrdudeProgram;
    if (command.program.empty()) {
        const QFileInfo beside(avrDir.filePath(QString::fromLatin1(kAvrdudeFile)));
        command.program =
            beside.isFile() && beside.isExecutable() ? beside.filePath().toStdString() : "avrdude";
    }
    command.configFile = m_settings.avrdudeConfig;
    if (command.configFile.empty()) {
        const QFileInfo conf(avrDir.filePath(QStringLiteral("avrdude.conf")));
        if (conf.isFile()) {
            command.configFile = conf.filePath().toStdString();
        }
    }
    command.partno = m_settings.partno;
    command.port = m_settings.port;
    command.programmer = m_settings.programmer;
    command.programmerOptions = m_settings.programmerOptions;
    return command;
}

void DirectDeviceLink::runRead() {
    const Status status = prepareReadTransfer();
    if (!status.ok()) {
        finish(failed(DeviceOperation::Read, "Reading from the KQ failed. " + status.message()));
        return;
    }
    m_since = TransferFile::startTime();
    launch(Stage::Read, AvrdudeCommand::readEeprom(transferPath().toStdString()), m_settings.readTimeoutMs);
}

void DirectDeviceLink::runSend() {
    // The settings sent are those of the moment the user asked, whatever the read takes.
    updatedata(m_document, m_image, m_profile);
    m_writeAll = m_settings.writeAllSettings;
    m_wanted = eepromOf(m_image);
    m_reads = HexReadStream();
    m_session = Session::Reading;
    m_refusal.clear();
    m_changedBytes = 0;
    launch(
        Stage::SendSession,
        {AvrdudeCommand::readEeprom("-"), AvrdudeCommand::writeEeprom("-"), AvrdudeCommand::readEeprom("-")},
        m_settings.readTimeoutMs + m_settings.sendTimeoutMs, true);
}

void DirectDeviceLink::runCompare() {
    const Status status = prepareReadTransfer();
    if (!status.ok()) {
        finish(failed(DeviceOperation::Compare, "Comparing with the KQ failed. " + status.message()));
        return;
    }
    m_since = TransferFile::startTime();
    launch(Stage::Compare, AvrdudeCommand::readEeprom(transferPath().toStdString()),
           m_settings.readTimeoutMs);
}

QString DirectDeviceLink::changesPath() const {
    return QDir(QString::fromStdString(m_settings.transferFolder))
        .filePath(QStringLiteral("temp-changes.hex"));
}

void DirectDeviceLink::runUpdateFirmware(const std::string& firmwarePath, bool backupFirst) {
    m_firmwarePath = firmwarePath;
    m_firmwarePlan =
        FirmwarePlan::forFirmware(QFileInfo(QString::fromStdString(firmwarePath)).size(), backupFirst);
    m_backedUp = false;
    m_heldNoSettings = false;
    m_backupPath.clear();
    m_backup = HexImage();
    if (!backupFirst) {
        startFlash();
        return;
    }
    Status prepared = prepareBackupPath();
    if (prepared.ok()) {
        prepared = prepareReadTransfer();
    }
    if (!prepared.ok()) {
        LinkResult result = firmwareResult(
            LinkOutcome::NeedsConfirmation,
            "The settings in the KQ could not be saved before the firmware update. " + prepared.message() +
                "\n\nFlashing may erase the settings in the KQ. Update the firmware anyway?");
        finish(result);
        return;
    }
    m_since = TransferFile::startTime();
    launch(Stage::Backup, AvrdudeCommand::readEeprom(transferPath().toStdString()), m_settings.readTimeoutMs);
}

void DirectDeviceLink::runTestConnection() {
    launch(Stage::Test, std::string(), m_settings.testTimeoutMs);
}

void DirectDeviceLink::runCancel() {
    if (m_stage == Stage::Idle) {
        return;
    }
    m_cancelled = true;
    if (m_stage == Stage::SendSession && m_session != Session::Written) {
        // avrdude ends by itself without writing once its input is closed empty (or already closed); only
        // while it still reads is it stopped at once, as any read is.
        if (m_session != Session::Reading) {
            return;
        }
        if (m_output.text().find("writing output file") != std::string::npos) {
            m_session = Session::Closed;
            m_outputGrace.stop();
            m_runner->closeInput();
            return;
        }
    }
    m_runner->kill();
}

Status DirectDeviceLink::prepareBackupPath() {
    const QString folder = QString::fromStdString(m_settings.backupFolder);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return Status::error("The folder " + QDir::toNativeSeparators(folder).toStdString() +
                             " for the backup cannot be made.");
    }
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString path = dir.filePath(QStringLiteral("KQ settings %1.hex").arg(stamp));
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = dir.filePath(QStringLiteral("KQ settings %1 (%2).hex").arg(stamp).arg(n));
    }
    m_backupPath = path;
    return TransferFile::checkFolderWritable(folder);
}

void DirectDeviceLink::startFlash() {
    // The file may have changed while the settings were saved.
    const Status check = checkFirmwareFile(m_firmwarePath);
    if (!check.ok()) {
        finishStage(firmwareResult(LinkOutcome::Failed, check.message() + backupNote()));
        return;
    }
    m_chipErased = false;
    m_flashOutcome = LinkOutcome::Succeeded;
    m_flashHeadline.clear();
    m_flashDetails.clear();
    launch(Stage::Flash, AvrdudeCommand::writeFlash(m_firmwarePath), m_settings.firmwareTimeoutMs);
}

void DirectDeviceLink::finishFlash(bool ok, AvrdudeFailure failure, int exitCode) {
    const bool cancelled = m_cancelled;
    if (ok) {
        m_flashHeadline = "The firmware was flashed and checked.";
        startSettingsCheck();
        return;
    }
    if (!m_chipErased && !hasWritten(m_output)) {
        finishStage(firmwareResult(
            cancelled ? LinkOutcome::Cancelled : LinkOutcome::Failed,
            (cancelled ? std::string("The firmware update was cancelled before anything was flashed.")
                       : failureText("The firmware update failed. Nothing was flashed.", failure, exitCode)) +
                backupNote()));
        return;
    }
    // avrdude erased the chip: the firmware is gone, and without EESAVE the settings with it. They are
    // put back as after a good flash.
    m_flashOutcome = cancelled ? LinkOutcome::Cancelled : LinkOutcome::Failed;
    // avrdude says "erasing chip" before it asks for the erase; once it reads its input file the erase
    // is done. Stopped in between, the firmware may still be whole.
    const bool eraseDone =
        hasWritten(m_output) || m_output.text().find("reading input file") != std::string::npos;
    const std::string what = cancelled ? "The firmware update was cancelled" : "The firmware update failed";
    if (m_output.bar() == AvrdudeOutput::Bar::Verifying) {
        m_flashHeadline = what + " while the firmware was being checked. The KQ may have no working firmware "
                                 "now: choose a firmware file and update again.";
    } else if (eraseDone) {
        m_flashHeadline = what + " after the KQ's memory was erased. The KQ has no working firmware now: "
                                 "choose a firmware file and update again.";
    } else {
        m_flashHeadline = what + " while the KQ's memory was being erased. The KQ may have no working "
                                 "firmware now: choose a firmware file and update again.";
    }
    if (!cancelled) {
        m_flashDetails = failureText(std::string(), failure, exitCode);
    }
    startSettingsCheck();
}

// After the flash: read the EEPROM to see whether the settings survived the chip erase.
void DirectDeviceLink::startSettingsCheck() {
    const Status prepared = prepareReadTransfer();
    if (!prepared.ok()) {
        finishSettingsCheck(prepared);
        return;
    }
    m_since = TransferFile::startTime();
    launch(Stage::CheckSettings, AvrdudeCommand::readEeprom(transferPath().toStdString()),
           m_settings.readTimeoutMs);
}

void DirectDeviceLink::launch(Stage stage, const std::string& operation, int timeoutMs) {
    launch(stage, operation.empty() ? std::vector<std::string>{} : std::vector<std::string>{operation},
           timeoutMs);
}

void DirectDeviceLink::launch(Stage stage, const std::vector<std::string>& operations, int timeoutMs,
                              bool keepInputOpen) {
    m_stage = stage;
    m_output = AvrdudeOutput();
    m_cancelled = false;
    m_timedOut = false;
    m_stalled = false;
    reportProgress(overallPercent(AvrdudeOutput::Bar::None, 0), phaseCaption(AvrdudeOutput::Bar::None));
    const AvrdudeCommand cmd = command();
    QStringList arguments;
    for (const std::string& argument : cmd.arguments(operations)) {
        arguments << QString::fromStdString(argument);
    }
    if (timeoutMs > 0) {
        m_timeout.start(timeoutMs);
    }
    watchForStall();
    m_runner->start(QString::fromStdString(cmd.program), arguments, keepInputOpen);
}

void DirectDeviceLink::onOutput(const QByteArray& data) {
    if (m_stage == Stage::Idle) {
        return;
    }
    m_output.feed(std::string_view(data.constData(), static_cast<std::size_t>(data.size())),
                  [this](AvrdudeOutput::Bar bar, int percent) {
                      reportProgress(overallPercent(bar, percent), phaseCaption(bar));
                  });
    if (m_stage == Stage::Flash && !m_chipErased &&
        m_output.text().find("erasing chip") != std::string::npos) {
        m_chipErased = true;
    }
    watchForStall();
    emit outputReceived(QString::fromLocal8Bit(data));
    if (m_stage == Stage::SendSession && m_session == Session::Reading && !m_outputGrace.isActive() &&
        m_output.text().find("writing output file") != std::string::npos) {
        m_outputGrace.start(m_settings.outputGraceMs);
    }
}

void DirectDeviceLink::onData(const QByteArray& data) {
    if (m_stage != Stage::SendSession) {
        return;
    }
    watchForStall();
    m_reads.feed(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    if (m_session == Session::Reading && m_reads.wholeReads() > 0) {
        m_outputGrace.stop();
        answerSession();
    }
}

// avrdude said it wrote its read, and it has not come: an avrdude that keeps its output back until it
// ends. Ended without writing, it gives the read then, and a second run writes the changes.
void DirectDeviceLink::onOutputGraceOver() {
    if (m_stage == Stage::SendSession && m_session == Session::Reading) {
        m_session = Session::Closed;
        m_runner->closeInput();
    }
}

void DirectDeviceLink::answerSession() {
    const HexReadResult read = m_reads.read(0);
    if (!read.status.ok()) {
        m_session = Session::Refused;
        m_refusal = read.status.message();
        m_runner->closeInput();
        return;
    }
    unitWasRead(read.image);
    const std::vector<std::uint8_t> unit = eepromOf(read.image);
    keepFirmwareVersion(unit, m_wanted);
    const EepromChanges changes = EepromChanges::between(unit, m_wanted, m_writeAll);
    if (changes.none() && !m_writeAll) {
        m_session = Session::NothingToWrite;
        m_runner->closeInput();
        return;
    }
    m_session = Session::Written;
    m_changedBytes = changes.changedBytes;
    m_runner->writeInput(QByteArray::fromStdString(changes.text));
    m_runner->closeInput();
}

void DirectDeviceLink::watchForStall() {
    const bool erasing = m_stage == Stage::Flash && m_chipErased &&
                         m_output.bar() != AvrdudeOutput::Bar::Writing &&
                         m_output.bar() != AvrdudeOutput::Bar::Verifying;
    const int limit = erasing ? m_settings.eraseStallTimeoutMs : m_settings.stallTimeoutMs;
    if (limit > 0) {
        m_stall.start(limit);
    }
}

// Nothing new came from avrdude for the stall limit: the programmer stopped answering (unplugged, lost
// power), and avrdude may wait for it much longer than the operation's time limit, or loop for ever.
void DirectDeviceLink::onStall() {
    if (m_stage != Stage::Idle) {
        m_stalled = true;
        m_outputGrace.stop();
        m_runner->kill();
    }
}

void DirectDeviceLink::onTimeout() {
    m_outputGrace.stop();
    if (m_stage != Stage::Idle) {
        m_timedOut = true;
        m_runner->kill();
    }
}

void DirectDeviceLink::onFailedToStart(const QString& reason) {
    if (m_stage == Stage::Idle) {
        return;
    }
    m_timeout.stop();
    m_stall.stop();
    m_outputGrace.stop();
    const Stage stage = m_stage;
    m_stage = Stage::Idle;
    const std::string program = command().program;
    LinkResult result =
        failed(operationOf(stage), "avrdude (" + program + ") could not be started: " + reason.toStdString() +
                                       ".\n\n" + AvrdudeOutput::advice(AvrdudeFailure::NotInstalled));
    finish(result);
}

void DirectDeviceLink::onFinished(int exitCode, bool crashed) {
    if (m_stage == Stage::Idle) {
        return;
    }
    m_timeout.stop();
    m_stall.stop();
    m_outputGrace.stop();
    if (m_cancelled) {
        switch (m_stage) {
        case Stage::Flash:
            // A cancel that came as avrdude ended by itself stopped nothing.
            finishFlash(!crashed && exitCode == 0, AvrdudeFailure::Unknown, exitCode);
            return;
        case Stage::CheckSettings:
            finishFirmware(SettingsFate::CheckCancelled);
            return;
        case Stage::Restore:
            finishFirmware(SettingsFate::RestoreCancelled);
            return;
        default:
            finishStage(cancelledResult());
            return;
        }
    }
    AvrdudeFailure failure = AvrdudeFailure::Unknown;
    bool ok = false;
    if (m_stalled) {
        failure = AvrdudeFailure::Stalled;
    } else if (m_timedOut) {
        failure = AvrdudeFailure::TimedOut;
    } else if (crashed) {
        failure = AvrdudeFailure::Crashed;
    } else if (exitCode != 0) {
        failure = m_output.diagnose();
    } else {
        ok = true;
    }
    switch (m_stage) {
    case Stage::Read:
        if (ok) {
            finishRead();
        } else {
            finishStage(failed(DeviceOperation::Read,
                               failureText("Reading from the KQ failed. Nothing was changed in the editor.",
                                           failure, exitCode)));
        }
        return;
    case Stage::SendSession:
        finishSession(ok, failure, exitCode);
        return;
    case Stage::SendChanges:
        if (ok) {
            finishChanges(readTransfer());
        } else {
            finishStage(changesFailure(failure, exitCode));
        }
        return;
    case Stage::Compare:
        if (ok) {
            finishCompare();
        } else {
            finishStage(
                failed(DeviceOperation::Compare,
                       failureText("Comparing with the KQ failed. Nothing was changed.", failure, exitCode)));
        }
        return;
    case Stage::Backup:
        if (ok) {
            finishBackup();
        } else {
            finishStage(firmwareResult(
                LinkOutcome::NeedsConfirmation,
                failureText("The settings in the KQ could not be saved before the firmware update. "
                            "Nothing was flashed.",
                            failure, exitCode) +
                    "\n\nFlashing may erase the settings in the KQ. Update the firmware anyway?"));
        }
        return;
    case Stage::Flash:
        finishFlash(ok, failure, exitCode);
        return;
    case Stage::CheckSettings:
        finishSettingsCheck(
            ok ? Status::success()
               : Status::error(failureText("avrdude could not read the settings.", failure, exitCode)));
        return;
    case Stage::Restore:
        if (ok) {
            finishFirmware(SettingsFate::Restored);
        } else {
            finishFirmware(SettingsFate::RestoreFailed, failureText(std::string(), failure, exitCode));
        }
        return;
    case Stage::Test:
        if (ok) {
            LinkResult result;
            result.operation = DeviceOperation::TestConnection;
            result.outcome = LinkOutcome::Succeeded;
            result.message = "The programmer reaches the KQ.";
            finishStage(result);
        } else {
            finishStage(failed(DeviceOperation::TestConnection,
                               failureText("The connection test failed.", failure, exitCode)));
        }
        return;
    case Stage::Idle:
        return;
    }
}

HexReadResult DirectDeviceLink::readTransfer() const {
    HexReadResult read;
    if (!QFileInfo::exists(transferPath())) {
        read.status = Status::error("avrdude ended without an error, but it wrote no settings file (" +
                                    QDir::toNativeSeparators(transferPath()).toStdString() + ").");
        return read;
    }
    read = TransferFile::readFresh(transferPath(), m_since);
    if (!read.status.ok()) {
        read.status = Status::error("avrdude ended without an error, but the file it wrote cannot be used: " +
                                    read.status.message());
    }
    return read;
}

void DirectDeviceLink::finishRead() {
    HexReadResult read = readTransfer();
    if (!read.status.ok()) {
        finishStage(failed(DeviceOperation::Read, "Reading from the KQ failed: " + read.status.message() +
                                                      " Nothing was changed in the editor."));
        return;
    }
    finishStage(finishDeviceRead(std::move(read.image), m_image, m_document));
}

void DirectDeviceLink::finishSession(bool ok, AvrdudeFailure failure, int exitCode) {
    const std::string nothingWritten = " Nothing was written into the KQ.";
    switch (m_session) {
    case Session::Reading:
        // avrdude ended before its read arrived whole.
        finishStage(
            failed(DeviceOperation::Send,
                   ok ? "Sending to the KQ failed: " + m_reads.read(0).status.message() + nothingWritten
                      : failureText("Sending to the KQ failed." + nothingWritten, failure, exitCode)));
        return;
    case Session::Refused:
        finishStage(failed(DeviceOperation::Send, "Sending to the KQ failed: " + m_refusal + nothingWritten));
        return;
    case Session::NothingToWrite:
        // Whatever avrdude says of the empty input it was given: it wrote nothing.
        finishStage(alreadyHeld());
        return;
    case Session::Closed: {
        // avrdude was given nothing to write, so it ends with an error; its read came at its end.
        if (m_timedOut || m_stalled || failure == AvrdudeFailure::Crashed) {
            finishStage(failed(DeviceOperation::Send,
                               failureText("Sending to the KQ failed." + nothingWritten, failure, exitCode)));
            return;
        }
        const HexReadResult read = m_reads.read(0);
        if (!read.status.ok()) {
            finishStage(failed(DeviceOperation::Send,
                               "Sending to the KQ failed: " + read.status.message() + nothingWritten));
            return;
        }
        unitWasRead(read.image);
        writeChanges(read.image);
        return;
    }
    case Session::Written:
        if (ok) {
            finishChanges(m_reads.read(1));
        } else {
            finishStage(changesFailure(failure, exitCode));
        }
        return;
    }
}

LinkResult DirectDeviceLink::alreadyHeld() const {
    LinkResult result;
    result.operation = DeviceOperation::Send;
    result.outcome = LinkOutcome::Succeeded;
    result.changedBytes = 0;
    result.message = "The KQ already holds these settings.";
    return result;
}

LinkResult DirectDeviceLink::changesFailure(AvrdudeFailure failure, int exitCode) const {
    if (m_output.text().find("bytes of eeprom verified") != std::string::npos) {
        return failed(
            DeviceOperation::Send,
            failureText("Sending to the KQ failed while checking it: the changed settings were written "
                        "and verified, but the whole KQ could not be read back to check it. Send the "
                        "settings again to be sure before playing.",
                        failure, exitCode));
    }
    return failed(DeviceOperation::Send, failureText(sendFailure(hasWritten(m_output)), failure, exitCode));
}

// The session's read came only as avrdude ended: a second run writes what differs and reads it all back.
void DirectDeviceLink::writeChanges(const HexImage& unitImage) {
    const std::vector<std::uint8_t> unit = eepromOf(unitImage);
    keepFirmwareVersion(unit, m_wanted);
    const EepromChanges changes = EepromChanges::between(unit, m_wanted, m_writeAll);
    if (changes.none() && !m_writeAll) {
        finishStage(alreadyHeld());
        return;
    }
    Status status = SaveFile::write(changesPath().toStdString(), changes.text);
    if (status.ok()) {
        status = prepareReadTransfer();
    }
    if (!status.ok()) {
        finishStage(failed(DeviceOperation::Send, "Nothing was sent to the KQ. " + status.message()));
        return;
    }
    m_changedBytes = changes.changedBytes;
    m_since = TransferFile::startTime();
    launch(Stage::SendChanges,
           {AvrdudeCommand::writeEeprom(changesPath().toStdString()),
            AvrdudeCommand::readEeprom(transferPath().toStdString())},
           m_settings.sendTimeoutMs);
}

// Only a unit that holds, byte for byte, what the editor sends has been sent the settings.
void DirectDeviceLink::finishChanges(const HexReadResult& read) {
    const bool whole = m_writeAll;
    if (!read.status.ok()) {
        finishStage(failed(
            DeviceOperation::Send,
            std::string("Sending to the KQ failed while checking it: the ") +
                (whole ? "settings" : "changed settings") +
                " were written, but the KQ could not be read back to check them: " + read.status.message() +
                " Send the settings again to be sure before playing."));
        return;
    }
    const EepromChanges left = EepromChanges::between(eepromOf(read.image), m_wanted);
    if (!left.none()) {
        finishStage(failed(DeviceOperation::Send,
                           "Sending to the KQ failed: after writing, " + std::to_string(left.changedBytes) +
                               (left.changedBytes == 1 ? " byte" : " bytes") +
                               " of the KQ differ from the settings sent (the first at address " +
                               addressText(left.firstAddress) +
                               "). The KQ may now hold only part of the new settings: send them again before "
                               "playing.\n\n" +
                               AvrdudeOutput::advice(AvrdudeFailure::Verification)));
        return;
    }
    LinkResult result;
    result.operation = DeviceOperation::Send;
    result.outcome = LinkOutcome::Succeeded;
    if (whole) {
        result.message = "The settings were written into the KQ and checked.";
    } else {
        result.changedBytes = m_changedBytes;
        result.message =
            "The settings were written into the KQ and checked (" + bytesChanged(m_changedBytes) + ").";
    }
    finishStage(result);
}

void DirectDeviceLink::finishCompare() {
    HexReadResult read = readTransfer();
    if (!read.status.ok()) {
        finishStage(failed(DeviceOperation::Compare, "Comparing with the KQ failed: " +
                                                         read.status.message() + " Nothing was changed."));
        return;
    }
    finishStage(compareWithUnit(std::move(read.image), m_image, m_document, m_profile));
}

void DirectDeviceLink::finishBackup() {
    HexReadResult backup = readTransfer();
    if (takeErasedBackup(backup)) {
        return;
    }
    Status saved = backup.status;
    if (saved.ok()) {
        unitWasRead(backup.image);
        saved = write_hex_checksummed(backup.image, m_backupPath.toStdString());
    }
    if (!saved.ok()) {
        finishStage(firmwareResult(
            LinkOutcome::NeedsConfirmation,
            "The settings in the KQ could not be saved before the firmware update: " + saved.message() +
                " Nothing was flashed.\n\nFlashing may erase the settings in the KQ. Update the firmware "
                "anyway?"));
        return;
    }
    m_backup = std::move(backup.image);
    m_backedUp = true;
    startFlash();
}

// A unit whose EEPROM is erased holds no settings: no backup file is kept of it (the editor would refuse
// to load it), and none is written back.
bool DirectDeviceLink::takeErasedBackup(const HexReadResult& backup) {
    if (!backup.status.ok() || !isErasedImage(backup.image)) {
        return false;
    }
    m_heldNoSettings = true;
    startFlash();
    return true;
}

void DirectDeviceLink::finishSettingsCheck(const Status& readFailure) {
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
    if (m_heldNoSettings) {
        finishFirmware(SettingsFate::HeldNone);
        return;
    }
    if (!m_backedUp) {
        const bool erased = std::all_of(now.begin(), now.end(), [](std::uint8_t b) { return b == 0xFF; });
        finishFirmware(erased ? SettingsFate::ErasedNoBackup : SettingsFate::KeptNoBackup);
        return;
    }
    if (now == eepromOf(m_backup)) {
        finishFirmware(SettingsFate::Kept);
        return;
    }
    launch(Stage::Restore, AvrdudeCommand::writeEeprom(m_backupPath.toStdString()), m_settings.sendTimeoutMs);
}

void DirectDeviceLink::finishFirmware(SettingsFate fate, const std::string& detail) {
    LinkOutcome outcome = m_flashOutcome;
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
    finishStage(
        firmwareResult(outcome, m_flashHeadline + " " + settingsSentence(fate) + detail + m_flashDetails));
}

std::string DirectDeviceLink::settingsSentence(SettingsFate fate) const {
    const std::string backup = QDir::toNativeSeparators(m_backupPath).toStdString();
    const std::string sendIt = m_flashOutcome == LinkOutcome::Succeeded
                                   ? "load that file and send it to the KQ before playing."
                                   : "load that file and send it to the KQ once its firmware is updated.";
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
               std::string(hasWritten(m_output) ? ": the KQ may hold only part of them."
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
    return {};
}

LinkResult DirectDeviceLink::firmwareResult(LinkOutcome outcome, const std::string& message) const {
    LinkResult result;
    result.operation = DeviceOperation::UpdateFirmware;
    result.outcome = outcome;
    result.firmwarePath = m_firmwarePath;
    result.backupPath = m_backedUp ? m_backupPath.toStdString() : std::string();
    result.message = message;
    return result;
}

std::string DirectDeviceLink::backupNote() const {
    return m_backedUp ? "\n\nThe KQ's settings were saved before in " +
                            QDir::toNativeSeparators(m_backupPath).toStdString() + "."
                      : std::string();
}

void DirectDeviceLink::finishStage(LinkResult result) {
    result.avrdudeOutput = m_output.text();
    if (result.outcome == LinkOutcome::Succeeded) {
        reportProgress(100, phaseCaption(m_output.bar()));
    }
    m_stage = Stage::Idle;
    finish(std::move(result));
}

LinkResult DirectDeviceLink::cancelledResult() const {
    const bool wroteSome = hasWritten(m_output);
    LinkResult result;
    result.operation = operationOf(m_stage);
    result.outcome = LinkOutcome::Cancelled;
    switch (m_stage) {
    case Stage::Read:
        result.message = "Reading from the KQ was cancelled. Nothing was changed in the editor.";
        break;
    case Stage::SendSession:
        if (m_session != Session::Written) {
            result.message = "Sending to the KQ was cancelled before anything was written.";
            break;
        }
        [[fallthrough]];
    case Stage::SendChanges:
        if (m_output.bar() == AvrdudeOutput::Bar::Verifying) {
            result.message =
                "Sending to the KQ was cancelled while the KQ was being checked. The new settings "
                "were written, but not checked: send them again to be sure before playing.";
        } else {
            result.message = wroteSome ? "Sending to the KQ was cancelled while writing. The KQ may now hold "
                                         "only part of the new settings: send them again before playing."
                                       : "Sending to the KQ was cancelled before anything was written.";
        }
        break;
    case Stage::Compare:
        result.message = "Comparing with the KQ was cancelled. Nothing was changed.";
        break;
    case Stage::Backup:
        result.firmwarePath = m_firmwarePath;
        result.message = "The firmware update was cancelled before anything was flashed.";
        break;
    case Stage::Flash:
    case Stage::CheckSettings:
    case Stage::Restore:
        break; // finishFlash and finishFirmware tell what the unit holds
    case Stage::Test:
        result.message = "The connection test was cancelled.";
        break;
    case Stage::Idle:
        break;
    }
    return result;
}

std::string DirectDeviceLink::failureText(const std::string& headline, AvrdudeFailure failure,
                                          int exitCode) const {
    std::string text = headline;
    const std::string advice = AvrdudeOutput::advice(failure);
    if (!advice.empty()) {
        text += "\n\n" + advice;
    }
    const std::vector<std::string> lines = m_output.errorLines();
    if (!lines.empty()) {
        text += "\n\navrdude reported:\n" + joined(lines);
    } else if (failure == AvrdudeFailure::Unknown) {
        text += "\n\navrdude ended with exit status " + std::to_string(exitCode) + ".";
    }
    return text;
}

DeviceOperation DirectDeviceLink::operationOf(Stage stage) const {
    switch (stage) {
    case Stage::SendSession:
    case Stage::SendChanges:
        return DeviceOperation::Send;
    case Stage::Compare:
        return DeviceOperation::Compare;
    case Stage::Backup:
    case Stage::Flash:
    case Stage::CheckSettings:
    case Stage::Restore:
        return DeviceOperation::UpdateFirmware;
    case Stage::Test:
        return DeviceOperation::TestConnection;
    case Stage::Read:
    case Stage::Idle:
        break;
    }
    return DeviceOperation::Read;
}

QString DirectDeviceLink::phaseCaption(AvrdudeOutput::Bar bar) const {
    using Bar = AvrdudeOutput::Bar;
    switch (m_stage) {
    case Stage::Backup:
        return QStringLiteral("Saving the KQ's settings");
    case Stage::CheckSettings:
        return QStringLiteral("Checking the KQ's settings");
    case Stage::Restore:
        return bar == Bar::Verifying ? QStringLiteral("Checking the KQ's settings")
                                     : QStringLiteral("Writing the KQ's settings back");
    case Stage::SendSession:
    case Stage::Compare:
        if (bar == Bar::Reading) {
            return QStringLiteral("Comparing with the KQ");
        }
        break;
    default:
        break;
    }
    switch (bar) {
    case Bar::None:
    case Bar::Signature:
        return QStringLiteral("Connecting to the KQ");
    case Bar::Reading:
        return QStringLiteral("Reading from the KQ");
    case Bar::Writing:
        return m_stage == Stage::Flash ? QStringLiteral("Flashing the firmware")
                                       : QStringLiteral("Writing to the KQ");
    case Bar::Verifying:
        return m_stage == Stage::Flash ? QStringLiteral("Checking the firmware")
                                       : QStringLiteral("Checking the KQ");
    }
    return {};
}

int DirectDeviceLink::overallPercent(AvrdudeOutput::Bar bar, int barPercent) const {
    using Bar = AvrdudeOutput::Bar;
    static const std::vector<BarRange> read{{Bar::Signature, 0, 5}, {Bar::Reading, 5, 100}};
    static const std::vector<BarRange> test{{Bar::Signature, 0, 100}};
    // A send of changes: the read, then the write, its verification and the read-back, in one session
    // (or, when its read comes only at its end, the write, verification and read-back in a second run).
    static const std::vector<BarRange> session{
        {Bar::Signature, 0, 2}, {Bar::Reading, 2, 42}, {Bar::Writing, 44, 55}, {Bar::Verifying, 55, 60}};
    static const std::vector<BarRange> sendChanges{
        {Bar::Signature, 42, 44}, {Bar::Writing, 44, 55}, {Bar::Verifying, 55, 60}};
    static const std::vector<BarRange> readBack{{Bar::Verifying, 60, 100}};
    // A send of every page: the write of the whole EEPROM (about 40 s through a USBasp) is most of it.
    static const std::vector<BarRange> sessionAll{
        {Bar::Signature, 0, 1}, {Bar::Reading, 1, 5}, {Bar::Writing, 6, 88}, {Bar::Verifying, 88, 92}};
    static const std::vector<BarRange> sendAll{
        {Bar::Signature, 5, 6}, {Bar::Writing, 6, 88}, {Bar::Verifying, 88, 92}};
    static const std::vector<BarRange> readBackAll{{Bar::Verifying, 92, 100}};
    std::vector<BarRange> firmware;
    const std::vector<BarRange>* ranges = &read;
    const FirmwarePlan& plan = m_firmwarePlan;
    switch (m_stage) {
    case Stage::Backup:
        firmware = {{Bar::Signature, 0, plan.backupEnd / 4},
                    {Bar::Reading, plan.backupEnd / 4, plan.backupEnd}};
        ranges = &firmware;
        break;
    case Stage::Flash: {
        const int written = plan.backupEnd + 1 + (plan.flashEnd - plan.backupEnd - 1) * 3 / 4;
        firmware = {{Bar::Signature, plan.backupEnd, plan.backupEnd + 1},
                    {Bar::Writing, plan.backupEnd + 1, written},
                    {Bar::Verifying, written, plan.flashEnd}};
        ranges = &firmware;
        break;
    }
    case Stage::CheckSettings:
        firmware = {{Bar::Signature, plan.flashEnd, plan.flashEnd + 1},
                    {Bar::Reading, plan.flashEnd + 1, plan.checkEnd}};
        ranges = &firmware;
        break;
    case Stage::Restore:
        firmware = {{Bar::Signature, plan.checkEnd, plan.checkEnd + 1},
                    {Bar::Writing, plan.checkEnd + 1, 97},
                    {Bar::Verifying, 97, 100}};
        ranges = &firmware;
        break;
    case Stage::Test:
        ranges = &test;
        break;
    case Stage::SendSession:
        ranges = m_output.verifyingBars() > 1 ? (m_writeAll ? &readBackAll : &readBack)
                                              : (m_writeAll ? &sessionAll : &session);
        break;
    case Stage::SendChanges:
        ranges = m_output.verifyingBars() > 1 ? (m_writeAll ? &readBackAll : &readBack)
                                              : (m_writeAll ? &sendAll : &sendChanges);
        break;
    case Stage::Read:
    case Stage::Compare:
    case Stage::Idle:
        break;
    }
    if (bar == Bar::None) {
        return ranges->front().from;
    }
    for (const BarRange& range : *ranges) {
        if (range.bar == bar) {
            return range.from + (range.to - range.from) * barPercent / 100;
        }
    }
    return ranges->front().from;
}

DirectDeviceLink::FirmwarePlan DirectDeviceLink::FirmwarePlan::forFirmware(std::int64_t fileBytes,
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
    const double total = backup + flash + check + restore;
    FirmwarePlan plan;
    plan.backupEnd = static_cast<int>(100 * backup / total);
    plan.flashEnd = std::max(plan.backupEnd + 2, static_cast<int>(100 * (backup + flash) / total));
    plan.checkEnd = std::max(plan.flashEnd + 2, static_cast<int>(100 * (backup + flash + check) / total));
    return plan;
}

} // namespace kq
