#include "Pictures.h"

#include "PictureIconEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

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

namespace {

// Whether the file starts like a PNG picture with a size: its signature and a header chunk with a width
// and height. The pixels are read when the picture is first shown.
bool hasPictureHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(24);
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (head.size() < 24 || !head.startsWith(signature) || head.mid(12, 4) != "IHDR") {
        return false;
    }
    const auto word = [&head](int at) {
        return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
               (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
    };
    return word(16) > 0 && word(20) > 0;
}

} // namespace

bool Pictures::load(const QString& binDir, QString* error) {
    m_store = std::make_shared<Store>();
    for (const QString& name : requiredFiles()) {
        const QString path = binDir + name;
        if (!hasPictureHeader(path)) {
            if (error) {
                *error = QStringLiteral("Missing or unreadable picture: %1")
                             .arg(QFileInfo(path).absoluteFilePath());
            }
            m_store->paths.clear();
            return false;
        }
        m_store->paths.insert(name, path);
    }
    return true;
}

QPixmap Pictures::get(const QString& fileName) const {
    const auto cached = m_store->pixmaps.constFind(fileName);
    if (cached != m_store->pixmaps.constEnd()) {
        return *cached;
    }
    const auto path = m_store->paths.constFind(fileName);
    if (path == m_store->paths.constEnd()) {
        return {};
    }
    // The pictures are PNG files (checked when the set was loaded): read as such, without asking every
    // image plugin whether it knows the file.
    QImageReader reader(*path, "png");
    reader.setAutoDetectImageFormat(false);
    const QPixmap pixmap = QPixmap::fromImage(reader.read());
    m_store->pixmaps.insert(fileName, pixmap);
    return pixmap;
}

QIcon Pictures::icon(const QString& fileName) const {
    if (!m_store->paths.contains(fileName)) {
        return {};
    }
    return QIcon(new PictureIconEngine(*this, fileName));
}

} // namespace kq
