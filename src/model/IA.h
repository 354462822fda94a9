#pragma once

#include "Cmd.h"

#include <array>
#include <string>

namespace kq {

// The bytes of a slot's name.
inline constexpr int kSlotNameLength = 8;

// One button slot. Names are byte strings: the image stores them byte for byte.
struct IA {
    std::string name;
    std::array<Cmd, 6> cmd{};
    bool glbl = false;
    bool steps = false;
    int color = 0;    // index into kleuren / colors
    int group = 0;    // 0 = none, 1..4
    int holdtype = 0; // index into holdtypes; a value above 3 read from an image is kept as read

    friend bool operator==(const IA&, const IA&) = default;
};

} // namespace kq
