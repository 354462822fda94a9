#pragma once

#include "Action.h"

#include <optional>
#include <vector>

namespace kq::templates {

// Something a page offers besides its targets: a navigation or utility function of one or more presses.
struct Control {
    std::vector<Action> actions;
    // The looper gives as many of its actions as there are free footswitches, but at least this many;
    // every other control keeps all its actions.
    int minActions = 0;
    // actions[0] on a press and actions[1] on the long press of the same footswitch ("Tempo/Tuner").
    bool sameSwitch = false;
    // Two actions that belong together (Bank Down, Bank Up; Tempo, Tuner): when one of them finds no
    // footswitch of its own it goes to the long press of the other's footswitch.
    bool paired = false;
};

// What one page of a template assigns, in caption order.
struct PagePlan {
    // Footswitches that call something (presets, scenes, effects ...), each on a press of its own,
    // optionally with a fixed long press.
    std::vector<Action> targets;
    std::vector<std::optional<Action>> targetLongs; // parallel to targets, or empty
    std::vector<Control> controls;

    bool empty() const { return targets.empty() && controls.empty(); }
};

} // namespace kq::templates
