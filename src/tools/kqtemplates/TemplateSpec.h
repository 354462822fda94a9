#pragma once

#include "ControlledDevice.h"
#include "easysetup/core/WizardChoices.h"

#include <string>

namespace kq::templates {

// One template of the library: the wizard's model, device tile and template button, and its caption.
struct TemplateSpec {
    const easysetup::WizardModel* model;
    const ControlledDevice* device;
    int number; // template button 1..10
    std::string caption;

    std::string code() const { return easysetup::templateCode(model->code, device->tile, number); }
};

} // namespace kq::templates
