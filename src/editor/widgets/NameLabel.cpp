/*
 * Paints the text itself in a fitted font instead of leaving it to QLabel. The fit is cached, as
 * painting is frequent, and made again only when the text, the base font or the room differs from
 * the last one. The cache members are mutable because drawnFont() is const.
 */
#include "NameLabel.h"

#include "editor/look/Styles.h"

#include <QPainter>

namespace kq {

NameLabel::NameLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

QFont NameLabel::drawnFont() const {
    const QSize room = contentsRect().size();
    if (text() != m_fittedText || font() != m_fittedBase || room != m_fittedRoom) {
        m_fittedText = text();
        m_fittedBase = font();
        m_fittedRoom = room;
        m_fitted = styles::nameFont(font(), room, text());
    }
    return m_fitted;
}

void NameLabel::paintEvent(QPaintEvent* /*event*/) {
    if (text().isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setFont(drawnFont());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

} // namespace kq
