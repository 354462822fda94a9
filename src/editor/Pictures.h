#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace kq {

// Every picture the window shows, read once at start-up from the bin/ folder. Start-up stops when one is
// missing, so widgets may take any listed picture for granted.
class Pictures {
public:
    // The file names of every picture the editor needs.
    static QStringList requiredFiles();

    // Loads every required picture from binDir; on failure returns false and names the file in error.
    bool load(const QString& binDir, QString* error);

    // The picture of a file name from the list (an empty pixmap for any other name).
    QPixmap get(const QString& fileName) const;

private:
    QHash<QString, QPixmap> m_pixmaps;
};

} // namespace kq
