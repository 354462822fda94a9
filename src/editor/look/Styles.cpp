/*
 * Dresses widgets for the editor: sets their colours, paints ridge and frame borders, shrinks
 * fonts until text fits and attaches a look to buttons. What a border or button needs is kept on
 * the widget itself as dynamic properties, so the setters write them and the painting code reads
 * them back later. One event filter shared by the ridge frames paints their borders and resizes
 * the area inside. The font helpers build on one loop that lowers the size step by step and
 * measures again, and fitting can be put off until a widget is first shown.
 */
#include "Styles.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

namespace kq::styles {

namespace {

constexpr const char* kLookProperty = "kqButtonLook";
constexpr const char* kRidgeWidthProperty = "kqRidgeWidth";
constexpr const char* kRidgeColourProperty = "kqRidgeColour";
constexpr const char* kInsideBorderName = "kq_inside_border";

// A band of the given thickness along the inside of r: top and left in topLeft, bottom and right in
// bottomRight; the top and left lines own the corners. Each line is filled as a rectangle one pixel wide,
// which covers the same pixels as a one-pixel pen at a fraction of the cost, and at a fractional device
// pixel ratio stays inside the widget, where a pen's line on its edge may be cut off.
void band(QPainter& painter, const QRect& r, int thickness, const QColor& topLeft,
          const QColor& bottomRight) {
    // Both corner points belong to the rectangle, so x1 equal to x2 still gives a line one pixel
    // wide.
    const auto line = [&painter](int x1, int y1, int x2, int y2, const QColor& color) {
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
    };
    // QRect's right() and bottom() are the last pixels inside. For a 10 by 10 rect at the origin,
    // step 0 draws along 0 and 9, step 1 along 1 and 8.
    for (int i = 0; i < thickness; ++i) {
        const int left = r.left() + i;
        const int top = r.top() + i;
        const int right = r.right() - i;
        const int bottom = r.bottom() - i;
        line(left, top, right, top, topLeft);
        line(left, top, left, bottom, topLeft);
        line(right, top + 1, right, bottom, bottomRight);
        line(left + 1, bottom, right, bottom, bottomRight);
    }
}

// Looks at direct children only, because a ridge frame nested deeper may have an inside area of
// the same name.
QWidget* findInsideBorder(const QWidget* frame) {
    return frame->findChild<QWidget*>(QLatin1String(kInsideBorderName), Qt::FindDirectChildrenOnly);
}

// A frame without the width property counts as width 0, which gives its whole rect.
QRect insideRect(const QWidget* frame) {
    const int width = frame->property(kRidgeWidthProperty).toInt();
    return frame->rect().adjusted(width, width, -width, -width);
}

// Draws the ridge border of the frames given one by setRidge before the frame paints its contents, and
// keeps the area inside the border as large as the frame allows.
class RidgePainter : public QObject {
  public:
    // One object serves every ridge frame because it keeps no state of its own. Qt does not call a
    // filter twice when it is installed again on the same widget, so setRidge may be repeated.
    static RidgePainter* instance() {
        static RidgePainter painter;
        return &painter;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint) {
            // The painter lives only in this block: it must have ended before the widget's own
            // paint handler opens another one on the same widget.
            QPainter painter(widget);
            paintRidge(painter, widget->rect(), widget->property(kRidgeWidthProperty).toInt(),
                       widget->property(kRidgeColourProperty).value<QColor>());
        } else if (event->type() == QEvent::Resize) {
            // The inside area exists only once insideBorder() has been called. The frame already
            // has its new size when the resize event arrives.
            if (QWidget* inside = findInsideBorder(widget)) {
                inside->setGeometry(insideRect(widget));
            }
        }
        // Returning false passes the event on, so the frame still paints and lays itself out as
        // usual.
        return false;
    }
};

// Runs a fit on the first show of the widget it watches, then goes.
class FitOnShow : public QObject {
  public:
    // The widget is the parent, so a fit that never runs is deleted along with it.
    FitOnShow(QWidget* widget, std::function<void()> fit) : QObject(widget), m_fit(std::move(fit)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && m_fit) {
            // The filter is removed and m_fit emptied before the fit runs, so a fit that hides and
            // shows the widget cannot start itself again. deleteLater() only acts back in the
            // event loop, which keeps this object alive until the handler has returned.
            watched->removeEventFilter(this);
            const std::function<void()> fit = std::move(m_fit);
            m_fit = nullptr;
            deleteLater();
            fit();
        }
        return false;
    }

