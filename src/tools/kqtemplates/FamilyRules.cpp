#include "FamilyRules.h"

#include "model/Catalogue.h"
#include "model/CommandTypes.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace kq::templates {

using easysetup::CaptionItem;
using easysetup::CaptionKind;

namespace {

struct Named {
    std::string_view name; // as shown on the KQ
    int code;              // CC number, block id or stomp code
};

// The Axe-Fx Standard, Ultra and II factory bypass CCs of the most played blocks.
constexpr std::array<Named, 16> kAxeFx12Effects{{
    {"Drive 1", 49},
    {"Delay 1", 47},
    {"Reverb 1", 83},
    {"Chorus 1", 41},
    {"Wah 1", 97},
    {"Phaser 1", 75},
    {"Flange 1", 56},
    {"Comp 1", 43},
    {"Pitch 1", 77},
    {"Trem 1", 90},
    {"Rotary 1", 86},
    {"Drive 2", 50},
    {"Delay 2", 48},
    {"Filter 1", 52},
    {"Gate 1", 60},
    {"FX Loop", 59},
}};

// Axe-Fx III / FM3 / FM9 block ids of the same blocks.
constexpr std::array<Named, 16> kAxeFx3Blocks{{
    {"Drive 1", 118},
    {"Delay 1", 70},
    {"Reverb 1", 66},
    {"Chorus 1", 78},
    {"Wah 1", 94},
    {"Phaser 1", 90},
    {"Flange 1", 82},
    {"Comp 1", 46},
    {"Pitch 1", 110},
    {"Trem 1", 106},
    {"Rotary 1", 86},
    {"Drive 2", 119},
    {"Delay 2", 71},
    {"Filter 1", 114},
    {"Gate 1", 146},
    {"Plex 1", 178},
}};

constexpr std::array<Named, 8> kKemperStomps{{
    {"Stomp A", 17},
    {"Stomp B", 18},
    {"Stomp C", 19},
    {"Stomp D", 20},
    {"Stomp X", 22},
    {"Mod", 24},
    {"Delay", 27},
    {"Reverb", 29},
}};

// Control changes of effect switches for devices without commands of their own: the undefined CCs 102..119.
constexpr int kFirstEffectCc = 102;
constexpr int kMaxEffects = 16;

// Looper control changes for the HeadRush: undefined CCs 20..25.
constexpr std::array<Named, 6> kHeadrushLooper{{
    {"Rec/Dub", 20},
    {"Play", 21},
    {"Undo", 22},
    {"Reverse", 23},
    {"Half", 24},
    {"Clear", 25},
}};

constexpr int kAmp1 = 58;
constexpr int kAmpCab1 = 1;
constexpr int kDrive1 = 118;
constexpr int kDelay1 = 70;
constexpr int kChannelA = 80; // "A" in the channel list; B, C, D follow

Action make(int type, int cc, int ch, std::string name, int color, std::string text) {
    return Action{Cmd{type, cc, ch}, std::move(name), color, std::move(text)};
}

// "Preset 7", "Preset10": a word and a number in at most 8 characters.
std::string numbered(const std::string& word, int n) {
    const std::string number = std::to_string(n);
    if (word.size() + 1 + number.size() <= 8) {
        return word + " " + number;
    }
    return word.substr(0, 8 - number.size()) + number;
}

std::string shortName(const std::string& caption) {
    return caption.size() <= 8 ? caption : caption.substr(0, 7) + ".";
}

std::string blockCaption(int id) {
    for (const Choice& c : catalogue::afx()) {
        if (c.code == id) {
            return c.caption;
        }
    }
    return std::to_string(id);
}

[[noreturn]] void unsupported(const ControlledDevice& device, const std::string& what) {
    throw std::runtime_error(std::string(device.caption) + " templates have no " + what);
}

const char* channelLetter(int index) {
    return index == 0 ? "A" : index == 1 ? "B" : index == 2 ? "C" : "D";
}

} // namespace

