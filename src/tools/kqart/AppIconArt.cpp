// The application icon: "KQ" on a dark rounded square, with three footswitches when there is room.
#include "ArtStyle.h"
#include "Drawings.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>

namespace kq::art {

namespace {

// Centred text in the painter's font and pen colour. A scalable picture gets the letters' outlines, so
// that it looks the same wherever it is shown, whatever fonts are installed there.
void drawCentredText(QPainter& painter, const QRectF& rect, const QString& text) {
    if (painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::SVG) {
        painter.drawText(rect, Qt::AlignCenter, text);
        return;
    }
    const QFontMetricsF metrics(painter.font());
    const qreal x = rect.left() + (rect.width() - metrics.horizontalAdvance(text)) / 2.0;
    const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2.0 + metrics.ascent();
    QPainterPath path;
    path.addText(x, baseline, painter.font(), text);
    painter.fillPath(path, painter.pen().color());
}

} // namespace

void drawAppIcon(QPainter& painter, const QSize& size) {
    const qreal s = size.width();
    const bool detailed = s >= 48;
    const qreal border = std::max<qreal>(1.0, s / 42.0);
    const QRectF square(QPointF(s * 0.03, s * 0.03), QPointF(s * 0.97, s * 0.97));

    QLinearGradient shade(square.topLeft(), square.bottomLeft());
    shade.setColorAt(0.0, QColor(0x3C, 0x3C, 0x3C));
    shade.setColorAt(1.0, QColor(0x20, 0x20, 0x20));
    painter.save();
    painter.setPen(QPen(kBorder, border));
    painter.setBrush(shade);
    const qreal half = border / 2.0;
    painter.drawRoundedRect(square.adjusted(half, half, -half, -half), s * 0.18, s * 0.18);
    painter.restore();

    painter.setPen(kYellow);
    if (detailed) {
        painter.setFont(artFont(static_cast<int>(s * 0.40), true));
        drawCentredText(painter, QRectF(0, s * 0.10, s, s * 0.46), QStringLiteral("KQ"));
        const QColor leds[] = {QColor(0x2E, 0x8B, 0x57), kYellow, QColor(0xCC, 0x00, 0x00)};
        for (int i = 0; i < 3; ++i) {
            const QPointF centre(s * (0.28 + 0.22 * i), s * 0.74);
            drawFootswitch(painter, centre, s * 0.085, false);
            drawLed(painter, centre - QPointF(0, s * 0.13), s * 0.022, leds[i]);
        }
    } else {
        painter.setFont(artFont(static_cast<int>(s * 0.52), true));
        drawCentredText(painter, QRectF(0, 0, s, s), QStringLiteral("KQ"));
    }
}

} // namespace kq::art
