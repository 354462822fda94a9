#include "ControlBar.h"

#include "editor/look/Pictures.h"
#include "editor/look/Styles.h"
#include "editor/look/UiProfile.h"

#include <QPushButton>

namespace kq {

ControlBar::ControlBar(const UiProfile& p, const Pictures& pictures, bool canCompare, QWidget* window)
    : QFrame(window) {
    setObjectName(QStringLiteral("frame_controls"));
    setGeometry(p.windows ? QRect(10, 608, 1210, 85) : QRect(16, 635, 1270, 85));
    styles::setRidge(this, p.kleur_back, 2);
    QWidget* controls = styles::insideBorder(this);

    auto* logo = new QPushButton(controls);
    logo->setObjectName(QStringLiteral("button_logo"));
    const QSize logoSize = pictures.size(QStringLiteral("logo.png"));
    logo->setIcon(pictures.icon(QStringLiteral("logo.png")));
    logo->setIconSize(logoSize);
    logo->setFlat(true);
    styles::setButtonLook(logo, styles::ButtonLook::flat(p.kleur_front, p.kleur_back));
    logo->setGeometry(QRect(QPoint(1, 2), logoSize));
    connect(logo, &QPushButton::clicked, this, &ControlBar::logoPressed);

    struct ControlButton {
        int x;
        const char* caption;
        const char* name;
        void (ControlBar::*pressed)();
    };
    const ControlButton buttons[] = {
        {170, "load from\n computer", "button_load_from_computer", &ControlBar::loadFromComputer},
        {300, "save to\n computer", "button_save_to_computer", &ControlBar::saveToComputer},
        {435, "compare\n with KQ", "button_compare_with_kq", &ControlBar::compareWithKq},
        {570, "load from\n KQ", "button_load_from_kq", &ControlBar::loadFromKq},
        {700, "send to\n KQ", "button_save_to_kq", &ControlBar::sendToKq},
        {830, "print\n sheet", "button_print_sheet", &ControlBar::printSheet},
        {p.windows ? 1050 : 1130, "update\n firmware", "button_update_firmware", &ControlBar::updateFirmware},
    };
    for (const ControlButton& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), controls);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(b.x, 15, 110, 50);
        button->setFont(p.FONT_KNOP_MENU);
        // On macOS the buttons are light with dark text; black on black would hide the caption.
        const QColor background = p.windows ? p.kleur_back : p.kleur_btn_back;
        styles::setButtonLook(button, styles::ButtonLook::flat(p.kleur_btn_front, background)
                                          .ridge(3)
                                          .whenHovered(p.kleur_btn_back)
                                          .whenPressed(p.kleur_geel));
        connect(button, &QPushButton::clicked, this, b.pressed);
        if (b.pressed == &ControlBar::compareWithKq && !canCompare) {
            button->move(-1250, 15);
        }
    }
}

} // namespace kq
