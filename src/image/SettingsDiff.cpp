/*
 * Finds what differs between two settings in JSON form and tells it either as raw paths or in the
 * editor's words. compareValues walks both sides together and records what is unequal under a path
 * such as ias[3].cmd[1].cc; compare and inWords print that same list. The path alone says which
 * setting is meant, so words and readingOf take it apart again with patterns. A change to the way
 * paths are built must be made in those patterns too.
 */
#include "SettingsDiff.h"

#include "SettingsJson.h"
#include "model/Catalogue.h"
#include "model/SettingFields.h"
#include "model/Slots.h"
#include "model/WholeMatch.h"

#include <QJsonArray>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace kq {

namespace {

struct Difference {
    std::string path;
    QJsonValue a;
    QJsonValue b;
};

std::string text(const QJsonValue& v) {
    return v.isUndefined() ? "(none)" : SettingsJson::valueText(v).toStdString();
}

// Descends while both sides are objects, or arrays of equal length, and adds one entry wherever
// the descent ends on unequal values. Arrays of different length, or values of different kinds,
// give a single entry with both values whole.
void compareValues(const std::string& path, const QJsonValue& a, const QJsonValue& b,
                   std::vector<Difference>& out) {
    if (a.isObject() && b.isObject()) {
        const QJsonObject oa = a.toObject();
        const QJsonObject ob = b.toObject();
        // The list becomes the union of both sides, so a key found on one side only is visited
        // too; value() then returns an undefined value for the other, which text shows as (none).
        QStringList keys = oa.keys();
        for (const QString& k : ob.keys()) {
            if (!oa.contains(k)) {
                keys.append(k);
            }
        }
        SettingsJson::sortKeys(keys);
        for (const QString& k : keys) {
            const std::string key = k.toStdString();
            compareValues(path.empty() ? key : path + "." + key, oa.value(k), ob.value(k), out);
        }
        return;
    }
    if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        const QJsonArray aa = a.toArray();
        const QJsonArray ab = b.toArray();
        for (qsizetype i = 0; i < aa.size(); ++i) {
            compareValues(path + "[" + std::to_string(i) + "]", aa[i], ab[i], out);
        }
        return;
    }
    if (a != b) {
        out.push_back({path, a, b});
    }
}

std::vector<Difference> differences(const QJsonObject& a, const QJsonObject& b) {
    std::vector<Difference> out;
    compareValues({}, a, b, out);
    return out;
}

// A key of the JSON form with its array entry: "var_presets_add_pc_ch[2]", "ison[4]"; -1 for none.
struct Key {
    std::string name;
    int element = -1;
};

// Text that does not fit the pattern, such as a key with a capital letter, comes back whole with
// element -1.
Key splitKey(const std::string& key) {
    static const WholeMatch indexed(R"(([a-z0-9_]+)\[(\d+)\])");
    if (const auto m = indexed.groups(key)) {
        return {(*m)[1], std::stoi((*m)[2])};
    }
    return {key, -1};
}

// The top-level keys that are no setting of the table: what the image says beyond the document, and the
// arrows of the Exp. Input tab (entries 0..2 are on while input 1..3 is on the pedal panel, entry 3 while
// input 1 is off the RZ-2x panel).
struct OtherKey {
    const char* key;
    std::vector<const char*> words; // the key's words, or those of each entry of its array
    ValueReading values;
};

const OtherKey* otherKey(const std::string& name) {
    static const OtherKey keys[] = {
        {"platform_marker", {"Platform marker"}, {}},
        {"layout_marker", {"Layout marker"}, {}},
        {"firmware", {"Firmware"}, {}},
        {"pijl_exp",
         {"Exp. Input: Expr. 1 acts as pedal", "Exp. Input: Expr. 2 acts as pedal",
          "Exp. Input: Expr. 3 acts as pedal", "Exp. Input: RZ-2x rows hidden"},
         {ValueWords::OnOff}},
    };
    const auto it = std::find_if(std::begin(keys), std::end(keys),
                                 [&name](const OtherKey& other) { return name == other.key; });
    return it != std::end(keys) ? it : nullptr;
}

