#include "WizardChoices.h"

namespace kq::easysetup {

const WizardModel* findWizardModel(std::string_view code) {
    for (const auto& m : kWizardModels) {
        if (m.code == code) {
            return &m;
        }
    }
    return nullptr;
}

std::string twoDigits(int number) {
    std::string s = std::to_string(number);
    return s.size() < 2 ? "0" + s : s;
}

std::string templateCode(std::string_view modelCode, int device, int templateNumber) {
    return std::string(modelCode) + twoDigits(device) + twoDigits(templateNumber);
}

} // namespace kq::easysetup
