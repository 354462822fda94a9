#include "StageSheet.h"

#include "SettingsDiff.h"
#include "model/Catalogue.h"
#include "model/CommandTypes.h"
#include "model/CommandWords.h"
#include "model/EditorDocument.h"
#include "model/GridLayouts.h"
#include "model/Identity.h"
#include "model/SettingFields.h"

#include <QJsonValue>

#include <algorithm>

namespace kq {

namespace {

constexpr int kKq18 = 36;

// The arrangement of a model's footswitches; a code that names no model is laid out as the KQ-18, with all
// eighteen.
GridPositions arrangement(const EditorDocument& doc) {
    const bool known = findModel(doc.model) != nullptr && doc.model_byte_kept.empty();
    return *gridPositions(known ? doc.model : kKq18, Profile::Windows);
}

std::string modelWords(const EditorDocument& doc) {
    if (!doc.model_byte_kept.empty()) {
        return "unknown model (model byte \"" + doc.model_byte_kept + "\"), shown as KQ-18";
    }
    if (const ModelInfo* model = findModel(doc.model)) {
        return std::string(model->caption);
    }
    return "unknown model (code " + std::to_string(doc.model) + "), shown as KQ-18";
}

std::vector<std::string> commandsOf(const IA& slot) {
    std::vector<std::string> words;
    for (const Cmd& cmd : slot.cmd) {
        if (cmd.type != TYPE_NONE) {
            words.push_back(commandWords(cmd));
        }
    }
    return words;
}

std::string entryOf(const std::vector<std::string>& entries, int index, const char* what) {
    return index >= 0 && index < static_cast<int>(entries.size())
               ? entries[static_cast<std::size_t>(index)]
               : std::string(what) + " " + std::to_string(index);
}

StageSheet::Cell cellOf(const EditorDocument& doc, int slot, bool stored) {
    const IA& normal = doc.ias[static_cast<std::size_t>(slot)];
    const IA& longPress = doc.ias[static_cast<std::size_t>(longPressPartner(slot))];
    StageSheet::Cell cell;
    cell.number = gridNumber(slot);
    cell.name = StageSheet::displayName(normal.name);
    cell.longName = StageSheet::displayName(longPress.name);
    if (stored) {
        cell.color = normal.color;
        cell.colorName = entryOf(catalogue::kleuren(), normal.color, "colour");
        cell.holdType = entryOf(catalogue::holdtypes(), longPress.holdtype, "hold type");
    }
    cell.commands = commandsOf(normal);
    cell.longCommands = commandsOf(longPress);
    return cell;
}

// The cells of a grid page whose normal-press slots start at firstSlot, in the model's arrangement.
StageSheet::Grid gridPage(const EditorDocument& doc, const GridPositions& positions, int firstSlot,
                          const std::string& title) {
    std::vector<int> xs;
    std::vector<int> ys;
    for (const GridPoint& at : positions) {
        if (at != kHiddenCell) {
            xs.push_back(at.x);
            ys.push_back(at.y);
        }
    }
    for (auto* values : {&xs, &ys}) {
        std::sort(values->begin(), values->end());
        values->erase(std::unique(values->begin(), values->end()), values->end());
    }
    const auto indexIn = [](const std::vector<int>& values, int value) {
        return static_cast<int>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
    };
    StageSheet::Grid grid;
    grid.title = title;
    grid.rows = static_cast<int>(ys.size());
    grid.columns = static_cast<int>(xs.size());
    for (int p = 0; p < MAX; ++p) {
        const GridPoint at = positions[static_cast<std::size_t>(p)];
        if (at == kHiddenCell) {
            continue;
        }
        StageSheet::Cell cell = cellOf(doc, firstSlot + p, true);
        cell.row = indexIn(ys, at.y);
        cell.column = indexIn(xs, at.x);
        grid.cells.push_back(std::move(cell));
    }
    return grid;
}

StageSheet::Grid abcdPage(const EditorDocument& doc) {
    StageSheet::Grid grid;
    grid.title = "Buttons A-D";
    grid.rows = 1;
    grid.columns = 4;
    for (int i = 0; i < 4; ++i) {
        StageSheet::Cell cell = cellOf(doc, kFirstAbcdSlot + i, false);
        cell.column = i;
        grid.cells.push_back(std::move(cell));
    }
    return grid;
}

std::vector<StageSheet::PresetRow> presetRows(const EditorDocument& doc, int footswitches) {
    std::vector<StageSheet::PresetRow> rows;
    const bool sends = doc.var_presets_add_usethis != 0;
    for (int p = 0; p < doc.presetCount(); ++p) {
        const Preset& preset = doc.presets[static_cast<std::size_t>(p)];
        StageSheet::PresetRow row;
        row.number = std::to_string(p + 1);
        row.name = StageSheet::displayName(preset.name);
        for (int k = 0; k < footswitches; ++k) {
            if (preset.ison[static_cast<std::size_t>(k)] != 0) {
                const std::string name = StageSheet::displayName(doc.ias[static_cast<std::size_t>(k)].name);
                row.on.push_back(name.empty() ? gridNumber(k) : gridNumber(k) + " " + name);
            }
        }
        if (sends) {
            for (std::size_t k = 0; k < preset.addpcnr.size(); ++k) {
                if (const int channel = doc.var_presets_add_pc_ch[k]; channel != 0) {
                    row.sends.push_back("PC " + std::to_string(preset.addpcnr[k]) + " ch " +
                                        std::to_string(channel));
                }
            }
            for (std::size_t k = 0; k < preset.addcconoff.size(); ++k) {
                if (const int channel = doc.var_presets_add_cc_ch[k]; channel != 0) {
                    row.sends.push_back("CC " + std::to_string(doc.var_presets_add_cc_cc[k]) + " ch " +
                                        std::to_string(channel) +
                                        (preset.addcconoff[k] != 0 ? " on" : " off"));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The words of a setting's value as "compare with KQ" shows it.
std::string settingValue(const char* key, int value) {
    return SettingsDiff::valueWords(key, QJsonValue(value));
}

// What a setting is called on its tab, without the tab's name.
std::string settingLabel(const char* key) {
    const std::string words = SettingsDiff::words(key);
    const std::size_t colon = words.find(": ");
    return colon == std::string::npos ? words : words.substr(colon + 2);
}

std::vector<StageSheet::Line> expressionLines(const EditorDocument& doc) {
    std::vector<StageSheet::Line> lines;
    const IA& rz2xFirst = doc.ias[kFirstRz2xSlot];
    for (int input = 1; input <= 3; ++input) {
        const std::string label = "Expr " + std::to_string(input);
        // Input 1 takes the RZ-2x while the RZ-2x's first row has a command, as on the Exp. Input tab.
        if (input == 1 && rz2xFirst.cmd[0].type != TYPE_NONE) {
            lines.push_back({label, "RZ-2x"});
            static const char* const rows[] = {"Left Button - Normal Press", "Left Button - Long Press",
                                               "Right Button - Normal Press", "Right Button - Long Press"};
            for (int r = 0; r < 4; ++r) {
                const IA& slot = doc.ias[static_cast<std::size_t>(kFirstRz2xSlot + r)];
                const std::string name = StageSheet::displayName(slot.name);
                const Cmd& cmd = slot.cmd[0];
                const std::string does = cmd.type != TYPE_NONE ? commandWords(cmd, true) : "no command";
                lines.push_back({std::string("RZ-2x ") + rows[r], name.empty() ? does : name + ": " + does});
            }
            continue;
        }
        if (const int code = doc.expAsButton(input); code != 0) {
            const std::string key = "combobox_exp_as_button" + std::to_string(input);
            lines.push_back({label, "button: " + settingValue(key.c_str(), code)});
            continue;
        }
        const int cc[] = {doc.var_exp1_cc, doc.var_exp2_cc, doc.var_exp3_cc};
        const int ch[] = {doc.var_exp1_ch, doc.var_exp2_ch, doc.var_exp3_ch};
        std::string value =
            "pedal cc " + std::to_string(cc[input - 1]) + " ch " + std::to_string(ch[input - 1]);
        // An auto-on CC of 0 means that auto-on is off.
        const int autoCc[] = {doc.var_auto1_cc, doc.var_auto2_cc};
        const int autoCh[] = {doc.var_auto1_ch, doc.var_auto2_ch};
        if (input <= 2 && autoCc[input - 1] != 0) {
            value += "; auto on cc " + std::to_string(autoCc[input - 1]) + " ch " +
                     std::to_string(autoCh[input - 1]);
        }
        if (input == 1) {
            value += "; min/max CC value " + std::to_string(doc.var_exp1_min_cc) + "-" +
                     std::to_string(doc.var_exp1_max_cc);
        }
        lines.push_back({label, value});
    }
    return lines;
}

std::vector<StageSheet::Line> globalLines(const EditorDocument& doc) {
    std::vector<StageSheet::Line> lines;
    for (const char* key :
         {"combobox_device", "var_global_midi_channel", "var_global_start_preset", "combobox_tuner"}) {
        const SettingField& field = settingFields()[static_cast<std::size_t>(*findSetting(key))];
        lines.push_back({settingLabel(key), settingValue(key, field.get(doc))});
    }
    return lines;
}

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string StageSheet::displayName(const std::string& bytes) {
    const std::size_t first = bytes.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = bytes.find_last_not_of(' ');
    std::string text;
    for (std::size_t i = first; i <= last; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool printable = (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0;
        appendUtf8(text, printable ? byte : 0xFFFDu);
    }
    return text;
}

StageSheet StageSheet::of(const EditorDocument& doc, const std::string& source, const QDateTime& printed) {
    StageSheet sheet;
    sheet.source = source;
    sheet.model = modelWords(doc);
    sheet.date = printed.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    sheet.version = "KQ Editor " + std::string(VERSION) + " (build " + std::string(BUILD) + ")";

    const GridPositions positions = arrangement(doc);
    sheet.grids.push_back(gridPage(doc, positions, 0, "Page A"));
    sheet.grids.push_back(gridPage(doc, positions, MAX2, "Page B"));
    const ModelInfo* model = findModel(doc.model);
    if (model != nullptr && model->abcd && doc.model_byte_kept.empty()) {
        sheet.grids.push_back(abcdPage(doc));
    }

    const int footswitches = static_cast<int>(sheet.grids.front().cells.size());
    sheet.presetSends = doc.var_presets_add_usethis != 0;
    sheet.presets = presetRows(doc, footswitches);
    sheet.expression = expressionLines(doc);
    sheet.global = globalLines(doc);
    return sheet;
}

} // namespace kq
