/*
 * Holds the expected catalogue as plain tables and checks the lists, lookups and type codes
 * against them. The type table gives codes, captions and the tags of the lists offering them,
 * while the caption vectors give only the combo order. commandList joins the two, withoutCaptions
 * derives the shorter lists from the full one, and expectSameList compares the outcome entry by
 * entry. Smaller lists are written as caption and code pairs, which parsePairs turns into the same
 * ChoiceList form. The lookups are tried with hits, with misses and with codes that several
 * entries share.
 */
#include "model/Catalogue.h"
#include "model/CommandTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

using namespace kq;
using namespace kq::catalogue;

namespace {

// Every command type: code, caption, caption in the "Act as Button" list when it differs, and the
// lists offering it (N1 cmds1np, L1 cmds1lp, 26 cmds26, RZ cmdsrz2x, X cmdsexp).
struct TypeRow {
    int code;
    // Must match the catalogue exactly, since typeCodeOf and the lookups compare whole strings.
    // Apart from the two empty ones, no caption occurs twice.
    const char* caption;
    // Read only for the X list, and only when not empty. Types 33 and 58 use it, because their
    // tempo entries carry a cc number there.
    const char* expCaption;
    // Tags are separated by a single space and must be keys of commandListsByTag. An empty string
    // means that no list offers the type.
    const char* lists;
};

// Codes run from 0 to 80 with gaps at 34 to 39, 47 to 50 and 60. Types 71 and 74 have neither
// caption nor list, yet they keep their rows because commandTypes() is compared with the whole
// table. A new type therefore needs a row here as well as its place in the caption vectors.
const TypeRow kTypes[] = {
    {0, "none", "", "N1 L1 26 RZ"},
    {1, "Preset (PC)", "", "N1 L1 26 RZ"},
    {2, "CC On/Off", "", "N1 L1 26 RZ"},
    {3, "CC Off/On", "", "N1 L1 26 RZ"},
    {4, "CC On Only", "", "N1 L1 26 RZ"},
    {5, "CC Off Only", "", "N1 L1 26 RZ"},
    {6, "CC Value", "", "N1 L1 26 RZ"},
    {7, "Exp 1 CC Swap", "", "N1 L1 26 RZ"},
    {8, "Auto 1 On CC Swap", "", "N1 L1 26 RZ"},
    {9, "Exp 2 CC Swap", "", "N1 L1 26 RZ"},
    {10, "Auto 2 On CC Swap", "", "N1 L1 26 RZ"},
    {11, "IA On/Off", "", "N1 L1 26"},
    {12, "All Other LEDs Off", "", "N1 L1 26"},
    {13, "On Color", "", "N1 L1 26"},
    {14, "Scene/Snapshot", "", "N1 L1 RZ"},
    {15, "Bank Down", "", "N1 L1 RZ X"},
    {16, "Bank Up", "", "N1 L1 RZ X"},
    {17, "Preset Down", "", "N1 L1 RZ X"},
    {18, "Preset Up", "", "N1 L1 RZ X"},
    {19, "Scene/Snapshot Down", "", "N1 L1 RZ X"},
    {20, "Scene/Snapshot Up", "", "N1 L1 RZ X"},
    {21, "Preset Select", "", "N1 L1 RZ X"},
    {22, "Bank Select", "", "N1 L1 RZ X"},
    {23, "AFX1/2 - Tuner", "", "N1 L1 RZ"},
    {24, "Page A/B", "", "N1 L1 26 RZ X"},
    {25, "AFX3/FM3 - Preset", "", "N1 L1 RZ"},
    {26, "AFX3/FM3 - Scene", "", "N1 L1 RZ"},
    {27, "AFX3/FM3 - FX Block", "", "N1 L1 RZ"},
    {28, "AFX3/FM3 - Looper", "", "N1"},
    {29, "AFX3/FM3 - Tuner", "", "N1 L1 RZ"},
    {30, "AFX3/FM3 - Tempo", "", "N1 L1 RZ X"},
    {31, "AFX3/FM3 - Channel", "", "N1 L1 RZ"},
    {32, "AFX3/FM3 - Scene A/B", "", "N1 L1 RZ"},
    {33, "AFX1/2 - Tempo", "AFX1/2 - Tempo (cc14)", "N1 L1 RZ X"},
    {40, "Save", "", "N1 L1 RZ"},
    {41, "AFX1/2 - Preset", "", "N1 L1 RZ"},
    {42, "Favorite Preset", "", "N1 L1 RZ"},
    {43, "Note On/Off", "", "N1 L1 26"},
    {44, "Note Trigger", "", "N1 L1 26"},
    {45, "Off Color", "", "N1 L1 26"},
    {46, "Page Presets", "", "N1 L1 RZ X"},
    {51, "KMPR - Performance", "", "N1 L1 RZ"},
    {52, "KMPR - Rig", "", "N1 L1 RZ"},
    {53, "KMPR - Stomp & Fx", "", "N1 L1 RZ"},
    {54, "KMPR - Rot. Speed", "", "N1 L1 RZ"},
    {55, "KMPR - Dly Feedback", "", "N1 L1 RZ"},
    {56, "KMPR - Dly Hold", "", "N1 L1 RZ"},
    {57, "KMPR - Tuner", "", "N1 L1 RZ"},
    {58, "KMPR - Tempo", "KMPR - Tempo (cc30)", "N1 L1 RZ X"},
    {59, "KMPR - Looper", "", "N1"},
    {61, "SysEx", "", "N1 L1 26"},
    {62, "SysEx Toggle", "", "N1 L1"},
    {63, "Scene/Snapshot A/B", "", "N1 L1 RZ"},
    {64, "Bank Number", "", "N1 L1 RZ"},
    {65, "Text", "", "26"},
    {66, "Numeric Preset Select", "", "N1 L1 X"},
    {67, "CC On Only LED", "", "N1 L1"},
    {68, "Child - IA On/Off", "", "26"},
    {69, "Child - Page A/B", "", "26"},
    {70, "AFX3/FM3 - Block & Ch.", "", "N1 L1 RZ"},
    {71, "", "", ""},
    {72, "CC Plus", "", "N1 L1 26 RZ"},
    {73, "CC Min", "", "N1 L1 26 RZ"},
    {74, "", "", ""},
    {75, "HX - Tuner", "", "N1 L1"},
    {76, "HX - Tempo", "", "N1"},
    {77, "QC - Tuner", "", "N1 L1"},
    {78, "QC - Tempo", "", "N1"},
    {79, "HX - Looper", "", "N1"},
    {80, "QC - Looper", "", "N1"},
};

// The spaces inside the headings count, because captions are looked up by exact text. The Axe-Fx
// Std heading has to stay first: the width check starts at index 1 and skips it.
const std::vector<std::string> kSeparators = {
    "== Axe-Fx Std/Ultra/II(XL+) ==", "==   Axe-Fx III/FM3   ==", "==   Kemper Profiler  ==",
    "==   HX-Stomp/Helix   ==",       "==     Quad Cortex    ==",
};

// cmds1np captions in combo order.
const std::vector<std::string> kCmds1np = {
    "none",
    "Preset (PC)",
    "CC On/Off",
    "CC Off/On",
    "CC On Only",
    "CC On Only LED",
    "CC Off Only",
    "CC Value",
    "CC Plus",
    "CC Min",
    "Note On/Off",
    "Note Trigger",
    "Exp 1 CC Swap",
    "Auto 1 On CC Swap",
    "Exp 2 CC Swap",
    "Auto 2 On CC Swap",
    "IA On/Off",
    "All Other LEDs Off",
    "On Color",
    "Off Color",
    "Bank Down",
    "Bank Up",
    "Bank Number",
    "Preset Down",
    "Preset Up",
    "Favorite Preset",
    "Scene/Snapshot",
    "Scene/Snapshot Down",
    "Scene/Snapshot Up",
    "Scene/Snapshot A/B",
    "Preset Select",
    "Bank Select",
    "Numeric Preset Select",
    "Save",
    "Page A/B",
    "Page Presets",
    "SysEx",
    "SysEx Toggle",
    "== Axe-Fx Std/Ultra/II(XL+) ==",
    "AFX1/2 - Preset",
    "AFX1/2 - Tuner",
    "AFX1/2 - Tempo",
    "==   Axe-Fx III/FM3   ==",
    "AFX3/FM3 - Preset",
    "AFX3/FM3 - Scene",
    "AFX3/FM3 - Scene A/B",
    "AFX3/FM3 - FX Block",
    "AFX3/FM3 - Channel",
    "AFX3/FM3 - Block & Ch.",
    "AFX3/FM3 - Looper",
    "AFX3/FM3 - Tuner",
    "AFX3/FM3 - Tempo",
    "==   Kemper Profiler  ==",
    "KMPR - Performance",
    "KMPR - Rig",
    "KMPR - Stomp & Fx",
    "KMPR - Rot. Speed",
    "KMPR - Dly Feedback",
    "KMPR - Dly Hold",
    "KMPR - Looper",
    "KMPR - Tuner",
    "KMPR - Tempo",
    "==   HX-Stomp/Helix   ==",
    "HX - Tuner",
    "HX - Tempo",
    "HX - Looper",
    "==     Quad Cortex    ==",
    "QC - Tuner",
    "QC - Tempo",
    "QC - Looper",
};

// Three captions here, "Text" and the two "Child" entries, do not occur in kCmds1np, so this list
// cannot be derived by dropping entries and is written out in full.
const std::vector<std::string> kCmds26 = {
    "none",
    "Preset (PC)",
    "CC On/Off",
    "CC Off/On",
    "CC On Only",
    "CC Off Only",
    "CC Value",
    "CC Plus",
    "CC Min",
    "Note On/Off",
    "Note Trigger",
    "Exp 1 CC Swap",
    "Auto 1 On CC Swap",
    "Exp 2 CC Swap",
    "Auto 2 On CC Swap",
    "IA On/Off",
    "All Other LEDs Off",
    "On Color",
    "Off Color",
    "Page A/B",
    "SysEx",
    "Text",
    "Child - IA On/Off",
    "Child - Page A/B",
};

// Effect blocks as "caption" id pairs separated by "|", in combo order.
const char* const kAfx =
    R"("None" 0|"Input 1" 37|"Input 2" 38|"Input 3" 39|"Input 4" 40|"Input USB" 41|"Output 1" 42|"Output 2" 43|)"
    R"("Output 3" 44|"Output 4" 45|"Amp 1" 58|"Amp 2" 59|"Cab 1" 62|"Cab 2" 63|"Amp+Cab1" 1|"Chorus 1" 78|)"
    R"("Chorus 2" 79|"Comp 1" 46|"Comp 2" 47|"Comp 3" 48|"Comp 4" 49|"Crossover1" 142|"Crossover2" 143|)"
    R"("Delay 1" 70|"Delay 2" 71|"Delay 3" 72|"Delay 4" 73|"Drive 1" 118|"Drive 2" 119|"Drive 3" 120|)"
    R"("Drive 4" 121|"Enhancer1" 122|"Enhancer2" 123|"FB Return1" 186|"FB Return2" 187|"FB Send 1" 182|)"
    R"("FB Send 2" 183|"Filter 1" 114|"Filter 2" 115|"Filter 3" 116|"Filter 4" 117|"Flanger 1" 82|)"
    R"("Flanger 2" 83|"Formant 1" 98|"Formant 2" 99|"Gate 1" 146|"Gate 2" 147|"Gate 3" 148|"Gate 4" 149|)"
    R"("GEQ 1" 50|"GEQ 2" 51|"GEQ 3" 52|"GEQ 4" 53|"IR Player 1" 195|"IR Player 2" 196|"Looper" 166|)"
    R"("Megatap 1" 138|"Megatap 2" 139|"Midi Block" 190|"Mixer 1" 126|"Mixer 2" 127|"Mixer 3" 128|)"
    R"("Mixer 4" 129|"Multicmp1" 154|"Multicmp2" 155|"Multiplex 1" 191|"Multiplex 2" 192|"MultiDelay 1" 74|)"
    R"("MultiDelay 2" 75|"PEQ 1" 54|"PEQ 2" 55|"PEQ 3" 56|"PEQ 4" 57|"Phaser 1" 90|"Phaser 2" 91|)"
    R"("Pitch 1" 110|"Pitch 2" 111|"Plex Dly 1" 178|"Plex Dly 2" 179|"RTA" 174|"Resonatr1" 162|)"
    R"("Resonatr2" 163|"Reverb 1" 66|"Reverb 2" 67|"Ring Mod" 150|"Rotary 1" 86|"Rotary 2" 87|"Synth 1" 130|)"
    R"("Synth 2" 131|"10-Tap 1" 158|"10-Tap 2" 159|"ToneMatch" 170|"Trem/Pan 1" 106|"Trem/Pan 2" 107|)"
    R"("Vocoder" 134|"Volume 1" 102|"Volume 2" 103|"Volume 3" 104|"Volume 4" 105|"WahWah 1" 94|"WahWah 2" 95)";

// Splits at "|" and then at the last quote of each item. For "Amp 1" 58 the closing quote is at 6,
// so five characters from position 1 give the caption, and stoi skips the space before 58. An
// empty caption has its closing quote at 1 and yields a zero-length string. Captions must not
// contain "|".
ChoiceList parsePairs(const std::string& text) {
    ChoiceList list;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, '|')) {
        const auto close = item.rfind('"');
        list.push_back({item.substr(1, close - 1), std::stoi(item.substr(close + 1))});
    }
    return list;
}

