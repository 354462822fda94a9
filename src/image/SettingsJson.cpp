/*
 * Converts an EditorDocument to a JSON tree, prints such a tree in a fixed reading order, and
 * merges a tree back into a document. Both directions walk the same settingFields() table for the
 * plain settings, so the place of an array element in the JSON is its place in that table. Merging
 * runs through an Applier, which writes into a copy of the document while keeping the original at
 * hand for comparison. The first fault ends the merge with a message, and the copy replaces the
 * document once the whole tree has been accepted. Printing is recursive and takes its key order
 * from keyOrder(), with nested field names ranked after the top-level ones.
 */
#include "SettingsJson.h"

#include "MessageText.h"
#include "SettingsCodec.h"
#include "model/Catalogue.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"
#include "model/SettingFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <set>

namespace kq {

namespace {

// Both name limits count characters, which equal stored bytes because readName admits one byte per
// character.
constexpr int kSlotNameMax = 8;
constexpr int kPresetNameMax = 12;
constexpr int kAfx12PresetMax = 512;
constexpr int kAfx3PresetMax = 1024;

// The settings with a byte of their own, whose JSON key is the setting's name: entries of one array member
// share one key, an array.
bool isJsonSetting(const SettingField& field) {
    return field.inImage();
}

// apply() skips these keys before looking at their values, so a dump can be applied again
// unchanged, and even a malformed value under one of them is no error.
const char* const kReadOnlyKeys[] = {"platform_marker", "layout_marker", "firmware", "pijl_exp"};

// The length is passed along, so a zero byte inside the string does not end the text early.
QString bytesToJson(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

template <std::size_t N> QJsonArray numbers(const std::array<int, N>& values) {
    QJsonArray a;
    for (int v : values) {
        a.append(v);
    }
    return a;
}

// Writes 1 for a non-zero entry, because applyPreset accepts just 0 and 1 for "ison": a stored 255
// is dumped as 1 and can be read back.
template <std::size_t N> QJsonArray flags(const std::array<int, N>& values) {
    QJsonArray a;
    for (int v : values) {
        a.append(v != 0 ? 1 : 0);
    }
    return a;
}

// The keys written here must stay in step with the lists given to checkKeys in applySlot and
// applyCommand, or a dump would be refused when applied.
QJsonObject slotToJson(const IA& ia) {
    QJsonArray cmds;
    for (const Cmd& c : ia.cmd) {
        cmds.append(QJsonObject{{"type", c.type}, {"cc", c.cc}, {"ch", c.ch}});
    }
    return QJsonObject{{"name", bytesToJson(ia.name)}, {"cmd", cmds},       {"glbl", ia.glbl ? 1 : 0},
                       {"steps", ia.steps ? 1 : 0},    {"color", ia.color}, {"group", ia.group},
                       {"holdtype", ia.holdtype}};
}

QJsonObject presetToJson(const Preset& p) {
    return QJsonObject{{"name", bytesToJson(p.name)},
                       {"ison", flags(p.ison)},
                       {"addpcnr", numbers(p.addpcnr)},
                       {"addcconoff", numbers(p.addcconoff)}};
}

// A JSON value as a short text for a message.
std::string describe(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Double:
        // Seventeen significant digits tell two doubles apart, so a value just off a whole number
        // does not look whole in the message; 5 still prints as "5".
        return QString::number(v.toDouble(), 'g', 17).toStdString();
    case QJsonValue::String:
        return "\"" + cutForMessage(v.toString().toStdString()) + "\"";
    case QJsonValue::Bool:
        return v.toBool() ? "true" : "false";
    case QJsonValue::Array:
        return "an array";
    case QJsonValue::Object:
        return "an object";
    default:
        return "null";
    }
}

// "0, 15-22, 24" for the codes of a list.
std::string describeCodes(const ChoiceList& list) {
    // The set sorts the codes and drops duplicates, which the search for runs below relies on.
    std::set<int> codes;
    for (const Choice& c : list) {
        codes.insert(c.code);
    }
    std::string text;
    for (auto it = codes.begin(); it != codes.end();) {
        const int first = *it;
        int last = first;
        ++it;
        // Extends the run while the next code follows directly: from 15, 16, 17, 20 the first pass
        // leaves first = 15 and last = 17, and the next pass starts at 20.
        while (it != codes.end() && *it == last + 1) {
            last = *it;
            ++it;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(first);
        if (last > first) {
            // A run of two is written as "3, 4", a longer one as "3-5".
            text += (last == first + 1 ? ", " : "-") + std::to_string(last);
        }
    }
    return text;
}

bool hasCode(const ChoiceList& list, int code) {
    return std::any_of(list.begin(), list.end(), [code](const Choice& c) { return c.code == code; });
}

// Tells applyCommand for which slots an Axe-Fx preset type raises the limit of cc above one byte.
bool splitsAxeFxPresets(int slot) {
    return isGridSlot(slot) || isAbcdSlot(slot);
}

// Applies a JSON object to a working copy of the document; the first fault stops it with a message.
class Applier {
  public:
    // Keeps references to both documents, so they must outlive the Applier. They must also be two
    // separate objects, since applyCommand compares new values with the untouched one.
    Applier(const EditorDocument& before, EditorDocument& work) : m_before(before), m_work(work) {}

    bool apply(const QJsonObject& json);
    const std::string& error() const { return m_error; }

  private:
    using EntryFn = std::function<bool(int index, const QJsonValue& entry, const std::string& path)>;

    // Returns false so that a caller can record the fault and leave in one statement. The path is
    // cut to 80 because it may contain a key taken from the input.
    bool fail(const std::string& path, const std::string& what) {
        m_error = cutForMessage(path, 80) + ": " + what;
        return false;
    }
    bool readInt(const QJsonValue& v, const std::string& path, int min, int max, int& out);
    // trimmedOnLoad: the decode drops white space at the ends of this name (all but the A-D names).
    bool readName(const QJsonValue& v, const std::string& path, int maxLength, bool trimmedOnLoad,
                  std::string& out);
    template <std::size_t N>
    bool readInts(const QJsonValue& v, const std::string& path, int min, int max, std::array<int, N>& out);
    bool forEachEntry(const QJsonValue& v, const std::string& path, int count, bool scalars,
                      const EntryFn& fn);
    bool checkKeys(const QJsonObject& o, const std::string& path, std::initializer_list<const char*> allowed);

    bool applyModel(const QJsonValue& v);
    bool applySetting(const std::string& key, const QJsonValue& v);
    bool applySlot(int slot, const QJsonValue& v, const std::string& path);
    bool applyCommand(int slot, int index, const QJsonValue& v, const std::string& path);
    bool applyPreset(int preset, const QJsonValue& v, const std::string& path);
    bool applySysex(int index, const QJsonValue& v, const std::string& path);

    const EditorDocument& m_before;
    EditorDocument& m_work;
    std::string m_error;
};

// Why v is not a whole number in min..max; nothing when it is one, then stored in out.
std::optional<std::string> intProblem(const QJsonValue& v, int min, int max, int& out) {
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d)) {
        return "expected a whole number, got " + describe(v);
    }
    // The range is compared as doubles, before the cast, because converting a double beyond the
    // range of int is undefined behaviour.
    if (d < min || d > max) {
        return describe(v) + " is out of range " + std::to_string(min) + ".." + std::to_string(max);
    }
    out = static_cast<int>(d);
    return std::nullopt;
}

bool Applier::readInt(const QJsonValue& v, const std::string& path, int min, int max, int& out) {
    // On failure out keeps its earlier value, which lets callers pass a field of the working copy
    // directly.
    if (auto problem = intProblem(v, min, max, out)) {
        return fail(path, *problem);
    }
    return true;
}

bool Applier::readName(const QJsonValue& v, const std::string& path, int maxLength, bool trimmedOnLoad,
                       std::string& out) {
    // On entry out holds the current name, which the comparison further down needs; it is
    // overwritten only when a new name passes the checks.
    if (!v.isString()) {
        return fail(path, "expected a text, got " + describe(v));
    }
    const QString s = v.toString();
    // Must come before toLatin1(), which cannot represent characters above U+00FF and would lose
    // them without an error. The message counts characters from 1.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].unicode() > 0xFF) {
            return fail(path, "character " + std::to_string(i + 1) +
                                  " is not a byte: names hold one byte per character, U+0000..U+00FF");
        }
    }
    if (s.size() > maxLength) {
        return fail(path, describe(v) + " is longer than " + std::to_string(maxLength) + " characters");
    }
    const QByteArray bytes = s.toLatin1();
    const std::string name(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Lets a dump be applied again even when a stored name has bytes outside printable ASCII, or
    // spaces at its ends, that would be refused in a new name.
    if (name == out) {
        return true; // as the image holds it, whatever bytes those are
    }
    // A new name is stored as the editor stores typed names: printable ASCII, which the decode gives back
    // as it was given.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c > 0x7E) {
            // Eight bytes are enough: c is at most 0xFF, so the longest text is "U+00FF", six
            // characters and the terminating zero.
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", c);
            return fail(path, "character " + std::to_string(i + 1) + " (" + code +
                                  ") is not printable ASCII, which names are stored in");
        }
    }
    // Testing for the space character covers white space here, since tabs and line breaks were
    // already refused by the loop above. The A-D names skip this test and may keep their outer
    // spaces.
    if (trimmedOnLoad && !name.empty() && (name.front() == ' ' || name.back() == ' ')) {
        return fail(path, describe(v) + " starts or ends with a space, which a load of the image would drop");
    }
    out = name;
    return true;
}

