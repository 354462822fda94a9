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

// The scale beside 1 at which every PNG picture is also written, for screens of twice the usual density.
inline constexpr int kHighDensityScale = 2;

// The picture drawn at size (its own size unless given) with scale image pixels to a pixel of size. The
// drawing is vector, so at scale 2 its edges are as sharp as at 1, not an enlargement of the picture.
QImage renderPicture(const Picture& picture, QSize size = QSize(), int scale = 1);

// The bytes of the picture's file at scale (PNG pictures; the window icons hold their own sizes).
QByteArray encodePicture(const Picture& picture, int scale = 1);

// The name of the picture's file at scale: NAME.png at 1, NAME@2x.png at 2 (Qt's convention).
QString scaledFileName(const QString& file, int scale);

// The square sizes stored in the window icon file.
const std::vector<int>& iconSizes();

// The desktop's icons: the square sizes installed in the icon theme, and an icon drawn at one of them
// (with transparent corners) as PNG bytes.
const std::vector<int>& desktopIconSizes();
QByteArray iconPng(const std::function<void(QPainter&, const QSize&)>& draw, int size);

} // namespace kq::art