Action FamilyRules::pageSwitch(bool toPageB) {
    return make(TYPE_PAGE_AB, 1, 1, toPageB ? "Page B" : "Page A", led::kPage,
                toPageB ? "shows page B" : "shows page A again");
}

Action FamilyRules::pagePresets() const {
    const bool kemper =
        m_device.family == DeviceFamily::Kemper || m_device.family == DeviceFamily::KemperPlayer;
    return make(TYPE_PAGE_PRESETS, 1, 1, kemper ? "Perform." : "Presets", led::kPage,
                std::string("shows the preset page (page P), where the footswitches call ") +
                    (kemper ? "performances" : "presets") + " directly");
}

Action FamilyRules::tempo() const {
    switch (m_device.family) {
    case DeviceFamily::AxeFx12:
        return make(TYPE_AFX12_TEMPO, 1, 1, "Tempo", led::kUtility, "tap tempo");
    case DeviceFamily::AxeFx3:
        return make(TYPE_AFX3_TEMPO, 1, 1, "Tempo", led::kUtility, "tap tempo");
    case DeviceFamily::Kemper:
    case DeviceFamily::KemperPlayer:
        return make(TYPE_KMPR_TEMPO, 1, 1, "Tempo", led::kUtility, "tap tempo");
    case DeviceFamily::HxStomp:
        return make(TYPE_HX_TEMPO, 1, 1, "Tempo", led::kUtility, "tap tempo");
    case DeviceFamily::QuadCortex:
        return make(TYPE_QC_TEMPO, 1, 1, "Tempo", led::kUtility, "tap tempo");
    case DeviceFamily::Midi:
    case DeviceFamily::Headrush:
        break;
    }
    unsupported(m_device, "tempo command");
}

Action FamilyRules::tuner() const {
    int type = TYPE_NONE;
    switch (m_device.family) {
    case DeviceFamily::AxeFx12:
        type = TYPE_AFX12_TUNER;
        break;
    case DeviceFamily::AxeFx3:
        type = TYPE_AFX3_TUNER;
        break;
    case DeviceFamily::Kemper:
    case DeviceFamily::KemperPlayer:
        type = TYPE_KMPR_TUNER;
        break;
    case DeviceFamily::HxStomp:
        type = TYPE_HX_TUNER;
        break;
    case DeviceFamily::QuadCortex:
        type = TYPE_QC_TUNER;
        break;
    case DeviceFamily::Midi:
    case DeviceFamily::Headrush:
        unsupported(m_device, "tuner command");
    }
    return make(type, 1, 1, "Tuner", led::kPage, "shows the tuner; press again to leave it");
}

Control FamilyRules::looper() const {
    Control c;
    c.minActions = 3; // record, play and undo at the least
    if (m_device.family == DeviceFamily::Headrush) {
        for (const Named& n : kHeadrushLooper) {
            c.actions.push_back(
                make(TYPE_CCONONLY, n.code, m_device.midiChannel, std::string(n.name), led::kUtility,
                     "looper " + std::string(n.name) + " (CC " + std::to_string(n.code) + ")"));
        }
        return c;
    }
    int type = TYPE_NONE;
    switch (m_device.family) {
    case DeviceFamily::AxeFx3:
        type = TYPE_AFX3_LOOPER;
        break;
    case DeviceFamily::Kemper:
        type = TYPE_KMPR_LOOPER;
        break;
    case DeviceFamily::HxStomp:
        type = TYPE_HX_LOOPER;
        break;
    case DeviceFamily::QuadCortex:
        type = TYPE_QC_LOOPER;
        break;
    default:
        unsupported(m_device, "looper");
    }
    for (const Choice& action : *catalogue::looperList(type)) {
        c.actions.push_back(
            make(type, action.code, 1, shortName(action.caption), led::kUtility, "looper " + action.caption));
    }
    return c;
}

