#pragma once

#include "WizardChoices.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kq::easysetup {

// Ten template captions for one device tile; lines are separated by "\n", and an empty caption leaves its
// button without text.
using CaptionRow = std::array<std::string, kTemplatesPerDevice>;
// The fourteen rows of one model, in device tile order.
using CaptionSubTable = std::array<CaptionRow, kWizardDeviceCount>;

// The captions of the template buttons for a model code of the wizard ("0515" ... "2236"). Any other code
// gives a table whose every caption is "-".
const CaptionSubTable& text_easysetup3(std::string_view modelCode);

// The caption of template button `templateNumber` (1..10) of device tile `device` (1..14).
const std::string& templateCaption(std::string_view modelCode, int device, int templateNumber);

} // namespace kq::easysetup
