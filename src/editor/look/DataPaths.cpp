/*
 * Builds an ordered list of candidate folders from the override, the program's folder and the
 * current folder, and picks one by counting the required pictures in its bin/. A complete folder
 * wins over an earlier incomplete one; failing that, a fallback root is set and m_found stays
 * false.
 */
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
    // cleanPath drops a trailing slash except for the root: "/opt/kq/" becomes "/opt/kq" and gets
    // its slash back, while "/" stays "/".
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

// How many of the editor's pictures dir/bin/ holds.
qsizetype picturesHeld(const QString& dir) {
    const QString bin = withSlash(dir) + QStringLiteral("bin/");
    const QStringList files = Pictures::requiredFiles();
    return std::count_if(files.begin(), files.end(),
                         [&bin](const QString& file) { return QFileInfo(bin + file).isFile(); });
}

// An incomplete data folder, rather than a stranger's bin/ folder such as ~/bin.
bool holdsSomePicture(const QString& dir) {
    return picturesHeld(dir) > 0;
}

} // namespace

DataPaths::Places DataPaths::runningPlaces() {
    Places places;
    places.overrideDir = qEnvironmentVariable("KQ_DATA_DIR");
    places.programDir = QCoreApplication::applicationDirPath();
    places.currentDir = QDir::currentPath();
    return places;
}

QStringList DataPaths::candidates(const Places& places) {
    if (!places.overrideDir.isEmpty()) {
        // A relative override is resolved against the current folder.
        return {withSlash(QDir(places.overrideDir).absolutePath())};
    }
    QStringList dirs;
    if (!places.programDir.isEmpty()) {
        dirs << withSlash(places.programDir + QStringLiteral("/" KQ_DATA_RELATIVE_DIR));
        dirs << withSlash(places.programDir);
    }
    if (!places.currentDir.isEmpty()) {
        dirs << withSlash(places.currentDir);
    }
    // The program's folder and the current folder are often the same; the first place in the order
    // is kept.
    dirs.removeDuplicates();
    return dirs;
}

bool DataPaths::holdsPictures(const QString& dir) {
    return picturesHeld(dir) == Pictures::requiredFiles().size();
}

DataPaths DataPaths::locate(const Places& places) {
    DataPaths paths;
    // Independent of the override, so avrDir() stays with the program when the data lies
    // elsewhere.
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
    const auto partial = std::find_if(dirs.begin(), dirs.end(), holdsSomePicture);
    paths.m_root = partial != dirs.end() ? *partial : dirs.front();
    return paths;
}

} // namespace kq
