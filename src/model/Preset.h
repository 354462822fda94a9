#pragma once

#include <array>
#include <string>

namespace kq {

// The characters of a preset name the image holds.
inline constexpr int kPresetNameLength = 11;

struct Preset {
    std::string name;                // up to kPresetNameLength characters
    std::array<int, 18> ison{};      // on state of footswitch k + 1 of page A with this preset
    std::array<int, 8> addpcnr{};    // program-change number per per-preset PC channel
    std::array<int, 4> addcconoff{}; // whether per-preset CC k + 1 is sent "on"

    friend bool operator==(const Preset&, const Preset&) = default;
};

} // namespace kq
