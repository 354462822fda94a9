#pragma once

#include "EditorDocument.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kq {

// One whole-number setting of the document that lives outside the slot and preset records: a value of the
// Presets, Exp. Input, SysEx or Global tab, or the model. Each entry of the per-preset PC/CC arrays is a
// setting of its own.
struct SettingField {
    const char* name; // the document's member
    int element;      // the array entry, or -1 for a plain member
    int& (*ref)(EditorDocument&);

    int get(const EditorDocument& doc) const { return ref(const_cast<EditorDocument&>(doc)); }
};

// Every such setting, in the order of the document's members.
const std::vector<SettingField>& settingFields();

// The position of a setting in settingFields(), by member name and array entry; nothing when there is none.
std::optional<int> findSetting(std::string_view name, int element = -1);

} // namespace kq
