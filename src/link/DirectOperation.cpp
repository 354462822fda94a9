/*
 * The common part of the link's operations: it starts avrdude runs, scales their progress, handles
 * the transfer file and builds the results. A derived class starts a run through run() or
 * readIntoTransferFile(), and the session's report comes back through runEnded() to its ended().
 * There it starts another run or calls finish(). The session, its output and the settings belong
 * to the link, so what output() shows is the state of the session's last run.
 */
#include "DirectOperation.h"

#include "DirectDeviceLink.h"
#include "TransferFile.h"

#include <QDir>
#include <QFileInfo>

namespace kq {

namespace {

// Line breaks go between the lines only, so the text does not end with one.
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

} // namespace

DirectOperation::DirectOperation(DirectDeviceLink& link, DeviceOperation operation)
    : m_link(link), m_operation(operation) {}

void DirectOperation::barMoved(Bar bar, int barPercent) {
    m_link.reportProgress(overallPercent(bar, barPercent), caption(bar));
}

void DirectOperation::runEnded(const AvrdudeRunEnd& end) {
    // Handled here for every operation, so an ended() never sees a run that did not start. The
    // message names the program that command() chose, which tells the user where it was looked
    // for.
    if (end.way == AvrdudeRunEnd::Way::NotStarted) {
        finishWithoutAvrdude(failed("avrdude (" + m_link.command().program +
                                    ") could not be started: " + end.startError + ".\n\n" +
                                    AvrdudeOutput::advice(AvrdudeFailure::NotInstalled)));
        return;
    }
    ended(end);
}

int DirectOperation::percentIn(const std::vector<BarRange>& ranges, Bar bar, int barPercent) {
    if (bar != Bar::None) {
        for (const BarRange& range : ranges) {
            if (range.bar == bar) {
                // Multiplies before dividing, since barPercent / 100 in integers would be 0 for
                // everything below 100. A range of 20 to 60 with the bar at 50 gives 20 + 40 * 50
                // / 100 = 40; fractions are cut off.
                return range.from + (range.to - range.from) * barPercent / 100;
            }
        }
    }
    // Needs at least one range: front() of an empty vector is undefined.
    return ranges.front().from;
}

QString DirectOperation::caption(Bar bar) const {
    switch (bar) {
    case Bar::None:
    case Bar::Signature:
        return QStringLiteral("Connecting to the KQ");
    case Bar::Reading:
        return QStringLiteral("Reading from the KQ");
    case Bar::Writing:
        return QStringLiteral("Writing to the KQ");
    case Bar::Verifying:
        return QStringLiteral("Checking the KQ");
    }
    return {};
}

// The link befriends DirectOperation alone, and friendship is not inherited, so derived operations
// reach the link's members through these accessors.
EditorDocument& DirectOperation::document() const {
    return m_link.m_document;
}

HexImage& DirectOperation::image() const {
    return m_link.m_image;
}

Profile DirectOperation::profile() const {
    return m_link.m_profile;
}

const LinkSettings& DirectOperation::settings() const {
    return m_link.m_settings;
}

AvrdudeSession& DirectOperation::session() const {
    return m_link.m_session;
}

// Judged by the bar the output shows now, so it has to be asked before another run starts.
bool DirectOperation::avrdudeWrote() const {
    return output().bar() == Bar::Writing || output().bar() == Bar::Verifying;
}

AvrdudeSession::Limits DirectOperation::limits(int timeoutMs) const {
    AvrdudeSession::Limits limits;
    limits.timeoutMs = timeoutMs;
    limits.stallMs = settings().stallTimeoutMs;
    limits.readGraceMs = settings().outputGraceMs;
    return limits;
}

void DirectOperation::run(const std::vector<std::string>& operations, const AvrdudeSession::Limits& limits,
                          bool keepInputOpen) {
    // Taken before avrdude starts, so that the file this run writes is not older than the mark
    // readTransfer() checks it against. Each run replaces the mark.
    m_since = TransferFile::startTime();
    session().start(m_link.command(), operations, limits, keepInputOpen);
}

QString DirectOperation::transferPath() const {
    return m_link.transferPath();
}

Status DirectOperation::prepareReadTransfer() {
    return m_link.prepareReadTransfer();
}

void DirectOperation::readIntoTransferFile(int timeoutMs) {
    run({AvrdudeCommand::readEeprom(transferPath().toStdString())}, limits(timeoutMs));
}

HexReadResult DirectOperation::readTransfer() const {
    HexReadResult read;
    // Checked separately to give a missing file its own message with the path, instead of a
    // general read error.
    if (!QFileInfo::exists(transferPath())) {
        read.status = Status::error("avrdude ended without an error, but it wrote no settings file (" +
                                    QDir::toNativeSeparators(transferPath()).toStdString() + ").");
        return read;
    }
    // The start time lets a file left over from before the run be told from the one it wrote.
    read = TransferFile::readFresh(transferPath(), m_since);
    if (!read.status.ok()) {
        read.status = Status::error("avrdude ended without an error, but the file it wrote cannot be used: " +
                                    read.status.message());
    }
    return read;
}

void DirectOperation::unitWasRead(const HexImage& image) {
    m_link.unitWasRead(image);
}

LinkResult DirectOperation::failed(const std::string& message) const {
    return m_link.failed(m_operation, message);
}

LinkResult DirectOperation::cancelledWith(const std::string& message) const {
    LinkResult result;
    result.operation = m_operation;
    result.outcome = LinkOutcome::Cancelled;
    result.message = message;
    return result;
}

std::string DirectOperation::failureText(const std::string& headline, const AvrdudeRunEnd& end) const {
    std::string text = headline;
    const std::string advice = AvrdudeOutput::advice(end.failure);
    if (!advice.empty()) {
        text += "\n\n" + advice;
    }
    // The exit status is a last resort: it appears only when avrdude printed no error lines and
    // the failure is Unknown. A recognised failure without such lines ends with its advice.
    const std::vector<std::string> lines = output().errorLines();
    if (!lines.empty()) {
        text += "\n\navrdude reported:\n" + joined(lines);
    } else if (end.failure == AvrdudeFailure::Unknown) {
        text += "\n\navrdude ended with exit status " + std::to_string(end.exitCode) + ".";
    }
    return text;
}

void DirectOperation::finish(LinkResult result) {
    // Replaces whatever output the result carried, for failures and cancellations as well as
    // successes.
    result.avrdudeOutput = output().text();
    if (result.outcome == LinkOutcome::Succeeded) {
        // Sent before the link's finish(), so that the bar reaches its end while the operation
        // still counts as running. The caption is that of the last bar shown.
        m_link.reportProgress(100, caption(output().bar()));
    }
    m_link.finish(std::move(result));
}

// Leaves avrdudeOutput as it is, because the session's output would not belong to a run that never
// started.
void DirectOperation::finishWithoutAvrdude(LinkResult result) {
    m_link.finish(std::move(result));
}

} // namespace kq
