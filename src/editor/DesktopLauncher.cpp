#include "DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace kq {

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
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopLauncher::openUrl(const QString& url) {
    if (recorder()) {
        recorder()(QStringLiteral("url"), url);
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}

} // namespace kq
