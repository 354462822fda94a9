#pragma once

#include "model/EditorDocument.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace kq::test {

// A document as "key=value" pairs, in the format of the fixtures' .expected files: names quoted with \xNN
// escapes for bytes outside printable ASCII, lists separated by single spaces.
using Dump = std::map<std::string, std::string>;

inline std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        }
    }
    return out + "\"";
}

template <typename Container> std::string joined(const Container& values) {
    std::string out;
    for (const auto& v : values) {
        out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(v));
    }
    return out;
}

inline Dump dumpDocument(const EditorDocument& d) {
    Dump out;
    for (int s = 0; s < MAX4; ++s) {
        const IA& ia = d.ias[s];
        const std::string key = "ias." + std::to_string(s) + ".";
        out[key + "name"] = quoted(ia.name);
        for (int j = 0; j < 6; ++j) {
            const Cmd& c = ia.cmd[j];
            out[key + "cmd." + std::to_string(j)] =
                std::to_string(c.type) + " " + std::to_string(c.cc) + " " + std::to_string(c.ch);
        }
        out[key + "glbl"] = std::to_string(ia.glbl ? 1 : 0);
        out[key + "steps"] = std::to_string(ia.steps ? 1 : 0);
        out[key + "color"] = std::to_string(ia.color);
        out[key + "group"] = std::to_string(ia.group);
        out[key + "holdtype"] = std::to_string(ia.holdtype);
    }
    for (int p = 0; p < kPresetCount; ++p) {
        const Preset& pr = d.presets[p];
        const std::string key = "presets." + std::to_string(p) + ".";
        out[key + "name"] = quoted(pr.name);
        out[key + "ison"] = joined(pr.ison);
        out[key + "addpcnr"] = joined(pr.addpcnr);
        out[key + "addcconoff"] = joined(pr.addcconoff);
    }
    for (int i = 0; i < kSysexCount; ++i) {
        out["sysex." + std::to_string(i)] = d.sysex[i];
    }
    out["pijl_exp"] = joined(d.pijl_exp);
    out["model"] = std::to_string(d.model);
    out["knop"] = std::to_string(d.knop);
    out["knoplp"] = std::to_string(d.knoplp);

    out["var_presets_add_usethis"] = std::to_string(d.var_presets_add_usethis);
    out["var_presets_add_pc_ch"] = joined(d.var_presets_add_pc_ch);
    out["var_presets_add_pc_onoff"] = joined(d.var_presets_add_pc_onoff);
    out["var_presets_add_cc_cc"] = joined(d.var_presets_add_cc_cc);
    out["var_presets_add_cc_ch"] = joined(d.var_presets_add_cc_ch);
    out["var_presets_add_cc_onoff"] = joined(d.var_presets_add_cc_onoff);
    const std::pair<const char*, int> scalars[] = {
        {"var_exp1_cc", d.var_exp1_cc},
        {"var_exp1_ch", d.var_exp1_ch},
        {"var_auto1_cc", d.var_auto1_cc},
        {"var_auto1_ch", d.var_auto1_ch},
        {"var_exp1_auto_onoff", d.var_exp1_auto_onoff},
        {"var_exp1_min_cc", d.var_exp1_min_cc},
        {"var_exp1_max_cc", d.var_exp1_max_cc},
        {"var_exp1_resend", d.var_exp1_resend},
        {"var_exp2_cc", d.var_exp2_cc},
        {"var_exp2_ch", d.var_exp2_ch},
        {"var_auto2_cc", d.var_auto2_cc},
        {"var_auto2_ch", d.var_auto2_ch},
        {"var_exp2_auto_onoff", d.var_exp2_auto_onoff},
        {"var_exp3_cc", d.var_exp3_cc},
        {"var_exp3_ch", d.var_exp3_ch},
        {"combobox_exp_as_button1", d.combobox_exp_as_button1},
        {"combobox_exp_as_button2", d.combobox_exp_as_button2},
        {"combobox_exp_as_button3", d.combobox_exp_as_button3},
        {"var_prefix", d.var_prefix},
        {"var_double", d.var_double},
        {"var_global_preset_offset", d.var_global_preset_offset},
        {"var_global_bank_only", d.var_global_bank_only},
        {"var_global_ignore_pc", d.var_global_ignore_pc},
        {"var_global_reset_steps", d.var_global_reset_steps},
        {"var_global_auto_color", d.var_global_auto_color},
        {"var_global_cc_start_value", d.var_global_cc_start_value},
        {"combobox_extendclone", d.combobox_extendclone},
        {"var_global_long_press", d.var_global_long_press},
        {"var_global_reset_lcd", d.var_global_reset_lcd},
        {"combobox_kleur_page_a", d.combobox_kleur_page_a},
        {"combobox_kleur_page_b", d.combobox_kleur_page_b},
        {"combobox_kleur_scene_ab", d.combobox_kleur_scene_ab},
        {"combobox_device", d.combobox_device},
        {"var_global_midi_channel", d.var_global_midi_channel},
        {"combobox_tuner", d.combobox_tuner},
        {"var_global_show_preset", d.var_global_show_preset},
        {"var_global_start_preset", d.var_global_start_preset},
        {"var_global_exp1_min", d.var_global_exp1_min},
        {"var_global_exp1_max", d.var_global_exp1_max},
        {"var_global_exp2_min", d.var_global_exp2_min},
        {"var_global_exp2_max", d.var_global_exp2_max},
        {"var_global_exp3_min", d.var_global_exp3_min},
        {"var_global_exp3_max", d.var_global_exp3_max},
    };
    for (const auto& [name, value] : scalars) {
        out[name] = std::to_string(value);
    }
    return out;
}

// Reads an .expected file; an empty dump when it cannot be read.
inline Dump readExpected(const std::string& path) {
    Dump out;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) {
            out[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return out;
}

} // namespace kq::test
