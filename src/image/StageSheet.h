#pragma once

#include <QDateTime>

#include <optional>
#include <string>
#include <vector>

namespace kq {

struct EditorDocument;

// What the stage sheet says about a document, as plain text in UTF-8: for the model's grid pages the
// footswitches in the grid's arrangement with the number the grid shows, their names, LED colour, hold
// type and commands in the command rows' words; then the presets, the expression inputs and the global
// options a player needs on stage. The editor paints it; nothing here knows about pages or fonts.
struct StageSheet {
    // One footswitch: its cell on the grid page and what its normal and long press do.
    struct Cell {
        int row = 0;        // from the top of the page: the grid's top row (the highest numbers) is row 0
        int column = 0;     // from the left
        std::string number; // as the grid shows it: "7", "43", "B"
        std::string name;   // normal press; empty when it has none
        std::optional<int> color;              // LED colour index; none for the A-D buttons (not stored)
        std::string colorName;                 // "red"; "colour 9" for an index no colour has
        std::string longName;                  // long press
        std::string holdType;                  // "trigger-only"; empty for the A-D buttons (not stored)
        std::vector<std::string> commands;     // the normal press's non-empty commands, in order
        std::vector<std::string> longCommands; // the long press's
    };
    struct Grid {
        std::string title; // "Page A", "Page B", "Buttons A-D"
        int rows = 0;
        int columns = 0;
        std::vector<Cell> cells; // in slot order
    };
    struct PresetRow {
        std::string number; // "12"
        std::string name;
        std::vector<std::string> on; // the footswitches that start on: "3 Lead", or "3" without a name
        std::vector<std::string>
            sends; // with the per-preset PCs and CCs in use: "PC 12 ch 2", "CC 64 ch 1 on"
    };
    // A line "label: value" of the expression inputs or the global options.
    struct Line {
        std::string label;
        std::string value;
    };

    std::string source;  // where the settings come from: a file name, "settings read from the KQ at ..."
    std::string model;   // "KQ-18"
    std::string date;    // "2024-06-01"
    std::string version; // "KQ Editor v 3.24 (build 240306)"
    std::vector<Grid> grids;
    bool presetSends = false; // the per-preset PC/CC function is in use (50 presets)
    std::vector<PresetRow> presets;
    std::vector<Line> expression;
    std::vector<Line> global;

    // The sheet of a document. source names where its settings come from; printed: when the sheet is made.
    static StageSheet of(const EditorDocument& doc, const std::string& source, const QDateTime& printed);

    // A name as the sheet prints it: without spaces at its ends, bytes of printable ASCII and Latin-1 as
    // their characters, any other byte as U+FFFD.
    static std::string displayName(const std::string& bytes);
};

} // namespace kq
