#include "ExpInputTab.h"

#include "ExpButtonPanel.h"
#include "ExpPedalPanel.h"
#include "ExpRz2xPanel.h"
#include "Styles.h"
#include "model/Catalogue.h"
#include "model/ChoiceList.h"
#include "model/CommandTypes.h"
#include "model/Slots.h"

#include <QIcon>
#include <QPushButton>

namespace kq {

ExpInputTab::ExpInputTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    m_rz2x = new ExpRz2xPanel(m_context, this);
    m_rz2x->move(30, 30);
    m_pedal = new ExpPedalPanel(m_context, this);
    m_pedal->move(500, 30);
    m_button = new ExpButtonPanel(m_context, this);
    m_button->move(900, 30);

    const std::array<QPoint, 4> places{QPoint(815, 180), QPoint(815, 300), QPoint(815, 420),
                                       QPoint(425, 180)};
    for (int n = 0; n < 4; ++n) {
        auto* arrow = new QPushButton(this);
        arrow->setObjectName(QStringLiteral("button_pijl_%1").arg(n));
        arrow->setIcon(QIcon(m_context.pictures.get(QStringLiteral("pijl.png"))));
        arrow->setIconSize(QSize(48, 28));
        arrow->setFlat(true);
        arrow->setStyleSheet(
            QStringLiteral("#%1 { border: 1px solid %2; background-color: %2; padding: 0px; }")
                .arg(arrow->objectName(), styles::rgb(p.kleur_grijs)));
        arrow->setGeometry(QRect(places[static_cast<std::size_t>(n)], QSize(50, 30)));
        connect(arrow, &QPushButton::clicked, this, [this, n] { press_exppijl(n); });
        m_arrows[static_cast<std::size_t>(n)] = arrow;
    }
    applyLoadRule();
}

void ExpInputTab::placeInput(int input, bool onPedalPanel) {
    m_pedal->showInput(input, onPedalPanel);
    m_button->showInput(input, !onPedalPanel);
    m_context.doc.pijl_exp[static_cast<std::size_t>(input - 1)] = onPedalPanel;
}

void ExpInputTab::placeRz2x(bool shown) {
    m_rz2x->showRows(shown);
    if (shown) {
        m_pedal->showInput(1, false);
        m_button->showInput(1, false);
    } else {
        m_rz2x->clearFirstRow();
    }
    m_context.doc.pijl_exp[3] = !shown;
}

void ExpInputTab::press_exppijl(int n) {
    std::array<bool, 4>& pijl = m_context.doc.pijl_exp;
    if (n >= 0 && n <= 2) {
        const int input = n + 1;
        if (pijl[static_cast<std::size_t>(n)]) {
            placeInput(input, false);
        } else {
            placeInput(input, true);
            // On the pedal panel an input has no button function.
            m_button->resetFunction(input);
        }
        if (n == 0) {
            m_rz2x->showRows(false);
            m_rz2x->clearFirstRow();
            pijl[3] = true;
        }
        return;
    }
    if (n != 3) {
        return;
    }
    if (pijl[3]) {
        // Flag 0 keeps the side input 1 comes from, for arrow 0 to send it back to the other one.
        placeRz2x(true);
    } else {
        placeRz2x(false);
        placeInput(1, true);
    }
    m_button->resetFunction(1);
}

void ExpInputTab::applyLoadRule() {
    const ChoiceList& list = catalogue::cmdsexp();
    for (int input = 1; input <= 3; ++input) {
        placeInput(input, getIndex(list, m_context.doc.expAsButton(input)) == 0);
    }
    // Input 1 is an RZ-2x input exactly when the left button's normal press has a command.
    const bool rz2x = m_context.doc.ias[kFirstRz2xSlot].cmd[0].type != TYPE_NONE;
    m_rz2x->showRows(rz2x);
    if (rz2x) {
        m_pedal->showInput(1, false);
        m_button->showInput(1, false);
    }
    m_context.doc.pijl_exp[3] = !rz2x;
}

void ExpInputTab::showDocument() {
    m_rz2x->showDocument();
    m_pedal->showDocument();
    m_button->showDocument();
    applyLoadRule();
}

void ExpInputTab::storeTypedValues() {
    m_pedal->storeTypedValues();
}

} // namespace kq
