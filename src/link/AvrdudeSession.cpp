#include "AvrdudeSession.h"

#include <QStringList>

namespace kq {

namespace {

std::string_view viewOf(const QByteArray& data) {
    return {data.constData(), static_cast<std::size_t>(data.size())};
}

} // namespace

AvrdudeSession::AvrdudeSession(ProcessRunner* runner, QObject* parent) : QObject(parent), m_runner(runner) {
    m_runner->setParent(this);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &AvrdudeSession::onTimeout);
    m_stall.setSingleShot(true);
    connect(&m_stall, &QTimer::timeout, this, &AvrdudeSession::onStall);
    m_readGrace.setSingleShot(true);
    connect(&m_readGrace, &QTimer::timeout, this, &AvrdudeSession::onReadGraceOver);
    connect(m_runner, &ProcessRunner::errorOutput, this, &AvrdudeSession::onMessages);
    connect(m_runner, &ProcessRunner::standardOutput, this, &AvrdudeSession::onData);
    connect(m_runner, &ProcessRunner::finished, this, &AvrdudeSession::onFinished);
    connect(m_runner, &ProcessRunner::failedToStart, this, &AvrdudeSession::onFailedToStart);
}

void AvrdudeSession::start(const AvrdudeCommand& command, const std::vector<std::string>& operations,
                           const Limits& limits, bool keepInputOpen) {
    m_running = true;
    m_limits = limits;
    m_output = AvrdudeOutput();
    m_reads = HexReadStream();
    m_input = keepInputOpen ? Input::Open : Input::NotKept;
    m_cancelled = false;
    m_timedOut = false;
    m_stalled = false;
    m_chipEraseBegun = false;
    emit progress(AvrdudeOutput::Bar::None, 0);
    QStringList arguments;
    for (const std::string& argument : command.arguments(operations)) {
        arguments << QString::fromStdString(argument);
    }
    if (limits.timeoutMs > 0) {
        m_timeout.start(limits.timeoutMs);
    }
    watchForStall();
    m_runner->start(QString::fromStdString(command.program), arguments, keepInputOpen);
}

void AvrdudeSession::writeInput(const QByteArray& data) {
    if (m_input == Input::Open && !data.isEmpty()) {
        m_input = Input::Given;
    }
    m_runner->writeInput(data);
}

void AvrdudeSession::closeInput() {
    m_readGrace.stop();
    if (m_input == Input::Open) {
        m_input = Input::ClosedEmpty;
    }
    m_runner->closeInput();
}

void AvrdudeSession::cancel() {
    if (!m_running) {
        return;
    }
    m_cancelled = true;
    if (m_input == Input::ClosedEmpty) {
        return;
    }
    if (m_input == Input::Open && saidReadWritten()) {
        closeInput();
        return;
    }
    m_runner->kill();
}

bool AvrdudeSession::saidReadWritten() const {
    return m_output.text().find("writing output file") != std::string::npos;
}

void AvrdudeSession::onMessages(const QByteArray& data) {
    if (!m_running) {
        return;
    }
    m_output.feed(viewOf(data), [this](AvrdudeOutput::Bar bar, int percent) { emit progress(bar, percent); });
    if (!m_chipEraseBegun && m_output.text().find("erasing chip") != std::string::npos) {
        m_chipEraseBegun = true;
    }
    watchForStall();
    emit outputReceived(QString::fromLocal8Bit(data));
    if (m_input == Input::Open && !m_readGrace.isActive() && saidReadWritten()) {
        m_readGrace.start(m_limits.readGraceMs);
    }
}

void AvrdudeSession::onData(const QByteArray& data) {
    if (!m_running || m_input == Input::NotKept) {
        return;
    }
    watchForStall();
    m_reads.feed(viewOf(data));
    if (m_input == Input::Open && m_reads.wholeReads() > 0) {
        m_readGrace.stop();
        emit readArrived();
    }
}

void AvrdudeSession::onReadGraceOver() {
    if (m_running && m_input == Input::Open) {
        emit readLate();
    }
}

void AvrdudeSession::watchForStall() {
    const AvrdudeOutput::Bar bar = m_output.bar();
    const bool erasing = m_limits.eraseStallMs.has_value() && m_chipEraseBegun &&
                         bar != AvrdudeOutput::Bar::Writing && bar != AvrdudeOutput::Bar::Verifying;
    const int limit = erasing ? *m_limits.eraseStallMs : m_limits.stallMs;
    if (limit > 0) {
        m_stall.start(limit);
    }
}

void AvrdudeSession::onStall() {
    if (m_running) {
        m_stalled = true;
        m_readGrace.stop();
        m_runner->kill();
    }
}

void AvrdudeSession::onTimeout() {
    m_readGrace.stop();
    if (m_running) {
        m_timedOut = true;
        m_runner->kill();
    }
}

void AvrdudeSession::stopWatching() {
    m_running = false;
    m_timeout.stop();
    m_stall.stop();
    m_readGrace.stop();
}

void AvrdudeSession::onFailedToStart(const QString& reason) {
    if (!m_running) {
        return;
    }
    stopWatching();
    AvrdudeRunEnd end;
    end.way = AvrdudeRunEnd::Way::NotStarted;
    end.failure = AvrdudeFailure::NotInstalled;
    end.startError = reason.toStdString();
    emit ended(end);
}

void AvrdudeSession::onFinished(int exitCode, bool crashed) {
    if (!m_running) {
        return;
    }
    stopWatching();
    AvrdudeRunEnd end;
    end.exitCode = exitCode;
    end.crashed = crashed;
    end.way = AvrdudeRunEnd::Way::Failed;
    if (m_cancelled) {
        end.way = AvrdudeRunEnd::Way::Cancelled;
    } else if (m_stalled) {
        end.failure = AvrdudeFailure::Stalled;
    } else if (m_timedOut) {
        end.failure = AvrdudeFailure::TimedOut;
    } else if (crashed) {
        end.failure = AvrdudeFailure::Crashed;
    } else if (exitCode != 0) {
        end.failure = m_output.diagnose();
    } else {
        end.way = AvrdudeRunEnd::Way::Succeeded;
    }
    emit ended(end);
}

} // namespace kq
