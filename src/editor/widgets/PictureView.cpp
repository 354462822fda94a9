#include "PictureView.h"

#include <QPainter>

namespace kq {

PictureView::PictureView(const Pictures& pictures, const QString& fileName, QWidget* parent)
    : QWidget(parent), m_pictures(pictures), m_fileName(fileName) {}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pixmap carries its device pixel ratio, so it covers the picture's size in the window at any
    // ratio, pixel for pixel where a drawing for the ratio is there.
    painter.drawPixmap(QPointF(0, 0), m_pictures.get(m_fileName, painter.device()->devicePixelRatio()));
}

} // namespace kq
