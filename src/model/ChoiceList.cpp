#include "ChoiceList.h"

namespace kq {

std::optional<int> getNumber(const ChoiceList& list, std::string_view caption) {
    for (const auto& entry : list) {
        if (entry.caption == caption) {
            return entry.code;
        }
    }
    return std::nullopt;
}

int getIndex(const ChoiceList& list, int code) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].code == code) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::variant<std::string, int> getName(const ChoiceList& list, int code) {
    for (const auto& entry : list) {
        if (entry.code == code) {
            return entry.caption;
        }
    }
    return 0;
}

std::vector<std::string> captions(const ChoiceList& list) {
    std::vector<std::string> result;
    result.reserve(list.size());
    for (const auto& entry : list) {
        result.push_back(entry.caption);
    }
    return result;
}

bool isSeparatorCaption(std::string_view caption) {
    return caption.starts_with("==");
}

} // namespace kq
