#pragma once

#include <vector>

namespace kq {

struct EditorDocument;

// Which parts of a document differ between two of its states: what one edit changed. Each list is sorted.
struct DocumentParts {
    std::vector<int> buttonSlots; // slot numbers 0..83
    std::vector<int> presets;     // preset indexes 0..99
    std::vector<int> sysex;       // positions 0..167
    std::vector<int> settings;    // positions in settingFields()
    bool arrows = false;          // pijl_exp: which panel of the Exp. Input tab each input shows on
    bool modelByte = false;       // model_byte_kept

    bool empty() const { return !touchesSettings() && !arrows; }
    // Whether anything that a save writes changed (the panel choice of the Exp. Input tab is not saved).
    bool touchesSettings() const;
    bool hasSlot(int slot) const;
    bool hasPreset(int preset) const;
    bool hasSetting(int position) const;

    friend bool operator==(const DocumentParts&, const DocumentParts&) = default;
};

// The parts in which a and b differ. The editor state (selection, copy source, file name, firmware text)
// is not compared.
DocumentParts differences(const EditorDocument& a, const EditorDocument& b);

} // namespace kq