Action FamilyRules::target(CaptionKind kind, int index) const {
    const int n = index + 1;
    const int ch = m_device.midiChannel;
    const DeviceFamily f = m_device.family;
    switch (kind) {
    case CaptionKind::Presets: {
        const std::string name = numbered("Preset", n);
        switch (f) {
        case DeviceFamily::AxeFx12:
            return make(TYPE_AFX12_PRESETS, index, index / 128, name, led::kPreset,
                        "calls preset " + presetName(f, index).substr(7) + " of the bank");
        case DeviceFamily::AxeFx3:
            return make(TYPE_AFX3_PRESETS, index, index / 128, name, led::kPreset,
                        "calls preset " + presetName(f, index).substr(7) + " of the bank");
        case DeviceFamily::Midi:
            return make(TYPE_PC, index, ch, name, led::kPreset,
                        "program change " + std::to_string(index) + ": preset " + std::to_string(n) +
                            " of the bank");
        case DeviceFamily::Headrush:
            return make(TYPE_PC, index, ch, name, led::kPreset,
                        "program change " + std::to_string(index) + ": rig " + std::to_string(n) +
                            " of the bank");
        case DeviceFamily::HxStomp:
        case DeviceFamily::QuadCortex:
            return make(TYPE_PC, index, ch, name, led::kPreset,
                        "calls preset " + presetName(f, index).substr(7) + " of the bank (program change " +
                            std::to_string(index) + ")");
        default:
            unsupported(m_device, "preset switches");
        }
    }
    case CaptionKind::Scenes:
        if (n > 8) {
            unsupported(m_device, "scene " + std::to_string(n));
        }
        if (f == DeviceFamily::AxeFx3) {
            return make(TYPE_AFX3_SCENES, n, 1, numbered("Scene", n), led::kScene,
                        "selects scene " + std::to_string(n));
        }
        if (f == DeviceFamily::AxeFx12) {
            return make(TYPE_SCENES, n, 1, numbered("Scene", n), led::kScene,
                        "selects scene " + std::to_string(n));
        }
        if (f == DeviceFamily::QuadCortex) {
            // The Quad Cortex letters its scenes A to H.
            const std::string letter(1, static_cast<char>('A' + index));
            return make(TYPE_SCENES, n, 1, "Scene " + letter, led::kScene, "selects scene " + letter);
        }
        unsupported(m_device, "scenes");
    case CaptionKind::Snapshots:
        if (f != DeviceFamily::HxStomp || n > 3) {
            unsupported(m_device, "snapshot " + std::to_string(n));
        }
        return make(TYPE_SCENES, n, 1, numbered("Snap", n), led::kScene,
                    "selects snapshot " + std::to_string(n));
    case CaptionKind::Fx:
        if (index >= kMaxEffects) {
            unsupported(m_device, "effect " + std::to_string(n));
        }
        switch (f) {
        case DeviceFamily::AxeFx12: {
            const Named& e = kAxeFx12Effects[index];
            return make(TYPE_CCONOFF, e.code, ch, std::string(e.name), led::kEffect,
                        "switches " + std::string(e.name) + " on and off (bypass CC " +
                            std::to_string(e.code) + ")");
        }
        case DeviceFamily::AxeFx3: {
            const Named& e = kAxeFx3Blocks[index];
            return make(TYPE_AFX3_FXBLOCKS, e.code, 1, std::string(e.name), led::kEffect,
                        "switches the block " + blockCaption(e.code) + " on and off");
        }
        case DeviceFamily::Midi:
        case DeviceFamily::Headrush: {
            const int cc = kFirstEffectCc + index;
            return make(TYPE_CCONOFF, cc, ch, numbered("Fx", n), led::kEffect,
                        "switches effect " + std::to_string(n) + " on and off (CC " + std::to_string(cc) +
                            ": 127 on, 0 off)");
        }
        default:
            unsupported(m_device, "effect switches");
        }
    case CaptionKind::Rigs:
        if (f == DeviceFamily::Kemper) {
            if (n > 5) {
                unsupported(m_device, "rig " + std::to_string(n) + " in a performance");
            }
            return make(TYPE_KMPR_RIG, n, 1, numbered("Rig", n), led::kScene,
                        "calls rig " + std::to_string(n) + " (slot " + std::to_string(n) +
                            ") of the performance");
        }
        if (f == DeviceFamily::KemperPlayer) {
            return make(TYPE_KMPR_PERFORMANCE, index, 1, numbered("Rig", n), led::kScene,
                        "calls rig " + std::to_string(n) + " of the bank");
        }
        unsupported(m_device, "rigs");
    case CaptionKind::Performances:
        if (f != DeviceFamily::Kemper) {
            unsupported(m_device, "performances");
        }
        return make(TYPE_KMPR_PERFORMANCE, index, 1, numbered("Perf", n), led::kPreset,
                    "calls performance " + std::to_string(n) + " of the bank");
    case CaptionKind::Stomps:
        if ((f != DeviceFamily::Kemper && f != DeviceFamily::KemperPlayer) || index >= 8) {
            unsupported(m_device, "stomp " + std::to_string(n));
        }
        return make(TYPE_KMPR_STOMPFX, kKemperStomps[index].code, 1, std::string(kKemperStomps[index].name),
                    led::kEffect, "switches " + std::string(kKemperStomps[index].name) + " on and off");
    case CaptionKind::AmpChannels:
    case CaptionKind::AmpCab: {
        if (f != DeviceFamily::AxeFx3 || index >= 4) {
            unsupported(m_device, "amp channel " + std::to_string(n));
        }
        const bool withCab = kind == CaptionKind::AmpCab;
        return make(TYPE_AFX3_CHANNELS, withCab ? kAmpCab1 : kAmp1, kChannelA + index,
                    std::string(withCab ? "AmpCab " : "Amp ") + channelLetter(index), led::kChannel,
                    std::string(withCab ? "switches Amp 1 and Cab 1 together (Amp+Cab1)" : "switches Amp 1") +
                        " to channel " + channelLetter(index));
    }
    default:
        break;
    }
    throw std::logic_error("not a target kind");
}

