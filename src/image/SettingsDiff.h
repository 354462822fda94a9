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
};

} // namespace kq
