// The window's own pictures: title, link button, logo, footswitch face, panel backgrounds, the pane
// icons and the arrow of the Exp. Input tab.
#include "ArtStyle.h"
#include "Drawings.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

namespace kq::art {

void drawTitle(QPainter& painter, const QSize& size) {
    painter.fillRect(QRect(QPoint(0, 0), size), kBlack);

    const QFont bold = artFont(36, true);
    const QFont plain = artFont(36, false);
    const QString mark = QStringLiteral("KQ");
    const QString word = QStringLiteral(" Editor");
    const qreal markWidth = QFontMetricsF(bold).horizontalAdvance(mark);
    const qreal wordWidth = QFontMetricsF(plain).horizontalAdvance(word);
    const qreal left = (size.width() - markWidth - wordWidth) / 2.0;
    const qreal baseline = 40.0;

    painter.setFont(bold);
    painter.setPen(kYellow);
    painter.drawText(QPointF(left, baseline), mark);
    painter.setFont(plain);
    painter.setPen(kFront);
    painter.drawText(QPointF(left + markWidth, baseline), word);

    // Rules on both sides, fading out towards the edges, at the height of the letters' middle.
    const qreal ruleY = 26.5;
    const qreal gap = 18.0;
    const qreal margin = 24.0;
    auto rule = [&](qreal from, qreal to) {
        QLinearGradient fade(QPointF(from, 0), QPointF(to, 0));
        fade.setColorAt(0.0, kBorder);
        fade.setColorAt(1.0, kBlack);
        painter.setPen(QPen(QBrush(fade), 2.0));
        painter.drawLine(QPointF(from, ruleY), QPointF(to, ruleY));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kYellow);
        painter.drawEllipse(QPointF(from, ruleY), 3.0, 3.0);
    };
    rule(left - gap, margin);
    rule(left + markWidth + wordWidth + gap, size.width() - margin);
}

void drawMidiCc(QPainter& painter, const QSize& size) {
    const QRectF all(QPointF(0, 0), size);
    painter.fillRect(all, kBlack);
    drawFrame(painter, all, kRadiusSmall, kGrey);

    // A faint chart grid behind the caption.
    painter.save();
    painter.setClipRect(all.adjusted(3, 3, -3, -3));
    painter.setPen(QPen(QColor(0x45, 0x45, 0x45), 1.0));
    for (qreal x = 11.5; x < size.width() - 2; x += 11) {
        painter.drawLine(QPointF(x, 2), QPointF(x, size.height() - 2));
    }
    for (qreal y = 10.5; y < size.height() - 2; y += 10) {
        painter.drawLine(QPointF(2, y), QPointF(size.width() - 2, y));
    }
    painter.restore();

    drawFittedText(painter, QRectF(2, 4, size.width() - 4, 13), QStringLiteral("MIDI"), 11, true, kFront);
    drawFittedText(painter, QRectF(2, 17, size.width() - 4, 19), QStringLiteral("CC"), 17, true, kYellow);
}

void drawLogo(QPainter& painter, const QSize& size) {
    const QRectF all(QPointF(0, 0), size);
    painter.fillRect(all, kBlack);
    drawFrame(painter, all, kRadiusMedium, kGrey);

    const qreal midY = size.height() / 2.0;
    painter.setFont(artFont(40, true));
    painter.setPen(kYellow);
    painter.drawText(QRectF(10, 0, 62, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("KQ"));

    painter.setPen(QPen(kBorder, 1.0));
    painter.drawLine(QPointF(76.5, 14), QPointF(76.5, size.height() - 14));

    painter.setFont(artFont(20, false));
    painter.setPen(kFront);
    painter.drawText(QRectF(86, midY - 24, size.width() - 90, 24), Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("Editor"));

    // Three footswitch LEDs under the word, as on the unit.
    const QColor leds[] = {QColor(0x2E, 0x8B, 0x57), kYellow, QColor(0xCC, 0x00, 0x00)};
    for (int i = 0; i < 3; ++i) {
        drawLed(painter, QPointF(90 + 11 * i, midY + 12), 2.2, leds[i]);
    }
}

void drawButtonFace(QPainter& painter, const QSize& size) {
    painter.fillRect(QRect(QPoint(0, 0), size), kBlack);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    drawFootswitch(painter, centre, size.width() / 2.0 - 1.5, true);
}

void drawPanel(QPainter& painter, const QSize& size, bool greyInside) {
    const QRectF all(QPointF(0, 0), size);
    painter.fillRect(all, kBlack);
    drawFrame(painter, all, kRadiusLarge, greyInside ? kGrey : kBlack);
}

namespace {

QPen iconPen(qreal width = 1.5) {
    return QPen(kFront, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

void drawCopyIcon(QPainter& painter, const QSize& size) {
    painter.fillRect(QRect(QPoint(0, 0), size), kBlack);
    painter.setPen(iconPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(3.5, 2.5, 9, 11), 1.5, 1.5);
    painter.setBrush(kBlack);
    painter.drawRoundedRect(QRectF(7.5, 6.5, 9, 11), 1.5, 1.5);
}

void drawPasteIcon(QPainter& painter, const QSize& size) {
    painter.fillRect(QRect(QPoint(0, 0), size), kBlack);
    painter.setPen(iconPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(4.5, 3.5, 11, 14), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFront);
    painter.drawRoundedRect(QRectF(7, 1.5, 6, 4), 1.0, 1.0);
    painter.setPen(iconPen(1.0));
    painter.drawLine(QPointF(7.5, 9.5), QPointF(12.5, 9.5));
    painter.drawLine(QPointF(7.5, 12.5), QPointF(12.5, 12.5));
}

void drawClearIcon(QPainter& painter, const QSize& size) {
    painter.fillRect(QRect(QPoint(0, 0), size), kBlack);
    painter.setPen(iconPen(2.0));
    painter.drawLine(QPointF(5.5, 5.5), QPointF(14.5, 14.5));
    painter.drawLine(QPointF(14.5, 5.5), QPointF(5.5, 14.5));
}

void drawArrow(QPainter& painter, const QSize& size) {
    painter.fillRect(QRect(QPoint(0, 0), size), kGrey);
    const qreal y = size.height() / 2.0;
    const qreal tipLeft = 7.0;
    const qreal tipRight = size.width() - 7.0;
    const qreal head = 9.0;
    painter.setPen(QPen(kYellow, 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(tipLeft + head - 1, y), QPointF(tipRight - head + 1, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kYellow);
    QPainterPath heads;
    heads.addPolygon(
        QPolygonF({QPointF(tipLeft, y), QPointF(tipLeft + head, y - 7), QPointF(tipLeft + head, y + 7)}));
    heads.closeSubpath();
    heads.addPolygon(
        QPolygonF({QPointF(tipRight, y), QPointF(tipRight - head, y - 7), QPointF(tipRight - head, y + 7)}));
    heads.closeSubpath();
    painter.drawPath(heads);
}

} // namespace kq::art
