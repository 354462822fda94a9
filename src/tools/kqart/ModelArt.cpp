// The wizard's pictures of the KQ models: the enclosure seen from above with its display and its
// footswitches. Every model is drawn at the same scale, so the pictures compare like the units do.
#include "ArtStyle.h"
#include "Drawings.h"

#include <QLinearGradient>

namespace kq::art {

namespace {

constexpr qreal kPitchX = 28.0;
constexpr qreal kPitchY = 23.0;
constexpr qreal kSwitchRadius = 7.5;
constexpr qreal kSide = 9.0;   // enclosure edge to the outer switch pitch cell
constexpr qreal kTop = 17.0;   // strip above the switches that holds the display
constexpr qreal kBottom = 6.0; // below the last row

// LED colours of the unit's palette.
const QColor kLedColours[] = {QColor(0x2E, 0x8B, 0x57), QColor(0xCC, 0x00, 0x00), QColor(0x1E, 0x90, 0xFF),
                              QColor(0xFF, 0xCC, 0x00), QColor(0xD2, 0x00, 0xD2), QColor(0x40, 0xE0, 0xD0)};

// A fixed, irregular choice of LED colour for footswitch number, so that every picture is lit alike
// and neighbours seldom share a colour.
QColor ledColour(int number) {
    return kLedColours[(number * 7 + number / 6 * 3 + number / 3) % 6];
}

} // namespace

void drawModel(QPainter& painter, const QSize& size, int rows, int columns, bool abcd, const QString& name) {
    painter.fillRect(QRect(QPoint(0, 0), size), kBlack);

    const qreal width = columns * kPitchX + 2 * kSide;
    const qreal height = kTop + rows * kPitchY + kBottom;
    // Standing on a common base line keeps the gap to the caption below the picture the same for
    // every model.
    const QRectF body((size.width() - width) / 2.0, size.height() - 4.0 - height, width, height);

    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0.0, QColor(0x2E, 0x2E, 0x2E));
    shade.setColorAt(1.0, QColor(0x1C, 0x1C, 0x1C));
    painter.save();
    painter.setPen(QPen(kBorder, kBorderWidth));
    painter.setBrush(shade);
    painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), kRadiusMedium - 1, kRadiusMedium - 1);
    painter.restore();

    // The display: centred, or at the left when the A-D buttons share its strip.
    const qreal displayWidth = qMin<qreal>(64.0, width - 2 * kSide);
    const qreal displayLeft = abcd ? body.left() + kSide : body.center().x() - displayWidth / 2.0;
    const QRectF display(displayLeft, body.top() + 4.0, displayWidth, 11.0);
    painter.save();
    painter.setPen(QPen(kBorder, 1.0));
    painter.setBrush(QColor(0x08, 0x08, 0x08));
    painter.drawRoundedRect(display.adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    painter.restore();
    drawFittedText(painter, display.adjusted(2, 0, -2, 0), name, 9, true, kYellow);

    if (abcd) {
        const qreal r = 4.5;
        for (int i = 0; i < 4; ++i) {
            const QPointF centre(body.right() - kSide - r - (3 - i) * 16.0, display.center().y());
            drawFootswitch(painter, centre, r, false);
        }
    }

    // Footswitch 1 is at the bottom left; rows fill from the bottom up, as on the editor's grid.
    int number = 0;
    for (int row = 0; row < rows; ++row) {
        const qreal y = body.bottom() - kBottom - kPitchY * (row + 0.5) + 2.0;
        for (int column = 0; column < columns; ++column, ++number) {
            const QPointF centre(body.left() + kSide + kPitchX * (column + 0.5), y);
            drawFootswitch(painter, centre, kSwitchRadius, false);
            drawLed(painter, centre - QPointF(0, kSwitchRadius + 3.0), 1.6, ledColour(number));
        }
    }
}

} // namespace kq::art
