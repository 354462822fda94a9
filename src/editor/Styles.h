#pragma once

#include <QColor>
#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace kq {

struct UiProfile;

// Small helpers for the look every widget shares.
namespace styles {

QString rgb(const QColor& color);

// Text and background colour of a label, button or frame.
void setColors(QWidget* widget, const QColor& text, const QColor& background);

// Entries, spin boxes and combo boxes: dark text on the light front colour.
void setEntryColors(QWidget* widget, const UiProfile& profile);

// Check boxes and radio buttons: a light indicator with a dark mark on the window background.
void setIndicatorColors(QWidget* widget, const UiProfile& profile);

// Shrinks the label's font until its text fits into width pixels.
void fitFont(QLabel* label, int width);

// A frame with a ridge border of the given width.
void setRidge(QWidget* widget, const QColor& background, int width);

} // namespace styles
} // namespace kq
