#pragma once

#include <array>
#include <string_view>

namespace kq {

struct ModelInfo {
    int code;
    std::string_view caption;
    int footswitches;
    int rows;
    int perRow;
    bool abcd;
};

// The seven KQ models in model-menu order.
inline constexpr std::array<ModelInfo, 7> kModels{{
    {15, "KQ-5", 5, 1, 5, false},
    {23, "KQ-6", 6, 2, 3, false},
    {33, "KQ-9", 9, 3, 3, false},
    {26, "KQ-12 2x6", 12, 2, 6, false},
    {34, "KQ-12 3x4", 12, 3, 4, false},
    {36, "KQ-18", 18, 3, 6, false},
    {22, "KQ-22+", 18, 3, 6, true},
}};

inline constexpr int kDefaultModel = 36;

constexpr const ModelInfo* findModel(int code) {
    for (const auto& m : kModels) {
        if (m.code == code) {
            return &m;
        }
    }
    return nullptr;
}

} // namespace kq
