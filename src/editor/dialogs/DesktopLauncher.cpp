#include "DesktopLauncher.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kq {

namespace {

// xdg-open gives up within moments when it finds no program; an exit later is the shown program's own.
constexpr qint64 kGiveUpMs = 10000;

void tell(const QString& text) {
    MessageBoxes::information(QApplication::activeWindow(), text);
}

} // namespace

DesktopLauncher::Recorder& DesktopLauncher::recorder() {
    static Recorder current;
    return current;
}

void DesktopLauncher::setRecorder(Recorder recorder) {
    DesktopLauncher::recorder() = std::move(recorder);
}

void DesktopLauncher::openTextFile(const QString& path, Profile profile) {
    if (recorder()) {
        recorder()(QStringLiteral("file"), path);
        return;
    }
#ifdef Q_OS_MACOS
    if (profile == Profile::MacOS) {
        QProcess::startDetached(QStringLiteral("open"),
                                {QStringLiteral("-a"), QStringLiteral("Textedit"), path});
        return;
    }
#else
    Q_UNUSED(profile);
#endif
    open(
        QUrl::fromLocalFile(path),
        QStringLiteral("No program was found to show %1. Install a text editor and the xdg-utils package, or "
                       "open the file yourself.")
            .arg(path));
}

void DesktopLauncher::openUrl(const QString& url) {
    if (recorder()) {
        recorder()(QStringLiteral("url"), url);
        return;
    }
    open(QUrl(url), QStringLiteral("No program was found to open %1. Install a web browser and the xdg-utils "
                                   "package, or type the address into a browser yourself.")
                        .arg(url));
}

void DesktopLauncher::open(const QUrl& url, const QString& failureText) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt hands the address to xdg-open as well, but reports only whether it could be started; run here,
    // its exit status tells whether it found a program.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        auto* process = new QProcess(qApp);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer started;
        started.start();
        QObject::connect(process, &QProcess::finished, process,
                         [process, started, failureText](int exitCode, QProcess::ExitStatus status) {
                             if ((status != QProcess::NormalExit || exitCode != 0) &&
                                 started.elapsed() < kGiveUpMs) {
                                 tell(failureText);
                             }
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failureText](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) {
                                 tell(failureText);
                                 process->deleteLater();
                             }
                         });
        process->start(xdgOpen, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
        return;
    }
#endif
    // Without xdg-open Qt tries the browsers it knows; on Windows and macOS the system's own launcher.
    if (!QDesktopServices::openUrl(url)) {
        tell(failureText);
    }
}

} // namespace kq