void expectSameList(const ChoiceList& actual, const ChoiceList& expected) {
    // Stops this helper when the lengths differ, which keeps the loop from reading past the end of
    // the actual list. The calling test still goes on after the return.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].caption, expected[i].caption) << "position " << i;
        EXPECT_EQ(actual[i].code, expected[i].code) << "position " << i << " " << expected[i].caption;
    }
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// Captions such as "CC On/Off" fail it, and headings pass whatever their inner spacing.
bool isSeparator(const std::string& caption) {
    return caption.rfind("==", 0) == 0;
}

// Compares only the main caption, so a text like "AFX1/2 - Tempo (cc14)" is not found here. An
// unknown caption is reported at once, and the -1 then also makes the list comparison fail at that
// position.
int typeCodeOf(const std::string& caption) {
    for (const TypeRow& row : kTypes) {
        if (caption == row.caption) {
            return row.code;
        }
    }
    ADD_FAILURE() << "no type for " << caption;
    return -1;
}

// Headings get code 0, the same as "none", because they stand for no type. "CC On Only LED" gets
// 67 from the type table, and an Axe-Fx heading gets 0 without a lookup.
ChoiceList commandList(const std::vector<std::string>& captions) {
    ChoiceList list;
    for (const std::string& c : captions) {
        list.push_back({c, isSeparator(c) ? 0 : typeCodeOf(c)});
    }
    return list;
}

