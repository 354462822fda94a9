#include "DocumentParts.h"

#include "EditorDocument.h"
#include "SettingFields.h"

#include <algorithm>

namespace kq {

namespace {

bool holds(const std::vector<int>& sorted, int value) {
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

} // namespace

bool DocumentParts::touchesSettings() const {
    return !buttonSlots.empty() || !presets.empty() || !sysex.empty() || !settings.empty() || modelByte;
}

bool DocumentParts::hasSlot(int slot) const {
    return holds(buttonSlots, slot);
}

bool DocumentParts::hasPreset(int preset) const {
    return holds(presets, preset);
}

bool DocumentParts::hasSetting(int position) const {
    return holds(settings, position);
}

DocumentParts differences(const EditorDocument& a, const EditorDocument& b) {
    DocumentParts parts;
    for (int s = 0; s < MAX4; ++s) {
        if (a.ias[static_cast<std::size_t>(s)] != b.ias[static_cast<std::size_t>(s)]) {
            parts.buttonSlots.push_back(s);
        }
    }
    for (int p = 0; p < kPresetCount; ++p) {
        if (a.presets[static_cast<std::size_t>(p)] != b.presets[static_cast<std::size_t>(p)]) {
            parts.presets.push_back(p);
        }
    }
    for (int i = 0; i < kSysexCount; ++i) {
        if (a.sysex[static_cast<std::size_t>(i)] != b.sysex[static_cast<std::size_t>(i)]) {
            parts.sysex.push_back(i);
        }
    }
    const std::vector<SettingField>& fields = settingFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].get(a) != fields[i].get(b)) {
            parts.settings.push_back(static_cast<int>(i));
        }
    }
    parts.arrows = a.pijl_exp != b.pijl_exp;
    parts.modelByte = a.model_byte_kept != b.model_byte_kept;
    return parts;
}

} // namespace kq
