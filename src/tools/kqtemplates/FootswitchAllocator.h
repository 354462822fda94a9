#pragma once

#include "Action.h"
#include "PagePlan.h"

#include <map>
#include <vector>

namespace kq::templates {

// Lays the plan of one page out on footswitches. Targets take the presses of the first footswitches in
// number order; controls take the next free presses (shared footswitches first, such as the A-D buttons).
// What finds no press of its own goes to a long press: targets to those of the first footswitches,
// a paired control to its partner's footswitch, other controls to those of the last footswitches. A
// command that the long-press list does not offer (looper actions, HX and QC tempo) always gets a press.
class FootswitchAllocator {
  public:
    struct Position {
        int normal;    // slot of the press
        int longPress; // slot of the long press
    };

    // Where the long presses of controls that found no footswitch come from.
    enum class LongPresses {
        FromTheRight, // the last footswitches
        Outer,        // the first and the last footswitch, then inwards
    };

    FootswitchAllocator(std::vector<Position> positions, std::vector<Position> shared,
                        LongPresses longPresses = LongPresses::FromTheRight)
        : m_positions(std::move(positions)), m_shared(std::move(shared)), m_longPresses(longPresses) {}

    // Places the plan into `slots` (slot -> action), leaving slots that hold something already alone.
    // Throws std::runtime_error when the plan does not fit.
    void place(const PagePlan& plan, std::map<int, Action>& slots) const;

    // True when the command can stand on a long press (the long-press command list offers its type).
    static bool longPressOffers(int type);

  private:
    std::vector<Position> m_positions;
    std::vector<Position> m_shared;
    LongPresses m_longPresses;
};

} // namespace kq::templates
