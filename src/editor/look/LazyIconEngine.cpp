/*
 * Puts off the cost of an icon: each call a QIcon makes here goes through loaded(), which runs the
 * subclass's load() and passes the request on to the result.
 */
#include "LazyIconEngine.h"

namespace kq {

// A null result is not remembered as loaded, so the next call runs load() again.
const QIcon& LazyIconEngine::loaded() {
    if (m_icon.isNull()) {
        m_icon = load();
    }
    return m_icon;
}

void LazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return loaded().actualSize(size, mode, state);
}

QPixmap LazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return loaded().pixmap(size, mode, state);
}

// QIcon::pixmap multiplies by the ratio again: 64 pixels at scale 2 are asked for as 32.
QPixmap LazyIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
    return loaded().pixmap(size / scale, scale, mode, state);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return loaded().availableSizes(mode, state);
}

bool LazyIconEngine::isNull() {
    return loaded().isNull();
}

} // namespace kq
