#include "PictureIconEngine.h"

namespace kq {

PictureIconEngine::PictureIconEngine(const Pictures& pictures, const QString& fileName)
    : m_pictures(pictures), m_fileName(fileName) {}

QIcon PictureIconEngine::load() const {
    return QIcon(m_pictures.get(m_fileName));
}

QString PictureIconEngine::key() const {
    return QStringLiteral("kq-picture");
}

QIconEngine* PictureIconEngine::clone() const {
    return new PictureIconEngine(*this);
}

} // namespace kq
