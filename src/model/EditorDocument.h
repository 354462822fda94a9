#pragma once

#include "IA.h"
#include "Models.h"
#include "Preset.h"
#include "Slots.h"

#include <array>
#include <string>

namespace kq {

// Everything the editor knows about one KQ unit's settings, plus the editor state shared by the tabs.
// Settings that the tabs show in widgets live here in fields named after those widgets' variables; the
// widgets show and edit these fields, and the codec reads and writes only this document.
struct EditorDocument {
    EditorDocument();

    // Button slots and presets.
    std::array<IA, MAX4> ias;
    std::array<Preset, kPresetCount> presets;

    // Selection and editor state.
    int knop = 0;
    int knoplp = 0;
    int knopcopypaste = 0;
    int preset = 0;
    int model = kDefaultModel;
    bool blocksavecurrentsettings = false;
    std::string loaded_filename; // empty: nothing loaded or saved yet
    std::string FIRMWARE = "unknown";
    std::array<std::string, kSysexCount> sysex;
    std::array<bool, 4> pijl_exp{true, true, true, false};

    // A model byte that is not a two-digit number from 10 on: kept as read and written back unchanged
    // until a model is chosen. Empty when the model byte was an ordinary code.
    std::string model_byte_kept;

    // Presets tab: per-preset PC/CC panel.
    int var_presets_add_usethis = 0;
    std::array<int, 8> var_presets_add_pc_ch{};
    std::array<int, 8> var_presets_add_pc_onoff{};
    std::array<int, 4> var_presets_add_cc_cc{};
    std::array<int, 4> var_presets_add_cc_ch{};
    std::array<int, 4> var_presets_add_cc_onoff{};

    // Exp. Input tab.
    int var_exp1_cc = 1;
    int var_exp1_ch = 1;
    int var_auto1_cc = 1;
    int var_auto1_ch = 1;
    int var_exp1_auto_onoff = 0;
    int var_exp1_min_cc = 0;
    int var_exp1_max_cc = 127;
    int var_exp1_resend = 0;
    int var_exp2_cc = 1;
    int var_exp2_ch = 1;
    int var_auto2_cc = 1;
    int var_auto2_ch = 1;
    int var_exp2_auto_onoff = 0;
    int var_exp3_cc = 1;
    int var_exp3_ch = 1;
    int combobox_exp_as_button1 = 0; // code of a cmdsexp entry
    int combobox_exp_as_button2 = 0;
    int combobox_exp_as_button3 = 0;

    // SysEx tab.
    int var_prefix = 1;
    int var_double = 0;

    // Global tab.
    int var_global_preset_offset = 0;
    int var_global_bank_only = 0;
    int var_global_ignore_pc = 0;
    int var_global_reset_steps = 0;
    int var_global_auto_color = 0;
    int var_global_cc_start_value = 64;
    int combobox_extendclone = 0; // position 0..8
    int var_global_long_press = 0;
    int var_global_reset_lcd = 4;
    int combobox_kleur_page_a = 0; // position in kleuren; a value above 7 read from an image is kept
    int combobox_kleur_page_b = 0;
    int combobox_kleur_scene_ab = 0;
    int combobox_device = 99; // code of a devices entry
    int var_global_midi_channel = 1;
    int combobox_tuner = 0; // position: 0 Mixed, 1 Flat, 2 Sharp
    int var_global_show_preset = 0;
    int var_global_start_preset = 1;
    int var_global_exp1_min = 10;
    int var_global_exp1_max = 245;
    int var_global_exp2_min = 10;
    int var_global_exp2_max = 245;
    int var_global_exp3_min = 10;
    int var_global_exp3_max = 245;

    // Accessors by input number 1..3 for the three "Act as Button" codes.
    int& expAsButton(int input);
    int expAsButton(int input) const;

    // Number of presets the image layout holds: 50 while the per-preset PC/CC function is in use.
    int presetCount() const { return var_presets_add_usethis != 0 ? 50 : kPresetCount; }

    friend bool operator==(const EditorDocument&, const EditorDocument&) = default;
};

} // namespace kq
