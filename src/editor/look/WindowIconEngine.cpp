#include "WindowIconEngine.h"

#include <QImageReader>
#include <QPixmap>

namespace kq {

WindowIconEngine::WindowIconEngine(const QString& path) : m_path(path) {}

QIcon WindowIconEngine::read(const QString& path) {
    // Every size the file holds, so that the title bar, the task bar and the window switcher each get a
    // sharp one.
    QImageReader reader(path);
    QIcon icon;
    do {
        const QImage image = reader.read();
        if (image.isNull()) {
            break;
        }
        icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon;
}

QIcon WindowIconEngine::load() const {
    return read(m_path);
}

bool WindowIconEngine::isNull() {
    // Asked when the icon is set; the first image was read then, so the icon is there without decoding
    // the others.
    return false;
}

QString WindowIconEngine::key() const {
    return QStringLiteral("kq-window-icon");
}

QIconEngine* WindowIconEngine::clone() const {
    return new WindowIconEngine(*this);
}

} // namespace kq
