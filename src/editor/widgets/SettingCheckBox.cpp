#include "SettingCheckBox.h"

namespace kq {

SettingCheckBox::SettingCheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, [this] { emit valueChosen(m_value); });
}

void SettingCheckBox::setValue(int value) {
    m_value = value;
    const bool known = value == 0 || value == 1;
    setTristate(!known);
    setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

void SettingCheckBox::nextCheckState() {
    // An unknown value is switched on, as ticking any box does.
    setValue(m_value == 1 ? 0 : 1);
}

} // namespace kq
