#include "PictureList.h"

#include "ArtStyle.h"
#include "Drawings.h"
#include "GifWriter.h"
#include "IcoWriter.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>

namespace kq::art {

namespace {

Picture png(const char* file, int width, int height, std::function<void(QPainter&, const QSize&)> draw) {
    return Picture{QString::fromLatin1(file), QSize(width, height), Picture::Format::Png, std::move(draw),
                   false};
}

Picture panel(int width, int height, bool greyInside = true) {
    return png(QStringLiteral("rc%1x%2.png").arg(width).arg(height).toLatin1().constData(), width, height,
               [greyInside](QPainter& p, const QSize& s) { drawPanel(p, s, greyInside); });
}

Picture model(const char* file, int rows, int columns, bool abcd, const char* name) {
    const QString caption = QString::fromLatin1(name);
    return png(file, 200, 100,
               [=](QPainter& p, const QSize& s) { drawModel(p, s, rows, columns, abcd, caption); });
}

std::vector<Picture> buildList() {
    std::vector<Picture> list{
        png("titel.png", 501, 55, drawTitle),
        png("midi-cc.png", 45, 40, drawMidiCc),
        png("logo.png", 150, 76, drawLogo),
        png("button.png", 42, 42, drawButtonFace),
        panel(345, 490, false),
        panel(495, 450),
        panel(250, 450),
        panel(280, 450),
        panel(370, 450),
        panel(600, 400),
        panel(280, 210),
        panel(280, 190),
        png("copy.png", 20, 20, drawCopyIcon),
        png("paste.png", 20, 20, drawPasteIcon),
        png("clear.png", 20, 20, drawClearIcon),
        png("pijl.png", 50, 30, drawArrow),
        model("kq5.png", 1, 5, false, "KQ-5"),
        model("kq6.png", 2, 3, false, "KQ-6"),
        model("kq9.png", 3, 3, false, "KQ-9"),
        model("kq1226.png", 2, 6, false, "KQ-12"),
        model("kq1234.png", 3, 4, false, "KQ-12"),
        model("kq18.png", 3, 6, false, "KQ-18"),
        model("kq22plus.png", 3, 6, true, "KQ-22+"),
    };
    for (int i = 0; i < kDeviceCount; ++i) {
        list.push_back(png(QStringLiteral("%1.png").arg(i).toLatin1().constData(), 157, 78,
                           [i](QPainter& p, const QSize& s) { drawDevice(p, s, i); }));
    }
    list.push_back(
        Picture{QStringLiteral("logo.ico"), QSize(256, 256), Picture::Format::Ico, drawAppIcon, true});
    list.push_back(
        Picture{QStringLiteral("logo.gif"), QSize(64, 64), Picture::Format::Gif, drawAppIcon, true});
    return list;
}

// An opaque picture of at most 256 colours as the same pixels with a colour table; any other unchanged.
// A PNG with a colour table holds a byte a pixel instead of three, which the editor decodes in half the
// time when the picture is first shown.
QImage withColourTable(const QImage& image) {
    if (image.hasAlphaChannel()) {
        return image;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> table;
    QHash<QRgb, int> indexOf;
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* indices = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = pixels[x] | 0xff000000u;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                if (table.size() == 256) {
                    return image;
                }
                found = indexOf.insert(colour, int(table.size()));
                table.append(colour);
            }
            indices[x] = uchar(*found);
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(withColourTable(image));
    return bytes;
}

} // namespace

const std::vector<Picture>& pictureList() {
    static const std::vector<Picture> list = buildList();
    return list;
}

const std::vector<int>& iconSizes() {
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 256};
    return sizes;
}

const std::vector<int>& desktopIconSizes() {
    static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QByteArray iconPng(const std::function<void(QPainter&, const QSize&)>& draw, int size) {
    return pngBytes(renderPicture(Picture{QString(), QSize(size, size), Picture::Format::Png, draw, true}));
}

QImage renderPicture(const Picture& picture, QSize size, int scale) {
    if (!size.isValid()) {
        size = picture.size;
    }
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    // The painter draws in the picture's own pixels and the image's ratio scales every shape and glyph.
    image.setDevicePixelRatio(scale);
    image.fill(picture.transparent ? Qt::transparent : Qt::black);
    {
        QPainter painter(&image);
        setUpPainter(painter);
        picture.draw(painter, size);
    }
    return image.convertToFormat(picture.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QByteArray encodePicture(const Picture& picture, int scale) {
    switch (picture.format) {
    case Picture::Format::Png:
        return pngBytes(renderPicture(picture, QSize(), scale));
    case Picture::Format::Ico: {
        std::vector<QImage> images;
        for (int size : iconSizes()) {
            images.push_back(renderPicture(picture, QSize(size, size)));
        }
        return IcoWriter::encode(images);
    }
    case Picture::Format::Gif:
        return GifWriter::encode(renderPicture(picture));
    }
    return {};
}

QString scaledFileName(const QString& file, int scale) {
    if (scale == 1) {
        return file;
    }
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("@%1x").arg(scale);
    return dot < 0 ? file + suffix : file.left(dot) + suffix + file.mid(dot);
}

} // namespace kq::art