// Keeps the order of what remains. A dropped caption that is misspelt removes nothing, which then
// shows up as a length mismatch in expectSameList.
ChoiceList withoutCaptions(const ChoiceList& list, const std::set<std::string>& dropped) {
    ChoiceList result;
    for (const Choice& c : list) {
        if (!dropped.count(c.caption)) {
            result.push_back(c);
        }
    }
    return result;
}

// The keys are the tags used in TypeRow::lists. The map stores addresses of the catalogue's own
// lists rather than copies, so the tests look at the real entries.
const std::map<std::string, const ChoiceList*>& commandListsByTag() {
    static const std::map<std::string, const ChoiceList*> lists{
        {"N1", &cmds1np()}, {"L1", &cmds1lp()}, {"26", &cmds26()}, {"RZ", &cmdsrz2x()}, {"X", &cmdsexp()}};
    return lists;
}

} // namespace

TEST(Catalogue, ListSizes) {
    // Headings are counted too: 70 is 65 types plus five headings. The 54 entries of cmdsexp are
    // 17 leading rows, 18 normal presses, one heading and 18 long presses.
    EXPECT_EQ(cmds1np().size(), 70u);
    EXPECT_EQ(cmds1lp().size(), 64u);
    EXPECT_EQ(cmds26().size(), 24u);
    EXPECT_EQ(cmdsrz2x().size(), 50u);
    EXPECT_EQ(cmdsexp().size(), 54u);
    EXPECT_EQ(afx().size(), 101u);
    EXPECT_EQ(devices().size(), 13u);
    EXPECT_EQ(channels().size(), 22u);
    EXPECT_EQ(blockChannels().size(), 5u);
    EXPECT_EQ(stomps().size(), 8u);
}

