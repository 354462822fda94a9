/*
 * Checks how bytes become preset names and how those names reach a document. parseNames() works on
 * bytes in memory and importNames() on a file; both give a NameImportResult with a status, the
 * names and the numbers of the lines where characters were replaced. applyImportedNames() then
 * copies the names into the presets in order, and notice() words the replacements for the user.
 */
#include "link/NameImport.h"
#include "LinkTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

namespace {

struct ParseCase {
    const char* label;
    std::string bytes;
    std::vector<std::string> names;
    // Line numbers count from 1, unlike the indexes into names.
    std::vector<int> changedLines;
};

// Makes GoogleTest print the label for a parameter instead of its raw contents.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.label;
}

class NameParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NameParsing, GivesNamesAndChangedLines) {
    const ParseCase& c = GetParam();
    NameImportResult result = parseNames(c.bytes);
    ASSERT_TRUE(result.status.ok()) << result.status.message();
    EXPECT_EQ(result.names, c.names);
    EXPECT_EQ(result.changedLines, c.changedLines);
}

// CR LF, a lone CR and a lone LF each end one line, and a final terminator adds no further name.
// In "A\r\n\r\rB\n\nC" the two lone CRs give two empty names and the second LF gives one. The cut
// to 11 counts characters after decoding: three umlauts in six bytes leave room for eight letters.
// A replaced character beyond the cut does not mark its line, so the accent in twelfth place gives
// an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameParsing,
    ::testing::Values(
        ParseCase{"LineFeeds", "Clean\nDrive\nLead", {"Clean", "Drive", "Lead"}, {}},
        ParseCase{"CrLfWithFinalTerminator", "Clean\r\nDrive\r\n", {"Clean", "Drive"}, {}},
        ParseCase{"CarriageReturns", "Clean\rDrive\r", {"Clean", "Drive"}, {}},
        ParseCase{"EmptyLinesKeepTheirPlace", "A\r\n\r\rB\n\nC", {"A", "", "", "B", "", "C"}, {}},
        ParseCase{"LongLineCutTo11", "1234567890123456\nabc", {"12345678901", "abc"}, {}},
        ParseCase{"CommasAreOrdinary", "Bank 1,Lead\n", {"Bank 1,Lead"}, {}},
        ParseCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFIntro\nVerse", {"Intro", "Verse"}, {}},
        ParseCase{"AccentReplaced", "Caf\xC3\xA9\nOK", {"Caf?", "OK"}, {1}},
        ParseCase{"CharactersNotBytesCounted",
                  "\xC3\x84\xC3\x96\xC3\x9C"
                  "abcdefghijklm",
                  {"???abcdefgh"},
                  {1}},
        ParseCase{"EmojiIsOneCharacter", "x\nA\xF0\x9F\x98\x80Z", {"x", "A?Z"}, {2}},
        ParseCase{"TabAndInvalidByte", "a\tb\nok\n\xFFz", {"a?b", "ok", "?z"}, {1, 3}},
        ParseCase{"ReplacementOnlyCountsWithinTheName", "12345678901\xC3\xA9", {"12345678901"}, {}},
        ParseCase{"OneEmptyLine", "\n", {""}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NameImport, ReadsAtMost100Lines) {
    std::string text;
    for (int i = 1; i <= 150; ++i) {
        text += "Name " + std::to_string(i) + "\r\n";
    }
    // Lines beyond the hundredth are dropped without an error, as the size is checked on a result
    // that still holds names.
    NameImportResult result = parseNames(text);
    ASSERT_EQ(result.names.size(), 100u);
    EXPECT_EQ(result.names.front(), "Name 1");
    EXPECT_EQ(result.names.back(), "Name 100");
}

TEST(NameImport, EmptyFileChangesNothingAndSaysSo) {
    NameImportResult result = parseNames("");
    EXPECT_FALSE(result.status.ok());
    EXPECT_NE(result.status.message().find("no names"), std::string::npos);
    EXPECT_TRUE(result.names.empty());

    // Applying a failed result is allowed and leaves the default name in place.
    EditorDocument document;
    applyImportedNames(result, document);
    EXPECT_EQ(document.presets[0].name, "Preset 1");
}

TEST(NameImport, NoticeNamesTheChangedLinesOnce) {
    // notice() depends on changedLines here, so the result is filled by hand to cover none, one
    // and several lines.
    NameImportResult result;
    EXPECT_EQ(result.notice(), "");
    result.changedLines = {4};
    EXPECT_EQ(result.notice(),
              "Line 4 holds characters that a KQ cannot show; each of them was replaced by \"?\".");
    result.changedLines = {2, 5, 9};
    EXPECT_EQ(result.notice(),
              "Lines 2, 5 and 9 hold characters that a KQ cannot show; each of them was replaced by \"?\".");
}

TEST(NameImport, ApplyChangesOnlyTheNamesOfTheImportedPresets) {
    EditorDocument document;
    // These values differ from the names, so an import that replaced whole presets or moved the
    // selected preset would be noticed.
    document.presets[1].ison[3] = 1;
    document.presets[1].addpcnr[0] = 7;
    document.preset = 5;
    NameImportResult result = parseNames("One\nTwo\nThree\n");
    applyImportedNames(result, document);
    EXPECT_EQ(document.presets[0].name, "One");
    EXPECT_EQ(document.presets[2].name, "Three");
    // Three names were imported, so the fourth preset is the first one that must keep its default.
    EXPECT_EQ(document.presets[3].name, "Preset 4");
    EXPECT_EQ(document.presets[1].ison[3], 1);
    EXPECT_EQ(document.presets[1].addpcnr[0], 7);
    EXPECT_EQ(document.preset, 5);
}

TEST(NameImport, ReadsFilesInPiecesWithTerminatorsAcrossPieceBoundaries) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first CR LF pair falls across the boundary of two reads (16384 bytes each), the second line is
    // longer than one read.
    std::string text = std::string(16383, 'x') + "\r\n" + std::string(40000, 'z') + "\r\n";
    // Adds 148 lines to the two long ones, 150 in all, so the limit of 100 is reached when reading
    // from a file too.
    for (int i = 3; i <= 150; ++i) {
        text += "n\r\n";
    }
    const QString file = dir.filePath("names.txt");
    ASSERT_TRUE(writeAll(file, QByteArray::fromStdString(text)));
    NameImportResult result = importNames(file.toStdString());
    ASSERT_TRUE(result.status.ok());
    ASSERT_EQ(result.names.size(), 100u);
    EXPECT_EQ(result.names[0], std::string(kPresetNameLength, 'x'));
    // The CR is byte 16384 and its LF opens the next piece. Were they taken as two terminators, an
    // empty name would stand here and the z line would move to index 2.
    EXPECT_EQ(result.names[1], std::string(kPresetNameLength, 'z'));
    EXPECT_EQ(result.names[2], "n");
    EXPECT_EQ(result.names[99], "n");
}

TEST(NameImport, UnreadableFileReportsTheSystemsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing = dir.filePath("missing.csv").toStdString();
    NameImportResult result = importNames(missing);
    EXPECT_FALSE(result.status.ok());
    EXPECT_EQ(result.status.message(), "Cannot read " + missing + ": No such file or directory");

    // A folder exists but cannot be read as a file, so it must fail as well; its message is left
    // open.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
    EXPECT_FALSE(importNames(dir.filePath("folder.csv").toStdString()).status.ok());
}

} // namespace
