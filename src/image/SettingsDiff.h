#pragma once

#include <QJsonObject>

#include <string>
#include <vector>

namespace kq {

// The settings that differ between two JSON forms of the editor document (SettingsJson::toJson).
class SettingsDiff {
  public:
    // One line per differing value, "path: value-in-a -> value-in-b", with paths as the JSON names them
    // ("ias[2].cmd[0].type", "sysex[5]", "var_exp1_cc") and values as JSON text; in the order of
    // SettingsJson::keyOrder. Empty when the two are the same.
    static std::vector<std::string> compare(const QJsonObject& a, const QJsonObject& b);

    // The same differences in a musician's words, in the same order: "Footswitch 3 name: Lead -> Solo",
    // "Preset 12 name: Verse -> Chorus", "Global: Midi Channel: 5 -> 7", with names, colours, command
    // types and choices by their captions.
    static std::vector<std::string> inWords(const QJsonObject& a, const QJsonObject& b);

    // The words for one JSON path ("ias[2].name" -> "Footswitch 3 name"); the path itself for a key the
    // editor does not know.
    static std::string words(const std::string& path);

    // One value of a setting as the editor shows it, chosen by the setting's JSON path as the settings table
    // (or for a field of a slot or preset, the field) says: a colour, hold type, command type, device,
    // tuner, model ... by its caption, an on/off flag as "on" or "off", a name without its trailing spaces,
    // any other number as it stands.
    static std::string valueWords(const std::string& path, const QJsonValue& value);
};

} // namespace kq
