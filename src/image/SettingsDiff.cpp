#include "SettingsDiff.h"

#include "SettingsJson.h"
#include "model/Catalogue.h"
#include "model/SettingFields.h"
#include "model/Slots.h"

#include <QJsonArray>

#include <algorithm>
#include <map>
#include <regex>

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

void compareValues(const std::string& path, const QJsonValue& a, const QJsonValue& b,
                   std::vector<Difference>& out) {
    if (a.isObject() && b.isObject()) {
        const QJsonObject oa = a.toObject();
        const QJsonObject ob = b.toObject();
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

// What a top-level setting is called where the editor shows it.
const std::map<std::string, std::string>& topLevelWords() {
    static const std::map<std::string, std::string> words = [] {
        std::map<std::string, std::string> w{
            {"platform_marker", "Platform marker"},
            {"layout_marker", "Layout marker"},
            {"firmware", "Firmware"},
        };
        for (const SettingField& field : settingFields()) {
            if (field.words != nullptr) {
                w.emplace(field.name, field.words);
            }
        }
        return w;
    }();
    return words;
}

// Everything after the slot: ".name", ".cmd[1].type", ".color" ...
std::string slotFieldWords(const std::string& field) {
    static const std::regex command(R"(\.cmd\[(\d+)\](?:\.(type|cc|ch))?)");
    std::smatch m;
    if (std::regex_match(field, m, command)) {
        const std::string number = "command " + std::to_string(std::stoi(m[1]) + 1);
        if (m[2] == "cc") {
            return number + " number";
        }
        if (m[2] == "ch") {
            return number + " channel";
        }
        return number;
    }
    static const std::map<std::string, std::string> fields{{".name", "name"},   {".glbl", "global"},
                                                           {".steps", "steps"}, {".color", "colour"},
                                                           {".group", "group"}, {".holdtype", "hold type"}};
    const auto it = fields.find(field);
    return it != fields.end() ? it->second : field.substr(1);
}

std::string presetFieldWords(const std::string& field) {
    static const std::regex indexed(R"(\.(ison|addpcnr|addcconoff)\[(\d+)\])");
    std::smatch m;
    if (field == ".name") {
        return "name";
    }
    if (std::regex_match(field, m, indexed)) {
        const int k = std::stoi(m[2]) + 1;
        if (m[1] == "ison") {
            return "footswitch " + std::to_string(k) + " on";
        }
        if (m[1] == "addpcnr") {
            return "PC number " + std::to_string(k);
        }
        return "CC " + std::to_string(k) + " on";
    }
    return field.substr(1);
}

// The caption of a code in a list, or the number when the list does not hold it.
std::string captionOf(const ChoiceList& list, int code) {
    const auto name = getName(list, code);
    if (const auto* caption = std::get_if<std::string>(&name); caption != nullptr && !caption->empty()) {
        return *caption;
    }
    return std::to_string(code);
}

std::string entryOf(const std::vector<std::string>& entries, int index) {
    return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)]
                                                                  : std::to_string(index);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One value as the editor shows it, chosen by the setting's path.
std::string shownValue(const std::string& path, const QJsonValue& v) {
    if (v.isString()) {
        std::string name = v.toString().toStdString();
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        if (name.empty()) {
            return "(empty)";
        }
        const bool printable =
            std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        return printable ? name : SettingsJson::valueText(v).toStdString();
    }
    if (!v.isDouble()) {
        return text(v);
    }
    const int n = v.toInt();
    if (endsWith(path, ".type")) {
        return captionOf(catalogue::commandTypes(), n);
    }
    if (endsWith(path, ".color") || path.rfind("combobox_kleur_", 0) == 0) {
        return entryOf(catalogue::kleuren(), n);
    }
    if (endsWith(path, ".holdtype")) {
        return entryOf(catalogue::holdtypes(), n);
    }
    if (endsWith(path, ".group")) {
        return n == 0 ? "None" : std::to_string(n);
    }
    if (endsWith(path, ".glbl") || endsWith(path, ".steps") || path.find(".ison[") != std::string::npos ||
        path.find(".addcconoff[") != std::string::npos) {
        return n != 0 ? "on" : "off";
    }
    if (path == "combobox_device") {
        return captionOf(catalogue::devices(), n);
    }
    if (path.rfind("combobox_exp_as_button", 0) == 0) {
        return captionOf(catalogue::cmdsexp(), n);
    }
    if (path == "combobox_tuner") {
        return entryOf(catalogue::tunerEntries(), n);
    }
    if (path == "combobox_extendclone") {
        return entryOf(catalogue::extendCloneEntries(), n);
    }
    return std::to_string(n);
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

std::string SettingsDiff::words(const std::string& path) {
    static const std::regex slot(R"(ias\[(\d+)\](.*))");
    static const std::regex preset(R"(presets\[(\d+)\](.*))");
    static const std::regex sysex(R"(sysex\[(\d+)\])");
    static const std::regex array(R"(([a-z0-9_]+)\[(\d+)\])");
    std::smatch m;
    if (std::regex_match(path, m, slot)) {
        const int index = std::stoi(m[1]);
        return m[2].length() == 0 ? slotWords(index) : slotWords(index) + " " + slotFieldWords(m[2]);
    }
    if (std::regex_match(path, m, preset)) {
        const std::string name = "Preset " + std::to_string(std::stoi(m[1]) + 1);
        return m[2].length() == 0 ? name : name + " " + presetFieldWords(m[2]);
    }
    if (std::regex_match(path, m, sysex)) {
        const int index = std::stoi(m[1]);
        if (index >= kSysexPrefixStart) {
            return "SysEx: prefix byte " + std::to_string(index - kSysexPrefixStart + 1);
        }
        return "SysEx: string " + std::to_string(index / 8 + 1) + " byte " + std::to_string(index % 8 + 1);
    }
    const auto& top = topLevelWords();
    if (std::regex_match(path, m, array)) {
        const auto it = top.find(m[1]);
        if (it != top.end()) {
            return it->second + " " + std::to_string(std::stoi(m[2]) + 1);
        }
    }
    const auto it = top.find(path);
    return it != top.end() ? it->second : path;
}

} // namespace kq