TEST(Catalogue, Cmds1npInOrderWithTypeCodes) {
    expectSameList(cmds1np(), commandList(kCmds1np));
}

// Leaves 70 - 6 = 64 entries. The six are the types whose row in kTypes has N1 but not L1, and all
// five headings stay.
TEST(Catalogue, Cmds1lpDropsTheSixLooperAndTempoEntries) {
    expectSameList(cmds1lp(),
                   withoutCaptions(commandList(kCmds1np), {"AFX3/FM3 - Looper", "KMPR - Looper", "HX - Tempo",
                                                           "HX - Looper", "QC - Tempo", "QC - Looper"}));
}

// Leaves 70 - 20 = 50 entries: 18 types go, along with the two headings whose sections would
// otherwise be empty. That makes the Kemper section the last one, hence the check on the final
// caption.
TEST(Catalogue, Cmdsrz2xDropsTwentyEntriesAndEndsWithKemperTempo) {
    expectSameList(cmdsrz2x(), withoutCaptions(commandList(kCmds1np), {"CC On Only LED",
                                                                       "Note On/Off",
                                                                       "Note Trigger",
                                                                       "IA On/Off",
                                                                       "All Other LEDs Off",
                                                                       "On Color",
                                                                       "Off Color",
                                                                       "Numeric Preset Select",
                                                                       "SysEx",
                                                                       "SysEx Toggle",
                                                                       "AFX3/FM3 - Looper",
                                                                       "KMPR - Looper",
                                                                       "==   HX-Stomp/Helix   ==",
                                                                       "==     Quad Cortex    ==",
                                                                       "HX - Tuner",
                                                                       "HX - Tempo",
                                                                       "HX - Looper",
                                                                       "QC - Tuner",
                                                                       "QC - Tempo",
                                                                       "QC - Looper"}));
    EXPECT_EQ(cmdsrz2x().back().caption, "KMPR - Tempo");
}

TEST(Catalogue, Cmds26InOrderWithoutSeparators) {
    expectSameList(cmds26(), commandList(kCmds26));
}