template <std::size_t N>
bool Applier::readInts(const QJsonValue& v, const std::string& path, int min, int max,
                       std::array<int, N>& out) {
    // The length must match exactly: a shorter array is refused rather than taken as a change to
    // its first entries.
    if (!v.isArray() || v.toArray().size() != static_cast<qsizetype>(N)) {
        return fail(path, "expected an array of " + std::to_string(N) + " numbers, got " + describe(v));
    }
    const QJsonArray a = v.toArray();
    // Collected aside so that out changes as a whole or not at all. A fault in the third number is
    // reported with the path ending in "[2]".
    std::array<int, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!readInt(a[static_cast<qsizetype>(i)], path + "[" + std::to_string(i) + "]", min, max,
                     values[i])) {
            return false;
        }
    }
    out = values;
    return true;
}

// Refusing unknown keys makes a misspelt field name an error instead of a change that is silently
// missed. The allowed lists include "index", which forEachEntry reads before the entry function
// runs.
bool Applier::checkKeys(const QJsonObject& o, const std::string& path,
                        std::initializer_list<const char*> allowed) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string key = it.key().toStdString();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            return fail(path + "." + key, "unknown key");
        }
    }
    return true;
}

// An array whose elements stand for the entries at their positions, or, as objects with an "index",
// for the entry of that index.
bool Applier::forEachEntry(const QJsonValue& v, const std::string& path, int count, bool scalars,
                           const EntryFn& fn) {
    if (!v.isArray()) {
        return fail(path, "expected an array, got " + describe(v));
    }
    const QJsonArray a = v.toArray();
    // One mark for each target entry, because positions and explicit indexes can be mixed and may
    // meet: in [{"index": 1}, {}] the second element stands for entry 1 by its position and is
    // refused as given twice.
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (qsizetype pos = 0; pos < a.size(); ++pos) {
        const QJsonValue entry = a[pos];
        const std::string where = "element " + std::to_string(pos);
        // With scalars false, the entry function may call toObject() without testing the type
        // again. SysEx passes true because its bytes are usually plain texts.
        if (!entry.isObject() && !scalars) {
            return fail(path, where + ": expected an object, got " + describe(entry));
        }
        // The position is the default and an "index" replaces it. In a list for six commands, [{},
        // {"index": 4}, {}] addresses the entries 0, 4 and 2: an index does not shift the elements
        // after it.
        int index = static_cast<int>(pos);
        if (entry.isObject() && entry.toObject().contains("index")) {
            if (auto problem = intProblem(entry.toObject().value("index"), 0, count - 1, index)) {
                return fail(path, where + ", index: " + *problem);
            }
        } else if (pos >= count) {
            // The position is limited just for elements without an index, as it is then used to
            // address seen and the document.
            return fail(path, "has more than " + std::to_string(count) +
                                  " entries; give an \"index\" to address one");
        }
        if (seen[static_cast<std::size_t>(index)]) {
            return fail(path, "entry " + std::to_string(index) + " is given twice");
        }
        seen[static_cast<std::size_t>(index)] = true;
        // From here on the path carries the index of the entry, not its position in the input, so
        // messages match the names used in a dump.
        if (!fn(index, entry, path + "[" + std::to_string(index) + "]")) {
            return false;
        }
    }
    return true;
}