  private:
    std::function<void()> m_fit;
};

} // namespace

void fitWhenShown(QWidget* widget, std::function<void()> fit) {
    // isVisible() is also false while a parent is hidden, so a widget on an unopened tab takes the
    // waiting path.
    if (widget->isVisible()) {
        fit();
        return;
    }
    new FitOnShow(widget, std::move(fit));
}

void setColors(QWidget* widget, const QColor& text, const QColor& background) {
    // Starts from the present palette so that the other roles are kept. Labels, buttons and
    // entries read different roles, hence three for the text and three for the background.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::Base, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool fits(const QFont& font, const QSize& room, int flags, const QString& text) {
    // With a word-wrap flag the text is broken at room's width and may grow too tall; without one
    // it may grow too wide. So both sides are compared.
    const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), room), flags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QFont fittedFont(const QFont& font, const QSize& room, int flags, const QString& text, double smallest) {
    QFont fitted = font;
    // A font set in pixels reports a point size of -1. It is then shrunk a pixel at a time down to
    // 8, and smallest plays no part.
    const bool points = fitted.pointSizeF() > 0;
    while (!fits(fitted, room, flags, text)) {
        if (points) {
            // From 10 points with a limit of 8 the sizes tried are 10, 9.5, 9, 8.5 and 8. The
            // small tolerance keeps rounding from losing the last step. The loop can end with text
            // that still does not fit, so a caller that cares must check again.
            if (fitted.pointSizeF() - 0.5 < smallest - 1e-9) {
                break;
            }
            fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
        } else {
            if (fitted.pixelSize() <= 8) {
                break;
            }
            fitted.setPixelSize(fitted.pixelSize() - 1);
        }
    }
    return fitted;
}

namespace {

// A narrow face of the Helvetica design where one is installed; empty where none is.
QString narrowFamily() {
    // Looked up once, on the first call, and in order of preference.
    static const QString family = [] {
        for (const char* name : {"Helvetica Narrow", "Nimbus Sans Narrow", "Arial Narrow"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(name))) {
                return QString::fromLatin1(name);
            }
        }
        return QString();
    }();
    return family;
}

} // namespace

QFont nameFont(const QFont& font, const QSize& room, const QString& text) {
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // A font that starts below 8 points has its own size as the limit.
    const double smallest = std::min(kSmallestNamePointSize, font.pointSizeF());
    QFont fitted = fittedFont(font, room, flags, text, smallest);
    if (fits(fitted, room, flags, text)) {
        return fitted;
    }
    if (const QString narrow = narrowFamily(); !narrow.isEmpty()) {
        QFont condensed = font;
        condensed.setFamily(narrow);
        fitted = fittedFont(condensed, room, flags, text, smallest);
        // Tightens from 98 to 86 percent of normal spacing in steps of 2 and stops at the first
        // that fits. If the narrow face already fits, the loop does nothing.
        for (int spacing = 98; spacing >= 86 && !fits(fitted, room, flags, text); spacing -= 2) {
            fitted.setLetterSpacing(QFont::PercentageSpacing, spacing);
        }
        if (fits(fitted, room, flags, text)) {
            return fitted;
        }
    }
    // Goes on from the last font tried, with its narrow face and tight spacing where there is one,
    // now down to kSmallestPointSize.
    return fittedFont(fitted, room, flags, text);
}

void fitFont(QLabel* label, int width) {
    // The height of 10000 leaves width as the only real limit.
    label->setFont(fittedFont(label->font(), QSize(width, 10000), int(label->alignment()), label->text()));
}

QRect lineEditTextRect(const QLineEdit* entry) {
    QStyleOptionFrame option;
    option.initFrom(entry);
    option.rect = entry->rect();
    option.lineWidth =
        entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry) : 0;
    const QRect contents = entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry);
    // Contents 100 pixels wide without text margins leave 96 for the text.
    return contents.marginsRemoved(entry->textMargins())
        .adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0);
}

void fitEntryFont(QLineEdit* entry, int length, const QString& characters) {
    const QFontMetrics metrics(entry->font());
    // Without any characters to compare, W stands in for the widest.
    QChar widest = characters.isEmpty() ? QLatin1Char('W') : characters.front();
    for (const QChar c : characters) {
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest)) {
            widest = c;
        }
    }
    const QRect room = lineEditTextRect(entry);
    // The sample is the widest character repeated, so length 3 with W widest measures "WWW". The
    // full height of the entry counts as room, not just that of the text area.
    entry->setFont(fittedFont(entry->font(), QSize(room.width(), entry->height()), Qt::AlignLeft,
                              QString(length, widest)));
}

