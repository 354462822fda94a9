#include "SendOperation.h"

#include "image/SaveFile.h"
#include "image/SettingsCodec.h"

#include <QDir>

#include <cstdio>

namespace kq {

namespace {

const char* const kNothingWritten = " Nothing was written into the KQ.";

std::string addressText(int address) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

std::string bytesChanged(int count) {
    return std::to_string(count) + (count == 1 ? " byte changed" : " bytes changed");
}

} // namespace

SendOperation::SendOperation(DirectDeviceLink& link) : DirectOperation(link, DeviceOperation::Send) {}

void SendOperation::start() {
    // The settings sent are those of the moment the user asked, whatever the read takes.
    updatedata(document(), image(), profile());
    m_writeAll = settings().writeAllSettings;
    m_wanted = eepromOf(image());
    run({AvrdudeCommand::readEeprom("-"), AvrdudeCommand::writeEeprom("-"), AvrdudeCommand::readEeprom("-")},
        limits(settings().readTimeoutMs + settings().sendTimeoutMs), true);
}

EepromChanges SendOperation::changesFor(const HexImage& unitImage) {
    const std::vector<std::uint8_t> unit = eepromOf(unitImage);
    keepFirmwareVersion(unit, m_wanted);
    return EepromChanges::between(unit, m_wanted, m_writeAll);
}

void SendOperation::readArrived() {
    const HexReadResult read = session().reads().read(0);
    if (!read.status.ok()) {
        m_answer = Answer::Refused;
        m_refusal = read.status.message();
        session().closeInput();
        return;
    }
    unitWasRead(read.image);
    const EepromChanges changes = changesFor(read.image);
    if (changes.none() && !m_writeAll) {
        m_answer = Answer::NothingToWrite;
        session().closeInput();
        return;
    }
    m_answer = Answer::Written;
    m_changedBytes = changes.changedBytes;
    session().writeInput(QByteArray::fromStdString(changes.text));
    session().closeInput();
}

void SendOperation::readLate() {
    m_answer = Answer::Late;
    session().closeInput();
}

void SendOperation::ended(const AvrdudeRunEnd& end) {
    if (end.cancelled()) {
        finish(cancelledResult());
    } else if (m_step == Step::Session) {
        sessionEnded(end);
    } else if (end.succeeded()) {
        finishChecked(readTransfer());
    } else {
        finish(writeFailure(end));
    }
}

void SendOperation::sessionEnded(const AvrdudeRunEnd& end) {
    switch (m_answer) {
    case Answer::Awaited:
        // avrdude ended before its read arrived whole.
        finish(failed(end.succeeded()
                          ? "Sending to the KQ failed: " + session().reads().read(0).status.message() +
                                kNothingWritten
                          : failureText(std::string("Sending to the KQ failed.") + kNothingWritten, end)));
        return;
    case Answer::Refused:
        finish(failed("Sending to the KQ failed: " + m_refusal + kNothingWritten));
        return;
    case Answer::NothingToWrite:
        // Whatever avrdude says of the empty input it was given: it wrote nothing.
        finish(alreadyHeld());
        return;
    case Answer::Late: {
        // avrdude was given nothing to write, so it ends with an error; its read came at its end.
        if (end.failure == AvrdudeFailure::TimedOut || end.failure == AvrdudeFailure::Stalled ||
            end.failure == AvrdudeFailure::Crashed) {
            finish(failed(failureText(std::string("Sending to the KQ failed.") + kNothingWritten, end)));
            return;
        }
        const HexReadResult read = session().reads().read(0);
        if (!read.status.ok()) {
            finish(failed("Sending to the KQ failed: " + read.status.message() + kNothingWritten));
            return;
        }
        unitWasRead(read.image);
        startSecondRun(read.image);
        return;
    }
    case Answer::Written:
        if (end.succeeded()) {
            finishChecked(session().reads().read(1));
        } else {
            finish(writeFailure(end));
        }
        return;
    }
}

// The session's read came only as avrdude ended: a second run writes what differs and reads it all back.
void SendOperation::startSecondRun(const HexImage& unit) {
    const EepromChanges changes = changesFor(unit);
    if (changes.none() && !m_writeAll) {
        finish(alreadyHeld());
        return;
    }
    Status status = SaveFile::write(changesPath().toStdString(), changes.text);
    if (status.ok()) {
        status = prepareReadTransfer();
    }
    if (!status.ok()) {
        finish(failed("Nothing was sent to the KQ. " + status.message()));
        return;
    }
    m_changedBytes = changes.changedBytes;
    m_step = Step::SecondRun;
    run({AvrdudeCommand::writeEeprom(changesPath().toStdString()),
         AvrdudeCommand::readEeprom(transferPath().toStdString())},
        limits(settings().sendTimeoutMs));
}

void SendOperation::finishChecked(const HexReadResult& read) {
    if (!read.status.ok()) {
        finish(failed(std::string("Sending to the KQ failed while checking it: the ") +
                      (m_writeAll ? "settings" : "changed settings") +
                      " were written, but the KQ could not be read back to check them: " +
                      read.status.message() + " Send the settings again to be sure before playing."));
        return;
    }
    const EepromChanges left = EepromChanges::between(eepromOf(read.image), m_wanted);
    if (!left.none()) {
        finish(failed("Sending to the KQ failed: after writing, " + std::to_string(left.changedBytes) +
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
    if (m_writeAll) {
        result.message = "The settings were written into the KQ and checked.";
    } else {
        result.changedBytes = m_changedBytes;
        result.message =
            "The settings were written into the KQ and checked (" + bytesChanged(m_changedBytes) + ").";
    }
    finish(result);
}

LinkResult SendOperation::alreadyHeld() const {
    LinkResult result;
    result.operation = DeviceOperation::Send;
    result.outcome = LinkOutcome::Succeeded;
    result.changedBytes = 0;
    result.message = "The KQ already holds these settings.";
    return result;
}

LinkResult SendOperation::writeFailure(const AvrdudeRunEnd& end) const {
    if (output().text().find("bytes of eeprom verified") != std::string::npos) {
        return failed(failureText("Sending to the KQ failed while checking it: the changed settings were "
                                  "written and verified, but the whole KQ could not be read back to check "
                                  "it. Send the settings again to be sure before playing.",
                                  end));
    }
    return failed(failureText(avrdudeWrote() ? "Sending to the KQ failed. The KQ may now hold only part of "
                                               "the new settings: send them again before playing."
                                             : std::string("Sending to the KQ failed.") + kNothingWritten,
                              end));
}

LinkResult SendOperation::cancelledResult() const {
    if (m_step == Step::Session && m_answer != Answer::Written) {
        return cancelledWith("Sending to the KQ was cancelled before anything was written.");
    }
    if (output().bar() == Bar::Verifying) {
        return cancelledWith(
            "Sending to the KQ was cancelled while the KQ was being checked. The new settings "
            "were written, but not checked: send them again to be sure before playing.");
    }
    return cancelledWith(avrdudeWrote()
                             ? "Sending to the KQ was cancelled while writing. The KQ may now hold "
                               "only part of the new settings: send them again before playing."
                             : "Sending to the KQ was cancelled before anything was written.");
}

int SendOperation::overallPercent(Bar bar, int barPercent) const {
    // The read, then the write, its verification and the read-back, in one session (or, when its read
    // comes only at its end, the write, verification and read-back in a second run).
    static const std::vector<BarRange> session{
        {Bar::Signature, 0, 2}, {Bar::Reading, 2, 42}, {Bar::Writing, 44, 55}, {Bar::Verifying, 55, 60}};
    static const std::vector<BarRange> secondRun{
        {Bar::Signature, 42, 44}, {Bar::Writing, 44, 55}, {Bar::Verifying, 55, 60}};
    static const std::vector<BarRange> readBack{{Bar::Verifying, 60, 100}};
    // A send of every page: the write of the whole EEPROM (about 40 s through a USBasp) is most of it.
    static const std::vector<BarRange> sessionAll{
        {Bar::Signature, 0, 1}, {Bar::Reading, 1, 5}, {Bar::Writing, 6, 88}, {Bar::Verifying, 88, 92}};
    static const std::vector<BarRange> secondRunAll{
        {Bar::Signature, 5, 6}, {Bar::Writing, 6, 88}, {Bar::Verifying, 88, 92}};
    static const std::vector<BarRange> readBackAll{{Bar::Verifying, 92, 100}};
    if (output().verifyingBars() > 1) {
        return percentIn(m_writeAll ? readBackAll : readBack, bar, barPercent);
    }
    if (m_step == Step::Session) {
        return percentIn(m_writeAll ? sessionAll : session, bar, barPercent);
    }
    return percentIn(m_writeAll ? secondRunAll : secondRun, bar, barPercent);
}

QString SendOperation::caption(Bar bar) const {
    if (m_step == Step::Session && bar == Bar::Reading) {
        return QStringLiteral("Comparing with the KQ");
    }
    return DirectOperation::caption(bar);
}

QString SendOperation::changesPath() const {
    return QDir(QString::fromStdString(settings().transferFolder))
        .filePath(QStringLiteral("temp-changes.hex"));
}

} // namespace kq