bool Applier::applyModel(const QJsonValue& v) {
    if (v.isString()) {
        // A model byte that is no number from 10 on, dumped as its two characters: kept as it stands.
        const std::string text = v.toString().toStdString();
        // isHexDigit is asked about both characters, so the text kept below has the same
        // two-character form that toJson writes for such a byte.
        if (text.size() != 2 || !isHexDigit(text[0]) || !isHexDigit(text[1])) {
            return fail("model",
                        describe(v) + " is neither a model code 10..99 nor a model byte of two hex digits");
        }
        // Two decimal digits with a first digit other than 0 make a number from 10 to 99, so "47"
        // is treated like the number 47. "07" and "4A" take the other branch.
        if (std::isdigit(static_cast<unsigned char>(text[0])) &&
            std::isdigit(static_cast<unsigned char>(text[1])) && text[0] != '0') {
            m_work.model = std::stoi(text);
            m_work.model_byte_kept.clear();
        } else {
            // The model number keeps its earlier value here. toJson prefers model_byte_kept
            // whenever it is not empty, so the text is what a later dump shows.
            m_work.model_byte_kept = text;
        }
        return true;
    }
    int model = 0;
    if (!readInt(v, "model", 10, 99, model)) {
        return false;
    }
    m_work.model = model;
    // Clearing the kept byte is needed for the new number to show: toJson would otherwise go on
    // writing the old text.
    m_work.model_byte_kept.clear();
    return true;
}

