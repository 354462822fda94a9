#include "Pictures.h"

#include "PictureIconEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace kq {

QStringList Pictures::requiredFiles() {
    QStringList files{
        QStringLiteral("titel.png"),     QStringLiteral("midi-cc.png"),   QStringLiteral("logo.png"),
        QStringLiteral("button.png"),    QStringLiteral("rc345x490.png"), QStringLiteral("copy.png"),
        QStringLiteral("paste.png"),     QStringLiteral("clear.png"),     QStringLiteral("rc495x450.png"),
        QStringLiteral("rc250x450.png"), QStringLiteral("rc280x450.png"), QStringLiteral("rc370x450.png"),
        QStringLiteral("pijl.png"),      QStringLiteral("rc600x400.png"), QStringLiteral("rc280x210.png"),
        QStringLiteral("rc280x190.png"), QStringLiteral("kq5.png"),       QStringLiteral("kq6.png"),
        QStringLiteral("kq9.png"),       QStringLiteral("kq1226.png"),    QStringLiteral("kq1234.png"),
        QStringLiteral("kq18.png"),      QStringLiteral("kq22plus.png"),
    };
    for (int device = 0; device < 14; ++device) {
        files << QString::number(device) + QStringLiteral(".png");
    }
    return files;
}

QString Pictures::doubleSizeFile(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName + QStringLiteral("@2x")
                   : fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

namespace {

// The size in the file's PNG header: its signature and a header chunk with a width and height; an empty
// size where the file does not start like a PNG picture. The pixels are read when the picture is first
// shown.
QSize pictureHeaderSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray head = file.read(24);
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (head.size() < 24 || !head.startsWith(signature) || head.mid(12, 4) != "IHDR") {
        return {};
    }
    const auto word = [&head](int at) {
        return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
               (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
    };
    // A PNG's sides are at most 2^31 - 1; no picture of the window comes near a side of 2^15.
    constexpr quint32 kLargest = 1u << 15;
    const quint32 width = word(16);
    const quint32 height = word(20);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return {};
    }
    return QSize(int(width), int(height));
}

// The pixels of the PNG file at path; an empty pixmap where they cannot be read or are not of the size its
// header gave at start-up.
QPixmap decode(const QString& path, const QSize& expected) {
    // The pictures are PNG files (checked when the set was loaded): read as such, without asking every
    // image plugin whether it knows the file.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.size() == expected ? QPixmap::fromImage(image) : QPixmap();
}

bool sameRatio(qreal a, qreal b) {
    return std::abs(a - b) < 1e-6;
}

} // namespace

bool Pictures::load(const QString& binDir, QString* error) {
    m_store = std::make_shared<Store>();
    for (const QString& name : requiredFiles()) {
        Picture picture;
        picture.path = binDir + name;
        picture.size = pictureHeaderSize(picture.path);
        if (picture.size.isEmpty()) {
            if (error) {
                *error = QStringLiteral("Missing or unreadable picture: %1")
                             .arg(QFileInfo(picture.path).absoluteFilePath());
            }
            m_store->pictures.clear();
            return false;
        }
        // The double-size picture only sharpens what the picture shows: where it is missing, damaged or of
        // another size, the picture itself is shown.
        const QString doubleSizePath = binDir + doubleSizeFile(name);
        if (pictureHeaderSize(doubleSizePath) == picture.size * 2) {
            picture.doubleSizePath = doubleSizePath;
        }
        m_store->pictures.insert(name, picture);
    }
    return true;
}

QSize Pictures::size(const QString& fileName) const {
    return m_store->pictures.value(fileName).size;
}

bool Pictures::hasDoubleSize(const QString& fileName) const {
    return !m_store->pictures.value(fileName).doubleSizePath.isEmpty();
}

QPixmap Pictures::get(const QString& fileName, qreal devicePixelRatio) const {
    const auto found = m_store->pictures.find(fileName);
    if (found == m_store->pictures.end()) {
        return {};
    }
    Picture& picture = *found;
    const bool doubleSize = !picture.doubleSizePath.isEmpty() && devicePixelRatio > 1.0 + 1e-6;
    // Above 2 the double-size picture is enlarged where it is drawn, as the picture itself is without one.
    const qreal ratio = doubleSize ? std::min(devicePixelRatio, 2.0) : 1.0;
    for (const auto& [shownRatio, pixmap] : picture.shown) {
        if (sameRatio(shownRatio, ratio)) {
            return pixmap;
        }
    }
    QPixmap pixmap;
    if (sameRatio(ratio, 1.0)) {
        pixmap = decode(picture.path, picture.size);
    } else if (sameRatio(ratio, 2.0)) {
        pixmap = decode(picture.doubleSizePath, picture.size * 2);
        if (pixmap.isNull()) {
            // Its header was sound but its pixels are not: the picture itself is shown instead.
            pixmap = get(fileName, 1.0);
        } else {
            pixmap.setDevicePixelRatio(2.0);
        }
    } else {
        // Between 1 and 2: the double-size picture made smaller once to the screen's own pixels, so that
        // it is drawn pixel for pixel instead of being scaled at every paint.
        const QPixmap large = get(fileName, 2.0);
        if (sameRatio(large.devicePixelRatio(), 2.0)) {
            pixmap = large.scaled((QSizeF(picture.size) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
            pixmap.setDevicePixelRatio(ratio);
        } else {
            pixmap = large;
        }
    }
    picture.shown.append({ratio, pixmap});
    return pixmap;
}

QIcon Pictures::icon(const QString& fileName) const {
    if (!m_store->pictures.contains(fileName)) {
        return {};
    }
    return QIcon(new PictureIconEngine(*this, fileName));
}

} // namespace kq