QString nameCharacters() {
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

void setRidge(QWidget* widget, const QColor& background, int width) {
    // Passing the present text colour back in changes only the background. The contents margins
    // below keep a layout off the border.
    setColors(widget, widget->palette().color(QPalette::WindowText), background);
    widget->setContentsMargins(width, width, width, width);
    widget->setProperty(kRidgeWidthProperty, width);
    widget->installEventFilter(RidgePainter::instance());
}

QWidget* insideBorder(QWidget* ridgeFrame) {
    if (QWidget* existing = findInsideBorder(ridgeFrame)) {
        return existing;
    }
    // Call setRidge first: the geometry comes from the width property it stores.
    auto* inside = new QWidget(ridgeFrame);
    inside->setObjectName(QLatin1String(kInsideBorderName));
    inside->setGeometry(insideRect(ridgeFrame));
    return inside;
}

void setRidgeColour(QWidget* ridgeFrame, const QColor& colour) {
    // An unset property reads as an invalid colour, so asking for grey on a frame that is already
    // grey repaints nothing.
    if (ridgeFrame->property(kRidgeColourProperty).value<QColor>() == colour) {
        return;
    }
    ridgeFrame->setProperty(kRidgeColourProperty, colour);
    ridgeFrame->update();
}

void paintRidge(QPainter& painter, const QRect& rect, int width, const QColor& colour) {
    // In the grey #808080 and its lighter shade, or in the colour and a darker shade of it.
    const QColor dark = colour.isValid() ? colour.darker(150) : QColor(0x80, 0x80, 0x80);
    // lighter() raises the brightness by half, so the grey 0x80 becomes 0xC0.
    const QColor light = colour.isValid() ? colour : dark.lighter();
    // An odd width gives the extra pixel to the inner band: 3 splits into 1 and 2.
    const int outer = width / 2;
    const int inner = width - outer;
    band(painter, rect, outer, light, dark);
    band(painter, rect.adjusted(outer, outer, -outer, -outer), inner, dark, light);
}

void paintFrame(QPainter& painter, const QRect& rect, int width, const QColor& colour) {
    band(painter, rect, width, colour, colour);
}

ButtonLook ButtonLook::flat(const QColor& text, const QColor& background) {
    ButtonLook look;
    look.text = text;
    look.background = background;
    return look;
}

ButtonLook ButtonLook::lined(const QColor& text, const QColor& background) {
    ButtonLook look = flat(text, background);
    look.border = Border::Line;
    look.borderWidth = 1;
    return look;
}

// Replaces whatever border flat() or lined() set. Like the two setters below it returns the look
// itself, so calls can be chained.
ButtonLook& ButtonLook::ridge(int width) {
    border = Border::Ridge;
    borderWidth = width;
    return *this;
}

ButtonLook& ButtonLook::whenHovered(const QColor& color) {
    hover = color;
    return *this;
}

ButtonLook& ButtonLook::whenPressed(const QColor& color) {
    pressed = color;
    return *this;
}

void setButtonLook(QAbstractButton* button, const ButtonLook& look) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, look.text);
    palette.setColor(QPalette::WindowText, look.text);
    palette.setColor(QPalette::Button, look.background);
    palette.setColor(QPalette::Window, look.background);
    button->setPalette(palette);
    button->setProperty(kLookProperty, QVariant::fromValue(look));
    // Hover tracking makes Qt repaint the button as the mouse enters and leaves, which is needed
    // only when there is a hover colour.
    button->setAttribute(Qt::WA_Hover, look.hover.isValid());
    button->update();
}

bool hasButtonLook(const QWidget* widget) {
    return widget != nullptr && widget->property(kLookProperty).isValid();
}

// Unlike hasButtonLook() this needs a widget that is not null. A widget without a look gives a
// default one, with invalid colours and no border.
ButtonLook buttonLook(const QWidget* widget) {
    return widget->property(kLookProperty).value<ButtonLook>();
}

// "R&B" becomes "R&&B", which Qt draws as "R&B".
QString literal(const QString& caption) {
    QString shown = caption;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace kq::styles
