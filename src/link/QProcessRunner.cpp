#include "QProcessRunner.h"

namespace kq {

QProcessRunner::QProcessRunner(QObject* parent) : ProcessRunner(parent), m_process(new QProcess(this)) {
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &QProcessRunner::forwardOutput);
    connect(m_process, &QProcess::readyReadStandardError, this, &QProcessRunner::forwardOutput);
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        forwardOutput();
        emit finished(exitCode, status == QProcess::CrashExit);
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            emit failedToStart(m_process->errorString());
        }
    });
}

QProcessRunner::~QProcessRunner() {
    if (m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

void QProcessRunner::start(const QString& program, const QStringList& arguments, bool keepInputOpen) {
    m_process->start(program, arguments, keepInputOpen ? QIODevice::ReadWrite : QIODevice::ReadOnly);
}

void QProcessRunner::writeInput(const QByteArray& data) {
    m_process->write(data);
}

void QProcessRunner::closeInput() {
    m_process->closeWriteChannel();
}

void QProcessRunner::kill() {
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
    }
}

// Messages first: a reader of the data may act on what the messages said before it.
void QProcessRunner::forwardOutput() {
    const QByteArray messages = m_process->readAllStandardError();
    if (!messages.isEmpty()) {
        emit errorOutput(messages);
    }
    const QByteArray data = m_process->readAllStandardOutput();
    if (!data.isEmpty()) {
        emit standardOutput(data);
    }
}

} // namespace kq
