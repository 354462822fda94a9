/*
 * Sets out the three panels and four arrows, and turns an arrow press into an edit of the pijl_exp
 * flags. A press moves no frame itself: the frames follow when refresh() receives a change with
 * parts.arrows set, and placeFrames() derives every position from the flags. After a load,
 * showDocument() fills the panels first and then places the frames.
 */
#include "ExpInputTab.h"

#include "ExpButtonPanel.h"
#include "ExpPedalPanel.h"
#include "ExpRz2xPanel.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"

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
        arrow->setIcon(m_context.pictures.icon(QStringLiteral("pijl.png")));
        arrow->setIconSize(QSize(48, 28));
        arrow->setFlat(true);
        styles::setButtonLook(arrow, styles::ButtonLook::flat(p.kleur_front, p.kleur_grijs));
        arrow->setGeometry(QRect(places[static_cast<std::size_t>(n)], QSize(50, 30)));
        connect(arrow, &QPushButton::clicked, this, [this, n] { press_exppijl(n); });
        m_arrows[static_cast<std::size_t>(n)] = arrow;
    }
    placeFrames();
}

void ExpInputTab::placeFrames() {
    const std::array<bool, 4>& pijl = m_context.doc.pijl_exp;
    // Flag 3 is off while input 1 is on the RZ-2x panel; flag 0 then keeps the side it came from.
    const bool rz2x = !pijl[3];
    m_rz2x->showRows(rz2x);
    for (int input = 1; input <= 3; ++input) {
        // With flags {true, false, true, false}, input 1 is on the RZ-2x panel and so hidden on
        // both others although flag 0 is true, input 2 is on the button panel and input 3 on the
        // pedal panel.
        const bool onPedalPanel = pijl[static_cast<std::size_t>(input - 1)];
        const bool elsewhere = input == 1 && rz2x;
        m_pedal->showInput(input, onPedalPanel && !elsewhere);
        m_button->showInput(input, !onPedalPanel && !elsewhere);
    }
}

void ExpInputTab::press_exppijl(int n) {
    // A negative n would become a huge array index in the cast below, and one above 3 would act as
    // arrow 3.
    if (n < 0 || n > 3) {
        return;
    }
    // One press can change flags, a button function and the RZ-2x row; a single edit() keeps them
    // together in one undo step.
    m_context.editor.edit(QStringLiteral("Move input"), [n](EditorDocument& doc) {
        std::array<bool, 4>& pijl = doc.pijl_exp;
        if (n <= 2) {
            bool& onPedalPanel = pijl[static_cast<std::size_t>(n)];
            onPedalPanel = !onPedalPanel;
            if (onPedalPanel) {
                // On the pedal panel an input has no button function.
                ExpButtonPanel::resetFunction(doc, n + 1);
            }
            // Arrow 0 also takes input 1 off the RZ-2x panel. With flag 0 true and flag 3 false,
            // the press gives false and true, so input 1 lands on the button panel.
            if (n == 0) {
                ExpRz2xPanel::clearFirstRow(doc);
                pijl[3] = true;
            }
            return;
        }
        if (pijl[3]) {
            // Flag 0 keeps the side input 1 comes from, for arrow 0 to send it back to the other one.
            pijl[3] = false;
        } else {
            // Arrow 3 brings input 1 back to the pedal panel whichever side flag 0 had kept.
            ExpRz2xPanel::clearFirstRow(doc);
            pijl[3] = true;
            pijl[0] = true;
        }
        // Reached in both directions, as input 1 ends on the RZ-2x or the pedal panel, and neither
        // uses a button function.
        ExpButtonPanel::resetFunction(doc, 1);
    });
}

void ExpInputTab::showDocument() {
    m_rz2x->showDocument();
    m_pedal->show(true);
    m_button->show(true);
    placeFrames();
}

void ExpInputTab::refresh(const DocumentChange& change) {
    if (change.parts.arrows) {
        placeFrames();
    }
}

} // namespace kq
