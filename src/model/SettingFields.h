#pragma once

#include "ChoiceList.h"
#include "ValueReading.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

struct EditorDocument;

// How the byte of a setting reads into the document. The encode writes the value back as one byte.
enum class ByteRule {
    Derived,    // no byte: an on/off box, on while the setting it follows is not 0
    Model,      // the model code: its two hex characters read as decimal digits (the codec's own rule)
    Number,     // the byte as it stands
    OnWhenSet,  // 0 reads as 0, any other byte as 1
    ZeroAbove,  // a byte above max reads as 0; the encode writes 0 for such a value too
    MaxForZero, // 0 or a byte above max reads as max
    Code,       // a code of the list codes; a code not in it reads as the list's first code
    BankPair,   // the byte + 128 x the bank byte at line bankLine; a bank above kHighestBank reads as 0
};

// One whole-number setting of the document that lives outside the slot and preset records: a value of the
// Presets, Exp. Input, SysEx or Global tab, or the model. Each entry of the per-preset PC/CC arrays is a
// setting of its own. The table of them drives the decode and encode of the image, the JSON form of the
// settings, the image checker, and the words in which a comparison of settings names them and their values.
struct SettingField {
    const char* name = nullptr;  // the document's member, also the setting's JSON key
    const char* words = nullptr; // what the setting is called where the editor shows it
    ValueReading values{};       // how its values read there
    int element = -1;            // the array entry, or -1 for a plain member
    int& (*ref)(EditorDocument&) = nullptr;
    ByteRule rule = ByteRule::Number;
    int line = -1; // where the byte lies in the image: line and byte index; -1 for a Derived setting
    int byte = 0;
    int max = 255;                          // the largest value (the smallest is 0)
    const ChoiceList& (*codes)() = nullptr; // Code: the list of codes
    int bankLine = -1;                      // BankPair: the line of the bank byte (same byte index)
    const char* follows = nullptr;          // Derived: the setting this box follows (same element)
    // The checker's note on a byte that reads as another value, or (Number) that is above warnAbove:
    // "{}" stands for the byte, "{max}" for max, "{low}" for the low byte of a BankPair.
    const char* note = nullptr;
    int warnAbove = 255;

    int get(const EditorDocument& doc) const { return ref(const_cast<EditorDocument&>(doc)); }
    // True for a setting with a byte of its own that the generic rules read and write.
    bool inImage() const { return rule != ByteRule::Derived && rule != ByteRule::Model; }
    // The value a byte of this setting reads as (for a BankPair: with a bank of 0).
    int fromByte(int byte) const;
    // The byte an encode writes for a value (a BankPair's low part and bank are written by the codec).
    int toByte(int value) const;
};

// The highest bank of a BankPair setting (the start preset).
inline constexpr int kHighestBank = 5;

// The bytes of a line that hold the single settings of the first lines.
inline constexpr int kColumn22 = 22;
inline constexpr int kColumn23 = 23;

// Every such setting, by area of the document: presets, expression inputs, SysEx, globals.
const std::vector<SettingField>& settingFields();

// The position of a setting in settingFields(), by member name and array entry; nothing when there is none.
std::optional<int> findSetting(std::string_view name, int element = -1);

// Sets every on/off box from the setting it follows, as the decode does.
void deriveOnOffBoxes(EditorDocument& doc);

// The checker's note for a setting whose byte is byte (low: a BankPair's low byte), with its placeholders
// filled in.
std::string settingNote(const SettingField& field, int byte, int low = 0);

} // namespace kq
