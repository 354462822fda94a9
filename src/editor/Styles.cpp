#include "Styles.h"

#include "UiProfile.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace kq::styles {

QString rgb(const QColor& color) { return color.name(QColor::HexRgb); }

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

void setRidge(QWidget* widget, const QColor& background, int width) {
    widget->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: %3px ridge #808080; }")
                              .arg(widget->objectName(), rgb(background))
                              .arg(width));
}

} // namespace kq::styles
