#include "PictureIconEngine.h"

namespace kq {

PictureIconEngine::PictureIconEngine(const Pictures& pictures, const QString& fileName)
    : m_pictures(pictures), m_fileName(fileName) {}

const QIcon& PictureIconEngine::loaded() {
    if (m_icon.isNull()) {
        m_icon = QIcon(m_pictures.get(m_fileName));
    }
    return m_icon;
}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize PictureIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return loaded().actualSize(size, mode, state);
}

QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return loaded().pixmap(size, mode, state);
}

QPixmap PictureIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                        qreal scale) {
    return loaded().pixmap(size / scale, scale, mode, state);
}

QList<QSize> PictureIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return loaded().availableSizes(mode, state);
}

bool PictureIconEngine::isNull() {
    return loaded().isNull();
}

QString PictureIconEngine::key() const {
    return QStringLiteral("kq-picture");
}

QIconEngine* PictureIconEngine::clone() const {
    return new PictureIconEngine(*this);
}

} // namespace kq
