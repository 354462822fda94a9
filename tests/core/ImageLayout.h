#pragma once

// The memory map of a settings image, written from the file format and not from the codec, so that the
// tests and the fuzzer can check that every setting lands in its own bytes: a setting that the codec maps
// to the wrong byte or bit the same way in its decode and its encode survives every round trip, but not
// this table. Byte k of line L is the EEPROM byte at address 32 L + k.

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test::layout {

struct Byte {
    int line;
    int k;
};

inline std::vector<Byte> run(int line, int first, int count) {
    std::vector<Byte> bytes;
    for (int k = first; k < first + count; ++k) {
        bytes.push_back({line, k});
    }
    return bytes;
}

// Slots 0..71 (pages A and B), 72..75 (the RZ-2x rows), 76..79 (buttons A-D, normal press) and 80..83
// (their long press).
inline bool isGridSlot(int slot) {
    return slot >= 0 && slot < 72;
}
inline bool isRz2xSlot(int slot) {
    return slot >= 72 && slot < 76;
}
inline bool isAbcdSlot(int slot) {
    return slot >= 76 && slot < 84;
}

// The name of a slot: 8 characters, padded with spaces.
inline std::vector<Byte> slotName(int slot) {
    if (isGridSlot(slot)) {
        return run(slot, 24, 8);
    }
    if (isRz2xSlot(slot)) {
        return run(77, 8 * (slot - 72), 8);
    }
    // Button b, press p: four characters in each of two lines.
    const int b = (slot - 76) % 4;
    const int press = slot >= 80 ? 1 : 0;
    const int line = 56 + 4 * b + 2 * press;
    std::vector<Byte> bytes = run(line, 19, 4);
    const std::vector<Byte> second = run(line + 1, 19, 4);
    bytes.insert(bytes.end(), second.begin(), second.end());
    return bytes;
}

// Command j (0..5) of a slot: type, first value, second value. The RZ-2x rows store command 1 only.
inline std::array<Byte, 3> command(int slot, int j) {
    if (isGridSlot(slot)) {
        return {Byte{slot, 3 * j}, Byte{slot, 3 * j + 1}, Byte{slot, 3 * j + 2}};
    }
    if (isRz2xSlot(slot)) {
        const int line = 27 + 3 * (slot - 72);
        return {Byte{line, 22}, Byte{line + 1, 22}, Byte{line + 2, 22}};
    }
    const int b = (slot - 76) % 4;
    const int line = 12 * b + (slot >= 80 ? 6 : 0) + j;
    return {Byte{line, 19}, Byte{line, 20}, Byte{line, 21}};
}

// The flags byte of slots 0..71.
inline Byte flags(int slot) {
    return {slot, 18};
}

// What glbl, steps, group (0..4) and colour (0..7) put into the flags byte. The group and colour fields
// hold their value with the bit order reversed.
inline int flagsByte(bool glbl, bool steps, int group, int color) {
    static constexpr int kGroup[] = {0x00, 0x10, 0x08, 0x18, 0x04};
    static constexpr int kColor[] = {0x00, 0x80, 0x40, 0xC0, 0x20, 0xA0, 0x60, 0xE0};
    return (glbl ? 0x01 : 0) | (steps ? 0x02 : 0) | kGroup[group] | kColor[color];
}

// Whether a slot's hold type is stored: the long-press slots of pages A and B.
inline bool storesHoldType(int slot) {
    return (slot >= 18 && slot < 36) || (slot >= 54 && slot < 72);
}
inline Byte holdType(int slot) {
    return slot < 36 ? Byte{36 + slot - 18, 23} : Byte{slot, 23};
}

// Whether a command of this slot keeps an Axe-Fx preset number as preset within its bank and bank.
inline bool splitsAxeFxPresets(int slot) {
    return isGridSlot(slot) || isAbcdSlot(slot);
}

inline Byte model() {
    return {10, 23};
}
inline Byte presetMode() {
    return {19, 23};
}

// Preset index i (0..99): two presets a line from line 78, the second from byte 16. The name is stored
// as 11 characters.
inline std::vector<Byte> presetName(int i) {
    return run(78 + i / 2, 16 * (i % 2), 11);
}
inline std::vector<Byte> presetOnOff(int i) {
    return run(78 + i / 2, 16 * (i % 2) + 13, 3);
}
// In the 50-preset mode, the PC numbers (8) and CC states (4) of preset index i (0..49).
inline std::vector<Byte> presetPcNumbers(int i) {
    return run(103 + i / 2, 16 * (i % 2), 8);
}
inline std::vector<Byte> presetCcStates(int i) {
    return run(103 + i / 2, 16 * (i % 2) + 8, 4);
}

// The settings of one byte each, by the name the document and the settings JSON give them; an entry of an
// array setting carries its index.
struct OneByteSetting {
    const char* name;
    int index; // -1 for a setting that is no array
    Byte at;
};

inline const std::vector<OneByteSetting>& oneByteSettings() {
    static const std::vector<OneByteSetting> table = [] {
        std::vector<OneByteSetting> t{
            {"var_exp1_cc", -1, {0, 22}},
            {"var_exp1_ch", -1, {1, 22}},
            {"var_auto1_cc", -1, {2, 22}},
            {"var_auto1_ch", -1, {3, 22}},
            {"var_exp2_cc", -1, {4, 22}},
            {"var_exp2_ch", -1, {5, 22}},
            {"var_auto2_cc", -1, {6, 22}},
            {"var_auto2_ch", -1, {7, 22}},
            {"var_exp3_cc", -1, {8, 22}},
            {"var_exp3_ch", -1, {9, 22}},
            {"combobox_exp_as_button1", -1, {10, 22}},
            {"combobox_exp_as_button2", -1, {11, 22}},
            {"combobox_exp_as_button3", -1, {12, 22}},
            {"var_global_exp1_min", -1, {13, 22}},
            {"var_global_exp1_max", -1, {14, 22}},
            {"var_global_exp2_min", -1, {15, 22}},
            {"var_global_exp2_max", -1, {16, 22}},
            {"var_global_exp3_min", -1, {17, 22}},
            {"var_global_exp3_max", -1, {18, 22}},
            {"var_exp1_min_cc", -1, {39, 22}},
            {"var_exp1_max_cc", -1, {40, 22}},
            {"combobox_extendclone", -1, {41, 22}},
            {"var_global_cc_start_value", -1, {42, 22}},
            {"combobox_tuner", -1, {50, 22}},
            {"combobox_kleur_scene_ab", -1, {54, 22}},
            {"var_global_auto_color", -1, {0, 23}},
            {"var_global_preset_offset", -1, {1, 23}},
            {"var_global_reset_steps", -1, {2, 23}},
            {"var_global_bank_only", -1, {3, 23}},
            {"var_global_long_press", -1, {4, 23}},
            {"combobox_device", -1, {5, 23}},
            {"var_global_midi_channel", -1, {6, 23}},
            {"var_global_show_preset", -1, {7, 23}},
            {"combobox_kleur_page_b", -1, {8, 23}},
            {"var_global_reset_lcd", -1, {9, 23}},
            {"combobox_kleur_page_a", -1, {11, 23}},
            {"var_prefix", -1, {12, 23}},
            {"var_double", -1, {13, 23}},
            {"var_global_ignore_pc", -1, {16, 23}},
            {"var_exp1_resend", -1, {17, 23}},
            {"var_presets_add_usethis", -1, {19, 23}},
        };
        for (int k = 0; k < 8; ++k) {
            t.push_back({"var_presets_add_pc_ch", k, {20 + k, 23}});
        }
        for (int k = 0; k < 4; ++k) {
            t.push_back({"var_presets_add_cc_cc", k, {28 + k, 23}});
            t.push_back({"var_presets_add_cc_ch", k, {32 + k, 23}});
        }
        return t;
    }();
    return table;
}

// Where the setting of that name (and index) lies.
inline Byte oneByteSetting(const std::string& name, int index = -1) {
    for (const OneByteSetting& s : oneByteSettings()) {
        if (name == s.name && index == s.index) {
            return s.at;
        }
    }
    throw std::invalid_argument("no one-byte setting " + name);
}

} // namespace kq::test::layout
