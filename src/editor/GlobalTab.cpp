#include "GlobalTab.h"

namespace kq {

GlobalTab::GlobalTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void GlobalTab::showDocument() {}

void GlobalTab::storeTypedValues() {}


} // namespace kq
