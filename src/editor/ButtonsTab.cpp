#include "ButtonsTab.h"

#include "ButtonGrid.h"
#include "ButtonPane.h"
#include "CommandRow.h"
#include "FootswitchButton.h"
#include "model/FootswitchEdits.h"
#include "model/Slots.h"

namespace kq {

namespace {

bool isNormalPressSlot(int slot) {
    return (slot >= 0 && slot < MAX) || (slot >= MAX2 && slot < MAX2 + MAX) ||
           (slot >= kFirstAbcdSlot && slot < kFirstAbcdLongSlot);
}

} // namespace

ButtonsTab::ButtonsTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    const bool windows = context.profile.windows;
    m_grid = new ButtonGrid(context, this);
    m_paneNp = new ButtonPane(context, *m_grid, true, this);
    m_paneNp->setGeometry(windows ? QRect(500, 10, 345, 490) : QRect(545, 15, 345, 490));
    m_paneLp = new ButtonPane(context, *m_grid, false, this);
    m_paneLp->setGeometry(windows ? QRect(850, 10, 345, 490) : QRect(905, 15, 345, 490));

    connect(m_grid, &ButtonGrid::buttonPressed, this, &ButtonsTab::press_button);
    connect(m_grid, &ButtonGrid::buttonDropped, this, &ButtonsTab::on_drag_stop);
    connect(m_paneNp, &ButtonPane::footswitchNameChanged, this, &ButtonsTab::footswitchNameChanged);
    for (ButtonPane* pane : {m_paneNp, m_paneLp}) {
        const bool isNormalPress = pane == m_paneNp;
        connect(pane, &ButtonPane::copyPasteClearClicked, this,
                [this, isNormalPress](int type) { copypasteclear_button(type, isNormalPress); });
    }
}

void ButtonsTab::showDocument() {
    m_grid->refreshAll();
    showWithoutCommit(0);
}

void ButtonsTab::showWithoutCommit(int x) {
    m_context.doc.blocksavecurrentsettings = true;
    press_button(x);
    m_context.doc.blocksavecurrentsettings = false;
}

void ButtonsTab::commitPanes() {
    m_paneNp->commitName();
    m_paneLp->commitName();
    for (int k = 0; k < 6; ++k) {
        m_paneNp->row(k).commit();
        m_paneLp->row(k).commit();
    }
}

void ButtonsTab::press_button(int x) {
    if (!isNormalPressSlot(x)) {
        return;
    }
    EditorDocument& doc = m_context.doc;
    if (!doc.blocksavecurrentsettings) {
        commitPanes();
    }
    doc.knop = x;
    doc.knoplp = longPressPartner(x);
    m_grid->setSelected(x);
    m_paneNp->showSlot();
    m_paneLp->showSlot();
    for (int k = 0; k < 6; ++k) {
        m_paneNp->row(k).showCommand();
        m_paneLp->row(k).showCommand();
    }
}

void ButtonsTab::on_drag_stop(FootswitchButton* button, int state) {
    const int t = button->slot();
    const int i = m_grid->dropTarget(t);
    if (i >= 0) {
        EditorDocument& doc = m_context.doc;
        const UiProfile& p = m_context.profile;
        const bool pageA = t < MAX2;
        if ((state & p.keyshift) != 0) {
            copyFootswitchColour(doc, t, i);
            m_grid->paintLabel(i);
            m_grid->paintLabel(i + MAX);
        } else if ((state & p.keyctrl) != 0) {
            copyFootswitch(doc, t, i);
            m_grid->showLabel(i);
            m_grid->showLabel(i + MAX);
            m_grid->showHoldtype(i + MAX);
            if (pageA) {
                emit footswitchNameChanged(i);
            }
        } else {
            swapFootswitches(doc, t, i);
            for (const int s : {t, i}) {
                m_grid->showLabel(s);
                m_grid->showLabel(s + MAX);
                m_grid->showHoldtype(s + MAX);
                if (pageA) {
                    emit footswitchNameChanged(s);
                }
            }
        }
        showWithoutCommit(i);
    }
    m_grid->placeButton(t);
}

void ButtonsTab::copypasteclear_button(int type, bool isNormalPress) {
    EditorDocument& doc = m_context.doc;
    const int target = isNormalPress ? doc.knop : doc.knoplp;
    switch (type) {
    case 1:
        doc.knopcopypaste = target;
        return;
    case 2:
        pasteSlot(doc, doc.knopcopypaste, target, !isNormalPress);
        break;
    case 3:
        commitPanes();
        doc.knopcopypaste = 0;
        clearSlot(doc, target);
        break;
    default:
        return;
    }
    m_grid->showLabel(target);
    m_grid->showHoldtype(target);
    if (target < MAX) {
        emit footswitchNameChanged(target); // the Presets tab names page A footswitches too
    }
    showWithoutCommit(doc.knop);
}

void ButtonsTab::applyModelLayout(const GridPositions& positions, bool showAbcd) {
    m_grid->applyModelLayout(positions, showAbcd);
}

} // namespace kq
