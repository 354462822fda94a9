#include "Catalogue.h"

#include "CommandTypes.h"

#include <algorithm>
#include <cstdio>

namespace kq::catalogue {

namespace {

ChoiceList without(const ChoiceList& list, const std::vector<std::string>& dropped) {
    ChoiceList result;
    for (const auto& entry : list) {
        if (std::find(dropped.begin(), dropped.end(), entry.caption) == dropped.end()) {
            result.push_back(entry);
        }
    }
    return result;
}

} // namespace

const ChoiceList& cmds1np() {
    static const ChoiceList list{
        {"none", TYPE_NONE},
        {"Preset (PC)", TYPE_PC},
        {"CC On/Off", TYPE_CCONOFF},
        {"CC Off/On", TYPE_CCOFFON},
        {"CC On Only", TYPE_CCONONLY},
        {"CC On Only LED", TYPE_CCONONLYLED},
        {"CC Off Only", TYPE_CCOFFONLY},
        {"CC Value", TYPE_CCVALUE},
        {"CC Plus", TYPE_CC_PLUS},
        {"CC Min", TYPE_CC_MIN},
        {"Note On/Off", TYPE_NOTEONOFF},
        {"Note Trigger", TYPE_NOTETRIGGER},
        {"Exp 1 CC Swap", TYPE_EXPR1SWAP},
        {"Auto 1 On CC Swap", TYPE_AUTO1SWAP},
        {"Exp 2 CC Swap", TYPE_EXPR2SWAP},
        {"Auto 2 On CC Swap", TYPE_AUTO2SWAP},
        {"IA On/Off", TYPE_IAONOFF},
        {"All Other LEDs Off", TYPE_ALLLEDSOFF},
        {"On Color", TYPE_ONCOLOR},
        {"Off Color", TYPE_OFFCOLOR},
        {"Bank Down", TYPE_BANKDOWN},
        {"Bank Up", TYPE_BANKUP},
        {"Bank Number", TYPE_BANKNUMBER},
        {"Preset Down", TYPE_PRESETDOWN},
        {"Preset Up", TYPE_PRESETUP},
        {"Favorite Preset", TYPE_FAVORITEPRESET},
        {"Scene/Snapshot", TYPE_SCENES},
        {"Scene/Snapshot Down", TYPE_SCENEDOWN},
        {"Scene/Snapshot Up", TYPE_SCENEUP},
        {"Scene/Snapshot A/B", TYPE_SCENE_AB},
        {"Preset Select", TYPE_PRESETSELECT},
        {"Bank Select", TYPE_BANKSELECT},
        {"Numeric Preset Select", TYPE_NUMERICSELECT},
        {"Save", TYPE_SAVE},
        {"Page A/B", TYPE_PAGE_AB},
        {"Page Presets", TYPE_PAGE_PRESETS},
        {"SysEx", TYPE_SYSEX},
        {"SysEx Toggle", TYPE_SYSEX_TOGGLE},
        {"== Axe-Fx Std/Ultra/II(XL+) ==", 0},
        {"AFX1/2 - Preset", TYPE_AFX12_PRESETS},
        {"AFX1/2 - Tuner", TYPE_AFX12_TUNER},
        {"AFX1/2 - Tempo", TYPE_AFX12_TEMPO},
        {"==   Axe-Fx III/FM3   ==", 0},
        {"AFX3/FM3 - Preset", TYPE_AFX3_PRESETS},
        {"AFX3/FM3 - Scene", TYPE_AFX3_SCENES},
        {"AFX3/FM3 - Scene A/B", TYPE_AFX3_SCENEAB},
        {"AFX3/FM3 - FX Block", TYPE_AFX3_FXBLOCKS},
        {"AFX3/FM3 - Channel", TYPE_AFX3_CHANNELS},
        {"AFX3/FM3 - Block & Ch.", TYPE_AFX3_BLOCKCHANNEL},
        {"AFX3/FM3 - Looper", TYPE_AFX3_LOOPER},
        {"AFX3/FM3 - Tuner", TYPE_AFX3_TUNER},
        {"AFX3/FM3 - Tempo", TYPE_AFX3_TEMPO},
        {"==   Kemper Profiler  ==", 0},
        {"KMPR - Performance", TYPE_KMPR_PERFORMANCE},
        {"KMPR - Rig", TYPE_KMPR_RIG},
        {"KMPR - Stomp & Fx", TYPE_KMPR_STOMPFX},
        {"KMPR - Rot. Speed", TYPE_KMPR_ROTSPEED},
        {"KMPR - Dly Feedback", TYPE_KMPR_DLYFEEDBACK},
        {"KMPR - Dly Hold", TYPE_KMPR_DLYHOLD},
        {"KMPR - Looper", TYPE_KMPR_LOOPER},
        {"KMPR - Tuner", TYPE_KMPR_TUNER},
        {"KMPR - Tempo", TYPE_KMPR_TEMPO},
        {"==   HX-Stomp/Helix   ==", 0},
        {"HX - Tuner", TYPE_HX_TUNER},
        {"HX - Tempo", TYPE_HX_TEMPO},
        {"HX - Looper", TYPE_HX_LOOPER},
        {"==     Quad Cortex    ==", 0},
        {"QC - Tuner", TYPE_QC_TUNER},
        {"QC - Tempo", TYPE_QC_TEMPO},
        {"QC - Looper", TYPE_QC_LOOPER},
    };
    return list;
}

const ChoiceList& cmds1lp() {
    static const ChoiceList list = without(cmds1np(), {"AFX3/FM3 - Looper", "KMPR - Looper", "HX - Tempo",
                                                       "HX - Looper", "QC - Tempo", "QC - Looper"});
    return list;
}

const ChoiceList& cmdsrz2x() {
    static const ChoiceList list = without(cmds1np(), {"CC On Only LED",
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
                                                       "QC - Looper"});
    return list;
}

const ChoiceList& cmds26() {
    static const ChoiceList list{
        {"none", TYPE_NONE},
        {"Preset (PC)", TYPE_PC},
        {"CC On/Off", TYPE_CCONOFF},
        {"CC Off/On", TYPE_CCOFFON},
        {"CC On Only", TYPE_CCONONLY},
        {"CC Off Only", TYPE_CCOFFONLY},
        {"CC Value", TYPE_CCVALUE},
        {"CC Plus", TYPE_CC_PLUS},
        {"CC Min", TYPE_CC_MIN},
        {"Note On/Off", TYPE_NOTEONOFF},
        {"Note Trigger", TYPE_NOTETRIGGER},
        {"Exp 1 CC Swap", TYPE_EXPR1SWAP},
        {"Auto 1 On CC Swap", TYPE_AUTO1SWAP},
        {"Exp 2 CC Swap", TYPE_EXPR2SWAP},
        {"Auto 2 On CC Swap", TYPE_AUTO2SWAP},
        {"IA On/Off", TYPE_IAONOFF},
        {"All Other LEDs Off", TYPE_ALLLEDSOFF},
        {"On Color", TYPE_ONCOLOR},
        {"Off Color", TYPE_OFFCOLOR},
        {"Page A/B", TYPE_PAGE_AB},
        {"SysEx", TYPE_SYSEX},
        {"Text", TYPE_TEXT},
        {"Child - IA On/Off", TYPE_CHILD_IAONOFF},
        {"Child - Page A/B", TYPE_CHILD_PAGE_AB},
    };
    return list;
}

const ChoiceList& cmdsexp() {
    static const ChoiceList list = [] {
        ChoiceList l{
            {"== Bank/Preset/Scene/Page ==", 0},
            {"Bank Down", TYPE_BANKDOWN},
            {"Bank Up", TYPE_BANKUP},
            {"Preset Down", TYPE_PRESETDOWN},
            {"Preset Up", TYPE_PRESETUP},
            {"Scene/Snapshot Down", TYPE_SCENEDOWN},
            {"Scene/Snapshot Up", TYPE_SCENEUP},
            {"Preset Select", TYPE_PRESETSELECT},
            {"Bank Select", TYPE_BANKSELECT},
            {"Numeric Preset Select", TYPE_NUMERICSELECT},
            {"Page A/B", TYPE_PAGE_AB},
            {"Page Presets", TYPE_PAGE_PRESETS},
            {"== Tempo ==", 0},
            {"AFX1/2 - Tempo (cc14)", TYPE_AFX12_TEMPO},
            {"AFX3/FM3 - Tempo", TYPE_AFX3_TEMPO},
            {"KMPR - Tempo (cc30)", TYPE_KMPR_TEMPO},
            {"== Buttons Normal Press ==", 0},
        };
        char caption[64];
        for (int n = 1; n <= 18; ++n) {
            std::snprintf(caption, sizeof caption, "IA %02d (Normal Press %02d)", n, n);
            l.push_back({caption, 100 + n});
        }
        l.push_back({"== Buttons Long Press ==", 0});
        for (int n = 19; n <= 36; ++n) {
            std::snprintf(caption, sizeof caption, "IA %02d (Long Press %02d)", n, n - 18);
            l.push_back({caption, 100 + n});
        }
        return l;
    }();
    return list;
}

const std::array<const ChoiceList*, 12>& cmds_text() {
    static const std::array<const ChoiceList*, 12> rows{
        &cmds1np(), &cmds26(), &cmds26(), &cmds26(), &cmds26(), &cmds26(),
        &cmds1lp(), &cmds26(), &cmds26(), &cmds26(), &cmds26(), &cmds26(),
    };
    return rows;
}

const ChoiceList& devices() {
    static const ChoiceList list{
        {"Midi", 99},          {"Axe-Fx Std", 0},  {"Axe-Fx Ultra", 1}, {"Axe-Fx II", 3}, {"Axe-Fx II XL", 6},
        {"Axe-Fx II XL+", 7},  {"Axe-Fx III", 10}, {"FM3", 11},         {"FM9", 12},      {"Kemper", 20},
        {"Kemper Player", 23}, {"HX Stomp", 21},   {"Quad Cortex", 22},
    };
    return list;
}

const ChoiceList& afx() {
    static const ChoiceList list{
        {"None", 0},          {"Input 1", 37},      {"Input 2", 38},      {"Input 3", 39},
        {"Input 4", 40},      {"Input USB", 41},    {"Output 1", 42},     {"Output 2", 43},
        {"Output 3", 44},     {"Output 4", 45},     {"Amp 1", 58},        {"Amp 2", 59},
        {"Cab 1", 62},        {"Cab 2", 63},        {"Amp+Cab1", 1},      {"Chorus 1", 78},
        {"Chorus 2", 79},     {"Comp 1", 46},       {"Comp 2", 47},       {"Comp 3", 48},
        {"Comp 4", 49},       {"Crossover1", 142},  {"Crossover2", 143},  {"Delay 1", 70},
        {"Delay 2", 71},      {"Delay 3", 72},      {"Delay 4", 73},      {"Drive 1", 118},
        {"Drive 2", 119},     {"Drive 3", 120},     {"Drive 4", 121},     {"Enhancer1", 122},
        {"Enhancer2", 123},   {"FB Return1", 186},  {"FB Return2", 187},  {"FB Send 1", 182},
        {"FB Send 2", 183},   {"Filter 1", 114},    {"Filter 2", 115},    {"Filter 3", 116},
        {"Filter 4", 117},    {"Flanger 1", 82},    {"Flanger 2", 83},    {"Formant 1", 98},
        {"Formant 2", 99},    {"Gate 1", 146},      {"Gate 2", 147},      {"Gate 3", 148},
        {"Gate 4", 149},      {"GEQ 1", 50},        {"GEQ 2", 51},        {"GEQ 3", 52},
        {"GEQ 4", 53},        {"IR Player 1", 195}, {"IR Player 2", 196}, {"Looper", 166},
        {"Megatap 1", 138},   {"Megatap 2", 139},   {"Midi Block", 190},  {"Mixer 1", 126},
        {"Mixer 2", 127},     {"Mixer 3", 128},     {"Mixer 4", 129},     {"Multicmp1", 154},
        {"Multicmp2", 155},   {"Multiplex 1", 191}, {"Multiplex 2", 192}, {"MultiDelay 1", 74},
        {"MultiDelay 2", 75}, {"PEQ 1", 54},        {"PEQ 2", 55},        {"PEQ 3", 56},
        {"PEQ 4", 57},        {"Phaser 1", 90},     {"Phaser 2", 91},     {"Pitch 1", 110},
        {"Pitch 2", 111},     {"Plex Dly 1", 178},  {"Plex Dly 2", 179},  {"RTA", 174},
        {"Resonatr1", 162},   {"Resonatr2", 163},   {"Reverb 1", 66},     {"Reverb 2", 67},
        {"Ring Mod", 150},    {"Rotary 1", 86},     {"Rotary 2", 87},     {"Synth 1", 130},
        {"Synth 2", 131},     {"10-Tap 1", 158},    {"10-Tap 2", 159},    {"ToneMatch", 170},
        {"Trem/Pan 1", 106},  {"Trem/Pan 2", 107},  {"Vocoder", 134},     {"Volume 1", 102},
        {"Volume 2", 103},    {"Volume 3", 104},    {"Volume 4", 105},    {"WahWah 1", 94},
        {"WahWah 2", 95},
    };
    return list;
}

const ChoiceList& looperFractal() {
    static const ChoiceList list{{"Record", 0}, {"Play", 1},    {"Undo", 2},
                                 {"Once", 3},   {"Reverse", 4}, {"Half", 5}};
    return list;
}

const ChoiceList& looperKemper() {
    static const ChoiceList list{{"Record", 0},  {"Play", 1}, {"Undo", 2},
                                 {"Reverse", 4}, {"Half", 5}, {"Erase", 6}};
    return list;
}

const ChoiceList& looperHX() {
    static const ChoiceList list{{"Rec/Dub", 0}, {"Play", 1},    {"Undo", 2},
                                 {"Once", 3},    {"Reverse", 4}, {"Half", 5}};
    return list;
}

const ChoiceList& looperQC() {
    static const ChoiceList list{{"Record", 0},  {"Play", 1}, {"Undo", 2},     {"One Shot", 3},
                                 {"Reverse", 4}, {"Half", 5}, {"Punch In", 7}, {"Duplicate", 8}};
    return list;
}

const ChoiceList* looperList(int type) {
    switch (type) {
    case TYPE_AFX3_LOOPER:
        return &looperFractal();
    case TYPE_KMPR_LOOPER:
        return &looperKemper();
    case TYPE_HX_LOOPER:
        return &looperHX();
    case TYPE_QC_LOOPER:
        return &looperQC();
    default:
        return nullptr;
    }
}

const ChoiceList& stomps() {
    static const ChoiceList list{{"A", 17}, {"B", 18},   {"C", 19},   {"D", 20},
                                 {"X", 22}, {"MOD", 24}, {"DLY", 27}, {"RVB", 29}};
    return list;
}

const ChoiceList& channels() {
    static const ChoiceList list{
        {"A", 80},  {"B", 81},   {"C", 82},   {"D", 83},   {"===", 0}, {"A-B", 1},  {"A-C", 2},  {"A-D", 3},
        {"===", 0}, {"B-A", 10}, {"B-C", 12}, {"B-D", 13}, {"===", 0}, {"C-A", 20}, {"C-B", 21}, {"C-D", 23},
        {"===", 0}, {"D-A", 30}, {"D-B", 31}, {"D-C", 32}, {"===", 0}, {"NXT", 99},
    };
    return list;
}

const ChoiceList& blockChannels() {
    static const ChoiceList list{{"", 0}, {"A", 80}, {"B", 81}, {"C", 82}, {"D", 83}};
    return list;
}

const ChoiceList& commandTypes() {
    static const ChoiceList list = [] {
        ChoiceList types;
        const auto known = [&types](int code) {
            return std::any_of(types.begin(), types.end(),
                               [code](const Choice& c) { return c.code == code; });
        };
        // cmds1np and cmds26 together name every offered type; separator rows are no type.
        for (const ChoiceList* source : {&cmds1np(), &cmds26()}) {
            for (const Choice& choice : *source) {
                if (choice.caption.rfind("==", 0) != 0 && !known(choice.code)) {
                    types.push_back(choice);
                }
            }
        }
        types.push_back({"", TYPE_PAGE_NUMBER});
        types.push_back({"", TYPE_WAIT});
        std::sort(types.begin(), types.end(),
                  [](const Choice& a, const Choice& b) { return a.code < b.code; });
        return types;
    }();
    return list;
}

std::optional<int> commandTypeNamed(std::string_view caption) {
    if (caption.empty()) {
        return std::nullopt;
    }
    return getNumber(commandTypes(), caption);
}

const std::vector<std::string>& kleuren() {
    static const std::vector<std::string> names{"none",   "green",  "red",       "blue",
                                                "purple", "yellow", "turquoise", "white"};
    return names;
}

std::string colors(int index, Profile profile) {
    static const char* const painted[] = {"#160900", "#2E8B57", "#CC0000", "#1E90FF",
                                          "#D200D2", "#FFCC00", "#40E0D0"};
    if (index >= 0 && index < 7) {
        return painted[index];
    }
    if (index == 7) {
        return profile == Profile::MacOS ? "#999999" : "#DDDDDD";
    }
    return painted[0];
}

const std::vector<std::string>& holdtypes() {
    static const std::vector<std::string> names{"block", "once", "trigger-only", "hold"};
    return names;
}

const std::vector<std::string>& holdtypesshort() {
    static const std::vector<std::string> marks{"", "1", "T", "H"};
    return marks;
}

const std::vector<std::string>& extendCloneEntries() {
    static const std::vector<std::string> names{"none",         "Extend Mother",    "Extend Child",
                                                "Clone Mother", "Clone Child",      "Sync FM3/FM9",
                                                "Midi Merge",   "Midi Merge (PC#)", "Midi Merge (IA#)"};
    return names;
}

const std::vector<std::string>& tunerEntries() {
    static const std::vector<std::string> names{"Mixed", "Flat", "Sharp"};
    return names;
}

} // namespace kq::catalogue
