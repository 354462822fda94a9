#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>

// The shared look of the editor's pictures: the window's colours, one border colour and width, a
// small set of corner radii, the font and a few drawing primitives used by several pictures.
namespace kq::art {

inline const QColor kBlack{0x00, 0x00, 0x00};     // window background
inline const QColor kGrey{0x33, 0x33, 0x33};      // grey panels
inline const QColor kFront{0xEE, 0xEE, 0xEE};     // light text
inline const QColor kYellow{0xFF, 0xCC, 0x00};    // accent
inline const QColor kBorder{0x5A, 0x5A, 0x5A};    // the subtle border of every frame
inline const QColor kEnclosure{0x24, 0x24, 0x24}; // KQ enclosures, a shade darker than the panels
inline const QColor kLine{0xC8, 0xC8, 0xC8};      // line drawings on grey

inline constexpr qreal kBorderWidth = 2.0;
inline constexpr qreal kRadiusLarge = 12.0; // panel backgrounds
inline constexpr qreal kRadiusMedium = 8.0; // tiles, badges, enclosures
inline constexpr qreal kRadiusSmall = 5.0;  // small buttons

// Nimbus Sans (Helvetica-compatible, like the editor's own texts), DejaVu Sans if it is missing.
QFont artFont(int pixelSize, bool bold = false);

// Prepares a painter for smooth shapes and text.
void setUpPainter(QPainter& painter);

// A rounded frame whose border lies wholly inside rect.
void drawFrame(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
               const QColor& border = kBorder, qreal borderWidth = kBorderWidth);

// A round metal footswitch seen from above, centred on centre; with nut, a hexagonal nut around it.
void drawFootswitch(QPainter& painter, const QPointF& centre, qreal radius, bool withNut);

// A small lit LED.
void drawLed(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour);

// Text centred in rect, shrunk pixel by pixel until it fits the rect's width.
void drawFittedText(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize, bool bold,
                    const QColor& colour);

} // namespace kq::art
