#include "PictureIconEngine.h"

#include <QPainter>

namespace kq {

PictureIconEngine::PictureIconEngine(const Pictures& pictures, const QString& fileName)
    : m_pictures(pictures), m_fileName(fileName) {}

const QIcon& PictureIconEngine::iconAt(qreal devicePixelRatio) {
    const QPixmap pixmap = m_pictures.get(m_fileName, devicePixelRatio);
    for (const auto& [cacheKey, icon] : m_icons) {
        if (cacheKey == pixmap.cacheKey()) {
            return icon;
        }
    }
    m_icons.append({pixmap.cacheKey(), QIcon(pixmap)});
    return m_icons.back().second;
}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    iconAt(painter->device()->devicePixelRatio()).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize PictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // As an icon of the picture answers, from the size in its header, so that laying out a button
    // decodes nothing.
    QSize actual = m_pictures.size(m_fileName);
    if (actual.width() > size.width() || actual.height() > size.height()) {
        actual.scale(size, Qt::KeepAspectRatio);
    }
    return actual;
}

QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    // size is in device pixels at a ratio of 1; QIcon::pixmap without a ratio would take the application's.
    return iconAt(1.0).pixmap(size, 1.0, mode, state);
}

QPixmap PictureIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                        qreal scale) {
    // size is in device pixels, as QIcon asks.
    return iconAt(scale).pixmap(size / scale, scale, mode, state);
}

QList<QSize> PictureIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {m_pictures.size(m_fileName)};
}

bool PictureIconEngine::isNull() {
    return m_pictures.size(m_fileName).isEmpty();
}

QString PictureIconEngine::key() const {
    return QStringLiteral("kq-picture");
}

QIconEngine* PictureIconEngine::clone() const {
    return new PictureIconEngine(*this);
}

} // namespace kq
