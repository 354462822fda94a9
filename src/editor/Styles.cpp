#include "Styles.h"

#include "UiProfile.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace kq::styles {

QString rgb(const QColor& color) {
    return color.name(QColor::HexRgb);
}

void setColors(QWidget* widget, const QColor& text, const QColor& background) {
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

void setEntryColors(QWidget* widget, const UiProfile& p) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        palette.setColor(role, p.kleur_back);
    }
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
        palette.setColor(role, p.kleur_front);
    }
    widget->setPalette(palette);
}

void setIndicatorColors(QWidget* widget, const UiProfile& p) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, p.kleur_front);
    palette.setColor(QPalette::Text, p.kleur_back);
    palette.setColor(QPalette::WindowText, p.kleur_front);
    palette.setColor(QPalette::Window, p.kleur_back);
    palette.setColor(QPalette::Button, p.kleur_front);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void fitFont(QLabel* label, int width) {
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > width && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}

namespace {

// Draws the ridge border of the frames given one by setRidge, before the frame paints its contents.
class RidgePainter : public QObject {
  public:
    static RidgePainter* instance() {
        static RidgePainter painter;
        return &painter;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            paintRidge(widget, widget->property(kWidthProperty).toInt());
        }
        return false;
    }

    static constexpr const char* kWidthProperty = "kqRidgeWidth";

  private:
    // A ridge: the outer half of the border raised (light top and left), the inner half sunken, in the
    // grey #808080 and its lighter shade.
    static void paintRidge(QWidget* widget, int width) {
        const QColor dark(0x80, 0x80, 0x80);
        const QColor light = dark.lighter();
        QPainter painter(widget);
        const int outer = width / 2;
        const int inner = width - outer;
        const QRect r = widget->rect();
        band(painter, r, outer, light, dark);
        band(painter, r.adjusted(outer, outer, -outer, -outer), inner, dark, light);
    }

    // A band of the given thickness along the inside of r: top and left in topLeft, bottom and right in
    // bottomRight; the top and left lines own the corners.
    static void band(QPainter& painter, const QRect& r, int thickness, const QColor& topLeft,
                     const QColor& bottomRight) {
        for (int i = 0; i < thickness; ++i) {
            const int left = r.left() + i;
            const int top = r.top() + i;
            const int right = r.right() - i;
            const int bottom = r.bottom() - i;
            painter.setPen(topLeft);
            painter.drawLine(left, top, right, top);
            painter.drawLine(left, top, left, bottom);
            painter.setPen(bottomRight);
            painter.drawLine(right, top + 1, right, bottom);
            painter.drawLine(left + 1, bottom, right, bottom);
        }
    }
};

} // namespace

void setRidge(QWidget* widget, const QColor& background, int width) {
    setColors(widget, widget->palette().color(QPalette::WindowText), background);
    widget->setContentsMargins(width, width, width, width);
    widget->setProperty(RidgePainter::kWidthProperty, width);
    widget->installEventFilter(RidgePainter::instance());
}

} // namespace kq::styles
