#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kq {

// One entry of a combo box list: the caption shown and the code stored.
struct Choice {
    std::string caption;
    int code = 0;
};

using ChoiceList = std::vector<Choice>;

// The code of the first entry with exactly this caption; nothing when no entry has it.
std::optional<int> getNumber(const ChoiceList& list, std::string_view caption);

// The position of the first entry with this code; 0 when no entry has it.
int getIndex(const ChoiceList& list, int code);

// The caption of the first entry with this code; the number 0 when no entry has it.
std::variant<std::string, int> getName(const ChoiceList& list, int code);

// The captions in list order, to fill a combo box.
std::vector<std::string> captions(const ChoiceList& list);

// Whether a caption is a separator row ("==   Kemper Profiler  ==", "==="), which groups the entries
// below it and is no choice of its own.
bool isSeparatorCaption(std::string_view caption);

} // namespace kq