// The words of a top-level key; nothing for a key the editor does not know.
std::optional<std::string> topLevelWords(const Key& key) {
    // Entries count from 0 in the path and from 1 in the words: element 2 is shown as 3.
    const auto numbered = [&key](const std::string& words) {
        return key.element < 0 ? words : words + " " + std::to_string(key.element + 1);
    };
    if (const auto setting = findSetting(key.name, key.element)) {
        const SettingField& field = settingFields()[static_cast<std::size_t>(*setting)];
        // A setting without words falls through to nullopt, and words() then shows the path
        // itself.
        if (field.words != nullptr) {
            return numbered(field.words);
        }
    } else if (const OtherKey* other = otherKey(key.name)) {
        if (other->words.size() == 1) {
            return numbered(other->words.front());
        }
        // Without an element, as when the whole array differs, there is no single text to pick and
        // the result is nullopt.
        if (key.element >= 0 && key.element < static_cast<int>(other->words.size())) {
            return other->words[static_cast<std::size_t>(key.element)];
        }
    }
    return std::nullopt;
}

// How the values of the fields of the slot and preset records (and of a slot's commands) read, by field.
const std::map<std::string, ValueReading>& recordFieldValues() {
    // The names are JSON field names without an index. A field not listed, such as cc, gets the
    // default reading from readingOf.
    static const std::map<std::string, ValueReading> fields{
        {"type", ValueReading::captionIn(&catalogue::commandTypes)},
        {"color", ValueReading::entryOf(&catalogue::kleuren)},
        {"holdtype", ValueReading::entryOf(&catalogue::holdtypes)},
        {"group", {ValueWords::NoneForZero}},
        {"glbl", {ValueWords::OnOff}},
        {"steps", {ValueWords::OnOff}},
        {"ison", {ValueWords::OnOff}},
        {"addcconoff", {ValueWords::OnOff}},
    };
    return fields;
}

// How the values of a JSON path read: a record's field by the field, a top-level key by its setting.
ValueReading readingOf(const std::string& path) {
    // The part after the last dot decides: ias[3].cmd[1].type is read as type, presets[0].ison[4]
    // as ison once splitKey has removed the index. The record itself plays no part, so equal field
    // names share one reading.
    if (const std::size_t dot = path.rfind('.'); dot != std::string::npos) {
        const auto& fields = recordFieldValues();
        const auto it = fields.find(splitKey(path.substr(dot + 1)).name);
        return it != fields.end() ? it->second : ValueReading{};
    }
    const Key key = splitKey(path);
    if (const auto setting = findSetting(key.name, key.element)) {
        return settingFields()[static_cast<std::size_t>(*setting)].values;
    }
    const OtherKey* other = otherKey(key.name);
    return other != nullptr ? other->values : ValueReading{};
}

// Everything after the slot: ".name", ".cmd[1].type", ".color" ...
std::string slotFieldWords(const std::string& field) {
    // ".cmd[1].cc" gives "command 2 number". The type, or a command without a field, gives just
    // "command 2".
    static const WholeMatch command(R"(\.cmd\[(\d+)\](?:\.(type|cc|ch))?)");
    if (const auto m = command.groups(field)) {
        const std::string number = "command " + std::to_string(std::stoi((*m)[1]) + 1);
        if ((*m)[2] == "cc") {
            return number + " number";
        }
        if ((*m)[2] == "ch") {
            return number + " channel";
        }
        return number;
    }
    static const std::map<std::string, std::string> fields{{".name", "name"},   {".glbl", "global"},
                                                           {".steps", "steps"}, {".color", "colour"},
                                                           {".group", "group"}, {".holdtype", "hold type"}};
    const auto it = fields.find(field);
    // An unknown field is shown under its own name without the leading dot. The field must not be
    // empty here; words() sees to that before the call.
    return it != fields.end() ? it->second : field.substr(1);
}