TEST(Catalogue, CmdsexpEntries) {
    // The order is specific to this list; "Numeric Preset Select" with 66 stands before "Page A/B"
    // with 24. The first and third tempo captions come from expCaption in the type table.
    ChoiceList expected{
        {"== Bank/Preset/Scene/Page ==", 0},
        {"Bank Down", 15},
        {"Bank Up", 16},
        {"Preset Down", 17},
        {"Preset Up", 18},
        {"Scene/Snapshot Down", 19},
        {"Scene/Snapshot Up", 20},
        {"Preset Select", 21},
        {"Bank Select", 22},
        {"Numeric Preset Select", 66},
        {"Page A/B", 24},
        {"Page Presets", 46},
        {"== Tempo ==", 0},
        {"AFX1/2 - Tempo (cc14)", 33},
        {"AFX3/FM3 - Tempo", 30},
        {"KMPR - Tempo (cc30)", 58},
        {"== Buttons Normal Press ==", 0},
    };
    // Padded button labels, indexed from 0. Both loops use them, because a long press is labelled
    // with the same button as the normal press.
    const char* const normal[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09",
                                  "10", "11", "12", "13", "14", "15", "16", "17", "18"};
    for (int n = 1; n <= 18; ++n) {
        // Button 1 gives "IA 01 (Normal Press 01)" with code 101 at position 17, right after the
        // 17 rows above.
        expected.push_back(
            {std::string("IA ") + normal[n - 1] + " (Normal Press " + normal[n - 1] + ")", 100 + n});
    }
    expected.push_back({"== Buttons Long Press ==", 0});
    for (int n = 19; n <= 36; ++n) {
        // From 19 on the IA number needs no padding, but the button label does: n = 19 takes
        // normal[0], "01", and code 119, while n = 36 takes normal[17], "18", and code 136.
        expected.push_back({"IA " + std::to_string(n) + " (Long Press " + normal[n - 19] + ")", 100 + n});
    }
    expectSameList(cmdsexp(), expected);
    EXPECT_EQ(cmdsexp()[17].caption, "IA 01 (Normal Press 01)");
    EXPECT_EQ(cmdsexp()[53].caption, "IA 36 (Long Press 18)");
    EXPECT_EQ(cmdsexp()[53].code, 136);
}

// Each type's caption stands in exactly the lists that offer it, with its own code.
TEST(Catalogue, EveryTypeIsOfferedByItsListsOnly) {
    for (const TypeRow& row : kTypes) {
        for (const auto& [tag, list] : commandListsByTag()) {
            // Spaces at both ends let the search match whole tags, including the first and the
            // last. Row 14 becomes " N1 L1 RZ ", where " RZ " is found and " 26 " is not.
            const std::string lists = std::string(" ") + row.lists + " ";
            const bool offered = lists.find(" " + tag + " ") != std::string::npos;
            const std::string caption = tag == "X" && *row.expCaption ? row.expCaption : row.caption;
            // Types 71 and 74 have no caption to search for, so their absence is checked by code.
            // Index 0 is the answer for a missing code, and the first entry of these lists has
            // code 0, so it cannot be a hit for either type.
            if (caption.empty()) {
                EXPECT_EQ(getIndex(*list, row.code), 0) << "type " << row.code << " in " << tag;
                continue;
            }
            const auto number = getNumber(*list, caption);
            if (offered) {
                // Has to be fatal, because the next line dereferences the optional.
                ASSERT_TRUE(number.has_value()) << caption << " missing from " << tag;
                EXPECT_EQ(*number, row.code) << caption << " in " << tag;
            } else {
                EXPECT_FALSE(number.has_value()) << caption << " should not be in " << tag;
            }
        }
    }
}

// The table of all types that kqtool lists and reads names from: every assigned code once, in code order.
TEST(Catalogue, CommandTypesNameEveryCodeOnce) {
    std::vector<std::pair<int, std::string>> expected;
    for (const TypeRow& row : kTypes) {
        expected.emplace_back(row.code, row.caption);
    }
    std::vector<std::pair<int, std::string>> actual;
    for (const Choice& c : commandTypes()) {
        actual.emplace_back(c.code, c.caption);
    }
    // Only the expected side is sorted, so commandTypes() must already be in code order. A
    // missing, extra or repeated code makes the vectors differ.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(actual, expected);
    for (const TypeRow& row : kTypes) {
        // Skips 71 and 74: both have an empty caption, so the name could not tell them apart. The
        // loop below requires that "" names no type at all.
        if (*row.caption) {
            EXPECT_EQ(commandTypeNamed(row.caption), row.code) << row.caption;
        }
    }
    // Names must match in full: headings, other letter case, a trailing space, captions known only
    // to the cmdsexp list and a code written as text are refused.
    for (const char* notAType : {"", "== Axe-Fx Std/Ultra/II(XL+) ==", "cc on/off", "CC On/Off ",
                                 "AFX1/2 - Tempo (cc14)", "IA 01 (Normal Press 01)", "2"}) {
        EXPECT_FALSE(commandTypeNamed(notAType).has_value()) << notAType;
    }
}

