/*
 * Arranges the three panels and their titles at fixed places and refreshes them together. Each
 * panel owns the bindings for its own settings; the tab only collects their lists and tells them
 * to show the document again after it has been replaced.
 */
#include "GlobalTab.h"

#include "GlobalCalibrationPanel.h"
#include "GlobalDevicePanel.h"
#include "GlobalMiscPanel.h"
#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/widgets/SettingWidgets.h"

namespace kq {

GlobalTab::GlobalTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    ui::label(this, QStringLiteral("label_global_misc"), QStringLiteral("Misc."), QRect(350, 10, 100, 30),
              p.FONT_BIG, p.kleur_front, p.kleur_back);
    ui::label(this, QStringLiteral("label_global_device"), QStringLiteral("External Device"),
              QRect(650, 10, 200, 30), p.FONT_BIG, p.kleur_front, p.kleur_back);
    ui::label(this, QStringLiteral("label_global_calibration"), QStringLiteral("Expr. Calibration"),
              QRect(650, 270, 220, 30), p.FONT_BIG, p.kleur_front, p.kleur_back);

    // The sizes repeat those the panels give themselves. Both columns end at 490: 40 + 450 on the
    // left, 300 + 190 on the right.
    m_misc = new GlobalMiscPanel(m_context, this);
    m_misc->setGeometry(350, 40, 280, 450);
    m_device = new GlobalDevicePanel(m_context, this);
    m_device->setGeometry(650, 40, 280, 210);
    m_calibration = new GlobalCalibrationPanel(m_context, this);
    m_calibration->setGeometry(650, 300, 280, 190);
}

// Usable only once the constructor has made the three panels, as it dereferences them. A new panel
// must be added here or showDocument will miss it.
std::array<BindingList*, 3> GlobalTab::lists() const {
    return {&m_misc->bindings(), &m_device->bindings(), &m_calibration->bindings()};
}

void GlobalTab::showDocument() {
    for (BindingList* list : lists()) {
        list->show(true);
    }
}

} // namespace kq
