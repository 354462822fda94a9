#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace kq {

// Every picture the window shows, from the bin/ folder. Start-up checks that each one is there and readable,
// so widgets may take any listed picture for granted; a picture is decoded when it is first asked for.
class Pictures {
  public:
    // The file names of every picture the editor needs.
    static QStringList requiredFiles();

    // Checks every required picture in binDir; on failure returns false and names the file in error.
    bool load(const QString& binDir, QString* error);

    // The picture of a file name from the list (an empty pixmap for any other name).
    QPixmap get(const QString& fileName) const;

  private:
    QHash<QString, QString> m_paths;
    mutable QHash<QString, QPixmap> m_pixmaps;
};

} // namespace kq
