#include "DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kq {

namespace {

QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString programDir() {
    const QString dir = QCoreApplication::applicationDirPath();
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

} // namespace

QStringList DataPaths::candidates(Profile profile) {
    const QString current = withSlash(QDir::currentPath());
    const QString beside = withSlash(programDir());
    QStringList dirs;
    if (profile == Profile::MacOS) {
        dirs << beside << current;
    } else {
        dirs << current << beside;
    }
    dirs << withSlash(QStringLiteral(KQ_DATA_INSTALL_DIR));
    dirs.removeDuplicates();
    return dirs;
}

DataPaths DataPaths::locate(Profile profile) {
    DataPaths paths;
    paths.m_programDir = withSlash(programDir());
    const QStringList dirs = candidates(profile);
    paths.m_root = dirs.front();
    for (const QString& dir : dirs) {
        if (QFileInfo(dir + QStringLiteral("bin")).isDir()) {
            paths.m_root = dir;
            break;
        }
    }
    return paths;
}

} // namespace kq
