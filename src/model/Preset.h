#pragma once

#include <array>
#include <string>

namespace kq {

struct Preset {
    std::string name;                // up to 12 characters as edited, 11 stored
    std::array<int, 18> ison{};      // on state of footswitch k + 1 of page A with this preset
    std::array<int, 8> addpcnr{};    // program-change number per per-preset PC channel
    std::array<int, 4> addcconoff{}; // whether per-preset CC k + 1 is sent "on"

    friend bool operator==(const Preset&, const Preset&) = default;
};

} // namespace kq
