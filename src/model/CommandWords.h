#pragma once

#include "Cmd.h"

#include <string>

namespace kq {

// A command in the words of the command rows: its caption from the command lists, then each value the row
// shows for its type (commandShape). The first value follows the caption bare where the row captions it
// "cc", "pc" or "#", every other value follows its own caption: "CC On/Off 64 ch 1", "Preset (PC) 12 ch 2",
// "AFX3/FM3 - Scene 3", "CC Value 7 # 100", "Scene/Snapshot A/B A 2 B 5". A chooser's value is its caption
// in the chooser's list: "On Color red", "AFX3/FM3 - Channel Amp 1 A-B", "KMPR - Looper Erase"; a value
// the list lacks reads as its number ("AFX3/FM3 - FX Block block 2"), and no channel (code 0) is left out.
// A type that no list offers reads "type 90". TYPE_NONE reads "none".
// isrz2x: the command of an RZ-2x row, which shows no looper chooser.
std::string commandWords(const Cmd& command, bool isrz2x = false);

} // namespace kq
