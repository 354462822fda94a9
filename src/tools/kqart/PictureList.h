#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace kq::art {

// One file of bin/: its name, the size it is shown at, how it is stored and how it is drawn.
struct Picture {
    enum class Format { Png, Ico, Gif };

    QString file;
    QSize size;
    Format format = Format::Png;
    std::function<void(QPainter&, const QSize&)> draw;
    bool transparent = false; // corners left transparent (icons); every other picture is opaque
};

// Every picture the editor reads from bin/.
const std::vector<Picture>& pictureList();

// The picture drawn at size (its own size unless given).
QImage renderPicture(const Picture& picture, QSize size = QSize());

// The bytes of the picture's file.
QByteArray encodePicture(const Picture& picture);

// The square sizes stored in the window icon file.
const std::vector<int>& iconSizes();

// The application icon for the desktop: the square sizes installed in the icon theme, and the picture
// at one of them as PNG bytes.
const std::vector<int>& desktopIconSizes();
QImage renderAppIcon(int size);
QByteArray appIconPng(int size);

} // namespace kq::art
