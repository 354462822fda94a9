#include "PresetsTab.h"

namespace kq {

PresetsTab::PresetsTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void PresetsTab::showDocument() {}

void PresetsTab::storeTypedValues() {}

void PresetsTab::applyModelLayout(const GridPositions& /*positions*/) {}

void PresetsTab::refreshFootswitchName(int /*slot*/) {}

} // namespace kq
