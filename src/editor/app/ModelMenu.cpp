/*
 * Builds one push button per entry of kModels and keeps it at the same index in m_buttons, so
 * showModel() can walk both together. A click only emits modelChosen() with the code; the mark
 * moves when showModel() is called. The constructor sets no position, so place() has to be called
 * as well.
 */
#include "ModelMenu.h"

#include "editor/look/Styles.h"
#include "editor/look/UiProfile.h"
#include "model/Models.h"

#include <QPushButton>

namespace kq {

ModelMenu::ModelMenu(const UiProfile& p, QWidget* window) : QFrame(window), m_profile(p) {
    // The header gives the array's length as a plain number, so a model added to kModels alone
    // stops the build here.
    static_assert(std::tuple_size_v<decltype(m_buttons)> == kModels.size());
    setObjectName(QStringLiteral("frame_menu"));
    styles::setColors(this, p.kleur_front, p.kleur_back);
    setFrameShape(QFrame::NoFrame);
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        auto* button = new QPushButton(
            QString::fromLatin1(kModels[i].caption.data(), qsizetype(kModels[i].caption.size())), this);
        button->setObjectName(QStringLiteral("button_model_%1").arg(kModels[i].code));
        // Steps of 80 put the seventh button at x = 480: the 480 wide frame in place() cuts it
        // off, while the v4 widths of 560 and 570 show it.
        button->setGeometry(static_cast<int>(i) * 80, 0, 75, 25);
        showButton(button, false);
        const int code = kModels[i].code;
        connect(button, &QPushButton::clicked, this, [this, code] { emit modelChosen(code); });
        m_buttons[i] = button;
    }
    raise();
}

void ModelMenu::place(bool shown) {
    const UiProfile& p = m_profile;
    if (!shown) {
        // Moved rather than hidden: the frame ends near x = -1265, left of the window.
        setGeometry(-1745, 55, 480, 26);
    } else if (!p.v4) {
        setGeometry(p.windows ? QRect(745, 58, 480, 26) : QRect(810, 70, 480, 26));
    } else {
        setGeometry(p.windows ? QRect(660, 58, 560, 26) : QRect(725, 70, 570, 26));
    }
}

void ModelMenu::showModel(int code) {
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        showButton(m_buttons[i], kModels[i].code == code);
    }
}

void ModelMenu::showButton(QPushButton* button, bool selected) {
    const UiProfile& p = m_profile;
    button->setFont(selected ? p.FONT_MODEL_SELECTED : p.FONT_MODEL);
    if (selected) {
        styles::setButtonLook(
            button,
            styles::ButtonLook::lined(p.windows ? p.kleur_btn_back : p.kleur_btn_front, p.kleur_btn_geel));
    } else {
        styles::setButtonLook(button, styles::ButtonLook::lined(p.kleur_btn_front, p.kleur_btn_back));
    }
    button->setProperty("selected", selected);
}

} // namespace kq
