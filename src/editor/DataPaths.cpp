#include "DataPaths.h"

#include "Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kq {

namespace {

QString withSlash(const QString& dir) {
    const QString clean = QDir::cleanPath(dir);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

} // namespace

DataPaths::Places DataPaths::runningPlaces() {
    Places places;
    places.overrideDir = qEnvironmentVariable("KQ_DATA_DIR");
    places.programDir = QCoreApplication::applicationDirPath();
    places.sourceDir = QStringLiteral(KQ_SOURCE_DATA_DIR);
    places.currentDir = QDir::currentPath();
    return places;
}

QStringList DataPaths::candidates(const Places& places) {
    if (!places.overrideDir.isEmpty()) {
        return {withSlash(QDir(places.overrideDir).absolutePath())};
    }
    QStringList dirs;
    if (!places.programDir.isEmpty()) {
        dirs << withSlash(places.programDir + QStringLiteral("/" KQ_DATA_RELATIVE_DIR));
        dirs << withSlash(places.programDir);
    }
    if (!places.sourceDir.isEmpty()) {
        dirs << withSlash(places.sourceDir);
    }
    if (!places.currentDir.isEmpty()) {
        dirs << withSlash(places.currentDir);
    }
    dirs.removeDuplicates();
    return dirs;
}

bool DataPaths::holdsPictures(const QString& dir) {
    const QString bin = withSlash(dir) + QStringLiteral("bin/");
    const QStringList files = Pictures::requiredFiles();
    return std::all_of(files.begin(), files.end(),
                       [&bin](const QString& file) { return QFileInfo(bin + file).isFile(); });
}

DataPaths DataPaths::locate(const Places& places) {
    DataPaths paths;
    paths.m_programDir = withSlash(places.programDir.isEmpty() ? places.currentDir : places.programDir);
    const QStringList dirs = candidates(places);
    paths.m_searched = dirs;
    if (dirs.isEmpty()) {
        return paths;
    }
    const auto holding = std::find_if(dirs.begin(), dirs.end(), holdsPictures);
    if (holding != dirs.end()) {
        paths.m_root = *holding;
        paths.m_found = true;
        return paths;
    }
    const auto withBin = std::find_if(dirs.begin(), dirs.end(), [](const QString& dir) {
        return QFileInfo(dir + QStringLiteral("bin")).isDir();
    });
    paths.m_root = withBin != dirs.end() ? *withBin : dirs.front();
    return paths;
}

} // namespace kq
