#include "SelfTest.h"

#include "DesktopIcons.h"
#include "GifWriter.h"
#include "IcoWriter.h"
#include "PictureList.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace kq::art {

namespace {

QImage image(int width, int height, const std::function<QRgb(int, int)>& pixel) {
    QImage result(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            result.setPixel(x, y, pixel(x, y));
        }
    }
    return result;
}

// Compares decoded pixels with the source: transparency must match exactly, colours within tolerance
// per channel (0 where the palette holds every colour exactly).
QString compare(const QImage& source, const QImage& decoded, int tolerance, bool alphaIsBinary) {
    if (decoded.size() != source.size()) {
        return QStringLiteral("size %1x%2 instead of %3x%4")
            .arg(decoded.width())
            .arg(decoded.height())
            .arg(source.width())
            .arg(source.height());
    }
    const QImage a = source.convertToFormat(QImage::Format_ARGB32);
    const QImage b = decoded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int alpha = alphaIsBinary ? (qAlpha(p) < 128 ? 0 : 255) : qAlpha(p);
            if (alpha != qAlpha(q)) {
                return QStringLiteral("alpha at %1,%2 is %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(qAlpha(q))
                    .arg(alpha);
            }
            if (alpha == 0) {
                continue;
            }
            const int error = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
            if (error > tolerance) {
                return QStringLiteral("colour at %1,%2 is #%3 instead of #%4")
                    .arg(x)
                    .arg(y)
                    .arg(q & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

void checkGif(QStringList& failures, const QString& name, const QImage& source, int tolerance) {
    const QByteArray bytes = GifWriter::encode(source);
    const QImage decoded = QImage::fromData(bytes, "GIF");
    const QString problem =
        decoded.isNull() ? QStringLiteral("Qt cannot read it") : compare(source, decoded, tolerance, true);
    if (!problem.isEmpty()) {
        failures << QStringLiteral("GIF %1: %2").arg(name, problem);
    }
}

void checkGifs(QStringList& failures) {
    QRandomGenerator random(1234);
    checkGif(failures, QStringLiteral("one pixel"), image(1, 1, [](int, int) { return qRgb(10, 20, 30); }),
             0);
    checkGif(failures, QStringLiteral("two colours"),
             image(37, 11, [](int x, int y) { return (x + y) % 3 ? qRgb(255, 204, 0) : qRgb(0, 0, 0); }), 0);
    // Noise with 256 colours fills the 12-bit code table many times over.
    std::vector<QRgb> colours;
    for (int i = 0; i < 256; ++i) {
        colours.push_back(qRgb(i, 255 - i, (i * 7) & 0xFF));
    }
    const QImage noise = image(300, 200, [&](int, int) { return colours[random.bounded(256)]; });
    checkGif(failures, QStringLiteral("256-colour noise"), noise, 0);
    // Runs of one colour make long codes; 255 colours leave room for the transparent one.
    checkGif(failures, QStringLiteral("runs with transparency"),
             image(400, 120,
                   [&](int x, int y) {
                       if ((x / 9 + y / 5) % 11 == 0) {
                           return qRgba(0, 0, 0, 0);
                       }
                       return colours[((x / 3) * 7 + y) % 255];
                   }),
             0);
    // More colours than a palette holds: merged by rounding, so close but not exact.
    checkGif(failures, QStringLiteral("gradient"),
             image(256, 64, [](int x, int y) { return qRgb(x, y * 4, (x + y) & 0xFF); }), 16);
}

void checkIco(QStringList& failures) {
    const Picture* icon = nullptr;
    for (const Picture& picture : pictureList()) {
        if (picture.format == Picture::Format::Ico) {
            icon = &picture;
        }
    }
    if (icon == nullptr) {
        failures << QStringLiteral("no window icon in the list");
        return;
    }
    std::vector<QImage> images;
    for (int size : iconSizes()) {
        images.push_back(renderPicture(*icon, QSize(size, size)));
    }
    QByteArray bytes = IcoWriter::encode(images);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    if (reader.imageCount() != static_cast<int>(images.size())) {
        failures << QStringLiteral("ICO: %1 images read instead of %2")
                        .arg(reader.imageCount())
                        .arg(images.size());
        return;
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!reader.jumpToImage(static_cast<int>(i))) {
            failures << QStringLiteral("ICO: cannot reach image %1").arg(i);
            continue;
        }
        const QString problem = compare(images[i], reader.read(), 0, false);
        if (!problem.isEmpty()) {
            failures << QStringLiteral("ICO %1x%1: %2").arg(images[i].width()).arg(problem);
        }
    }
}

void checkDrawings(QStringList& failures) {
    for (const Picture& picture : pictureList()) {
        const QImage image = renderPicture(picture);
        if (image.size() != picture.size) {
            failures << QStringLiteral("%1 is drawn at the wrong size").arg(picture.file);
        }
        if (picture.format == Picture::Format::Png &&
            QImage::fromData(encodePicture(picture), "PNG").size() != picture.size) {
            failures << QStringLiteral("%1 does not encode at its size").arg(picture.file);
        }
    }
}

// The sum of the squared steps in lightness between neighbouring pixels: a measure of how steep the
// picture's edges are. An edge drawn one pixel wide adds its step squared; spread over two pixels, as in a
// smooth enlargement, half of that.
double edgeEnergy(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double energy = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        const uchar* below = y + 1 < grey.height() ? grey.constScanLine(y + 1) : nullptr;
        for (int x = 0; x < grey.width(); ++x) {
            if (x + 1 < grey.width()) {
                energy += std::pow(row[x + 1] - row[x], 2);
            }
            if (below != nullptr) {
                energy += std::pow(below[x] - row[x], 2);
            }
        }
    }
    return energy;
}

// Whether every 2 x 2 block of the image is of one colour, as in a picture enlarged by doubling pixels.
bool doubledPixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y + 1 < argb.height(); y += 2) {
        for (int x = 0; x + 1 < argb.width(); x += 2) {
            const QRgb corner = argb.pixel(x, y);
            if (argb.pixel(x + 1, y) != corner || argb.pixel(x, y + 1) != corner ||
                argb.pixel(x + 1, y + 1) != corner) {
                return false;
            }
        }
    }
    return true;
}

