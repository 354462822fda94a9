#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

namespace kq {

// Every picture the window shows, from the bin/ folder. Start-up checks that each one is there and readable,
// so widgets may take any listed picture for granted; a picture is decoded once, when it is first drawn or
// asked for, and shared by every widget that shows it. Copies share the decoded pictures.
class Pictures {
  public:
    // The file names of every picture the editor needs.
    static QStringList requiredFiles();

    // Checks every required picture in binDir; on failure returns false and names the file in error.
    bool load(const QString& binDir, QString* error);

    // The picture of a file name from the list (an empty pixmap for any other name).
    QPixmap get(const QString& fileName) const;

    // The picture as an icon that decodes it when first drawn (a null icon for a name not listed).
    QIcon icon(const QString& fileName) const;

  private:
    struct Store {
        QHash<QString, QString> paths;
        QHash<QString, QPixmap> pixmaps;
    };
    std::shared_ptr<Store> m_store = std::make_shared<Store>();
};

} // namespace kq
