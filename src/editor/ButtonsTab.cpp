#include "ButtonsTab.h"

namespace kq {

ButtonsTab::ButtonsTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void ButtonsTab::showDocument() {}

void ButtonsTab::storeTypedValues() {}

void ButtonsTab::press_button(int /*x*/) {}

void ButtonsTab::applyModelLayout(const GridPositions& /*positions*/, bool /*showAbcd*/) {}

} // namespace kq
