#include "ArtStyle.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace kq::art {

namespace {

QString familyName() {
    static const QString family = [] {
        for (const char* wanted : {"Nimbus Sans", "DejaVu Sans"}) {
            // Families may carry their foundry, as in "Nimbus Sans [urw]"; ask what the name resolves to.
            const QString name = QString::fromLatin1(wanted);
            const QString resolved = QFontInfo(QFont(name)).family();
            if (resolved == name || resolved.startsWith(name + QStringLiteral(" ["))) {
                return resolved;
            }
        }
        std::fprintf(stderr,
                     "kqart: neither Nimbus Sans nor DejaVu Sans is installed; using the default font\n");
        return QString();
    }();
    return family;
}

} // namespace

QFont artFont(int pixelSize, bool bold) {
    QFont font(familyName());
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void setUpPainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void drawFrame(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& border,
               qreal borderWidth) {
    painter.save();
    const qreal half = borderWidth / 2.0;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    painter.setPen(borderWidth > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(inner, radius - half, radius - half);
    painter.restore();
}

void drawFootswitch(QPainter& painter, const QPointF& centre, qreal radius, bool withNut) {
    painter.save();
    qreal ring = radius;
    if (withNut) {
        // Hexagonal nut, lit from the top left.
        QPolygonF hexagon;
        for (int i = 0; i < 6; ++i) {
            const double angle = M_PI / 6.0 + i * M_PI / 3.0;
            hexagon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        QLinearGradient nut(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
        nut.setColorAt(0.0, QColor(0xC4, 0xC4, 0xC4));
        nut.setColorAt(0.5, QColor(0x80, 0x80, 0x80));
        nut.setColorAt(1.0, QColor(0x44, 0x44, 0x44));
        painter.setPen(QPen(QColor(0x22, 0x22, 0x22), 1.0));
        painter.setBrush(nut);
        painter.drawPolygon(hexagon);
        ring = radius * 0.78;
    }

    // Collar: darker, lit from the bottom right, so that it reads as a recess.
    QLinearGradient collar(centre - QPointF(ring, ring), centre + QPointF(ring, ring));
    collar.setColorAt(0.0, QColor(0x2A, 0x2A, 0x2A));
    collar.setColorAt(1.0, QColor(0x9A, 0x9A, 0x9A));
    painter.setPen(QPen(QColor(0x10, 0x10, 0x10), withNut ? 1.0 : 0.8));
    painter.setBrush(collar);
    painter.drawEllipse(centre, ring, ring);

    // Cap: bright chrome with a highlight near the top left.
    const qreal cap = ring * 0.72;
    QRadialGradient chrome(centre, cap, centre - QPointF(cap * 0.4, cap * 0.45));
    chrome.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    chrome.setColorAt(0.45, QColor(0xCC, 0xCC, 0xCC));
    chrome.setColorAt(1.0, QColor(0x70, 0x70, 0x70));
    painter.setPen(Qt::NoPen);
    painter.setBrush(chrome);
    painter.drawEllipse(centre, cap, cap);
    painter.restore();
}

void drawLed(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
    painter.save();
    QColor glow = colour;
    glow.setAlpha(90);
    QRadialGradient halo(centre, radius * 2.2);
    halo.setColorAt(0.0, glow);
    halo.setColorAt(1.0, QColor(colour.red(), colour.green(), colour.blue(), 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, radius * 2.2, radius * 2.2);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(centre - QPointF(radius * 0.3, radius * 0.3), radius * 0.35, radius * 0.35);
    painter.restore();
}

void drawFittedText(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize, bool bold,
                    const QColor& colour) {
    painter.save();
    QFont font = artFont(pixelSize, bold);
    while (pixelSize > 6 && QFontMetricsF(font).horizontalAdvance(text) > rect.width()) {
        pixelSize -= 1;
        font = artFont(pixelSize, bold);
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace kq::art
