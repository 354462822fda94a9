#include "IcoWriter.h"

#include <QBuffer>

namespace kq::art {

namespace {

void putWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void putLong(QByteArray& out, quint32 value) {
    putWord(out, static_cast<int>(value & 0xFFFF));
    putWord(out, static_cast<int>(value >> 16));
}

QByteArray pngData(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A BITMAPINFOHEADER with the colour rows and the AND mask below it, both stored bottom row first.
QByteArray bitmapData(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    const int maskStride = ((width + 31) / 32) * 4;
    QByteArray out;
    putLong(out, 40);
    putLong(out, static_cast<quint32>(width));
    putLong(out, static_cast<quint32>(2 * height)); // colour rows and mask rows together
    putWord(out, 1);                                // planes
    putWord(out, 32);                               // bits per pixel
    putLong(out, 0);                                // no compression
    putLong(out, static_cast<quint32>(width * height * 4 + maskStride * height));
    putLong(out, 0);
    putLong(out, 0);
    putLong(out, 0);
    putLong(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            out.append(static_cast<char>(qAlpha(line[x])));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray IcoWriter::encode(const std::vector<QImage>& images) {
    std::vector<QByteArray> bodies;
    for (const QImage& source : images) {
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        bodies.push_back(image.width() >= 256 ? pngData(image) : bitmapData(image));
    }

    QByteArray out;
    putWord(out, 0); // reserved
    putWord(out, 1); // icon
    putWord(out, static_cast<int>(images.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        out.append(static_cast<char>(image.width() >= 256 ? 0 : image.width())); // 0 means 256
        out.append(static_cast<char>(image.height() >= 256 ? 0 : image.height()));
        out.append('\0'); // no palette
        out.append('\0'); // reserved
        putWord(out, 1);  // planes
        putWord(out, 32); // bits per pixel
        putLong(out, static_cast<quint32>(bodies[i].size()));
        putLong(out, offset);
        offset += static_cast<quint32>(bodies[i].size());
    }
    for (const QByteArray& body : bodies) {
        out.append(body);
    }
    return out;
}

} // namespace kq::art