TEST(Catalogue, TypeConstantsMatchTheirCodes) {
    // The codes are written as literals so that a changed constant fails here. TYPE_MAX equals the
    // highest code, 80, so a type added above it affects this row as well as kTypes.
    const std::pair<int, int> constants[] = {
        {TYPE_NONE, 0},          {TYPE_CCONONLYLED, 67}, {TYPE_AFX12_PRESETS, 41},
        {TYPE_AFX3_PRESETS, 25}, {TYPE_PAGE_NUMBER, 71}, {TYPE_WAIT, 74},
        {TYPE_QC_LOOPER, 80},    {TYPE_MAX, 80},         {TYPE_AFX3_BLOCKCHANNEL, 70},
        {TYPE_TEXT, 65},         {TYPE_SYSEX, 61},       {TYPE_SAVE, 40},
    };
    for (const auto& [constant, code] : constants) {
        EXPECT_EQ(constant, code);
    }
    // Codes 41 and 25 are the two Axe-Fx preset types; the plain "Preset (PC)", code 1, must not
    // count as one.
    EXPECT_TRUE(isAxeFxPresetType(41));
    EXPECT_TRUE(isAxeFxPresetType(25));
    EXPECT_FALSE(isAxeFxPresetType(1));
}

TEST(Catalogue, SeparatorCaptionsCharacterForCharacter) {
    for (const std::string& sep : kSeparators) {
        const auto it = std::find_if(cmds1np().begin(), cmds1np().end(),
                                     [&](const Choice& c) { return c.caption == sep; });
        // Fatal because the iterator is dereferenced next. The brackets in the message make spaces
        // at the edges visible.
        ASSERT_NE(it, cmds1np().end()) << "[" << sep << "]";
        EXPECT_EQ(it->code, 0);
    }
    // The four device headings are 24 characters wide.
    for (std::size_t i = 1; i < kSeparators.size(); ++i) {
        // The padding may be uneven to reach the width: the Quad Cortex heading has 2 + 5 + 11 + 4
        // + 2 = 24 characters.
        EXPECT_EQ(kSeparators[i].size(), 24u) << kSeparators[i];
    }
}

TEST(Catalogue, CaptionsAreDistinctAndCodesDistinctExceptSeparators) {
    for (const auto& [tag, list] : commandListsByTag()) {
        std::set<std::string> seen;
        std::set<int> codes;
        for (const Choice& c : *list) {
            // Headings are left out of both sets, since they share code 0 with one another and,
            // where it is present, with "none".
            if (isSeparator(c.caption)) {
                EXPECT_EQ(c.code, 0) << tag << " " << c.caption;
                continue;
            }
            // insert reports false when the value is already in the set, so the check fails at the
            // second occurrence and names it.
            EXPECT_TRUE(seen.insert(c.caption).second) << tag << " repeats " << c.caption;
            EXPECT_TRUE(codes.insert(c.code).second) << tag << " repeats code " << c.code;
        }
    }
}

// The RZ-2x rows rely on every caption of the other command lists meaning the same code in cmds1np.
TEST(Catalogue, CaptionCodeInvariantAcrossLists) {
    const std::set<std::string> onlyIn26{"Text", "Child - IA On/Off", "Child - Page A/B"};
    // cmdsexp is not in this loop: its button entries and its tempo captions with cc numbers have
    // no counterpart in cmds1np.
    for (const ChoiceList* list : {&cmds1lp(), &cmdsrz2x(), &cmds26()}) {
        for (const Choice& c : *list) {
            if (onlyIn26.count(c.caption)) {
                // Guards the exception itself: once one of these captions appears in cmds1np, it
                // no longer belongs in onlyIn26.
                EXPECT_FALSE(getNumber(cmds1np(), c.caption).has_value());
                continue;
            }
            const auto inNp = getNumber(cmds1np(), c.caption);
            // Must come before the dereference below. The second lookup there needs no such check,
            // as the caption was just taken from that list.
            ASSERT_TRUE(inNp.has_value()) << c.caption;
            EXPECT_EQ(*inNp, *getNumber(*list, c.caption)) << c.caption;
        }
    }
}

TEST(Catalogue, CmdsTextRows) {
    const auto& rows = cmds_text();
    // Compares addresses, so a row holding an equal copy would fail. Of the twelve rows, 0 and 6
    // have lists of their own and the other ten share cmds26.
    EXPECT_EQ(rows[0], &cmds1np());
    EXPECT_EQ(rows[6], &cmds1lp());
    for (int r : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) {
        EXPECT_EQ(rows[r], &cmds26()) << r;
    }
}

TEST(Catalogue, EffectBlocksInComboOrder) {
    expectSameList(afx(), parsePairs(kAfx));
    std::set<int> ids;
    int largest = 0;
    for (const Choice& c : afx()) {
        // With distinct ids a block can be found again from its id alone, as getIndex returns the
        // first match.
        EXPECT_TRUE(ids.insert(c.code).second) << c.caption;
        largest = std::max(largest, c.code);
    }
    // The highest id belongs to "IR Player 2", which stands in the middle of the list because the
    // order does not follow the ids.
    EXPECT_EQ(largest, 196);
}

