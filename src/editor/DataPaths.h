#pragma once

#include "model/Profile.h"

#include <QString>
#include <QStringList>

namespace kq {

// Finds the folders of the run-time data (bin/ and templates/): the current folder first (beside the
// program first on the macOS profile), then beside the program, then the installed data folder.
class DataPaths {
  public:
    static DataPaths locate(Profile profile);
    // The folders searched, in order.
    static QStringList candidates(Profile profile);

    // Each ends in "/". When no candidate holds bin/, the first candidate is used, so that a missing
    // picture is reported with a path the user can understand.
    QString binDir() const { return m_root + QStringLiteral("bin/"); }
    QString templatesDir() const { return m_root + QStringLiteral("templates/"); }
    QString avrDir() const { return m_programDir + QStringLiteral("avr/bin/"); }
    QString root() const { return m_root; }

  private:
    QString m_root;
    QString m_programDir;
};

} // namespace kq