void FamilyRules::addTargets(const CaptionItem& item, PagePlan& plan) {
    int& used = m_used[item.kind == CaptionKind::AmpCab ? CaptionKind::AmpChannels : item.kind];
    for (int i = 0; i < item.count; ++i) {
        plan.targets.push_back(target(item.kind, used++));
    }
}

void FamilyRules::add(const CaptionItem& item, PagePlan& plan) {
    const DeviceFamily f = m_device.family;
    const auto pair = [&](Action down, Action up) {
        Control c;
        c.actions = {std::move(down), std::move(up)};
        c.paired = true;
        plan.controls.push_back(std::move(c));
    };
    const auto single = [&](Action a) { plan.controls.push_back(Control{{std::move(a)}, 0, false, false}); };

    switch (item.kind) {
    case CaptionKind::Presets:
    case CaptionKind::Scenes:
    case CaptionKind::Snapshots:
    case CaptionKind::Fx:
    case CaptionKind::Rigs:
    case CaptionKind::Stomps:
    case CaptionKind::Performances:
    case CaptionKind::AmpChannels:
    case CaptionKind::AmpCab:
        addTargets(item, plan);
        return;
    case CaptionKind::DriveDelayChannels:
        if (f != DeviceFamily::AxeFx3) {
            unsupported(m_device, "drive and delay channels");
        }
        for (int block : {kDrive1, kDelay1}) {
            for (int c = 0; c < 2; ++c) {
                const std::string word = block == kDrive1 ? "Drive" : "Delay";
                plan.targets.push_back(make(TYPE_AFX3_CHANNELS, block, kChannelA + c,
                                            word + " " + channelLetter(c), led::kChannel,
                                            "switches " + word + " 1 to channel " + channelLetter(c)));
            }
        }
        return;
    case CaptionKind::BankUpDown: {
        const std::string callers = f == DeviceFamily::Kemper         ? "performance switches"
                                    : f == DeviceFamily::KemperPlayer ? "rig switches"
                                                                      : "preset switches";
        pair(make(TYPE_BANKDOWN, 1, 1, "Bank Dn", led::kNavigation,
                  "one bank down: the " + callers + " call the bank below"),
             make(TYPE_BANKUP, 1, 1, "Bank Up", led::kNavigation,
                  "one bank up: the " + callers + " call the bank above"));
        return;
    }
    case CaptionKind::PresetUpDown:
        pair(make(TYPE_PRESETDOWN, 1, 1, "Prst Dn", led::kNavigation, "calls the previous preset"),
             make(TYPE_PRESETUP, 1, 1, "Prst Up", led::kNavigation, "calls the next preset"));
        return;
    case CaptionKind::PerfUpDown:
        pair(make(TYPE_PRESETDOWN, 1, 1, "Perf Dn", led::kNavigation, "calls the previous performance"),
             make(TYPE_PRESETUP, 1, 1, "Perf Up", led::kNavigation, "calls the next performance"));
        return;
    case CaptionKind::RigUpDown:
        pair(make(TYPE_PRESETDOWN, 1, 1, "Rig Dn", led::kNavigation, "calls the previous rig"),
             make(TYPE_PRESETUP, 1, 1, "Rig Up", led::kNavigation, "calls the next rig"));
        return;
    case CaptionKind::SceneUpDown: {
        const bool hx = f == DeviceFamily::HxStomp;
        pair(make(TYPE_SCENEDOWN, 1, 1, hx ? "Snap Dn" : "Scene Dn", led::kNavigation,
                  hx ? "selects the previous snapshot" : "selects the previous scene"),
             make(TYPE_SCENEUP, 1, 1, hx ? "Snap Up" : "Scene Up", led::kNavigation,
                  hx ? "selects the next snapshot" : "selects the next scene"));
        return;
    }
    case CaptionKind::Fs4Fs5:
        if (f != DeviceFamily::HxStomp) {
            unsupported(m_device, "footswitches FS4 and FS5");
        }
        for (int fs : {4, 5}) {
            single(make(TYPE_CCONOFF, 48 + fs, m_device.midiChannel, "FS" + std::to_string(fs), led::kEffect,
                        "presses the HX Stomp's footswitch " + std::to_string(fs) + " (CC " +
                            std::to_string(48 + fs) + ")"));
        }
        return;
    case CaptionKind::FavPreset:
    case CaptionKind::FavPerf:
        single(make(TYPE_FAVORITEPRESET, 0, m_device.midiChannel,
                    item.kind == CaptionKind::FavPerf ? "Fav Perf" : "Fav", led::kNavigation,
                    "calls your favourite preset (program change 0: set yours in the editor)"));
        return;
    case CaptionKind::NumPreset:
        single(make(TYPE_NUMERICSELECT, 1, 1, "Num Sel", led::kNavigation, "numeric preset select"));
        return;
    case CaptionKind::Tempo:
        single(tempo());
        return;
    case CaptionKind::Tuner:
        // "Tempo Tuner": the tuner belongs with the tempo switch just before it.
        if (!plan.controls.empty() && plan.controls.back().actions.size() == 1 &&
            plan.controls.back().actions[0].name == "Tempo") {
            plan.controls.back().actions.push_back(tuner());
            plan.controls.back().paired = true;
        } else {
            single(tuner());
        }
        return;
    case CaptionKind::TempoTuner: {
        Control c;
        c.actions = {tempo(), tuner()};
        c.sameSwitch = true;
        plan.controls.push_back(std::move(c));
        return;
    }
    case CaptionKind::Looper:
        plan.controls.push_back(looper());
        return;
    case CaptionKind::Blank:
    case CaptionKind::NamedDevice:
        break;
    }
    throw std::logic_error("caption item without commands");
}

} // namespace kq::templates