TEST(Catalogue, DevicesLoopersStompsAndChannels) {
    expectSameList(devices(),
                   parsePairs(R"("Midi" 99|"Axe-Fx Std" 0|"Axe-Fx Ultra" 1|"Axe-Fx II" 3|)"
                              R"("Axe-Fx II XL" 6|"Axe-Fx II XL+" 7|"Axe-Fx III" 10|"FM3" 11|"FM9" 12|)"
                              R"("Kemper" 20|"Kemper Player" 23|"HX Stomp" 21|"Quad Cortex" 22)"));
    // Codes are not positions. Play, Undo, Reverse and Half have 1, 2, 4 and 5 in all four looper
    // lists, so Kemper, which has no code 3, places Reverse fourth with code 4.
    expectSameList(looperFractal(),
                   parsePairs(R"("Record" 0|"Play" 1|"Undo" 2|"Once" 3|"Reverse" 4|"Half" 5)"));
    expectSameList(looperKemper(),
                   parsePairs(R"("Record" 0|"Play" 1|"Undo" 2|"Reverse" 4|"Half" 5|"Erase" 6)"));
    expectSameList(looperHX(), parsePairs(R"("Rec/Dub" 0|"Play" 1|"Undo" 2|"Once" 3|"Reverse" 4|"Half" 5)"));
    expectSameList(looperQC(), parsePairs(R"("Record" 0|"Play" 1|"Undo" 2|"One Shot" 3|"Reverse" 4|"Half" 5|)"
                                          R"("Punch In" 7|"Duplicate" 8)"));
    expectSameList(stomps(), parsePairs(R"("A" 17|"B" 18|"C" 19|"D" 20|"X" 22|"MOD" 24|"DLY" 27|"RVB" 29)"));
    expectSameList(blockChannels(), parsePairs(R"("" 0|"A" 80|"B" 81|"C" 82|"D" 83)"));

    // Again compared by address. A type that is no looper gives a null pointer, so callers have to
    // test the result before using it.
    EXPECT_EQ(looperList(TYPE_AFX3_LOOPER), &looperFractal());
    EXPECT_EQ(looperList(TYPE_KMPR_LOOPER), &looperKemper());
    EXPECT_EQ(looperList(TYPE_HX_LOOPER), &looperHX());
    EXPECT_EQ(looperList(TYPE_QC_LOOPER), &looperQC());
    EXPECT_EQ(looperList(TYPE_CCONOFF), nullptr);
}

TEST(Catalogue, ChannelCodesFollowTheLetterRule) {
    const std::vector<std::string> expected{"A",   "B",   "C",   "D",   "===", "A-B", "A-C", "A-D",
                                            "===", "B-A", "B-C", "B-D", "===", "C-A", "C-B", "C-D",
                                            "===", "D-A", "D-B", "D-C", "===", "NXT"};
    // The order is fixed first; the loop below then derives each code from its caption alone.
    ASSERT_EQ(captions(channels()), expected);
    for (const Choice& c : channels()) {
        int code = 0;
        // Tested before the length rules, as "NXT" also has three characters. Single letters count
        // up from 80, so "D" is 83. In a pair the first letter gives the tens and the second the
        // units: "A-D" is 3, "B-A" is 10, "D-C" is 32. The "===" rows fail the dash test and keep
        // 0.
        if (c.caption == "NXT") {
            code = 99;
        } else if (c.caption.size() == 1) {
            code = 80 + (c.caption[0] - 'A');
        } else if (c.caption.size() == 3 && c.caption[1] == '-') {
            code = 10 * (c.caption[0] - 'A') + (c.caption[2] - 'A');
        }
        EXPECT_EQ(c.code, code) << c.caption;
    }
}

TEST(Catalogue, GetIndexPicksTheFirstEntryAndFallsBackToZero) {
    // Code 0 finds "none", not a later separator row.
    for (const ChoiceList* list : {&cmds1np(), &cmds1lp(), &cmds26(), &cmdsrz2x()}) {
        EXPECT_EQ(getIndex(*list, 0), 0);
        EXPECT_EQ((*list)[0].caption, "none");
    }
    EXPECT_EQ(getIndex(cmdsexp(), 0), 0);
    EXPECT_EQ(cmdsexp()[0].caption, "== Bank/Preset/Scene/Page ==");
    // Several "===" rows have code 0; the first stands right after "A" to "D", at index 4.
    EXPECT_EQ(getIndex(channels(), 0), 4);
    EXPECT_EQ(getIndex(blockChannels(), 0), 0);
    // Codes a list does not hold show the first entry.
    EXPECT_EQ(getIndex(cmds1lp(), TYPE_HX_LOOPER), 0);
    EXPECT_EQ(getIndex(afx(), 2), 0);
    EXPECT_EQ(getIndex(cmds1np(), 90), 0);
    EXPECT_EQ(getIndex(cmds1np(), -1), 0);
    // Even an empty list gives 0, where no entry exists, so a caller must check for emptiness
    // before using the index.
    EXPECT_EQ(getIndex(ChoiceList{}, 5), 0);
    // Ordinary hits.
    EXPECT_EQ(getIndex(cmds1np(), TYPE_QC_LOOPER), 69);
    EXPECT_EQ(getIndex(afx(), 1), 14);
    EXPECT_EQ(getIndex(devices(), 99), 0);
    EXPECT_EQ(getIndex(devices(), 22), 12);
    EXPECT_EQ(getIndex(cmdsexp(), 136), 53);
}

