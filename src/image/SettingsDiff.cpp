#include "SettingsDiff.h"

#include "SettingsJson.h"

#include <QJsonArray>

namespace kq {

namespace {

std::string text(const QJsonValue& v) {
    return v.isUndefined() ? "(none)" : SettingsJson::valueText(v).toStdString();
}

void compareValues(const std::string& path, const QJsonValue& a, const QJsonValue& b,
                   std::vector<std::string>& out) {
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
        out.push_back(path + ": " + text(a) + " -> " + text(b));
    }
}

} // namespace

std::vector<std::string> SettingsDiff::compare(const QJsonObject& a, const QJsonObject& b) {
    std::vector<std::string> out;
    compareValues({}, a, b, out);
    return out;
}

} // namespace kq
