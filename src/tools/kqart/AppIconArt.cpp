// The application icon: "KQ" on a dark rounded square, with three footswitches when there is room; and the
// icon of its settings files, a page of records with the same "KQ".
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

void drawSettingsFileIcon(QPainter& painter, const QSize& size) {
    const qreal s = size.width();
    const qreal border = std::max<qreal>(1.0, s / 42.0);
    const qreal half = border / 2.0;
    const QRectF page = QRectF(s * 0.14, s * 0.03, s * 0.72, s * 0.94).adjusted(half, half, -half, -half);
    const qreal fold = page.width() * 0.30;

    // The page with its top right corner folded over.
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.save();
    painter.setPen(QPen(kBorder, border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    painter.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    corner.closeSubpath();
    painter.setBrush(QColor(0xC8, 0xC8, 0xC8));
    painter.drawPath(corner);

    // Records of hex digits, where there is room for them.
    if (s >= 32) {
        painter.setPen(
            QPen(QColor(0x70, 0x70, 0x70), std::max<qreal>(1.0, s / 40.0), Qt::SolidLine, Qt::FlatCap));
        const qreal left = page.left() + page.width() * 0.14;
        for (int row = 0; row < 3; ++row) {
            const qreal y = page.top() + fold * 0.55 + row * page.height() * 0.11;
            const qreal right =
                row == 0 ? page.right() - fold - page.width() * 0.06 : page.right() - page.width() * 0.14;
            painter.drawLine(QPointF(left, y), QPointF(right, y));
        }
    }

    // The application's "KQ" on a dark band at the foot of the page.
    const QRectF band(page.left(), page.top() + page.height() * 0.50, page.width(), page.height() * 0.50);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0.0, QColor(0x3C, 0x3C, 0x3C));
    shade.setColorAt(1.0, QColor(0x20, 0x20, 0x20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRect(band);
    painter.restore();
    painter.setPen(kYellow);
    painter.setFont(artFont(std::max(5, static_cast<int>(band.height() * 0.62)), true));
    drawCentredText(painter, band, QStringLiteral("KQ"));
}

} // namespace kq::art
