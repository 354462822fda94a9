#include "SettingFields.h"

#include "Catalogue.h"
#include "EditorDocument.h"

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

// One setting held by a plain member.
template <int EditorDocument::*Member> SettingField one(SettingField field) {
    field.ref = &plain<Member>;
    return field;
}

// The entries of an array member, entry k on the line after that of entry k - 1.
template <auto Member, std::size_t... Elements>
void addElements(std::vector<SettingField>& fields, const SettingField& first,
                 std::index_sequence<Elements...>) {
    (fields.push_back([&first] {
        SettingField f = first;
        f.element = static_cast<int>(Elements);
        f.ref = &element<Member, Elements>;
        if (f.line >= 0) {
            f.line += static_cast<int>(Elements);
        }
        return f;
    }()),
     ...);
}

template <auto Member, std::size_t Count>
void addArray(std::vector<SettingField>& fields, SettingField first) {
    addElements<Member>(fields, first, std::make_index_sequence<Count>{});
}

using R = ByteRule;

// The memory map of these settings. JSON keys follow this order.
std::vector<SettingField> makeFields() {
    using D = EditorDocument;
    std::vector<SettingField> f;
    f.push_back(one<&D::model>({.name = "model",
                                .words = "Model",
                                .values = {ValueWords::Model},
                                .rule = R::Model,
                                .line = 10,
                                .byte = kColumn23,
                                .max = 99}));

    // Presets tab: the preset mode and the per-preset PCs and CCs.
    f.push_back(one<&D::var_presets_add_usethis>(
        {.name = "var_presets_add_usethis",
         .words = "Presets: use 50 presets with PC/CC channels",
         .rule = R::OnWhenSet,
         .line = 19,
         .byte = kColumn23,
         .max = 1,
         .note = "preset mode {} is neither 0 (100 presets) nor 1 (50 presets with PCs and CCs); the editor "
                 "reads 1"}));
    addArray<&D::var_presets_add_pc_ch, 8>(
        f, {.name = "var_presets_add_pc_ch", .words = "Presets: PC channel", .line = 20, .byte = kColumn23});
    addArray<&D::var_presets_add_pc_onoff, 8>(f, {.name = "var_presets_add_pc_onoff",
                                                  .words = "Presets: PC on/off",
                                                  .values = {ValueWords::OnOff},
                                                  .rule = R::Derived,
                                                  .max = 1,
                                                  .follows = "var_presets_add_pc_ch"});
    addArray<&D::var_presets_add_cc_cc, 4>(
        f, {.name = "var_presets_add_cc_cc", .words = "Presets: CC number", .line = 28, .byte = kColumn23});
    addArray<&D::var_presets_add_cc_ch, 4>(
        f, {.name = "var_presets_add_cc_ch", .words = "Presets: CC channel", .line = 32, .byte = kColumn23});
    addArray<&D::var_presets_add_cc_onoff, 4>(f, {.name = "var_presets_add_cc_onoff",
                                                  .words = "Presets: CC on/off",
                                                  .values = {ValueWords::OnOff},
                                                  .rule = R::Derived,
                                                  .max = 1,
                                                  .follows = "var_presets_add_cc_ch"});

    // Exp. Input tab.
    f.push_back(one<&D::var_exp1_cc>(
        {.name = "var_exp1_cc", .words = "Exp. Input: Expr. 1 CC", .line = 0, .byte = kColumn22}));
    f.push_back(one<&D::var_exp1_ch>(
        {.name = "var_exp1_ch", .words = "Exp. Input: Expr. 1 channel", .line = 1, .byte = kColumn22}));
    f.push_back(one<&D::var_auto1_cc>({.name = "var_auto1_cc",
                                       .words = "Exp. Input: Expr. 1 auto-engage CC",
                                       .line = 2,
                                       .byte = kColumn22}));
    f.push_back(one<&D::var_auto1_ch>({.name = "var_auto1_ch",
                                       .words = "Exp. Input: Expr. 1 auto-engage channel",
                                       .line = 3,
                                       .byte = kColumn22}));
    f.push_back(one<&D::var_exp1_auto_onoff>({.name = "var_exp1_auto_onoff",
                                              .words = "Exp. Input: Expr. 1 auto-engage",
                                              .values = {ValueWords::OnOff},
                                              .rule = R::Derived,
                                              .max = 1,
                                              .follows = "var_auto1_cc"}));
    f.push_back(one<&D::var_exp2_cc>(
        {.name = "var_exp2_cc", .words = "Exp. Input: Expr. 2 CC", .line = 4, .byte = kColumn22}));
    f.push_back(one<&D::var_exp2_ch>(
        {.name = "var_exp2_ch", .words = "Exp. Input: Expr. 2 channel", .line = 5, .byte = kColumn22}));
    f.push_back(one<&D::var_auto2_cc>({.name = "var_auto2_cc",
                                       .words = "Exp. Input: Expr. 2 auto-engage CC",
                                       .line = 6,
                                       .byte = kColumn22}));
    f.push_back(one<&D::var_auto2_ch>({.name = "var_auto2_ch",
                                       .words = "Exp. Input: Expr. 2 auto-engage channel",
                                       .line = 7,
                                       .byte = kColumn22}));
    f.push_back(one<&D::var_exp2_auto_onoff>({.name = "var_exp2_auto_onoff",
                                              .words = "Exp. Input: Expr. 2 auto-engage",
                                              .values = {ValueWords::OnOff},
                                              .rule = R::Derived,
                                              .max = 1,
                                              .follows = "var_auto2_cc"}));
    f.push_back(one<&D::var_exp3_cc>(
        {.name = "var_exp3_cc", .words = "Exp. Input: Expr. 3 CC", .line = 8, .byte = kColumn22}));
    f.push_back(one<&D::var_exp3_ch>(
        {.name = "var_exp3_ch", .words = "Exp. Input: Expr. 3 channel", .line = 9, .byte = kColumn22}));
    f.push_back(one<&D::combobox_exp_as_button1>(
        {.name = "combobox_exp_as_button1",
         .words = "Exp. Input: Expr. 1 as button",
         .values = ValueReading::captionIn(&catalogue::cmdsexp),
         .rule = R::Code,
         .line = 10,
         .byte = kColumn22,
         .codes = &catalogue::cmdsexp,
         .note = "Expr 1 as Button: code {} is not in the list; the editor reads 0 (a pedal)"}));
    f.push_back(one<&D::combobox_exp_as_button2>(
        {.name = "combobox_exp_as_button2",
         .words = "Exp. Input: Expr. 2 as button",
         .values = ValueReading::captionIn(&catalogue::cmdsexp),
         .rule = R::Code,
         .line = 11,
         .byte = kColumn22,
         .codes = &catalogue::cmdsexp,
         .note = "Expr 2 as Button: code {} is not in the list; the editor reads 0 (a pedal)"}));
    f.push_back(one<&D::combobox_exp_as_button3>(
        {.name = "combobox_exp_as_button3",
         .words = "Exp. Input: Expr. 3 as button",
         .values = ValueReading::captionIn(&catalogue::cmdsexp),
         .rule = R::Code,
         .line = 12,
         .byte = kColumn22,
         .codes = &catalogue::cmdsexp,
         .note = "Expr 3 as Button: code {} is not in the list; the editor reads 0 (a pedal)"}));
    f.push_back(one<&D::var_exp1_min_cc>({.name = "var_exp1_min_cc",
                                          .words = "Exp. Input: Expr. 1 minimum",
                                          .rule = R::ZeroAbove,
                                          .line = 39,
                                          .byte = kColumn22,
                                          .max = 127,
                                          .note = "Expr 1 minimum {} is above {max}; the editor reads 0"}));
    f.push_back(
        one<&D::var_exp1_max_cc>({.name = "var_exp1_max_cc",
                                  .words = "Exp. Input: Expr. 1 maximum",
                                  .rule = R::MaxForZero,
                                  .line = 40,
                                  .byte = kColumn22,
                                  .max = 127,
                                  .note = "Expr 1 maximum {} is not 1..{max}; the editor reads {max}"}));
    f.push_back(one<&D::var_exp1_resend>(
        {.name = "var_exp1_resend", .words = "Exp. Input: Expr. 1 resend", .line = 17, .byte = kColumn23}));

    // SysEx tab: the prefix count and "double"; the SysEx bytes themselves are texts, not numbers.
    f.push_back(one<&D::var_prefix>(
        {.name = "var_prefix", .words = "SysEx: prefix bytes", .line = 12, .byte = kColumn23}));
    f.push_back(
        one<&D::var_double>({.name = "var_double", .words = "SysEx: double", .line = 13, .byte = kColumn23}));

    // Global tab.
    f.push_back(one<&D::var_global_auto_color>({.name = "var_global_auto_color",
                                                .words = "Global: Auto Color Steps",
                                                .line = 0,
                                                .byte = kColumn23}));
    f.push_back(one<&D::var_global_preset_offset>({.name = "var_global_preset_offset",
                                                   .words = "Global: Preset Offset (-1)",
                                                   .line = 1,
                                                   .byte = kColumn23}));
    f.push_back(one<&D::var_global_reset_steps>(
        {.name = "var_global_reset_steps", .words = "Global: Reset Steps", .line = 2, .byte = kColumn23}));
    f.push_back(one<&D::var_global_bank_only>({.name = "var_global_bank_only",
                                               .words = "Global: Bank Only on Midi Channel Ext. Device",
                                               .line = 3,
                                               .byte = kColumn23}));
    f.push_back(one<&D::var_global_long_press>(
        {.name = "var_global_long_press", .words = "Global: Long Press", .line = 4, .byte = kColumn23}));
    f.push_back(one<&D::combobox_device>(
        {.name = "combobox_device",
         .words = "Global: External Device",
         .values = ValueReading::captionIn(&catalogue::devices),
         .rule = R::Code,
         .line = 5,
         .byte = kColumn23,
         .codes = &catalogue::devices,
         .note = "External Device code {} is not in the list; the editor reads \"Midi\""}));
    f.push_back(one<&D::var_global_midi_channel>(
        {.name = "var_global_midi_channel", .words = "Global: Midi Channel", .line = 6, .byte = kColumn23}));
    f.push_back(one<&D::var_global_show_preset>(
        {.name = "var_global_show_preset", .words = "Global: Show Preset #", .line = 7, .byte = kColumn23}));
    // The page colours keep a byte above 7 as it stands.
    f.push_back(
        one<&D::combobox_kleur_page_b>({.name = "combobox_kleur_page_b",
                                        .words = "Global: Page B Off Color",
                                        .values = ValueReading::entryOf(&catalogue::kleuren),
                                        .line = 8,
                                        .byte = kColumn23,
                                        .note = "Page B Off Color {} is above {max}; it names no colour",
                                        .warnAbove = 7}));
    f.push_back(one<&D::var_global_reset_lcd>(
        {.name = "var_global_reset_lcd", .words = "Global: Reset LCD", .line = 9, .byte = kColumn23}));
    f.push_back(
        one<&D::combobox_kleur_page_a>({.name = "combobox_kleur_page_a",
                                        .words = "Global: Page A Off Color",
                                        .values = ValueReading::entryOf(&catalogue::kleuren),
                                        .line = 11,
                                        .byte = kColumn23,
                                        .note = "Page A Off Color {} is above {max}; it names no colour",
                                        .warnAbove = 7}));
    f.push_back(one<&D::var_global_start_preset>(
        {.name = "var_global_start_preset",
         .words = "Global: Start Preset",
         .rule = R::BankPair,
         .line = 14,
         .byte = kColumn23,
         .max = 1024,
         .bankLine = 15,
         .note = "start preset bank {} is above {max}; the editor reads the start preset as {low}"}));
    f.push_back(one<&D::var_global_ignore_pc>({.name = "var_global_ignore_pc",
                                               .words = "Global: Don't send CC Values on PC",
                                               .line = 16,
                                               .byte = kColumn23}));
    f.push_back(one<&D::combobox_extendclone>(
        {.name = "combobox_extendclone",
         .words = "Global: Extend / Clone / Sync / Merge",
         .values = ValueReading::entryOf(&catalogue::extendCloneEntries),
         .rule = R::ZeroAbove,
         .line = 41,
         .byte = kColumn22,
         .max = 8,
         .note = "Extend / Clone / Sync / Merge {} is above {max}; the editor reads \"none\""}));
    f.push_back(one<&D::var_global_cc_start_value>({.name = "var_global_cc_start_value",
                                                    .words = "Global: CC +/- start value",
                                                    .line = 42,
                                                    .byte = kColumn22}));
    f.push_back(one<&D::combobox_tuner>({.name = "combobox_tuner",
                                         .words = "Global: Tuner",
                                         .values = ValueReading::entryOf(&catalogue::tunerEntries),
                                         .rule = R::ZeroAbove,
                                         .line = 50,
                                         .byte = kColumn22,
                                         .max = 2,
                                         .note = "Tuner {} is above {max}; the editor reads \"Mixed\""}));
    f.push_back(one<&D::combobox_kleur_scene_ab>(
        {.name = "combobox_kleur_scene_ab",
         .words = "Global: Scene A/B Off Color",
         .values = ValueReading::entryOf(&catalogue::kleuren),
         .rule = R::ZeroAbove,
         .line = 54,
         .byte = kColumn22,
         .max = 7,
         .note = "Scene A/B Off Color {} is above {max}; the editor reads \"none\""}));
    f.push_back(one<&D::var_global_exp1_min>({.name = "var_global_exp1_min",
                                              .words = "Global: Expr. 1 Calib. min",
                                              .line = 13,
                                              .byte = kColumn22}));
    f.push_back(one<&D::var_global_exp1_max>({.name = "var_global_exp1_max",
                                              .words = "Global: Expr. 1 Calib. max",
                                              .line = 14,
                                              .byte = kColumn22}));
    f.push_back(one<&D::var_global_exp2_min>({.name = "var_global_exp2_min",
                                              .words = "Global: Expr. 2 Calib. min",
                                              .line = 15,
                                              .byte = kColumn22}));
    f.push_back(one<&D::var_global_exp2_max>({.name = "var_global_exp2_max",
                                              .words = "Global: Expr. 2 Calib. max",
                                              .line = 16,
                                              .byte = kColumn22}));
    f.push_back(one<&D::var_global_exp3_min>({.name = "var_global_exp3_min",
                                              .words = "Global: Expr. 3 Calib. min",
                                              .line = 17,
                                              .byte = kColumn22}));
    f.push_back(one<&D::var_global_exp3_max>({.name = "var_global_exp3_max",
                                              .words = "Global: Expr. 3 Calib. max",
                                              .line = 18,
                                              .byte = kColumn22}));
    return f;
}

void replaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

} // namespace

int SettingField::fromByte(int value) const {
    switch (rule) {
    case ByteRule::OnWhenSet:
        return value != 0 ? 1 : 0;
    case ByteRule::ZeroAbove:
        return value > max ? 0 : value;
    case ByteRule::MaxForZero:
        return value > max || value == 0 ? max : value;
    case ByteRule::Code: {
        const ChoiceList& list = codes();
        return list[static_cast<std::size_t>(getIndex(list, value))].code;
    }
    default:
        return value;
    }
}

int SettingField::toByte(int value) const {
    if (rule == ByteRule::ZeroAbove && (value < 0 || value > max)) {
        return 0;
    }
    return value;
}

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

void deriveOnOffBoxes(EditorDocument& doc) {
    static const std::vector<std::pair<const SettingField*, const SettingField*>> boxes = [] {
        std::vector<std::pair<const SettingField*, const SettingField*>> pairs;
        const std::vector<SettingField>& fields = settingFields();
        for (const SettingField& box : fields) {
            if (box.rule == ByteRule::Derived) {
                pairs.emplace_back(&box,
                                   &fields[static_cast<std::size_t>(*findSetting(box.follows, box.element))]);
            }
        }
        return pairs;
    }();
    for (const auto& [box, followed] : boxes) {
        box->ref(doc) = followed->get(doc) != 0 ? 1 : 0;
    }
}

std::string settingNote(const SettingField& field, int byte, int low) {
    std::string text = field.note != nullptr ? field.note : "";
    const int limit = field.rule == ByteRule::Number     ? field.warnAbove
                      : field.rule == ByteRule::BankPair ? kHighestBank
                                                         : field.max;
    replaceAll(text, "{}", std::to_string(byte));
    replaceAll(text, "{max}", std::to_string(limit));
    replaceAll(text, "{low}", std::to_string(low));
    return text;
}

} // namespace kq
