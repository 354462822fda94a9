/*
 * Builds a StageSheet from an EditorDocument filled in by hand and checks the text and layout it
 * holds for printing. Each test sets a few fields by slot index, passes the document through
 * sheetOf, and reads the grids, presets, expression lines, global lines or header back. The sheet
 * is a result of the document at that moment, so tests that change the document afterwards build
 * the sheet again. Cells are looked up by their printed number, which keeps the checks independent
 * of the order in which they are stored.
 */
#include "image/StageSheet.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"
#include "model/Identity.h"

#include <gtest/gtest.h>

using namespace kq;

namespace {

// Returns a pointer into grid.cells, valid while the grid lives and its cells stay unchanged, or
// null when no cell has the number. Callers assert on null before they read it.
const StageSheet::Cell* cellNumbered(const StageSheet::Grid& grid, const std::string& number) {
    for (const StageSheet::Cell& cell : grid.cells) {
        if (cell.number == number) {
            return &cell;
        }
    }
    return nullptr;
}

StageSheet sheetOf(const EditorDocument& doc) {
    // A fixed date and time make the header predictable; the header test expects the date part
    // alone.
    return StageSheet::of(doc, "live.hex", QDateTime(QDate(2024, 6, 1), QTime(21, 30)));
}

// Each model's grid pages hold its footswitches where the grid puts them: footswitch 1 bottom left, rows
// filled left to right from the bottom up; page B numbered from 37.
TEST(StageSheet, FootswitchesStandAsOnTheGridOfEveryModel) {
    struct ModelCase {
        int code;
        const char* caption;
        int rows;
        int perRow;
        bool abcd;
    };
    // The codes follow no order by size, so each is listed with its caption and shape. Six per row
    // and three rows, for example, make the 18 footswitches of code 36.
    const ModelCase models[] = {{15, "KQ-5", 1, 5, false},      {23, "KQ-6", 2, 3, false},
                                {33, "KQ-9", 3, 3, false},      {26, "KQ-12 2x6", 2, 6, false},
                                {34, "KQ-12 3x4", 3, 4, false}, {36, "KQ-18", 3, 6, false},
                                {22, "KQ-22+", 3, 6, true}};
    for (const ModelCase& m : models) {
        EditorDocument doc;
        doc.model = m.code;
        const StageSheet sheet = sheetOf(doc);
        EXPECT_EQ(sheet.model, m.caption);
        // A model with A-D buttons gets a third grid after the two pages.
        ASSERT_EQ(sheet.grids.size(), m.abcd ? 3u : 2u) << m.caption;
        for (int page = 0; page < 2; ++page) {
            const StageSheet::Grid& grid = sheet.grids[static_cast<std::size_t>(page)];
            EXPECT_EQ(grid.title, page == 0 ? "Page A" : "Page B");
            EXPECT_EQ(grid.rows, m.rows) << m.caption;
            EXPECT_EQ(grid.columns, m.perRow) << m.caption;
            ASSERT_EQ(grid.cells.size(), static_cast<std::size_t>(m.rows * m.perRow)) << m.caption;
            for (int n = 1; n <= m.rows * m.perRow; ++n) {
                // Page B starts at 37 even on a small model: the KQ-5 shows 1 to 5 and then 37 to
                // 41.
                const StageSheet::Cell* cell = cellNumbered(grid, std::to_string(page * 36 + n));
                ASSERT_NE(cell, nullptr) << m.caption << " " << n;
                // Row 0 is the top row. On the KQ-18, footswitch 1 gives 3 - 1 - 0 = 2, the bottom
                // row, column 0; footswitch 18 gives 3 - 1 - 17 / 6 = 0, column 17 % 6 = 5.
                EXPECT_EQ(cell->row, m.rows - 1 - (n - 1) / m.perRow) << m.caption << " " << n;
                EXPECT_EQ(cell->column, (n - 1) % m.perRow) << m.caption << " " << n;
                // A new document names a slot by its index plus one, so this also proves that the
                // cell reads the right slot.
                EXPECT_EQ(cell->name, "ia" + std::to_string(page * 36 + n)) << m.caption;
            }
        }
        if (m.abcd) {
            const StageSheet::Grid& buttons = sheet.grids[2];
            EXPECT_EQ(buttons.title, "Buttons A-D");
            EXPECT_EQ(buttons.rows, 1);
            ASSERT_EQ(buttons.cells.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                const StageSheet::Cell& cell = buttons.cells[static_cast<std::size_t>(i)];
                EXPECT_EQ(cell.number, std::string(1, static_cast<char>('A' + i)));
                EXPECT_EQ(cell.column, i);
                // Buttons A to D are slots 76 to 79 and their long presses 80 to 83, which gives
                // the default names ia77 to ia80 and ia81 to ia84.
                EXPECT_EQ(cell.name, "ia" + std::to_string(77 + i));
                EXPECT_EQ(cell.longName, "ia" + std::to_string(81 + i));
                // The A-D buttons store no colour and no hold type.
                EXPECT_FALSE(cell.color.has_value());
                EXPECT_EQ(cell.holdType, "");
            }
        }
    }
}

TEST(StageSheet, AModelCodeThatNamesNoModelShowsAllEighteenAndSaysSo) {
    EditorDocument doc;
    doc.model = 44;
    StageSheet sheet = sheetOf(doc);
    EXPECT_EQ(sheet.model, "unknown model (code 44), shown as KQ-18");
    EXPECT_EQ(sheet.grids.size(), 2u);
    EXPECT_EQ(sheet.grids[0].cells.size(), 18u);

    doc.model = 36;
    // A kept model byte takes precedence over the model code: 36 alone would name the KQ-18, yet
    // the sheet must report the byte as unknown.
    doc.model_byte_kept = "4G";
    sheet = sheetOf(doc);
    EXPECT_EQ(sheet.model, "unknown model (model byte \"4G\"), shown as KQ-18");
    EXPECT_EQ(sheet.grids[0].cells.size(), 18u);
}

TEST(StageSheet, ACellSaysWhatBothPressesDo) {
    EditorDocument doc;
    IA& lead = doc.ias[2];
    lead.name = "Lead";
    lead.color = 3;
    // The empty second command must leave no gap, so the third command becomes the second line of
    // the list. The fields are type, number and channel.
    lead.cmd = {Cmd{TYPE_CCONOFF, 64, 1}, Cmd{TYPE_NONE, 1, 1}, Cmd{TYPE_PC, 12, 2}, Cmd{}, Cmd{}, Cmd{}};
    // Slot 20 is the long press of slot 2 (2 + 18), so its name, hold type and commands belong in
    // the cell of footswitch 3.
    IA& solo = doc.ias[20];
    solo.name = "  Solo ";
    solo.holdtype = 2;
    solo.cmd = {Cmd{TYPE_AFX3_SCENES, 3, 1}, Cmd{}, Cmd{}, Cmd{}, Cmd{}, Cmd{TYPE_ONCOLOR, 5, 1}};
    doc.ias[38].color = 9; // page B, footswitch 39: an index no colour has
    // Slot 56 is the long press of slot 38, footswitch 39 on page B.
    doc.ias[56].holdtype = 3;

    const StageSheet sheet = sheetOf(doc);
    const StageSheet::Cell* cell = cellNumbered(sheet.grids[0], "3");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name, "Lead");
    EXPECT_EQ(cell->color, 3);
    EXPECT_EQ(cell->colorName, "blue");
    EXPECT_EQ(cell->commands, (std::vector<std::string>{"CC On/Off 64 ch 1", "Preset (PC) 12 ch 2"}));
    EXPECT_EQ(cell->longName, "Solo");
    EXPECT_EQ(cell->holdType, "trigger-only");
    // Scene and colour commands print their value as words and omit the channel, unlike the CC and
    // PC lines above.
    EXPECT_EQ(cell->longCommands, (std::vector<std::string>{"AFX3/FM3 - Scene 3", "On Color yellow"}));

