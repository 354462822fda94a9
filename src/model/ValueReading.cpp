#include "ValueReading.h"

#include "Models.h"

#include <variant>

namespace kq {

std::string ValueReading::of(int value) const {
    switch (words) {
    case ValueWords::OnOff:
        return value != 0 ? "on" : "off";
    case ValueWords::NoneForZero:
        return value == 0 ? "None" : std::to_string(value);
    case ValueWords::Caption: {
        const auto name = getName(codes(), value);
        if (const auto* caption = std::get_if<std::string>(&name); caption != nullptr && !caption->empty()) {
            return *caption;
        }
        break;
    }
    case ValueWords::Entry: {
        const std::vector<std::string>& list = entries();
        if (value >= 0 && value < static_cast<int>(list.size())) {
            return list[static_cast<std::size_t>(value)];
        }
        break;
    }
    case ValueWords::Model:
        if (const ModelInfo* model = findModel(value)) {
            return std::string(model->caption);
        }
        break;
    case ValueWords::Number:
        break;
    }
    return std::to_string(value);
}

} // namespace kq