// The average difference per colour channel between a picture and its double-size drawing made smaller by
// averaging each 2 x 2 block, on the 0..255 scale.
double differenceToHalf(const QImage& picture, const QImage& doubleSize) {
    const QImage a = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage b = doubleSize.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb block[] = {b.pixel(2 * x, 2 * y), b.pixel(2 * x + 1, 2 * y), b.pixel(2 * x, 2 * y + 1),
                                  b.pixel(2 * x + 1, 2 * y + 1)};
            const auto mean = [&block](int (*channel)(QRgb)) {
                return (channel(block[0]) + channel(block[1]) + channel(block[2]) + channel(block[3])) / 4.0;
            };
            total += std::abs(qRed(p) - mean(qRed)) + std::abs(qGreen(p) - mean(qGreen)) +
                     std::abs(qBlue(p) - mean(qBlue));
        }
    }
    return total / (3.0 * a.width() * a.height());
}

// Every PNG picture is also drawn at twice its size, for screens with twice the pixels: the same picture
// (averaged back to its size it differs little from it) with edges as steep in its own pixels as the
// picture's, which an enlargement, smooth or by doubled pixels, does not have.
void checkDoubleSizeDrawings(QStringList& failures) {
    constexpr double kMostDifference = 6.0; // of 255, on average: antialiased edges and glyphs land apart
    constexpr double kLeastSteepness = 1.5; // drawn: about 2 or more; a smooth enlargement: about 1
    for (const Picture& picture : pictureList()) {
        if (picture.format != Picture::Format::Png) {
            continue;
        }
        const QString file = scaledFileName(picture.file, kHighDensityScale);
        const QImage normal = renderPicture(picture);
        const QImage large = renderPicture(picture, QSize(), kHighDensityScale);
        if (large.size() != picture.size * kHighDensityScale ||
            QImage::fromData(encodePicture(picture, kHighDensityScale), "PNG").size() != large.size()) {
            failures << QStringLiteral("%1 is not drawn at twice the size").arg(file);
            continue;
        }
        const double difference = differenceToHalf(normal, large);
        if (difference > kMostDifference) {
            failures << QStringLiteral("%1 differs from %2 by %3 on average")
                            .arg(file, picture.file)
                            .arg(difference, 0, 'f', 1);
        }
        const double steepness = edgeEnergy(large) / std::max(1.0, edgeEnergy(normal));
        if (steepness < kLeastSteepness || doubledPixels(large)) {
            failures << QStringLiteral("%1 is an enlargement of %2, not a drawing at twice the size")
                            .arg(file, picture.file);
        }
    }
}

// Every desktop icon is drawn at each size with transparent corners; the scalable icon, where built, is
// an SVG that draws its letters as outlines, not as text in a font the desktop may lack.
void checkDesktopIcons(QStringList& failures) {
    for (const DesktopIcon& icon : DesktopIcons::icons()) {
        for (const int size : desktopIconSizes()) {
            const QImage image = QImage::fromData(iconPng(icon.draw, size), "PNG");
            if (image.size() != QSize(size, size)) {
                failures << QStringLiteral("desktop icon %1 %2 is drawn at the wrong size")
                                .arg(icon.name)
                                .arg(size);
            } else if (qAlpha(image.pixel(0, 0)) != 0) {
                failures
                    << QStringLiteral("desktop icon %1 %2 has an opaque corner").arg(icon.name).arg(size);
            }
        }
        const QByteArray svg = DesktopIcons::svg(icon);
        if (!svg.isEmpty() && (!svg.contains("<svg") || svg.contains("<text") || !svg.contains("<path"))) {
            failures << QStringLiteral("the scalable icon %1 is no SVG of outlines").arg(icon.name);
        }
    }
}

} // namespace

QStringList selfTest() {
    QStringList failures;
    checkGifs(failures);
    checkIco(failures);
    checkDrawings(failures);
    checkDoubleSizeDrawings(failures);
    checkDesktopIcons(failures);
    return failures;
}

} // namespace kq::art
