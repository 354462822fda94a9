#include "ButtonsTab.h"

#include "ButtonGrid.h"
#include "ButtonPane.h"
#include "CommandRow.h"
#include "FootswitchButton.h"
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
    connect(m_grid, &ButtonGrid::buttonDropped, this,
            [this](FootswitchButton* button, Qt::KeyboardModifiers) { m_grid->placeButton(button->slot()); });
    connect(m_paneNp, &ButtonPane::footswitchNameChanged, this, &ButtonsTab::footswitchNameChanged);
}

void ButtonsTab::showDocument() {
    m_grid->refreshAll();
    m_context.doc.blocksavecurrentsettings = true;
    press_button(0);
    m_context.doc.blocksavecurrentsettings = false;
}

void ButtonsTab::storeTypedValues() {
    commitPanes();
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

void ButtonsTab::applyModelLayout(const GridPositions& positions, bool showAbcd) {
    m_grid->applyModelLayout(positions, showAbcd);
}

} // namespace kq