    const StageSheet::Cell* pageB = cellNumbered(sheet.grids[1], "39");
    ASSERT_NE(pageB, nullptr);
    EXPECT_EQ(pageB->colorName, "colour 9");
    EXPECT_EQ(pageB->holdType, "hold");
    EXPECT_TRUE(pageB->commands.empty());
}

TEST(StageSheet, PresetsSayWhichFootswitchesStartOnAndWhatTheySend) {
    EditorDocument doc;
    doc.model = 15; // KQ-5: footswitches 1 to 5
    doc.ias[0].name = "Clean";
    doc.ias[4].name = "";
    doc.presets[0].name = "Verse";
    doc.presets[0].ison[0] = 1;
    doc.presets[0].ison[4] = 1;
    doc.presets[0].ison[7] = 1; // a footswitch the model lacks
    StageSheet sheet = sheetOf(doc);
    ASSERT_EQ(sheet.presets.size(), 100u);
    EXPECT_FALSE(sheet.presetSends);
    EXPECT_EQ(sheet.presets[0].number, "1");
    EXPECT_EQ(sheet.presets[0].name, "Verse");
    // An unnamed footswitch is listed by its number alone, and footswitch 8 is dropped because
    // this model ends at 5.
    EXPECT_EQ(sheet.presets[0].on, (std::vector<std::string>{"1 Clean", "5"}));
    EXPECT_TRUE(sheet.presets[0].sends.empty());
    EXPECT_EQ(sheet.presets[99].name, "Preset 100");

    doc.var_presets_add_usethis = 1;
    // Channel 0 switches a send off, whatever its number holds. Of the PC entries the first (12 on
    // channel 2) and the third (0 on channel 16) remain, while 99 on channel 0 is dropped. Number
    // 0 is a valid value, so the fourth CC entry still prints as CC 0 on channel 3.
    doc.var_presets_add_pc_ch = {2, 0, 16, 0, 0, 0, 0, 0};
    doc.var_presets_add_cc_cc = {64, 11, 0, 0};
    doc.var_presets_add_cc_ch = {1, 0, 0, 3};
    doc.presets[0].addpcnr = {12, 99, 0, 1, 1, 1, 1, 1};
    doc.presets[0].addcconoff = {1, 1, 0, 0};
    sheet = sheetOf(doc);
    // With the preset sends in use the sheet lists 50 presets instead of 100.
    ASSERT_EQ(sheet.presets.size(), 50u);
    EXPECT_TRUE(sheet.presetSends);
    EXPECT_EQ(sheet.presets[0].sends,
              (std::vector<std::string>{"PC 12 ch 2", "PC 0 ch 16", "CC 64 ch 1 on", "CC 0 ch 3 off"}));
}

