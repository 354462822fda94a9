#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace kq {

// Every picture the window shows, from the bin/ folder. Start-up checks that each one is there and readable,
// so widgets may take any listed picture for granted; a picture is decoded once, when it is first drawn or
// asked for, and shared by every widget that shows it. Copies share the decoded pictures.
//
// Beside each picture NAME.png may lie NAME@2x.png, the same drawing at twice the size (Qt's convention), for
// screens with more device pixels to a pixel: there it is shown instead, at the same size in the window.
// Without it, or where it is damaged, the picture itself is shown, enlarged.
class Pictures {
  public:
    // The file names of every picture the editor needs.
    static QStringList requiredFiles();

    // The name of the picture drawn at twice the size: NAME@2x.png for NAME.png.
    static QString doubleSizeFile(const QString& fileName);

    // Checks every required picture in binDir, and the double-size ones beside them; on failure returns
    // false and names the file in error. A missing or unusable double-size picture is no failure.
    bool load(const QString& binDir, QString* error);

    // The size the picture is shown at, in the window's pixels (an empty size for a name not listed).
    // Read from the file's header: nothing is decoded.
    QSize size(const QString& fileName) const;

    // Whether a sound double-size picture lies beside the picture.
    bool hasDoubleSize(const QString& fileName) const;

    // The picture for a screen with devicePixelRatio device pixels to a pixel of the window, with that
    // ratio set, so that it is drawn at size() there: the picture itself at 1, the double-size one at 2 and
    // above, and in between the double-size one made smaller to the screen's pixels. An empty pixmap for a
    // name not listed.
    QPixmap get(const QString& fileName, qreal devicePixelRatio = 1.0) const;

    // The picture as an icon that decodes it when first drawn, at the ratio of the screen it is drawn on
    // (a null icon for a name not listed).
    QIcon icon(const QString& fileName) const;

  private:
    struct Picture {
        QString path;
        QString doubleSizePath; // empty where there is no sound double-size picture
        QSize size;
        QList<std::pair<qreal, QPixmap>> shown; // by device pixel ratio, as get() gives them
    };
    struct Store {
        QHash<QString, Picture> pictures;
    };

    std::shared_ptr<Store> m_store = std::make_shared<Store>();
};

} // namespace kq
