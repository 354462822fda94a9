/*
 * Runs ImageCheck over the text of settings images and compares its findings with expected line
 * numbers, severities and wording. The tests start from one clean image, damage it either as text
 * lines (record faults) or as image bytes (setting faults), and check the resulting text. Most of
 * the damage is chosen to cause exactly one finding, so a fault reported twice or a side effect
 * fails the test. The same damaged text also goes through the editor's own parse and load path, so
 * that ImageCheck::loadable cannot drift away from what the editor really accepts.
 */
#include "image/ImageCheck.h"
#include "TestImage.h"
#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "image/SettingsLoader.h"
#include "model/EditorDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace kq;
using namespace kq::test;
using Severity = ImageCheck::Severity;

namespace {

// An image exactly as the editor saves its start values.
TestImage cleanImage() {
    // Encoding goes over an erased image, so a byte the encoder does not write keeps its erased
    // value. The tests rely on this image having no findings: any finding here would add to the
    // count in every table case below.
    HexImage image = HexImage::erased();
    updatedata(EditorDocument(), image, Profile::Windows);
    return TestImage::fromImage(image);
}

// Splits at line feeds only. A final line feed adds no empty last entry, so a clean image gives
// 129 entries: 128 data records at indexes 0 to 127 and the end-of-file record at 128. A carriage
// return would stay at the end of its line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The end is put after the last line too, so splitting and joining with the default end gives back
// a text that ended in a line feed. Passing "\r\n" turns the same lines into a file with Windows
// line ends.
std::string joinLines(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// Gives one line per finding, such as "111 warning: ...", and an empty string when there are none.
// Comparing with "" therefore prints the unexpected findings when a test fails.
std::string describe(const std::vector<ImageCheck::Finding>& findings) {
    std::string text;
    for (const auto& f : findings) {
        text += std::to_string(f.line) + " " + ImageCheck::severityName(f.severity) + ": " + f.text + "\n";
    }
    return text;
}

// Whether the editor's loader takes the text: the check must agree with it.
bool editorLoads(const std::string& text) {
    // Loading has two stages and either can refuse: parsing the records, then decoding the
    // settings. A parse failure returns at once because there is no usable image to decode.
    HexReadResult read = parseHexText(text, "test.hex");
    if (!read.status.ok()) {
        return false;
    }
    // Both are only targets for the loader to fill; just the status is used, so nothing carries
    // over between calls.
    HexImage image;
    EditorDocument document;
    return loadSettingsImage(read.image, image, document).status.ok();
}

TEST(ImageCheck, AnImageAsTheEditorSavesItHasNoFindings) {
    const std::string text = cleanImage().toText();
    EXPECT_EQ(describe(ImageCheck::checkText(text)), "");
    // Line ends and the case of the hex digits do not matter to the editor.
    std::string lower = text;
    // Lowering the whole text is harmless because hex digits are the only letters in a clean
    // image.
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(describe(ImageCheck::checkText(joinLines(splitLines(lower), "\r\n"))), "");
}

// One way to damage the file text, with the single finding it must cause. The severity also states
// the expected loadability: a warning must still load, an error must not.
struct RecordCase {
    const char* name;
    // Works on the split lines, so a case can add, drop or shorten lines as well as change
    // characters.
    std::function<void(std::vector<std::string>&)> change;
    Severity severity;
    int line; // 1-based line of the file, 0 for the whole file
    std::string text;
};

// A record with its checksum recomputed.
std::string fixChecksum(const std::string& line) {
    // Hands over the record without its colon, old checksum digits included, then replaces those
    // last two characters with the result. The line must already be a complete record, since the
    // checksum is found by counting from the end.
    std::string checksum = HexImage::get_checksum(line.substr(1));
    std::transform(checksum.begin(), checksum.end(), checksum.begin(), ::toupper);
    return line.substr(0, line.size() - 2) + checksum;
}

TEST(ImageCheck, FindsFaultsInTheRecords) {
    const std::vector<std::string> clean = splitLines(cleanImage().toText());
    // Taken from the clean file because the right value depends on the start values in that
    // record; a literal here would break whenever those change.
    const std::string checksum3 = clean[3].substr(73, 2);
    const std::vector<RecordCase> cases = {
        {"non-hex character", [](auto& l) { l[5][20] = 'G'; }, Severity::Error, 6,
         "not a 32-byte data record: character 21 is not a hex digit"},
        {"short record", [](auto& l) { l[7].resize(70); }, Severity::Error, 8,
         "not a 32-byte data record: the record is too short for 32 data bytes and a checksum"},
        {"16-byte record", [](auto& l) { l[9] = ":10012000" + std::string(32, '0') + "CF"; }, Severity::Error,
         10, "not a 32-byte data record: the record is too short for 32 data bytes and a checksum"},
        {"byte count", [](auto& l) { l[9].replace(1, 2, "1F"); }, Severity::Error, 10,
         "not a 32-byte data record: its byte count is not 20 (32 bytes)"},
        {"record type", [](auto& l) { l[9].replace(7, 2, "01"); }, Severity::Error, 10,
         "not a 32-byte data record: it is not a data record (type 00)"},
        {"no colon", [](auto& l) { l[0][0] = ';'; }, Severity::Error, 1,
         "not a 32-byte data record: it does not start with ':'"},
        {"early end of file",
         [](auto& l) {
             l.resize(100);
             l.push_back(":00000001FF");
         },
         Severity::Error, 101, "end-of-file record after only 100 of the 128 data records"},
        {"early end of file without checksum",
         [](auto& l) {
             l.resize(100);
             l.push_back(":00000001");
         },
         Severity::Error, 101, "end-of-file record after only 100 of the 128 data records"},
        {"end of file without checksum", [](auto& l) { l.back() = ":00000001"; }, Severity::Warning, 129,
         "end-of-file record :00000001 without its checksum (the editor writes :00000001FF)"},
        {"end of file with data", [](auto& l) { l.back() = ":0100000100FE"; }, Severity::Warning, 129,
         "end-of-file record with data: :0100000100FE (the editor writes :00000001FF)"},
        {"too few records", [](auto& l) { l.resize(127); }, Severity::Error, 128,
         "the file ends after 127 records; a settings image has 128 data records of 32 bytes"},
        {"wrong checksum", [](auto& l) { l[3].replace(73, 2, "00"); }, Severity::Warning, 4,
         "checksum 00, should be " + checksum3 +
             " (the editor loads the record and writes the right checksum)"},
        {"address",
         [](auto& l) {
             // Record 4 belongs at 4 * 32 = 128, which is 0x0080, the address the message names as
             // its place.
             l[4].replace(3, 4, "0000");
             // Without a matching checksum the changed address would also cause a checksum
             // warning, and the case would have two findings.
             l[4] = fixChecksum(l[4]);
         },
         Severity::Warning, 5,
         "the record says address 0x0000; the editor reads it as 0x0080, its place in the file, and will "
         "save "
         "it there"},
        {"no end-of-file record", [](auto& l) { l.pop_back(); }, Severity::Warning, 0,
         "no end-of-file record (:00000001FF) after the 128 data records; the editor writes it when it "
         "saves"},
        {"lines after the end",
         [](auto& l) {
             l.push_back(":00000001FF");
             l.push_back("junk");
         },
         Severity::Warning, 130,
         "2 lines besides the 128 data records and the end-of-file record (the first: another end-of-file "
         "record): the editor does not read them and will not save them"},
        {"a record past the memory",
         [](auto& l) { l.insert(l.end() - 1, ":20100000" + std::string(64, '0') + "D0"); }, Severity::Warning,
         129,
         "1 line besides the 128 data records and the end-of-file record (a data record for address 0x1000, "
         "past the 4096 bytes of the KQ's memory): the editor does not read it and will not save it"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = clean;
        c.change(lines);
        const std::string text = joinLines(lines);
        const auto findings = ImageCheck::checkText(text);
        // Must be an ASSERT, as the lines after it read findings[0].
        ASSERT_EQ(findings.size(), 1u) << describe(findings);
        EXPECT_EQ(findings[0].severity, c.severity);
        EXPECT_EQ(findings[0].line, c.line);
        EXPECT_EQ(findings[0].text, c.text);
        // Compares with the real loader first, then with the table's severity, so a wrong table
        // entry and a disagreement with the editor show up separately.
        EXPECT_EQ(ImageCheck::loadable(findings), editorLoads(text));
        EXPECT_EQ(ImageCheck::loadable(findings), c.severity == Severity::Warning);
    }
}

// Changes image bytes instead of text. There is no severity column: whether the file should load
// is taken from the editor's loader alone.
struct SettingCase {
    const char* name;
    std::function<void(TestImage&)> change;
    int line;
    std::string text;
};

TEST(ImageCheck, FindsSettingsTheEditorRefusesOrReadsDifferently) {
    const std::vector<SettingCase> cases = {
        {"6x6 layout", [](TestImage& t) { t.putDecimal(53, 22, 12); }, 54,
         "layout marker 12: the editor refuses the file (\"This is a 6x6 file. Can't load data!\")"},
        {"layout 05", [](TestImage& t) { t.at(53, 22) = 0x05; }, 54,
         "layout marker 05, should be 11: the editor shows \"Checksum is 05. Should be 11!\" and loads the "
         "file"},
        {"platform", [](TestImage& t) { t.at(18, 23) = 0xFF; }, 19,
         "platform marker FF is neither 99 (saved on Windows) nor 88 (saved on macOS)"},
        {"model code", [](TestImage& t) { t.putDecimal(10, 23, 47); }, 11,
         "model code 47 names no KQ model: the editor keeps its layout and writes 47 back"},
        {"model byte", [](TestImage& t) { t.at(10, 23) = 0x0A; }, 11,
         "model byte 0A is no model code: the editor keeps its layout and writes the byte back"},
        {"group bits", [](TestImage& t) { t.at(4, 18) = 0x14; }, 5,
         "footswitch 5: flags byte 14 holds no group; the editor reads group 0 (none)"},
        {"hold type page A", [](TestImage& t) { t.at(36, 23) = 4; }, 37,
         "footswitch 1 long press: hold type 4 is none of 0-3 (block, once, trigger-only, hold)"},
        {"hold type page B", [](TestImage& t) { t.at(71, 23) = 255; }, 72,
         "footswitch 54 long press: hold type 255 is none of 0-3 (block, once, trigger-only, hold)"},
        {"slot name", [](TestImage& t) { t.at(2, 26) = 0x80; }, 3,
         "the name of footswitch 3 holds byte 80 (character 3), which is not printable ASCII"},
        {"A-D name, second half", [](TestImage& t) { t.at(63, 20) = 0x7F; }, 64,
         "the name of button B long press holds byte 7F (character 6), which is not printable ASCII"},
        {"RZ-2x name", [](TestImage& t) { t.at(77, 16) = 0x00; }, 78,
         "the name of RZ-2x row \"Right Button - Normal Press\" holds byte 00 (character 1), which is not "
         "printable ASCII"},
        {"preset name", [](TestImage& t) { t.at(127, 26) = 0x09; }, 128,
         "the name of preset 100 holds byte 09 (character 11), which is not printable ASCII"},
        {"Axe-Fx preset byte",
         [](TestImage& t) {
             // Commands take three bytes, so command 3 starts at byte 6. The preset number is the
             // second byte plus 128 times the third: 200 + 1 * 128 = 328.
             t.at(3, 6) = 25;
             t.at(3, 7) = 200;
             t.at(3, 8) = 1;
         },
         4,
         "footswitch 4, command 3: preset byte 200 is above 127; the editor reads preset number 328 and "
         "saves the "
         "two bytes unchanged"},
        {"Axe-Fx preset byte, button C",
         [](TestImage& t) {
             t.at(31, 19) = 41;
             // The smallest value above the limit: 128 + 0 * 128 = 128.
             t.at(31, 20) = 128;
             t.at(31, 21) = 0;
         },
         32,
         "button C long press, command 2: preset byte 128 is above 127; the editor reads preset number 128 "
         "and saves the two bytes unchanged"},
        {"RZ-2x type", [](TestImage& t) { t.at(30, 22) = 90; }, 31,
         "RZ-2x row \"Left Button - Long Press\": command type 90 is unknown; the editor reads no command"},
        {"preset mode", [](TestImage& t) { t.at(19, 23) = 2; }, 20,
         "preset mode 2 is neither 0 (100 presets) nor 1 (50 presets with PCs and CCs); the editor reads 1"},
        {"as button", [](TestImage& t) { t.at(11, 22) = 99; }, 12,
         "Expr 2 as Button: code 99 is not in the list; the editor reads 0 (a pedal)"},
        {"exp maximum", [](TestImage& t) { t.at(40, 22) = 0; }, 41,
         "Expr 1 maximum 0 is not 1..127; the editor reads 127"},
        {"exp minimum above maximum",
         [](TestImage& t) {
             t.at(39, 22) = 100;
             t.at(40, 22) = 50;
         },
         41, "Expr 1 maximum 50 is below the minimum 100; the editor reads 0 and 127"},
        {"start preset bank",
         [](TestImage& t) {
             // With the bank out of range only this byte counts: 0x10 is 16, the start preset the
             // message names.
             t.at(14, 23) = 0x10;
             t.at(15, 23) = 6;
         },
         16, "start preset bank 6 is above 5; the editor reads the start preset as 16"},
        {"tuner", [](TestImage& t) { t.at(50, 22) = 5; }, 51,
         "Tuner 5 is above 2; the editor reads \"Mixed\""},
        {"extend/clone", [](TestImage& t) { t.at(41, 22) = 9; }, 42,
         "Extend / Clone / Sync / Merge 9 is above 8; the editor reads \"none\""},
        {"page A colour", [](TestImage& t) { t.at(11, 23) = 8; }, 12,
         "Page A Off Color 8 is above 7; it names no colour"},
        {"device", [](TestImage& t) { t.at(5, 23) = 2; }, 6,
         "External Device code 2 is not in the list; the editor reads \"Midi\""},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestImage image = cleanImage();
        c.change(image);
        // The text is rebuilt after the change. Expecting a single finding also requires the
        // changed record to carry a right checksum, as a wrong one would be reported too.
        const std::string text = image.toText();
        const auto findings = ImageCheck::checkText(text);
        ASSERT_EQ(findings.size(), 1u) << describe(findings);
        EXPECT_EQ(findings[0].line, c.line);
        EXPECT_EQ(findings[0].text, c.text);
        EXPECT_EQ(ImageCheck::loadable(findings), editorLoads(text));
    }
}

TEST(ImageCheck, PresetNamesFollowThePresetMode) {
    // In the 50-preset mode lines 103..127 hold PC numbers and CC states, which are no names.
    TestImage image = cleanImage();
    image.at(19, 23) = 1;
    // Names are stored two to a record from index 78, so record 110 starts with preset (110 - 78)
    // * 2 + 1 = 65, and byte 3 is character 4 of its name. The same byte must pass in one mode and
    // be reported in the other.
    image.at(110, 3) = 0x05;
    EXPECT_EQ(describe(ImageCheck::checkText(image.toText())), "");
    image.at(19, 23) = 0;
    EXPECT_EQ(
        describe(ImageCheck::checkText(image.toText())),
        "111 warning: the name of preset 65 holds byte 05 (character 4), which is not printable ASCII\n");
}

TEST(ImageCheck, ReportsEveryBrokenRecordInLineOrder) {
    std::vector<std::string> lines = splitLines(cleanImage().toText());
    lines[90][30] = 'x';
    // Non-hex characters in the checksum place are only a warning, unlike the one among the data
    // digits above, which makes the record unreadable.
    lines[2].replace(73, 2, "ZZ");
    lines[40].resize(50);
    const auto findings =
        ImageCheck::checkText("\n" + joinLines(lines)); // a blank first line shifts the lines
    ASSERT_EQ(findings.size(), 3u) << describe(findings);
    EXPECT_EQ(findings[0].line, 4);
    EXPECT_EQ(findings[0].severity, Severity::Warning);
    EXPECT_EQ(findings[1].line, 42);
    EXPECT_EQ(findings[2].line, 92);
    EXPECT_FALSE(ImageCheck::loadable(findings));
}

TEST(ImageCheck, EmptyAndForeignFilesAreRefused) {
    // Covers no lines at all, blank lines only, and text in another format. Only the refusal is
    // checked, not the wording or number of findings.
    for (const std::string& text : {std::string(), std::string("\n\n"), std::string("{\"model\": 36}\n")}) {
        const auto findings = ImageCheck::checkText(text);
        EXPECT_FALSE(ImageCheck::loadable(findings)) << text;
        EXPECT_FALSE(editorLoads(text));
    }
}

} // namespace
