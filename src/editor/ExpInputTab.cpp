#include "ExpInputTab.h"

namespace kq {

ExpInputTab::ExpInputTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void ExpInputTab::showDocument() {}

void ExpInputTab::storeTypedValues() {}


} // namespace kq
