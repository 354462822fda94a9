#pragma once

#include "ChoiceList.h"
#include "Profile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The constant vocabulary of commands, devices, blocks, colours and hold types.
namespace kq::catalogue {

const ChoiceList& cmds1np();  // command 1 of the Normal Press pane
const ChoiceList& cmds1lp();  // command 1 of the Long Press pane
const ChoiceList& cmds26();   // commands 2 to 6 of both panes
const ChoiceList& cmdsrz2x(); // the four RZ-2x rows
const ChoiceList& cmdsexp();  // the "Act as Button" combos of the expression inputs

// Every assigned command type code 0..TYPE_MAX in code order, with its caption from the command lists;
// TYPE_PAGE_NUMBER and TYPE_WAIT, which no list offers, have an empty caption.
const ChoiceList& commandTypes();
// The command type of a caption from the command lists; nothing for any other text.
std::optional<int> commandTypeNamed(std::string_view caption);

// The list of each of the 12 pane rows: row 0 cmds1np, rows 1-5 cmds26, row 6 cmds1lp, rows 7-11 cmds26.
const std::array<const ChoiceList*, 12>& cmds_text();

const ChoiceList& devices();       // "External Device" combo; code stored
const ChoiceList& afx();           // Axe-Fx III/FM3 effect blocks; block id stored
const ChoiceList& looperFractal(); // TYPE_AFX3_LOOPER actions
const ChoiceList& looperKemper();  // TYPE_KMPR_LOOPER actions
const ChoiceList& looperHX();      // TYPE_HX_LOOPER actions
const ChoiceList& looperQC();      // TYPE_QC_LOOPER actions
const ChoiceList& stomps();        // Kemper stomps
const ChoiceList& channels();      // Axe-Fx III/FM3 channels
const ChoiceList& blockChannels(); // block channels of TYPE_AFX3_BLOCKCHANNEL

// The looper action list of a looper type, or nullptr for any other type.
const ChoiceList* looperList(int type);

const std::vector<std::string>& kleuren();        // colour names, index 0..7
std::string colors(int index, Profile profile);   // "#RRGGBB" painted for a colour index
const std::vector<std::string>& holdtypes();      // "block", "once", "trigger-only", "hold"
const std::vector<std::string>& holdtypesshort(); // grid marks "", "1", "T", "H"

const std::vector<std::string>& extendCloneEntries(); // the Extend / Clone / Sync / Merge combo, index stored
const std::vector<std::string>& tunerEntries();       // "Mixed", "Flat", "Sharp", index stored

} // namespace kq::catalogue
