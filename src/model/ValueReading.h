#pragma once

#include "ChoiceList.h"

#include <string>
#include <vector>

namespace kq {

// The kinds of words a value of a setting reads as where the editor shows it.
enum class ValueWords {
    Number,      // the number as it stands
    OnOff,       // "off" for 0, "on" for any other value
    NoneForZero, // "None" for 0, any other value as it stands
    Caption,     // the caption of the code in a list of codes
    Entry,       // the entry of a list at the value's index
    Model,       // the model's caption ("KQ-18")
};

// How the values of one setting read: the kind of words and the list they come from. A code or index the
// list does not hold, or a model code the editor does not know, reads as its number.
struct ValueReading {
    ValueWords words = ValueWords::Number;
    const ChoiceList& (*codes)() = nullptr;                 // Caption: the codes with their captions
    const std::vector<std::string>& (*entries)() = nullptr; // Entry: the entries by index

    static constexpr ValueReading captionIn(const ChoiceList& (*list)()) {
        return {ValueWords::Caption, list, nullptr};
    }
    static constexpr ValueReading entryOf(const std::vector<std::string>& (*list)()) {
        return {ValueWords::Entry, nullptr, list};
    }

    // One value in these words.
    std::string of(int value) const;
};

} // namespace kq
