#pragma once

#include "CaptionItem.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq::easysetup {

// Reads what a template caption names, line by line. Counts and kinds may share a line ("8 Scenes 2Fx",
// "5 Scenes Looper", "Tempo Tuner"); "Tempo/Tuner" is one item; blank lines and leading spaces are
// ignored, and the words are matched without regard to case ("Bank Up/down"). Nothing, with the reason in
// `error`, when a line holds words the caption vocabulary does not know.
std::optional<ParsedCaption> parseCaption(std::string_view caption, std::string* error = nullptr);

// The names of the devices that have templates of their own in the Midi rows.
bool isNamedDevice(std::string_view line);

} // namespace kq::easysetup
