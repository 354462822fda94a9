#include "PictureView.h"

#include <QPainter>

namespace kq {

PictureView::PictureView(const Pictures& pictures, const QString& fileName, QWidget* parent)
    : QWidget(parent), m_pictures(pictures), m_fileName(fileName) {}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pictures.get(m_fileName));
}

} // namespace kq
