#include "SysexTab.h"

namespace kq {

SysexTab::SysexTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void SysexTab::showDocument() {}

void SysexTab::storeTypedValues() {}


} // namespace kq