bool Applier::applySlot(int slot, const QJsonValue& v, const std::string& path) {
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path, {"index", "name", "cmd", "glbl", "steps", "color", "group", "holdtype"})) {
        return false;
    }
    // Fields are written straight into the working copy, so a fault in a later field leaves this
    // slot partly changed. That does no harm because applyJson drops the copy on failure.
    IA& ia = m_work.ias[slot];
    // Flags are read into an int first, since readInt stores an int and the slot's own flag is set
    // from it afterwards.
    int flag = 0;
    if (o.contains("name") &&
        !readName(o["name"], path + ".name", kSlotNameMax, !isAbcdSlot(slot), ia.name)) {
        return false;
    }
    if (o.contains("glbl")) {
        if (!readInt(o["glbl"], path + ".glbl", 0, 1, flag)) {
            return false;
        }
        ia.glbl = flag != 0;
    }
    if (o.contains("steps")) {
        if (!readInt(o["steps"], path + ".steps", 0, 1, flag)) {
            return false;
        }
        ia.steps = flag != 0;
    }
    if (o.contains("color") && !readInt(o["color"], path + ".color", 0, 7, ia.color)) {
        return false;
    }
    if (o.contains("group") && !readInt(o["group"], path + ".group", 0, 4, ia.group)) {
        return false;
    }
    if (o.contains("holdtype") && !readInt(o["holdtype"], path + ".holdtype", 0, 255, ia.holdtype)) {
        return false;
    }
    if (o.contains("cmd")) {
        // Six is the number of commands in a slot. Commands that are not mentioned keep their
        // content, as do the fields left out of a mentioned one.
        return forEachEntry(o["cmd"], path + ".cmd", 6, false,
                            [&](int index, const QJsonValue& entry, const std::string& cmdPath) {
                                return applyCommand(slot, index, entry, cmdPath);
                            });
    }
    return true;
}

