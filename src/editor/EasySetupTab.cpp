#include "EasySetupTab.h"

namespace kq {

EasySetupTab::EasySetupTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void EasySetupTab::press_easysetup_return(int /*target*/) {}

} // namespace kq
