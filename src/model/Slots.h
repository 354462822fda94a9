#pragma once

#include <string>

namespace kq {

inline constexpr int MAX = 18;  // footswitches per page
inline constexpr int MAX2 = 36; // slots of one page
inline constexpr int MAX3 = 72; // slots of pages A and B; the first RZ-2x slot
inline constexpr int MAX4 = 84; // all slots

inline constexpr int kPresetCount = 100;
inline constexpr int kSysexCount = 168; // 160 string bytes and 8 prefix bytes
inline constexpr int kSysexPrefixStart = 160;

inline constexpr int kFirstRz2xSlot = 72;
inline constexpr int kFirstAbcdSlot = 76;
inline constexpr int kFirstAbcdLongSlot = 80;

// The long-press partner of a normal-press slot: +18 on pages A and B, +4 for the A-D buttons.
constexpr int longPressPartner(int slot) {
    return slot > MAX3 ? slot + 4 : slot + MAX;
}

constexpr bool isGridSlot(int slot) {
    return slot >= 0 && slot < MAX3;
}
constexpr bool isAbcdSlot(int slot) {
    return slot >= kFirstAbcdSlot && slot < MAX4;
}

// The caption a pane shows for a slot: "IA 55" for grid slots, "btn D" for the A-D slots.
std::string paneCaption(int slot);

// Whether a slot holds the long press of a footswitch.
constexpr bool isLongPressSlot(int slot) {
    return (slot >= MAX && slot < MAX2) || (slot >= MAX2 + MAX && slot < MAX3) || slot >= kFirstAbcdLongSlot;
}

// The footswitch a slot belongs to, numbered as the grid numbers it, in a user's words: "footswitch 3",
// "footswitch 40" (page B), "button A", for its normal and its long press alike; "RZ-2x row 2".
std::string footswitchWords(int slot);

// A slot in a user's words, wherever the editor or kqtool names one: "Footswitch 3", "Footswitch 3 long
// press", "Footswitch 40" (page B numbered as the grid numbers it, 37-54), "RZ-2x row 2", "Button A",
// "Button A long press".
std::string slotWords(int slot);

// The number the grid shows on the cell of a slot's footswitch: "1".."18" on page A, "37".."54" on page B
// (a long-press slot shows the number of its footswitch's cell), "A".."D" for the A-D buttons and their
// long presses; empty for the RZ-2x rows and numbers outside 0..83.
std::string gridNumber(int slot);

} // namespace kq