bool Applier::applyCommand(int slot, int index, const QJsonValue& v, const std::string& path) {
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path, {"index", "type", "cc", "ch"})) {
        return false;
    }
    // Works on a copy of the current command, so the limit for cc is checked on the merged result,
    // whichever of the three keys were given.
    Cmd cmd = m_work.ias[slot].cmd[index];
    const bool rz2x = slot >= kFirstRz2xSlot && slot < kFirstAbcdSlot;
    // An RZ-2x row reads a type above TYPE_MAX as no command.
    // A type is given by its code or by its caption in the command lists ("CC On/Off").
    if (o.contains("type") && o["type"].isString()) {
        // A caption unknown to the catalogue is an error; it is not tried as a number, so "5" as a
        // text counts as a caption.
        const auto named = catalogue::commandTypeNamed(o["type"].toString().toStdString());
        if (!named) {
            return fail(path + ".type", describe(o["type"]) + " is not the name of a command type");
        }
        cmd.type = *named;
    } else if (o.contains("type") &&
               !readInt(o["type"], path + ".type", 0, rz2x ? TYPE_MAX : 255, cmd.type)) {
        return false;
    }
    if (o.contains("ch") && !readInt(o["ch"], path + ".ch", 0, 255, cmd.ch)) {
        return false;
    }
    // Read with a wide upper limit at first, because the real one depends on the final type and
    // slot and is applied below, also when "cc" itself was not given.
    if (o.contains("cc") && !readInt(o["cc"], path + ".cc", 0, std::numeric_limits<int>::max(), cmd.cc)) {
        return false;
    }
    // Only the Axe-Fx preset types of the button slots store cc in two bytes (bank and preset), up to the
    // editor's own limits; a larger number the document already holds for that command passes unchanged.
    int ccMax = 255;
    if (splitsAxeFxPresets(slot) && isAxeFxPresetType(cmd.type)) {
        // The two Axe-Fx families differ in their limit: a cc of 600 is refused for
        // TYPE_AFX12_PRESETS, whose limit is 512, but fits the other preset types with 1024.
        ccMax = cmd.type == TYPE_AFX12_PRESETS ? kAfx12PresetMax : kAfx3PresetMax;
    }
    const Cmd& before = m_before.ias[slot].cmd[index];
    // Both cc and type must equal the original for the exception. A stored cc of 600 under
    // TYPE_AFX12_PRESETS survives a change of "ch" alone, but changing the type to one limited to
    // 255 is refused until a smaller cc is given too.
    if (cmd.cc > ccMax && !(cmd.cc == before.cc && cmd.type == before.type)) {
        return fail(path + ".cc", std::to_string(cmd.cc) + " is out of range 0.." + std::to_string(ccMax) +
                                      " for command type " + std::to_string(cmd.type));
    }
    m_work.ias[slot].cmd[index] = cmd;
    return true;
}

bool Applier::applyPreset(int preset, const QJsonValue& v, const std::string& path) {
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path, {"index", "name", "ison", "addpcnr", "addcconoff"})) {
        return false;
    }
    // Keys that are absent leave their part of the preset alone, while an array that is present
    // replaces the whole array.
    Preset& p = m_work.presets[preset];
    if (o.contains("name") && !readName(o["name"], path + ".name", kPresetNameMax, true, p.name)) {
        return false;
    }
    if (o.contains("ison") && !readInts(o["ison"], path + ".ison", 0, 1, p.ison)) {
        return false;
    }
    if (o.contains("addpcnr") && !readInts(o["addpcnr"], path + ".addpcnr", 0, 255, p.addpcnr)) {
        return false;
    }
    if (o.contains("addcconoff") && !readInts(o["addcconoff"], path + ".addcconoff", 0, 255, p.addcconoff)) {
        return false;
    }
    return true;
}

