#include "WindowsCommandLauncher.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace kq {

Status WindowsCommandLauncher::launch(const std::string& commandLine, const Environment& environment,
                                      const std::string& workingFolder) {
#ifdef Q_OS_WIN
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) {
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    QProcess process;
    process.setProgram(env.value(QStringLiteral("COMSPEC"), QStringLiteral("cmd.exe")));
    process.setNativeArguments(QStringLiteral("/c ") + QString::fromStdString(commandLine));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
    if (!process.startDetached()) {
        return Status::error("The command interpreter could not be started: " +
                             process.errorString().toStdString());
    }
    return Status::success();
#else
    (void)commandLine;
    (void)environment;
    (void)workingFolder;
    return Status::error("Console windows for the batch scripts can only be opened on Windows.");
#endif
}

} // namespace kq
