#pragma once

#include <QString>
#include <QStringList>

namespace kq {

// Finds the folder that holds the run-time data (bin/ and templates/). In order: the folder named by
// KQ_DATA_DIR (which overrides every other), ../share/kq-editor from the program's folder (an installed
// copy), the program's own folder (an unpacked copy, or the build tree, which links both folders there),
// and the current folder last. No folder of the machine the program was built on is looked in. A folder
// counts only when its bin/ holds every picture the editor shows, so a stray bin/ folder in the current
// folder (~/bin, say) is passed over.
class DataPaths {
  public:
    // Where the search looks; empty entries are skipped.
    struct Places {
        QString overrideDir; // KQ_DATA_DIR
        QString programDir;
        QString currentDir;
    };

    // The places of the running program.
    static Places runningPlaces();
    // The folders searched, in order, each ending in "/". A set override is the only folder.
    static QStringList candidates(const Places& places);
    // Whether dir/bin/ holds every picture of the editor.
    static bool holdsPictures(const QString& dir);

    static DataPaths locate() { return locate(runningPlaces()); }
    // The first candidate that holds the pictures. When none does, the first one that holds some of them,
    // or else the first one (where an installed copy keeps them), so that the missing picture is reported
    // with a path the user can follow.
    static DataPaths locate(const Places& places);

    // Whether the chosen folder holds the pictures; when not, the folders searched say where to look.
    bool found() const { return m_found; }
    const QStringList& searched() const { return m_searched; }

    // Each ends in "/".
    QString binDir() const { return m_root + QStringLiteral("bin/"); }
    QString templatesDir() const { return m_root + QStringLiteral("templates/"); }
    QString avrDir() const { return m_programDir + QStringLiteral("avr/bin/"); }
    QString root() const { return m_root; }

  private:
    QString m_root;
    QString m_programDir;
    QStringList m_searched;
    bool m_found = false;
};

} // namespace kq
