#include "Slots.h"

namespace kq {

std::string paneCaption(int slot) {
    if (isAbcdSlot(slot)) {
        const int button = (slot - kFirstAbcdSlot) % 4;
        return std::string("btn ") + static_cast<char>('A' + button);
    }
    return "IA " + std::to_string(slot + 1);
}

} // namespace kq
