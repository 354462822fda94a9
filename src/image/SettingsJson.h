#pragma once

#include "HexImage.h"
#include "Status.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

#include <string>
#include <vector>

namespace kq {

struct EditorDocument;

// What a settings image says beyond the document: shown by a dump, ignored when applied.
struct SettingsJsonExtra {
    std::string platform_marker; // two characters: "99" windows, "88" macOS
    std::string layout_marker;   // two characters, "11" for this layout
    std::string firmware;        // "v 3.24"

    static SettingsJsonExtra fromImage(const HexImage& image);
};

// The editor document as a JSON object and back. Keys are the document's own names (`ias`,
// `var_exp1_cc`, `combobox_device` ...); flags are 0 or 1; names are byte strings mapped one byte to one
// character U+0000..U+00FF (Latin-1), so that any byte survives a round trip.
class SettingsJson {
  public:
    // Every setting of the document, plus the read-only keys of `extra`.
    static QJsonObject toJson(const EditorDocument& document, const SettingsJsonExtra& extra);

    // Applies every key present to the document: any subset of the keys, entries of `ias`, `presets`,
    // `sysex` and of a slot's `cmd` either by position or as objects with an "index". An unknown key or a
    // value out of range is refused with a message naming it, and then the document is left as it was.
    // The read-only keys (platform_marker, layout_marker, firmware, pijl_exp) are accepted and ignored.
    static Status applyJson(const QJsonObject& json, EditorDocument& document);

    // The top-level keys and the fields of the nested objects in the order a reader expects them.
    static const std::vector<std::string>& keyOrder();
    // Sorts keys into that order; keys it does not name go last, sorted.
    static void sortKeys(QStringList& keys);

    // Indented JSON text in reading order (keyOrder), arrays and objects of plain values on one line, in
    // plain ASCII: characters from U+007F on are written as \uXXXX escapes.
    static QByteArray toText(const QJsonObject& json);
    // One value as toText writes it.
    static QByteArray valueText(const QJsonValue& value);
};

} // namespace kq
