#include "FootswitchAllocator.h"

#include "model/Catalogue.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kq::templates {

namespace {

// One footswitch's worth of a control: a press, optionally with its own long press.
struct Entry {
    Action press;
    std::optional<Action> longPress;
    int pair = -1; // index of the entry it belongs with, or -1
};

bool offeredByPressList(int type) {
    for (const Choice& c : catalogue::cmds1np()) {
        if (c.code == type) {
            return true;
        }
    }
    return false;
}

void require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

} // namespace

bool FootswitchAllocator::longPressOffers(int type) {
    for (const Choice& c : catalogue::cmds1lp()) {
        if (c.code == type) {
            return true;
        }
    }
    return false;
}

void FootswitchAllocator::place(const PagePlan& plan, std::map<int, Action>& slots) const {
    const auto freeSlot = [&](int slot) { return slots.find(slot) == slots.end(); };
    const auto put = [&](int slot, const Action& a, bool longPress) {
        require(freeSlot(slot), "slot " + std::to_string(slot) + " given twice");
        require(longPress ? longPressOffers(a.cmd.type) : offeredByPressList(a.cmd.type),
                "\"" + a.name + "\" cannot stand on a " + (longPress ? "long press" : "press"));
        slots[slot] = a;
    };
    const auto pressOnly = [](const Action& a) { return !longPressOffers(a.cmd.type); };

    std::vector<Position> mainFree;
    for (const Position& p : m_positions) {
        if (freeSlot(p.normal)) {
            mainFree.push_back(p);
        }
    }
    std::vector<Position> sharedFree;
    for (const Position& p : m_shared) {
        if (freeSlot(p.normal)) {
            sharedFree.push_back(p);
        }
    }

    // Footswitches the controls need at the least, and how many of them must have a press.
    int fixedSwitches = 0;
    int pressOnlyNeeded = 0;
    for (const Control& c : plan.controls) {
        const int n =
            c.sameSwitch ? 1 : (c.minActions > 0 ? c.minActions : static_cast<int>(c.actions.size()));
        fixedSwitches += n;
        for (int i = 0; i < n; ++i) {
            pressOnlyNeeded += pressOnly(c.actions[i]) ? 1 : 0;
        }
    }
    const int targets = static_cast<int>(plan.targets.size());
    const int mainCount = static_cast<int>(mainFree.size());
    const int sharedCount = static_cast<int>(sharedFree.size());
    const int targetPresses =
        std::max(0, std::min(targets, mainCount - std::max(0, pressOnlyNeeded - sharedCount)));
    int spare = std::max(0, sharedCount + mainCount - targetPresses - fixedSwitches);

    // The entries of the controls, with the looper as long as the spare footswitches allow.
    std::vector<Entry> entries;
    for (const Control& c : plan.controls) {
        if (c.sameSwitch) {
            entries.push_back(Entry{c.actions[0], c.actions[1], -1});
            continue;
        }
        int n = static_cast<int>(c.actions.size());
        if (c.minActions > 0) {
            const int extra = std::min(spare, n - c.minActions);
            spare -= extra;
            n = c.minActions + extra;
        }
        const int first = static_cast<int>(entries.size());
        for (int i = 0; i < n; ++i) {
            entries.push_back(Entry{c.actions[i], std::nullopt, -1});
        }
        if (c.paired && n == 2) {
            entries[first].pair = first + 1;
            entries[first + 1].pair = first;
        }
    }

    // Targets on the first presses, with their own long presses.
    for (int i = 0; i < targetPresses; ++i) {
        put(mainFree[i].normal, plan.targets[i], false);
        if (i < static_cast<int>(plan.targetLongs.size()) && plan.targetLongs[i]) {
            put(mainFree[i].longPress, *plan.targetLongs[i], true);
        }
    }

    // Controls on the next presses; a control that can do without a press leaves it to those that cannot.
    std::vector<Position> pool = sharedFree;
    pool.insert(pool.end(), mainFree.begin() + targetPresses, mainFree.end());
    int pressOnlyLeft = 0;
    for (const Entry& e : entries) {
        pressOnlyLeft += pressOnly(e.press) ? 1 : 0;
    }
    std::vector<std::optional<Position>> placedAt(entries.size());
    std::vector<int> deferred;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const Entry& e = entries[i];
        const bool mustPress = pressOnly(e.press);
        if (!pool.empty() && (mustPress || static_cast<int>(pool.size()) > pressOnlyLeft)) {
            const Position p = pool.front();
            pool.erase(pool.begin());
            put(p.normal, e.press, false);
            if (e.longPress) {
                put(p.longPress, *e.longPress, true);
            }
            placedAt[i] = p;
        } else {
            require(!mustPress, "no footswitch left for \"" + e.press.name + "\"");
            deferred.push_back(i);
        }
        pressOnlyLeft -= mustPress ? 1 : 0;
    }

    // Targets beyond the presses: long presses of the first footswitches.
    for (int i = targetPresses; i < targets; ++i) {
        bool placed = false;
        for (const Position& p : m_positions) {
            if (freeSlot(p.longPress)) {
                put(p.longPress, plan.targets[i], true);
                placed = true;
                break;
            }
        }
        require(placed, "no long press left for \"" + plan.targets[i].name + "\"");
    }

    // Controls beyond the presses: the partner's long press, else shared ones, else the last footswitches'.
    std::vector<Action> rest;
    for (int i : deferred) {
        const Entry& e = entries[i];
        if (e.pair >= 0 && placedAt[e.pair] && freeSlot(placedAt[e.pair]->longPress)) {
            put(placedAt[e.pair]->longPress, e.press, true);
            continue;
        }
        rest.push_back(e.press);
        if (e.longPress) {
            rest.push_back(*e.longPress);
        }
    }
    if (rest.empty()) {
        return;
    }
    std::vector<int> candidates;
    for (const Position& p : m_shared) {
        if (freeSlot(p.longPress)) {
            candidates.push_back(p.longPress);
        }
    }
    std::vector<int> mainLongs;
    for (const Position& p : m_positions) {
        if (freeSlot(p.longPress)) {
            mainLongs.push_back(p.longPress);
        }
    }
    if (m_longPresses == LongPresses::Outer) {
        for (std::size_t lo = 0, hi = mainLongs.size(); lo < hi;) {
            candidates.push_back(mainLongs[lo++]);
            if (lo < hi) {
                candidates.push_back(mainLongs[--hi]);
            }
        }
    } else {
        candidates.insert(candidates.end(), mainLongs.rbegin(), mainLongs.rend());
    }
    require(candidates.size() >= rest.size(), "no long press left for \"" + rest.back().name + "\"");
    candidates.resize(rest.size());
    // Left to right in footswitch order, so Down stays left of Up.
    std::sort(candidates.begin(), candidates.end(), [&](int a, int b) {
        const bool sa = std::any_of(m_shared.begin(), m_shared.end(),
                                    [&](const Position& p) { return p.longPress == a; });
        const bool sb = std::any_of(m_shared.begin(), m_shared.end(),
                                    [&](const Position& p) { return p.longPress == b; });
        return sa != sb ? sa : a < b;
    });
    for (std::size_t i = 0; i < rest.size(); ++i) {
        put(candidates[i], rest[i], true);
    }
}

} // namespace kq::templates
