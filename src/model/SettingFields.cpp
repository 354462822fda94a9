#include "SettingFields.h"

#include <cstddef>
#include <utility>

namespace kq {

namespace {

template <int EditorDocument::*Member> int& plain(EditorDocument& doc) {
    return doc.*Member;
}

template <auto Member, std::size_t Element> int& element(EditorDocument& doc) {
    return (doc.*Member)[Element];
}

template <auto Member, std::size_t... Elements>
void addElements(std::vector<SettingField>& fields, const char* name, std::index_sequence<Elements...>) {
    (fields.push_back(SettingField{name, static_cast<int>(Elements), &element<Member, Elements>}), ...);
}

template <auto Member, std::size_t Count> void addArray(std::vector<SettingField>& fields, const char* name) {
    addElements<Member>(fields, name, std::make_index_sequence<Count>{});
}

std::vector<SettingField> makeFields() {
    using D = EditorDocument;
    std::vector<SettingField> f;
    f.push_back({"model", -1, &plain<&D::model>});
    f.push_back({"var_presets_add_usethis", -1, &plain<&D::var_presets_add_usethis>});
    addArray<&D::var_presets_add_pc_ch, 8>(f, "var_presets_add_pc_ch");
    addArray<&D::var_presets_add_pc_onoff, 8>(f, "var_presets_add_pc_onoff");
    addArray<&D::var_presets_add_cc_cc, 4>(f, "var_presets_add_cc_cc");
    addArray<&D::var_presets_add_cc_ch, 4>(f, "var_presets_add_cc_ch");
    addArray<&D::var_presets_add_cc_onoff, 4>(f, "var_presets_add_cc_onoff");
    f.push_back({"var_exp1_cc", -1, &plain<&D::var_exp1_cc>});
    f.push_back({"var_exp1_ch", -1, &plain<&D::var_exp1_ch>});
    f.push_back({"var_auto1_cc", -1, &plain<&D::var_auto1_cc>});
    f.push_back({"var_auto1_ch", -1, &plain<&D::var_auto1_ch>});
    f.push_back({"var_exp1_auto_onoff", -1, &plain<&D::var_exp1_auto_onoff>});
    f.push_back({"var_exp1_min_cc", -1, &plain<&D::var_exp1_min_cc>});
    f.push_back({"var_exp1_max_cc", -1, &plain<&D::var_exp1_max_cc>});
    f.push_back({"var_exp1_resend", -1, &plain<&D::var_exp1_resend>});
    f.push_back({"var_exp2_cc", -1, &plain<&D::var_exp2_cc>});
    f.push_back({"var_exp2_ch", -1, &plain<&D::var_exp2_ch>});
    f.push_back({"var_auto2_cc", -1, &plain<&D::var_auto2_cc>});
    f.push_back({"var_auto2_ch", -1, &plain<&D::var_auto2_ch>});
    f.push_back({"var_exp2_auto_onoff", -1, &plain<&D::var_exp2_auto_onoff>});
    f.push_back({"var_exp3_cc", -1, &plain<&D::var_exp3_cc>});
    f.push_back({"var_exp3_ch", -1, &plain<&D::var_exp3_ch>});
    f.push_back({"combobox_exp_as_button1", -1, &plain<&D::combobox_exp_as_button1>});
    f.push_back({"combobox_exp_as_button2", -1, &plain<&D::combobox_exp_as_button2>});
    f.push_back({"combobox_exp_as_button3", -1, &plain<&D::combobox_exp_as_button3>});
    f.push_back({"var_prefix", -1, &plain<&D::var_prefix>});
    f.push_back({"var_double", -1, &plain<&D::var_double>});
    f.push_back({"var_global_preset_offset", -1, &plain<&D::var_global_preset_offset>});
    f.push_back({"var_global_bank_only", -1, &plain<&D::var_global_bank_only>});
    f.push_back({"var_global_ignore_pc", -1, &plain<&D::var_global_ignore_pc>});
    f.push_back({"var_global_reset_steps", -1, &plain<&D::var_global_reset_steps>});
    f.push_back({"var_global_auto_color", -1, &plain<&D::var_global_auto_color>});
    f.push_back({"var_global_cc_start_value", -1, &plain<&D::var_global_cc_start_value>});
    f.push_back({"combobox_extendclone", -1, &plain<&D::combobox_extendclone>});
    f.push_back({"var_global_long_press", -1, &plain<&D::var_global_long_press>});
    f.push_back({"var_global_reset_lcd", -1, &plain<&D::var_global_reset_lcd>});
    f.push_back({"combobox_kleur_page_a", -1, &plain<&D::combobox_kleur_page_a>});
    f.push_back({"combobox_kleur_page_b", -1, &plain<&D::combobox_kleur_page_b>});
    f.push_back({"combobox_kleur_scene_ab", -1, &plain<&D::combobox_kleur_scene_ab>});
    f.push_back({"combobox_device", -1, &plain<&D::combobox_device>});
    f.push_back({"var_global_midi_channel", -1, &plain<&D::var_global_midi_channel>});
    f.push_back({"combobox_tuner", -1, &plain<&D::combobox_tuner>});
    f.push_back({"var_global_show_preset", -1, &plain<&D::var_global_show_preset>});
    f.push_back({"var_global_start_preset", -1, &plain<&D::var_global_start_preset>});
    f.push_back({"var_global_exp1_min", -1, &plain<&D::var_global_exp1_min>});
    f.push_back({"var_global_exp1_max", -1, &plain<&D::var_global_exp1_max>});
    f.push_back({"var_global_exp2_min", -1, &plain<&D::var_global_exp2_min>});
    f.push_back({"var_global_exp2_max", -1, &plain<&D::var_global_exp2_max>});
    f.push_back({"var_global_exp3_min", -1, &plain<&D::var_global_exp3_min>});
    f.push_back({"var_global_exp3_max", -1, &plain<&D::var_global_exp3_max>});
    return f;
}

} // namespace

const std::vector<SettingField>& settingFields() {
    static const std::vector<SettingField> fields = makeFields();
    return fields;
}

std::optional<int> findSetting(std::string_view name, int element) {
    const std::vector<SettingField>& fields = settingFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name && fields[i].element == element) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

} // namespace kq
