#include "OsascriptBridge.h"

#include "AvrdudeCommand.h"

#include <QProcess>

#include <memory>

namespace kq {

OsascriptBridge::OsascriptBridge(QObject* parent) : QObject(parent) {}

QStringList OsascriptBridge::arguments(const std::string& application, const std::string& script) {
    return {QStringLiteral("-e"), QString::fromStdString("tell application \"" +
                                                         appleScriptEscape(application) + "\" to " + script)};
}

void OsascriptBridge::run(const std::string& application, const std::string& script,
                          std::function<void(Status)> done) {
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    auto report = std::make_shared<std::function<void(Status)>>(std::move(done));
    connect(process, &QProcess::finished, this, [process, report](int exitCode, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status == QProcess::NormalExit && exitCode == 0) {
            (*report)(Status::success());
        } else {
            const QString reason = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
            (*report)(Status::error("osascript failed" +
                                    (reason.isEmpty() ? std::string(".") : ": " + reason.toStdString())));
        }
    });
    connect(process, &QProcess::errorOccurred, this, [process, report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            process->deleteLater();
            (*report)(
                Status::error("osascript could not be started: " + process->errorString().toStdString()));
        }
    });
    process->start(QStringLiteral("osascript"), arguments(application, script), QIODevice::ReadOnly);
}

} // namespace kq
