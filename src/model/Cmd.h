#pragma once

namespace kq {

// One command of a button: a command type code and two values whose meaning depends on the type.
// For the two Axe-Fx preset types `cc` holds bank * 128 + preset and `ch` the bank last decoded.
struct Cmd {
    int type = 0;
    int cc = 1;
    int ch = 1;

    friend bool operator==(const Cmd&, const Cmd&) = default;
};

} // namespace kq
