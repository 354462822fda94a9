#include "Slots.h"

#include <cctype>

namespace kq {

std::string paneCaption(int slot) {
    if (isAbcdSlot(slot)) {
        const int button = (slot - kFirstAbcdSlot) % 4;
        return std::string("btn ") + static_cast<char>('A' + button);
    }
    return "IA " + std::to_string(slot + 1);
}

std::string gridNumber(int slot) {
    if (isAbcdSlot(slot)) {
        return std::string(1, static_cast<char>('A' + (slot - kFirstAbcdSlot) % 4));
    }
    if (!isGridSlot(slot)) {
        return {};
    }
    const int page = slot / MAX2;
    const int footswitch = slot % MAX2 % MAX; // position on its page, 0..17
    return std::to_string(page * MAX2 + footswitch + 1);
}

std::string footswitchWords(int slot) {
    if (slot >= kFirstRz2xSlot && slot < kFirstAbcdSlot) {
        return "RZ-2x row " + std::to_string(slot - kFirstRz2xSlot + 1);
    }
    return (isAbcdSlot(slot) ? "button " : "footswitch ") + gridNumber(slot);
}

std::string slotWords(int slot) {
    std::string words = footswitchWords(slot);
    words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    const bool rz2x = slot >= kFirstRz2xSlot && slot < kFirstAbcdSlot;
    return rz2x || !isLongPressSlot(slot) ? words : words + " long press";
}

} // namespace kq
