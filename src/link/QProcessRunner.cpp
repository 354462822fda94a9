#include "QProcessRunner.h"

namespace kq {

QProcessRunner::QProcessRunner(QObject* parent) : ProcessRunner(parent), m_process(new QProcess(this)) {
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::readyRead, this, [this] { emit output(m_process->readAll()); });
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        const QByteArray rest = m_process->readAll();
        if (!rest.isEmpty()) {
            emit output(rest);
        }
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

void QProcessRunner::start(const QString& program, const QStringList& arguments) {
    m_process->start(program, arguments, QIODevice::ReadOnly);
}

void QProcessRunner::kill() {
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
    }
}

} // namespace kq
