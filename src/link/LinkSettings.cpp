#include "LinkSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kq {

namespace {

std::string documentsFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        documents = QDir::homePath() + QStringLiteral("/Documents");
    }
    return documents.toStdString();
}

// The user's cache folder of the program, made when missing: where the transfer file lies on systems
// other than Windows and macOS, so that it does not land in whatever folder the editor was started from.
std::string cacheFolder() {
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty()) {
        cache = QDir::homePath() + QStringLiteral("/.cache/kq-editor");
    }
    QDir().mkpath(cache);
    return cache.toStdString();
}

} // namespace

std::string LinkSettings::transferFolderFor(Profile profile, HostSystem host) {
    if (profile == Profile::MacOS) {
        return documentsFolder();
    }
    if (host == HostSystem::Windows) {
        return QDir::currentPath().toStdString(); // where the batch scripts look for it
    }
    return cacheFolder();
}

LinkSettings LinkSettings::forProfile(Profile profile) {
    LinkSettings settings;
    settings.programDir = QCoreApplication::applicationDirPath().toStdString();
    settings.backupFolder = documentsFolder();
    settings.transferFolder = transferFolderFor(profile, currentHostSystem());
    return settings;
}

} // namespace kq
