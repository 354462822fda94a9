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

const QIcon& WindowIconEngine::loaded() {
    if (m_icon.isNull()) {
        m_icon = read(m_path);
    }
    return m_icon;
}

void WindowIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize WindowIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return loaded().actualSize(size, mode, state);
}

QPixmap WindowIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return loaded().pixmap(size, mode, state);
}

QPixmap WindowIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
    return loaded().pixmap(size / scale, scale, mode, state);
}

QList<QSize> WindowIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return loaded().availableSizes(mode, state);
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
