// The wizard's tiles of the controlled devices: a line drawing of the kind of unit above its name, on
// the grey of the tile's button. The lower eight pixels lie under the tile's caption and stay plain.
#include "ArtStyle.h"
#include "Drawings.h"

#include <QPainterPath>

#include <cmath>
#include <vector>

namespace kq::art {

namespace {

struct Device {
    const char* name;
    enum Kind { Midi, Rack, KemperHead, Floor } kind;
    int knobs;                 // Rack, KemperHead: knobs on the front
    qreal displayWidth;        // every kind but Midi
    std::vector<int> switches; // Floor: footswitches per row, top row first
    qreal width;               // Rack, Floor: body width
};

const std::vector<Device>& devices() {
    static const std::vector<Device> list{
        {"Midi", Device::Midi, 0, 0, {}, 0},
        {"Axe-Fx Standard", Device::Rack, 4, 18, {}, 100},
        {"Axe-Fx Ultra", Device::Rack, 5, 18, {}, 100},
        {"Axe-Fx II", Device::Rack, 6, 24, {}, 100},
        {"Axe-Fx II XL", Device::Rack, 7, 24, {}, 100},
        {"Axe-Fx II XL+", Device::Rack, 8, 24, {}, 100},
        {"Axe-Fx III", Device::Rack, 6, 34, {}, 100},
        {"Kemper", Device::KemperHead, 5, 22, {}, 0},
        {"HX Stomp", Device::Floor, 0, 22, {3}, 46},
        {"FM3", Device::Floor, 0, 30, {3}, 58},
        {"Quad Cortex", Device::Floor, 0, 30, {4, 4}, 68},
        {"FM9", Device::Floor, 0, 34, {4, 5}, 84},
        {"Headrush", Device::Floor, 0, 34, {6, 6}, 96},
        {"Kemper Player", Device::Floor, 0, 16, {4}, 56},
    };
    return list;
}

QPen linePen(qreal width = 1.5) {
    return QPen(kLine, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawDisplay(QPainter& painter, const QRectF& rect) {
    painter.setPen(QPen(kYellow, 1.0));
    painter.setBrush(QColor(0x1A, 0x1A, 0x1A));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 1.5, 1.5);
    // two lines of "text" on the screen
    painter.setPen(QPen(QColor(0xFF, 0xCC, 0x00, 150), 1.0));
    const qreal inset = qMin<qreal>(4.0, rect.width() / 5.0);
    const qreal y = std::floor(rect.center().y()) + 0.5;
    painter.drawLine(QPointF(rect.left() + inset, y - 1.5), QPointF(rect.right() - inset, y - 1.5));
    if (rect.height() >= 8) {
        painter.drawLine(QPointF(rect.left() + inset, y + 1.5), QPointF(rect.center().x(), y + 1.5));
    }
}

void drawKnob(QPainter& painter, const QPointF& centre, qreal radius) {
    painter.setPen(linePen(1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.drawLine(centre, centre + QPointF(-radius * 0.5, -radius * 0.8));
}

void drawMidiSocket(QPainter& painter, const QPointF& centre) {
    const qreal r = 15.0;
    painter.setPen(linePen(1.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, r, r);
    // Five pins on a half circle, the key notch below.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFront);
    for (int i = 0; i < 5; ++i) {
        const double angle = M_PI + i * M_PI / 4.0;
        painter.drawEllipse(centre + QPointF(9.0 * std::cos(angle), 9.0 * std::sin(angle) + 2.0), 1.9, 1.9);
    }
    painter.setBrush(kLine);
    painter.drawRect(QRectF(centre.x() - 2.5, centre.y() + r - 4.0, 5.0, 4.0));
}

void drawRack(QPainter& painter, const QPointF& centre, const Device& device) {
    const QRectF body(centre.x() - device.width / 2.0, centre.y() - 12.0, device.width, 24.0);
    painter.setPen(linePen());
    painter.setBrush(Qt::NoBrush);
    // rack ears with their screw holes
    for (qreal x : {body.left() - 7.0, body.right()}) {
        painter.drawRect(QRectF(x, body.top(), 7.0, body.height()));
        painter.drawEllipse(QPointF(x + 3.5, body.top() + 5.0), 1.2, 1.2);
        painter.drawEllipse(QPointF(x + 3.5, body.bottom() - 5.0), 1.2, 1.2);
    }
    painter.drawRoundedRect(body, 1.5, 1.5);
    drawDisplay(painter, QRectF(body.left() + 6.0, body.top() + 5.0, device.displayWidth, 10.0));
    const qreal knobsLeft = body.left() + 6.0 + device.displayWidth + 8.0;
    const qreal step = (body.right() - 6.0 - knobsLeft) / device.knobs;
    for (int i = 0; i < device.knobs; ++i) {
        drawKnob(painter, QPointF(knobsLeft + step * (i + 0.5), body.top() + 10.0),
                 qMin<qreal>(3.5, step / 2.0 - 1));
    }
    painter.setPen(linePen(1.0));
    painter.drawLine(QPointF(body.left() + 6.0, body.bottom() - 5.0),
                     QPointF(body.right() - 6.0, body.bottom() - 5.0));
}

void drawKemperHead(QPainter& painter, const QPointF& centre, const Device& device) {
    // The profiler's wedge: a front that leans back, with a handle on top.
    QPainterPath wedge;
    wedge.moveTo(centre + QPointF(-44, 14));
    wedge.lineTo(centre + QPointF(44, 14));
    wedge.lineTo(centre + QPointF(36, -12));
    wedge.lineTo(centre + QPointF(-36, -12));
    wedge.closeSubpath();
    painter.setPen(linePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wedge);
    painter.drawArc(QRectF(centre.x() - 16, centre.y() - 18, 32, 12), 0, 180 * 16);
    drawDisplay(painter, QRectF(centre.x() - 30, centre.y() - 6, device.displayWidth, 10.0));
    drawKnob(painter, centre + QPointF(6, -1), 5.0);
    for (int i = 0; i < device.knobs; ++i) {
        drawKnob(painter, centre + QPointF(-30 + 14.5 * i, 9), 2.5);
    }
}

void drawFloor(QPainter& painter, const QPointF& centre, const Device& device) {
    const int rows = static_cast<int>(device.switches.size());
    const qreal height = 14.0 + 11.0 * rows;
    const QRectF body(centre.x() - device.width / 2.0, centre.y() - height / 2.0, device.width, height);
    painter.setPen(linePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, 4.0, 4.0);
    drawDisplay(painter,
                QRectF(centre.x() - device.displayWidth / 2.0, body.top() + 3.5, device.displayWidth, 8.0));
    for (int row = 0; row < rows; ++row) {
        const int count = device.switches[static_cast<std::size_t>(row)];
        const qreal step = (device.width - 8.0) / count;
        const qreal y = body.top() + 18.0 + 11.0 * row;
        for (int i = 0; i < count; ++i) {
            const QPointF at(body.left() + 4.0 + step * (i + 0.5), y);
            painter.setPen(linePen(1.2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, 3.4, 3.4);
        }
    }
}

} // namespace

QString deviceName(int index) {
    return QString::fromLatin1(devices().at(static_cast<std::size_t>(index)).name);
}

void drawDevice(QPainter& painter, const QSize& size, int index) {
    painter.fillRect(QRect(QPoint(0, 0), size), kGrey);
    const Device& device = devices().at(static_cast<std::size_t>(index));
    const QPointF centre(size.width() / 2.0, 23.0);
    switch (device.kind) {
    case Device::Midi:
        drawMidiSocket(painter, centre);
        break;
    case Device::Rack:
        drawRack(painter, centre, device);
        break;
    case Device::KemperHead:
        drawKemperHead(painter, centre, device);
        break;
    case Device::Floor:
        drawFloor(painter, centre, device);
        break;
    }
    drawFittedText(painter, QRectF(4, 44, size.width() - 8, 22), deviceName(index), 16, true, kFront);
}

} // namespace kq::art