bool Applier::applySysex(int index, const QJsonValue& v, const std::string& path) {
    // Accepts two forms: a plain text such as "F0", which takes its position, or {"index": 5,
    // "value": "F0"}. Both end in value and share the check below.
    QJsonValue value = v;
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (!checkKeys(o, path, {"index", "value"})) {
            return false;
        }
        if (!o.contains("value")) {
            return fail(path, "expected {\"index\": ..., \"value\": \"F0\"}");
        }
        value = o["value"];
    }
    const std::string text = value.isString() ? value.toString().toStdString() : std::string();
    // The size test also refuses the empty text, for which all_of would be true.
    const bool ok = value.isString() && (text.size() == 1 || text.size() == 2) &&
                    std::all_of(text.begin(), text.end(), [](char c) { return isHexDigit(c); });
    if (!ok) {
        return fail(path, describe(value) + " is not one or two hex digits");
    }
    // Stored as typed: "a" is neither padded to two digits nor changed to upper case.
    m_work.sysex[static_cast<std::size_t>(index)] = text;
    return true;
}

// A setting of the table: one number, or an array of numbers for an array member. Ranges are those a
// decode can produce: a byte the decode takes as it stands may hold 0..255, while a setting the decode
// reads through a rule is limited to what that rule yields (a code must be one of its list).
bool Applier::applySetting(const std::string& key, const QJsonValue& v) {
    // Gathers the table entries that share this name, in table order. One entry is found for a
    // plain setting and several for an array member.
    std::vector<const SettingField*> entries;
    for (const SettingField& field : settingFields()) {
        if (isJsonSetting(field) && key == field.name) {
            entries.push_back(&field);
        }
    }
    if (entries.empty()) {
        return fail(key, "unknown key");
    }
    const auto readOne = [this](const SettingField& field, const QJsonValue& value, const std::string& path,
                                int& out) {
        if (field.codes == nullptr) {
            // A setting without a code list has a plain range from 0 to its own max.
            return readInt(value, path, 0, field.max, out);
        }
        const ChoiceList& list = field.codes();
        // Whole numbers in byte range are sorted out first, so a fraction or a text gets the
        // message about its form and not the one listing the codes.
        if (!readInt(value, path, 0, 255, out)) {
            return false;
        }
        if (!hasCode(list, out)) {
            return fail(path, std::to_string(out) + " is not one of the codes " + describeCodes(list));
        }
        return true;
    };
    // A negative element marks a setting that is a single number; otherwise the entries are the
    // elements of an array.
    if (entries.front()->element < 0) {
        int value = 0;
        if (!readOne(*entries.front(), v, key, value)) {
            return false;
        }
        entries.front()->ref(m_work) = value;
        return true;
    }
    // A settings array must be complete. Unlike "ias" or "sysex", it has no form with an "index"
    // for changing a single element.
    const auto count = static_cast<qsizetype>(entries.size());
    if (!v.isArray() || v.toArray().size() != count) {
        return fail(key, "expected an array of " + std::to_string(count) + " numbers, got " + describe(v));
    }
    const QJsonArray a = v.toArray();
    // The numbers are held back until the last one has passed, then written through ref() in the
    // same order in which toJson appended them.
    std::vector<int> values(entries.size());
    for (qsizetype i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!readOne(*entries[k], a[i], key + "[" + std::to_string(i) + "]", values[k])) {
            return false;
        }
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        entries[k]->ref(m_work) = values[k];
    }
    return true;
}

bool Applier::apply(const QJsonObject& json) {
    // QJsonObject iterates in the order of its sorted keys, so with several faults the one
    // reported need not be the first in the input text.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string key = it.key().toStdString();
        const QJsonValue v = it.value();
        if (std::any_of(std::begin(kReadOnlyKeys), std::end(kReadOnlyKeys),
                        [&](const char* k) { return key == k; })) {
            continue;
        }
        bool ok = true;
        if (key == "model") {
            ok = applyModel(v);
        } else if (key == "ias") {
            // Slots and presets are given with scalars false, so their entries must be objects,
            // which applySlot and applyPreset count on.
            ok = forEachEntry(v, key, MAX4, false, [this](int i, const QJsonValue& e, const std::string& p) {
                return applySlot(i, e, p);
            });
        } else if (key == "presets") {
            ok = forEachEntry(
                v, key, kPresetCount, false,
                [this](int i, const QJsonValue& e, const std::string& p) { return applyPreset(i, e, p); });
        } else if (key == "sysex") {
            ok = forEachEntry(
                v, key, kSysexCount, true,
                [this](int i, const QJsonValue& e, const std::string& p) { return applySysex(i, e, p); });
        } else {
            // What is left must be the name of a setting in the table; applySetting reports other
            // keys as unknown.
            ok = applySetting(key, v);
        }
        if (!ok) {
            return false;
        }
    }

    // The check boxes that a decode derives from the values they stand for.
    deriveOnOffBoxes(m_work);
    // Runs after the keys are in, so the selected preset is held against the count of the finished
    // document: with a count of 10, a preset of 15 becomes 9. The count must be at least 1, or the
    // limits given to std::clamp would cross.
    m_work.preset = std::clamp(m_work.preset, 0, m_work.presetCount() - 1);
    return true;
}