std::string presetFieldWords(const std::string& field) {
    static const WholeMatch indexed(R"(\.(ison|addpcnr|addcconoff)\[(\d+)\])");
    if (field == ".name") {
        return "name";
    }
    if (const auto m = indexed.groups(field)) {
        const int k = std::stoi((*m)[2]) + 1;
        if ((*m)[1] == "ison") {
            return "footswitch " + std::to_string(k) + " on";
        }
        if ((*m)[1] == "addpcnr") {
            return "PC number " + std::to_string(k);
        }
        return "CC " + std::to_string(k) + " on";
    }
    return field.substr(1);
}

// One value as the editor shows it, chosen by the setting's path.
std::string shownValue(const std::string& path, const QJsonValue& v) {
    if (v.isString()) {
        std::string name = v.toString().toStdString();
        // Trailing spaces are left out of the shown text, since A-D names are decoded with their
        // padding.
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        if (name.empty()) {
            return "(empty)";
        }
        // A name with characters outside printable ASCII is shown through valueText, from the
        // value as it was before the spaces were cut.
        const bool printable =
            std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        return printable ? name : SettingsJson::valueText(v).toStdString();
    }
    // Only numbers go through a reading; booleans, missing values, arrays and objects are shown by
    // text.
    if (!v.isDouble()) {
        return text(v);
    }
    return readingOf(path).of(v.toInt());
}

} // namespace

std::vector<std::string> SettingsDiff::compare(const QJsonObject& a, const QJsonObject& b) {
    std::vector<std::string> out;
    for (const Difference& d : differences(a, b)) {
        out.push_back(d.path + ": " + text(d.a) + " -> " + text(d.b));
    }
    return out;
}

std::vector<std::string> SettingsDiff::inWords(const QJsonObject& a, const QJsonObject& b) {
    std::vector<std::string> out;
    for (const Difference& d : differences(a, b)) {
        out.push_back(words(d.path) + ": " + shownValue(d.path, d.a) + " -> " + shownValue(d.path, d.b));
    }
    return out;
}

std::string SettingsDiff::valueWords(const std::string& path, const QJsonValue& value) {
    return shownValue(path, value);
}

// Tries slot, preset and SysEx paths first, then top-level keys, and gives the path back unchanged
// if none fits. ias[3] alone stands for a whole slot; anything behind it goes to slotFieldWords.
std::string SettingsDiff::words(const std::string& path) {
    static const WholeMatch slot(R"(ias\[(\d+)\](.*))");
    static const WholeMatch preset(R"(presets\[(\d+)\](.*))");
    static const WholeMatch sysex(R"(sysex\[(\d+)\])");
    if (const auto m = slot.groups(path)) {
        const int index = std::stoi((*m)[1]);
        return (*m)[2].empty() ? slotWords(index) : slotWords(index) + " " + slotFieldWords((*m)[2]);
    }
    if (const auto m = preset.groups(path)) {
        const std::string name = "Preset " + std::to_string(std::stoi((*m)[1]) + 1);
        return (*m)[2].empty() ? name : name + " " + presetFieldWords((*m)[2]);
    }
    if (const auto m = sysex.groups(path)) {
        const int index = std::stoi((*m)[1]);
        // Entries below kSysexPrefixStart belong to strings of eight bytes: 19 gives string 19 / 8
        // + 1 = 3 and byte 19 % 8 + 1 = 4. The entries from there on are prefix bytes, counted
        // from 1.
        if (index >= kSysexPrefixStart) {
            return "SysEx: prefix byte " + std::to_string(index - kSysexPrefixStart + 1);
        }
        return "SysEx: string " + std::to_string(index / 8 + 1) + " byte " + std::to_string(index % 8 + 1);
    }
    return topLevelWords(splitKey(path)).value_or(path);
}

} // namespace kq