TEST(Catalogue, GetNumberIsEmptyForUnknownCaptionsAndZeroForSeparators) {
    for (const std::string& sep : kSeparators) {
        const auto n = getNumber(cmds1np(), sep);
        // A heading gives a value of 0, not an empty result, so having a value does not prove that
        // the caption is a selectable command.
        ASSERT_TRUE(n.has_value()) << sep;
        EXPECT_EQ(*n, 0);
    }
    ASSERT_TRUE(getNumber(channels(), "===").has_value());
    EXPECT_EQ(*getNumber(channels(), "==="), 0);
    EXPECT_EQ(*getNumber(blockChannels(), ""), 0);

    EXPECT_FALSE(getNumber(cmds1np(), "Text").has_value());
    // The empty caption is found only where a list has such an entry, as blockChannels does above.
    // Letter case and extra spaces also count as differences.
    EXPECT_FALSE(getNumber(cmds1np(), "").has_value());
    EXPECT_FALSE(getNumber(cmds1np(), "none ").has_value());
    EXPECT_FALSE(getNumber(cmds1np(), "NONE").has_value());
    EXPECT_FALSE(getNumber(cmds1np(), "== Axe-Fx Std/Ultra/II(XL+)  ==").has_value());
    EXPECT_FALSE(getNumber(devices(), "midi").has_value());
    EXPECT_EQ(*getNumber(devices(), "Midi"), 99);
    EXPECT_EQ(*getNumber(cmdsexp(), "IA 19 (Long Press 01)"), 119);
}

TEST(Catalogue, GetNameGivesTheFirstCaptionOrTheNumberZero) {
    EXPECT_EQ(std::get<std::string>(getName(cmds1np(), 0)), "none");
    // Five rows share code 0 here, but they have the same caption, so it makes no difference which
    // is returned.
    EXPECT_EQ(std::get<std::string>(getName(channels(), 0)), "===");
    EXPECT_EQ(std::get<std::string>(getName(cmds1np(), TYPE_AFX3_BLOCKCHANNEL)), "AFX3/FM3 - Block & Ch.");
    EXPECT_EQ(std::get<std::string>(getName(cmdsexp(), TYPE_KMPR_TEMPO)), "KMPR - Tempo (cc30)");
    const auto missing = getName(cmds1np(), TYPE_TEXT);
    // A miss is reported through the type held, an int instead of a string. Asking std::get for
    // the wrong one throws, so code that may meet an unknown number has to check first.
    ASSERT_TRUE(std::holds_alternative<int>(missing));
    EXPECT_EQ(std::get<int>(missing), 0);
}

TEST(Catalogue, HoldTypes) {
    // The two lists pair up by position: "trigger-only" and "T" are both at index 2, and "block"
    // has an empty short form. Reordering one means reordering the other.
    EXPECT_EQ(holdtypes(), (std::vector<std::string>{"block", "once", "trigger-only", "hold"}));
    EXPECT_EQ(holdtypesshort(), (std::vector<std::string>{"", "1", "T", "H"}));
}

TEST(Catalogue, ColourNamesAndPaintByProfile) {
    EXPECT_EQ(kleuren(), (std::vector<std::string>{"none", "green", "red", "blue", "purple", "yellow",
                                                   "turquoise", "white"}));
    const char* const painted[] = {"#160900", "#2E8B57", "#CC0000", "#1E90FF",
                                   "#D200D2", "#FFCC00", "#40E0D0"};
    // The index is the position in kleuren(), so 1 is green in both. The first seven look the same
    // in either profile; white, index 7, differs and is checked on its own below.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(colors(i, Profile::Windows), painted[i]);
        EXPECT_EQ(colors(i, Profile::MacOS), painted[i]);
    }
    EXPECT_EQ(colors(7, Profile::Windows), "#DDDDDD");
    EXPECT_EQ(colors(7, Profile::MacOS), "#999999");
}

TEST(Catalogue, GlobalTabLists) {
    // Compared as whole vectors, so a changed order fails just like a changed caption.
    EXPECT_EQ(
        extendCloneEntries(),
        (std::vector<std::string>{"none", "Extend Mother", "Extend Child", "Clone Mother", "Clone Child",
                                  "Sync FM3/FM9", "Midi Merge", "Midi Merge (PC#)", "Midi Merge (IA#)"}));
    EXPECT_EQ(tunerEntries(), (std::vector<std::string>{"Mixed", "Flat", "Sharp"}));
}