// Appends text, writing every character from U+007F on as a \uXXXX escape so the result is plain ASCII.
void appendAscii(const QString& text, QByteArray& out) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x7F) {
            out.append(static_cast<char>(u));
        } else {
            out.append(QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QChar('0')).toLatin1());
        }
    }
}

bool isScalar(const QJsonValue& v) {
    return !v.isArray() && !v.isObject();
}

// A list of exactly this length still fits on one line; from 19 plain values on it is broken into
// rows.
constexpr qsizetype kLongestLine = 18; // the on/off states of one preset
constexpr qsizetype kPerRow = 8;

// JSON text in reading order: an array or object of plain values on one line, anything else indented.
void writeValue(const QJsonValue& v, int depth, QByteArray& out) {
    if (isScalar(v)) {
        // QJsonDocument takes an array or object at the top, so the value is wrapped in an array
        // and the brackets are cut off again: [5] gives 5. This leaves quoting and the escaping of
        // control characters to Qt.
        const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        appendAscii(QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2)), out);
        return;
    }
    const bool isObject = v.isObject();
    const QJsonObject o = v.toObject();
    const QJsonArray a = v.toArray();
    QStringList keys = isObject ? o.keys() : QStringList();
    SettingsJson::sortKeys(keys);
    const qsizetype count = isObject ? keys.size() : a.size();
    const auto member = [&](qsizetype i) { return isObject ? o.value(keys[i]) : a[i]; };
    // An empty array or object counts as flat and comes out as [] or {}. One nested member is
    // enough to put each member on a line of its own.
    bool flat = true;
    for (qsizetype i = 0; i < count && flat; ++i) {
        flat = isScalar(member(i));
    }
    // Long lists of plain values (the SysEx bytes) in rows of eight, as the SysEx tab shows them.
    const bool rows = flat && count > kLongestLine;
    const QByteArray indent(4 * (depth + 1), ' ');
    out.append(isObject ? '{' : '[');
    for (qsizetype i = 0; i < count; ++i) {
        // With 20 plain values, line breaks come before the members 0, 8 and 16, giving rows of 8,
        // 8 and 4.
        const bool newLine = !flat || (rows && i % kPerRow == 0);
        if (i > 0) {
            // The space is left out before a line break, so no line ends in white space.
            out.append(newLine ? "," : ", ");
        }
        if (newLine) {
            out.append('\n').append(indent);
        }
        if (isObject) {
            // The key goes through the scalar branch as a text and so gets the same quoting and
            // ASCII escapes as a value.
            writeValue(keys[i], depth + 1, out);
            out.append(": ");
        }
        writeValue(member(i), depth + 1, out);
    }
    if ((!flat || rows) && count > 0) {
        // The closing bracket goes back to the indentation of the line that opened it, one step
        // less than the members.
        out.append('\n').append(QByteArray(4 * depth, ' '));
    }
    out.append(isObject ? '}' : ']');
}

} // namespace

SettingsJsonExtra SettingsJsonExtra::fromImage(const HexImage& image) {
    return SettingsJsonExtra{platformMarker(image), layoutMarker(image), firmwareVersion(image)};
}