TEST(StageSheet, ExpressionInputsSayHowEachWorks) {
    EditorDocument doc;
    doc.var_exp1_cc = 11;
    doc.var_exp1_ch = 2;
    doc.var_auto1_cc = 0; // auto on off
    doc.var_exp1_min_cc = 5;
    doc.var_exp1_max_cc = 120;
    // A nonzero button choice turns input 2 into a button; 103 stands for the normal press of
    // footswitch 3.
    doc.combobox_exp_as_button2 = 103;
    doc.var_exp3_cc = 7;
    doc.var_exp3_ch = 1;
    StageSheet sheet = sheetOf(doc);
    ASSERT_EQ(sheet.expression.size(), 3u);
    EXPECT_EQ(sheet.expression[0].label, "Expr 1");
    EXPECT_EQ(sheet.expression[0].value, "pedal cc 11 ch 2; min/max CC value 5-120");
    EXPECT_EQ(sheet.expression[1].value, "button: IA 03 (Normal Press 03)");
    // Input 3 keeps its default CC limits, so no min/max part is printed.
    EXPECT_EQ(sheet.expression[2].value, "pedal cc 7 ch 1");

    // Input 1 takes the RZ-2x while its first row has a command.
    doc.ias[72].name = "Wah";
    doc.ias[72].cmd[0] = Cmd{TYPE_CCONOFF, 4, 1};
    doc.ias[73].name = "";
    doc.ias[73].cmd[0] = Cmd{};
    doc.var_auto2_cc = 12;
    doc.var_auto2_ch = 3;
    doc.combobox_exp_as_button2 = 0;
    doc.var_exp2_cc = 1;
    doc.var_exp2_ch = 1;
    sheet = sheetOf(doc);
    // The four RZ-2x lines follow input 1, which moves input 2 to index 5 and input 3 to index 6.
    ASSERT_EQ(sheet.expression.size(), 7u);
    EXPECT_EQ(sheet.expression[0].value, "RZ-2x");
    EXPECT_EQ(sheet.expression[1].label, "RZ-2x Left Button - Normal Press");
    EXPECT_EQ(sheet.expression[1].value, "Wah: CC On/Off 4 ch 1");
    EXPECT_EQ(sheet.expression[2].value, "no command");
    EXPECT_EQ(sheet.expression[5].value, "pedal cc 1 ch 1; auto on cc 12 ch 3");
}

TEST(StageSheet, HeaderAndGlobalOptionsInTheEditorsWords) {
    EditorDocument doc;
    doc.combobox_device = 10;
    doc.var_global_midi_channel = 7;
    // 300 is above the 0-127 range of a MIDI data byte and must print unreduced.
    doc.var_global_start_preset = 300;
    doc.combobox_tuner = 2;
    const StageSheet sheet = sheetOf(doc);
    EXPECT_EQ(sheet.source, "live.hex");
    EXPECT_EQ(sheet.date, "2024-06-01");
    EXPECT_EQ(sheet.version, "KQ Editor " + std::string(VERSION) + " (build " + std::string(BUILD) + ")");
    ASSERT_EQ(sheet.global.size(), 4u);
    const std::pair<const char*, const char*> lines[] = {{"External Device", "Axe-Fx III"},
                                                         {"Midi Channel", "7"},
                                                         {"Start Preset", "300"},
                                                         {"Tuner", "Sharp"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sheet.global[i].label, lines[i].first);
        EXPECT_EQ(sheet.global[i].value, lines[i].second);
    }
}

TEST(StageSheet, NamesPrintWithoutTheirPaddingAndWithEveryByteVisible) {
    EXPECT_EQ(StageSheet::displayName("  Lead  "), "Lead");
    EXPECT_EQ(StageSheet::displayName("        "), "");
    EXPECT_EQ(StageSheet::displayName("A B"), "A B");
    // Name bytes are read as Latin-1 and printed as UTF-8, so E9 becomes C3 A9. Control bytes such
    // as 01 and 7F become the replacement character U+FFFD, which keeps them visible. The explicit
    // length of 4 counts the bytes of the literal.
    EXPECT_EQ(StageSheet::displayName(std::string("Caf\xE9", 4)), "Caf\xC3\xA9");
    EXPECT_EQ(StageSheet::displayName(std::string("a\x01z\x7F", 4)), "a\xEF\xBF\xBDz\xEF\xBF\xBD");
}

} // namespace
