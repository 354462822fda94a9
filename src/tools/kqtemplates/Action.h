#pragma once

#include "model/Cmd.h"

#include <string>

namespace kq::templates {

// What one press of a footswitch does in a template: its first command, the name the KQ shows, the LED
// colour, and a sentence for the notes.
struct Action {
    Cmd cmd;
    std::string name; // at most 8 characters
    int color = 0;    // index into kleuren
    std::string text; // e.g. "calls preset 1 (program change 0)"
};

} // namespace kq::templates
