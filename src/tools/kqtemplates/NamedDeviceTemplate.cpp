#include "NamedDeviceTemplate.h"

#include "FamilyRules.h"
#include "model/CommandTypes.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace kq::templates {

namespace {

constexpr int kChannel = 1;

Action pc(int number, std::string name, int color, std::string text) {
    return Action{Cmd{TYPE_PC, number, kChannel}, std::move(name), color, std::move(text)};
}

Action cc(int type, int number, std::string name, int color, std::string text) {
    return Action{Cmd{type, number, kChannel}, std::move(name), color, std::move(text)};
}

Control pair(Action down, Action up) {
    Control c;
    c.actions = {std::move(down), std::move(up)};
    c.paired = true;
    return c;
}

Control bank() {
    return pair(Action{Cmd{TYPE_BANKDOWN, 1, 1}, "Bank Dn", led::kNavigation,
                       "one bank down: the preset switches call the bank below"},
                Action{Cmd{TYPE_BANKUP, 1, 1}, "Bank Up", led::kNavigation,
                       "one bank up: the preset switches call the bank above"});
}

// Boss Katana: program changes 1-8 call the channels A:CH1-CH4 and B:CH1-CH4, 0 the panel; the effect
// switches use the Katana's factory control changes 16-21.
NamedDeviceTemplate katana(int footswitches) {
    NamedDeviceTemplate t;
    const auto channel = [](int bank, int ch) {
        const int number = 4 * bank + ch;
        const std::string name = std::string(bank == 0 ? "A" : "B") + " CH" + std::to_string(ch);
        return pc(number, name, bank == 0 ? led::kPreset : led::kScene,
                  "calls channel " + name + " (program change " + std::to_string(number) + ")");
    };
    static constexpr std::array<std::pair<std::string_view, int>, 6> effects{
        {{"Boost", 16}, {"Mod", 17}, {"FX", 18}, {"Delay", 19}, {"Reverb", 20}, {"Send/Rt", 21}}};
    std::vector<Action> fx;
    for (const auto& [name, number] : effects) {
        fx.push_back(cc(TYPE_CCONOFF, number, std::string(name), led::kEffect,
                        "switches " + std::string(name == "Send/Rt" ? "Send/Return" : name) +
                            " on and off (CC " + std::to_string(number) + ")"));
    }
    fx.push_back(pc(0, "Panel", led::kPage, "calls the panel settings (program change 0)"));

    if (footswitches >= 15) {
        for (int bank = 0; bank < 2; ++bank) {
            for (int ch = 1; ch <= 4; ++ch) {
                t.plan.targets.push_back(channel(bank, ch));
            }
        }
        t.plan.targets.insert(t.plan.targets.end(), fx.begin(), fx.end());
    } else {
        // Four channel switches: bank A on a press, bank B on a long press.
        for (int ch = 1; ch <= 4; ++ch) {
            t.plan.targets.push_back(channel(0, ch));
            t.plan.targetLongs.push_back(channel(1, ch));
        }
        const int room = std::min<int>(fx.size(), 2 * footswitches - 8);
        t.plan.targets.insert(t.plan.targets.end(), fx.begin(), fx.begin() + room);
    }
    t.remark = "Made for the Boss Katana amplifiers (MkII and later): channel switches and effect switches.";
    t.setup = {
        "Set the Katana's MIDI receive channel to 1 (BOSS TONE STUDIO > SYSTEM > MIDI).",
        "Keep the Katana's factory MIDI assignments: control changes 16 to 21 switch Booster, Mod, FX, "
        "Delay, "
        "Reverb and Send/Return; if you changed them, set the same numbers in the editor.",
        "Program change numbers are given as they go over the cable; BOSS TONE STUDIO counts them from 1, so "
        "its program change 2 is the KQ's 1 (A:CH1).",
    };
    return t;
}

// Eventide H9: program changes 1-99 load presets P01-P99 (the H9's default map); HotSwitch, Tap and
// Bypass follow control changes that the user assigns on the H9.
NamedDeviceTemplate eventideH9(int footswitches) {
    NamedDeviceTemplate t;
    const bool banks = footswitches >= 9;
    const int presets = std::clamp(footswitches - 3 - (banks ? 2 : 0), 3, 15);
    for (int p = 1; p <= presets; ++p) {
        const std::string name = std::string("P") + (p < 10 ? "0" : "") + std::to_string(p);
        t.plan.targets.push_back(
            pc(p, name, led::kPreset,
               "loads preset " + name + " of the bank (program change " + std::to_string(p) + ")"));
    }
    if (banks) {
        t.plan.controls.push_back(bank());
    }
    t.plan.controls.push_back(
        Control{{cc(TYPE_CCONOFF, 21, "HotSw", led::kEffect, "HotSwitch on and off (CC 21: 127 on, 0 off)")},
                0,
                false,
                false});
    t.plan.controls.push_back(Control{
        {cc(TYPE_CCONONLY, 22, "Tap", led::kUtility, "tap tempo (CC 22, value 127)")}, 0, false, false});
    t.plan.controls.push_back(Control{{cc(TYPE_CCONONLY, 23, "Bypass", led::kPage,
                                          "bypasses the H9 or makes it active (CC 23, value 127)")},
                                      0,
                                      false,
                                      false});
    t.remark = "Made for the Eventide H9: preset switches, HotSwitch, tap tempo and bypass.";
    t.setup = {
        "Set the H9's MIDI receive channel to 1 (System > MIDI > RCV.CH, or H9 Control > Pedal Settings > "
        "MIDI).",
        "Keep the H9's default program change map: program changes 1 to 99 load presets P01 to P99.",
        "Assign the H9's MIDI CC controls: CC 21 to HotSwitch, CC 22 to Tap and CC 23 to Bypass (toggle).",
    };
    return t;
}

// TC Electronic 2290: program changes call its presets; the KQ's banks step through them.
NamedDeviceTemplate tc2290(int footswitches) {
    NamedDeviceTemplate t;
    const int presets = std::min(footswitches - 2, 16);
    for (int p = 1; p <= presets; ++p) {
        t.plan.targets.push_back(pc(p - 1, "2290 P" + std::to_string(p), led::kPreset,
                                    "calls preset " + std::to_string(p) + " of the bank (program change " +
                                        std::to_string(p - 1) + ")"));
    }
    t.plan.controls.push_back(bank());
    t.remark = "Made for the TC Electronic 2290 Dynamic Digital Delay: preset switches in banks.";
    t.setup = {
        "Set the 2290's MIDI channel to 1 and let it receive program changes.",
        "The KQ sends program change 0 for preset 1. If the 2290 calls the neighbouring preset, change the "
        "program change numbers in the editor.",
    };
    return t;
}

// Diezel VHX: the amplifier stores its switching state (channel, boost and the other switches) under a
// program number; the KQ recalls eight of them.
NamedDeviceTemplate diezelVhx(int footswitches) {
    NamedDeviceTemplate t;
    const auto program = [](int ch, bool boosted) {
        const int number = ch - 1 + (boosted ? 4 : 0);
        const std::string name = "Ch " + std::to_string(ch) + (boosted ? " Bst" : "");
        return pc(number, name, boosted ? led::kChannel : led::kPreset,
                  "recalls program " + std::to_string(number + 1) + ": channel " + std::to_string(ch) +
                      (boosted ? " with boost" : "") + " (program change " + std::to_string(number) + ")");
    };
    if (footswitches >= 8) {
        for (bool boosted : {false, true}) {
            for (int ch = 1; ch <= 4; ++ch) {
                t.plan.targets.push_back(program(ch, boosted));
            }
        }
    } else {
        for (int ch = 1; ch <= 4; ++ch) {
            t.plan.targets.push_back(program(ch, false));
            t.plan.targetLongs.push_back(program(ch, true));
        }
    }
    t.remark = "Made for the Diezel VHX: its four channels, each also with boost.";
    t.setup = {
        "Set the VHX's MIDI channel to 1.",
        "Store on the VHX (see its MIDI programming): programs 1 to 4 = channels 1 to 4, programs 5 to 8 = "
        "channels 1 to 4 with boost. The KQ sends program changes 0 to 7 for programs 1 to 8.",
    };
    return t;
}

} // namespace

NamedDeviceTemplate NamedDeviceTemplate::make(const std::string& device, int footswitches) {
    if (device == "Boss Katana") {
        return katana(footswitches);
    }
    if (device == "Eventide H9") {
        return eventideH9(footswitches);
    }
    if (device == "TC 2290") {
        return tc2290(footswitches);
    }
    if (device == "Diezel VHX") {
        return diezelVhx(footswitches);
    }
    throw std::runtime_error("no template for the device \"" + device + "\"");
}

} // namespace kq::templates