QJsonObject SettingsJson::toJson(const EditorDocument& doc, const SettingsJsonExtra& extra) {
    QJsonObject o;
    // A number in the usual case, a two-character text when the model byte was kept as it stood;
    // applyModel accepts both.
    o["model"] =
        doc.model_byte_kept.empty() ? QJsonValue(doc.model) : QJsonValue(bytesToJson(doc.model_byte_kept));
    o["platform_marker"] = bytesToJson(extra.platform_marker);
    o["layout_marker"] = bytesToJson(extra.layout_marker);
    o["firmware"] = bytesToJson(extra.firmware);
    QJsonArray arrows;
    for (bool face : doc.pijl_exp) {
        arrows.append(face ? 1 : 0);
    }
    o["pijl_exp"] = arrows;

    QJsonArray slotList;
    for (const IA& ia : doc.ias) {
        slotList.append(slotToJson(ia));
    }
    o["ias"] = slotList;
    QJsonArray presets;
    for (const Preset& p : doc.presets) {
        presets.append(presetToJson(p));
    }
    o["presets"] = presets;
    QJsonArray sysex;
    for (const std::string& s : doc.sysex) {
        sysex.append(bytesToJson(s));
    }
    o["sysex"] = sysex;

    for (const SettingField& field : settingFields()) {
        if (!isJsonSetting(field)) {
            continue;
        }
        const QString key = QString::fromLatin1(field.name);
        if (field.element < 0) {
            o[key] = field.get(doc);
        } else {
            // value() returns a copy, so the array is taken out, extended and put back. The first
            // element of a setting finds no key yet and starts from an empty array.
            QJsonArray entries = o.value(key).toArray();
            entries.append(field.get(doc));
            o[key] = entries;
        }
    }
    return o;
}

Status SettingsJson::applyJson(const QJsonObject& json, EditorDocument& document) {
    // The whole document is copied, so that a fault in the last key can still leave the caller's
    // document as it was. The original serves as the reference for unchanged values until apply()
    // returns.
    EditorDocument work = document;
    Applier applier(document, work);
    if (!applier.apply(json)) {
        return Status::error(applier.error());
    }
    document = std::move(work);
    return Status::success();
}

const std::vector<std::string>& SettingsJson::keyOrder() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<std::string> order = [] {
        std::vector<std::string> keys{"model", "platform_marker", "layout_marker", "firmware", "pijl_exp",
                                      "ias",   "presets",         "sysex"};
        for (const SettingField& field : settingFields()) {
            // The elements of an array setting share one name, which is entered at the first of
            // them.
            if (isJsonSetting(field) && std::find(keys.begin(), keys.end(), field.name) == keys.end()) {
                keys.emplace_back(field.name);
            }
        }
        // A nested name that is also a top-level key may stand in the list twice. sortKeys then
        // uses the earlier place, because its search stops at the first match.
        for (const char* field : {"index", "name", "cmd", "type", "cc", "ch", "glbl", "steps", "color",
                                  "group", "holdtype", "ison", "addpcnr", "addcconoff", "value"}) {
            keys.emplace_back(field);
        }
        return keys;
    }();
    return order;
}

void SettingsJson::sortKeys(QStringList& keys) {
    const std::vector<std::string>& order = keyOrder();
    const auto rank = [&order](const QString& k) {
        // A key that is not in the list gets the size of the list as its rank, which puts it
        // behind the known ones.
        return std::find(order.begin(), order.end(), k.toStdString()) - order.begin();
    };
    std::sort(keys.begin(), keys.end(), [&rank](const QString& a, const QString& b) {
        const auto ra = rank(a);
        const auto rb = rank(b);
        // Equal ranks occur between unknown keys, which are then ordered by their text, so the
        // output does not depend on the input order.
        return ra != rb ? ra < rb : a < b;
    });
}

QByteArray SettingsJson::valueText(const QJsonValue& value) {
    QByteArray out;
    // Depth 0 means that a nested value is indented from the left margin, not as deep as it would
    // stand in the full text.
    writeValue(value, 0, out);
    return out;
}

QByteArray SettingsJson::toText(const QJsonObject& json) {
    QByteArray out;
    writeValue(json, 0, out);
    out.append('\n');
    return out;
}

} // namespace kq
