#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPainter;
class QWidget;

namespace kq {

// Small helpers for the look every widget shares. How entries, indicators and buttons are drawn is the
// editor's style (EditorStyle); these give each widget its colours and the properties the style reads.
namespace styles {

// Text and background colour of a label, button or frame.
void setColors(QWidget* widget, const QColor& text, const QColor& background);

// Text is never cut: where it does not fit whole it is drawn in a smaller size of its font, down to this.
inline constexpr double kSmallestPointSize = 6.0;
// A footswitch name is never drawn smaller than this: it is read at arm's length on stage.
inline constexpr double kSmallestNamePointSize = 8.0;

// Whether text laid out with flags (alignment, line breaks) fits whole into room in font.
bool fits(const QFont& font, const QSize& room, int flags, const QString& text);
// The largest size of font, down to `smallest` points, at which text fits into room.
QFont fittedFont(const QFont& font, const QSize& room, int flags, const QString& text,
                 double smallest = kSmallestPointSize);

// The font a footswitch name is drawn in, centred in room: its own face from its size down to
// kSmallestNamePointSize; where that is not enough, a narrow face of the same design from the same size
// down, then with its letters set closer; smaller only where even that fails, so a name is never cut.
QFont nameFont(const QFont& font, const QSize& room, const QString& text);

// Runs fit once, when widget is first shown, which is before it is first drawn: the fitting of a widget
// on a tab nobody has opened yet waits until the tab is opened. At once for a widget already shown.
void fitWhenShown(QWidget* widget, std::function<void()> fit);

// Shrinks the label's font until its text fits into width pixels.
void fitFont(QLabel* label, int width);

// The room a line edit gives its text: inside its frame and text margins, less the two pixels the line
// edit keeps on each side of the text.
QRect lineEditTextRect(const QLineEdit* entry);
inline constexpr int kLineEditTextMargin = 2;
// Gives entry the largest size of its font at which `length` of the widest of `characters` fit whole.
void fitEntryFont(QLineEdit* entry, int length, const QString& characters);
// The capital letters and digits: what the widest name an entry must show whole is made of.
QString nameCharacters();

// A frame with a ridge border of the given width.
void setRidge(QWidget* widget, const QColor& background, int width);
// The area inside a ridge frame's border, on which its widgets are placed: their places count from the
// inner edge of the border, and nothing placed there covers the border.
QWidget* insideBorder(QWidget* ridgeFrame);
// A ridge of the given width along the inside of rect: the outer half raised, the inner half sunken; in
// grey, or in shades of `colour` where it is valid.
void paintRidge(QPainter& painter, const QRect& rect, int width, const QColor& colour = QColor());
// A plain frame of the given width in one colour along the inside of rect. Like the ridge, it is filled
// pixel by pixel of the window: on a screen with a fractional device pixel ratio a pen's line along the
// widget's edge can fall half outside the widget and vanish; a filled pixel always covers a device pixel
// inside it.
void paintFrame(QPainter& painter, const QRect& rect, int width, const QColor& colour);
// Draws a ridge frame's border in shades of `colour` (the selected footswitch), or in grey again when the
// colour is invalid.
void setRidgeColour(QWidget* ridgeFrame, const QColor& colour);

// How a push button looks: its colours, its border (none, a 1-pixel line or a ridge) and the background
// while the mouse is over it and while it is pressed.
struct ButtonLook {
    enum class Border { None, Line, Ridge };
    QColor text;
    QColor background;
    Border border = Border::None;
    int borderWidth = 0;
    QColor hover;   // invalid: the background
    QColor pressed; // invalid: the background

    // Without a border (the picture buttons).
    static ButtonLook flat(const QColor& text, const QColor& background);
    // With a 1-pixel grey line around it.
    static ButtonLook lined(const QColor& text, const QColor& background);
    // With a ridge of this width around it instead.
    ButtonLook& ridge(int width);
    ButtonLook& whenHovered(const QColor& color);
    ButtonLook& whenPressed(const QColor& color);
};
void setButtonLook(QAbstractButton* button, const ButtonLook& look);
// Whether the style draws the button from its ButtonLook.
bool hasButtonLook(const QWidget* widget);
ButtonLook buttonLook(const QWidget* widget);

// A caption shown as it stands: an "&" is no shortcut marker.
QString literal(const QString& caption);

} // namespace styles
} // namespace kq

Q_DECLARE_METATYPE(kq::styles::ButtonLook)
