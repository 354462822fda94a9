/*
 * Turns clicks and drops on the footswitch grid, and the panes' copy, paste and clear buttons,
 * into document edits, then shows the resulting pair of slots. The shown pair is kept in the
 * document as knop and knoplp, not in this widget; press_button sets both before it asks the panes
 * to show them. A plain click first stores what the panes hold. Paths that have already stored or
 * replaced that content use showWithoutCommit, which runs the same press_button with the commit
 * switched off.
 */
#include "ButtonsTab.h"

#include "ButtonGrid.h"
#include "ButtonPane.h"
#include "editor/editing/EditorContext.h"
#include "editor/shared/CommandRow.h"
#include "editor/widgets/FootswitchButton.h"
#include "model/FootswitchEdits.h"
#include "model/Slots.h"

namespace kq {

namespace {

// The upper bounds are exclusive: slot 17 passes and 18 does not, 53 passes and 54 does not.
// Long-press slots fail the test, since they are reached only as the partner of a normal-press
// slot.
bool isNormalPressSlot(int slot) {
    return (slot >= 0 && slot < MAX) || (slot >= MAX2 && slot < MAX2 + MAX) ||
           (slot >= kFirstAbcdSlot && slot < kFirstAbcdLongSlot);
}

} // namespace

ButtonsTab::ButtonsTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    const bool windows = context.profile.windows;
    m_grid = new ButtonGrid(context, this);
    m_paneNp = new ButtonPane(context, true, this);
    m_paneNp->setGeometry(windows ? QRect(500, 10, 345, 490) : QRect(545, 15, 345, 490));
    m_paneLp = new ButtonPane(context, false, this);
    m_paneLp->setGeometry(windows ? QRect(850, 10, 345, 490) : QRect(905, 15, 345, 490));

    connect(m_grid, &ButtonGrid::buttonPressed, this, &ButtonsTab::press_button);
    connect(m_grid, &ButtonGrid::buttonDropped, this, &ButtonsTab::on_drag_stop);
    for (ButtonPane* pane : {m_paneNp, m_paneLp}) {
        // Captured by value, because the loop variables are gone by the time a button is clicked.
        const bool isNormalPress = pane == m_paneNp;
        connect(pane, &ButtonPane::copyPasteClearClicked, this,
                [this, isNormalPress](int type) { copypasteclear_button(type, isNormalPress); });
    }
}

void ButtonsTab::showDocument() {
    m_grid->refreshAll();
    // The panes still hold values of the document shown before; a commit here would write them
    // into the new one.
    showWithoutCommit(0);
}

void ButtonsTab::refresh(const DocumentChange& change) {
    for (const int slot : change.parts.buttonSlots) {
        // With gridNamesWait set the slot gets paintLabel; the showLabel call follows in
        // commitPanes for the pair then shown.
        if (change.gridNamesWait) {
            m_grid->paintLabel(slot);
        } else {
            m_grid->showLabel(slot);
        }
        m_grid->showHoldtype(slot);
    }
}

void ButtonsTab::showWithoutCommit(int x) {
    // The flag ends up false whatever it was before, so these calls must not be nested inside a
    // section that needs it set.
    m_context.doc.blocksavecurrentsettings = true;
    press_button(x);
    m_context.doc.blocksavecurrentsettings = false;
}

void ButtonsTab::commitPanes() {
    // Relies on knop and knoplp still naming the slots the panes show. Both panes are stored
    // within one edit, so they form a single step named after the normal-press slot.
    const int knop = m_context.doc.knop;
    m_context.editor.edit(QStringLiteral("Edit %1").arg(QString::fromStdString(paneCaption(knop))),
                          [this](EditorDocument& doc) {
                              m_paneNp->storeTyped(doc);
                              m_paneLp->storeTyped(doc);
                          });
    // Names entered for page B wait for this moment to reach the grid.
    m_grid->showLabel(knop);
    m_grid->showLabel(m_context.doc.knoplp);
}

void ButtonsTab::press_button(int x) {
    // Tested before the commit, so an unsuitable number changes neither the document nor the
    // selection.
    if (!isNormalPressSlot(x)) {
        return;
    }
    EditorDocument& doc = m_context.doc;
    // This has to come before knop and knoplp move, because commitPanes takes its caption and the
    // labels it refreshes from them.
    if (!doc.blocksavecurrentsettings) {
        commitPanes();
    }
    doc.knop = x;
    doc.knoplp = longPressPartner(x);
    m_grid->setSelected(x);
    m_paneNp->showSlot();
    m_paneLp->showSlot();
}

void ButtonsTab::on_drag_stop(FootswitchButton* button, int state) {
    const int t = button->slot();
    // A negative target means the drop hit no other footswitch: nothing is edited or selected, and
    // the button only returns to its place.
    const int i = m_grid->dropTarget(t);
    if (i >= 0) {
        const UiProfile& p = m_context.profile;
        // Shift is tested first, so Shift and Ctrl together copy only the colour. In the calls
        // below t is the dragged slot and i the one it was dropped on.
        if ((state & p.keyshift) != 0) {
            m_context.editor.edit(QStringLiteral("Copy colour"),
                                  [t, i](EditorDocument& doc) { copyFootswitchColour(doc, t, i); });
        } else if ((state & p.keyctrl) != 0) {
            m_context.editor.edit(QStringLiteral("Copy footswitch"),
                                  [t, i](EditorDocument& doc) { copyFootswitch(doc, t, i); });
        } else {
            m_context.editor.edit(QStringLiteral("Swap footswitches"),
                                  [t, i](EditorDocument& doc) { swapFootswitches(doc, t, i); });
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
        // Copy remembers only the slot number. The paste hands that number to pasteSlot, which
        // therefore works on what the slot holds by then.
        doc.knopcopypaste = target;
        return;
    case 2:
        m_context.editor.edit(QStringLiteral("Paste"), [target, isNormalPress](EditorDocument& d) {
            pasteSlot(d, d.knopcopypaste, target, !isNormalPress);
        });
        break;
    case 3:
        // The commit first, so that the other press keeps its typed edits; one step with the clear.
        m_context.editor.edit(QStringLiteral("Clear"), [this, target](EditorDocument& d) {
            m_paneNp->storeTyped(d);
            m_paneLp->storeTyped(d);
            d.knopcopypaste = 0;
            clearSlot(d, target);
        });
        break;
    default:
        return;
    }
    // Shows knop even when the long-press pane was acted on: press_button accepts only
    // normal-press slots and brings the partner along.
    showWithoutCommit(doc.knop);
}

void ButtonsTab::applyModelLayout(const GridPositions& positions, bool showAbcd) {
    m_grid->applyModelLayout(positions, showAbcd);
}

} // namespace kq
