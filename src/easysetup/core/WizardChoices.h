#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kq::easysetup {

// One model button of the wizard's first step. `code` keys the template files; `modelCode` is the
// model code that the templates of this button store in their images.
struct WizardModel {
    std::string_view code;
    std::string_view caption;
    int modelCode;
    std::string_view picture;
    bool v4Only; // offered only when the KQ-22+ is switched on
};

inline constexpr std::array<WizardModel, 7> kWizardModels{{
    {"0515", "KQ-5", 15, "kq5.png", false},
    {"0623", "KQ-6", 23, "kq6.png", false},
    {"0933", "KQ-9", 33, "kq9.png", false},
    {"1226", "KQ-12\n2x6", 26, "kq1226.png", false},
    {"1234", "KQ-12\n3x4", 34, "kq1234.png", false},
    {"1836", "KQ-18", 36, "kq18.png", false},
    {"2236", "KQ-22+", 22, "kq22plus.png", true},
}};

// The device tiles of the wizard's second step, in tile order; tile n has the device code n written
// with two digits ("01" for Midi) and the picture "<n - 1>.png".
inline constexpr int kWizardDeviceCount = 14;
inline constexpr std::array<std::string_view, kWizardDeviceCount> txt_easysetup2{
    "Midi",       "Axe-Fx Standard", "Axe-Fx Ultra", "Axe-Fx II", "Axe-Fx II XL", "Axe-Fx II XL+",
    "Axe-Fx III", "Kemper",          "HX Stomp",     "FM3",       "Quad Cortex",  "FM9",
    "Headrush",   "Kemper Player",
};

inline constexpr int kTemplatesPerDevice = 10;

const WizardModel* findWizardModel(std::string_view code);

// "01".."14" for device tile 1..14, "01".."10" for template button 1..10.
std::string twoDigits(int number);

// The eight-digit template code: model code, device code and template code.
std::string templateCode(std::string_view modelCode, int device, int templateNumber);

} // namespace kq::easysetup
