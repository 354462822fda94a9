#include "TestSupport.h"

#include "image/HexFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kq;
using namespace kq::test;

namespace {

// The erased image as file text, its lines split so that a test can damage one of them.
std::vector<std::string> erasedLines() {
    std::vector<std::string> lines;
    for (const std::string& l : HexImage::erased().newLines) {
        lines.push_back(l.substr(0, l.size() - 1));
    }
    return lines;
}

std::string join(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& l : lines) {
        text += l + end;
    }
    return text;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(HexFile, ParsesAWholeImage) {
    const HexReadResult r = parseHexText(join(erasedLines()), "a.hex");
    ASSERT_TRUE(r.status.ok()) << r.status.message();
    EXPECT_EQ(r.image.newLines, HexImage::erased().newLines);
}

// Every damage that keeps the codec from reading is refused, naming the file and the file line.
TEST(HexFile, RefusesImagesThatAreNotWhole) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> damage;
        int fileLine; // 1-based line named in the message
    };
    const std::vector<Case> cases{
        {"short record", [](auto& l) { l[4].erase(40, 2); }, 5},
        {"non-hex data", [](auto& l) { l[6][30] = 'G'; }, 7},
        {"space in data", [](auto& l) { l[0][9] = ' '; }, 1},
        {"no colon", [](auto& l) { l[127][0] = ';'; }, 128},
        {"leading space", [](auto& l) { l[3] = " " + l[3]; }, 4},
        {"long record", [](auto& l) { l[9] += "00"; }, 10},
        {"end record among data", [](auto& l) { l.erase(l.begin() + 100, l.begin() + 128); }, 101},
        {"16-byte records", [](auto& l) { l[2].replace(1, 2, "10"); }, 3},
        {"non-data record", [](auto& l) { l[2].replace(7, 2, "04"); }, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = erasedLines();
        c.damage(lines);
        const HexReadResult r = parseHexText(join(lines), "broken.hex");
        EXPECT_FALSE(r.status.ok()) << c.what;
        EXPECT_TRUE(contains(r.status.message(), "broken.hex")) << r.status.message();
        EXPECT_TRUE(contains(r.status.message(), "line " + std::to_string(c.fileLine) + ":"))
            << c.what << ": " << r.status.message();
        EXPECT_TRUE(r.image.newLines.empty());
    }
}

TEST(HexFile, ShortFileWithoutEndRecordNamesWhereItEnds) {
    std::vector<std::string> lines = erasedLines();
    lines.resize(100);
    const HexReadResult r = parseHexText(join(lines), "short.hex");
    ASSERT_FALSE(r.status.ok());
    EXPECT_TRUE(contains(r.status.message(), "short.hex")) << r.status.message();
    EXPECT_TRUE(contains(r.status.message(), "line 101")) << r.status.message();

    for (const std::string& text : {std::string(), std::string("\r\n \n")}) {
        const HexReadResult empty = parseHexText(text, "empty.hex");
        ASSERT_FALSE(empty.status.ok());
        EXPECT_EQ(empty.status.message(), "empty.hex is not a KQ settings image (the file is empty).");
    }
}

TEST(HexFile, BlankLinesAreIgnoredAndDoNotShiftTheNamedLine) {
    std::vector<std::string> lines = erasedLines();
    lines.insert(lines.begin() + 10, "");
    lines.insert(lines.begin() + 20, "   ");
    const HexReadResult ok = parseHexText(join(lines, "\r\n"), "gaps.hex");
    ASSERT_TRUE(ok.status.ok()) << ok.status.message();
    EXPECT_EQ(ok.image.newLines, HexImage::erased().newLines);

    lines[30][20] = 'x'; // record 29, file line 31
    const HexReadResult bad = parseHexText(join(lines), "gaps.hex");
    ASSERT_FALSE(bad.status.ok());
    EXPECT_TRUE(contains(bad.status.message(), "line 31:")) << bad.status.message();
}

// Wrong checksums, addresses that are not the records' places and lines besides the records do not keep a
// file from loading; they are found, and only the 128 data records and an end-of-file record are kept.
TEST(HexFile, ChecksumsAddressesAndLinesAfterTheRecordsAreFoundAndNotKept) {
    std::vector<std::string> lines = erasedLines();
    lines[0].replace(73, 2, "12");  // wrong checksum
    lines[5].replace(73, 2, "zz");  // not even hex
    lines[9].replace(3, 4, "0000"); // another record's address
    lines.push_back("anything at all");
    const HexReadResult r = parseHexText(join(lines), "extra.hex");
    ASSERT_TRUE(r.status.ok()) << r.status.message();
    ASSERT_EQ(r.image.newLines.size(), 129u);
    EXPECT_EQ(r.image.newLines[128], ":00000001FF\n");
    EXPECT_EQ(r.image.newLines[9], lines[9] + "\n"); // as read: the writer gives it its place's address

    std::vector<std::pair<int, Finding::Kind>> found;
    for (const Finding& f : r.findings) {
        EXPECT_EQ(f.severity, Finding::Severity::Warning) << f.text;
        found.emplace_back(f.line, f.kind);
    }
    const std::vector<std::pair<int, Finding::Kind>> expected{{1, Finding::Kind::Checksum},
                                                              {6, Finding::Kind::Checksum},
                                                              {10, Finding::Kind::Address},
                                                              {10, Finding::Kind::Checksum},
                                                              {130, Finding::Kind::ExtraLines}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(
        loadNotice("extra.hex", r.findings),
        "extra.hex was loaded, with these findings:\n\n"
        "Line 10: the record says address 0x0000; the editor reads it as 0x0120, its place in the file, "
        "and will save it there.\n\n"
        "Line 130: 1 line besides the 128 data records and the end-of-file record (a line that is no "
        "Intel HEX record): the editor does not read it and will not save it.\n\n"
        "3 records have wrong checksums: the file may be damaged.");
}

// A file as the editor writes it has nothing to tell.
TEST(HexFile, AFileAsTheEditorWritesItHasNoFindings) {
    const HexReadResult r = parseHexText(HexImage::erased().toChecksummedText("\r\n"), "clean.hex");
    ASSERT_TRUE(r.status.ok()) << r.status.message();
    EXPECT_TRUE(r.findings.empty());
    EXPECT_EQ(loadNotice("clean.hex", r.findings), "");
}

// Reading stops at the line that refuses the file, and nothing larger than a settings file may be is read.
TEST(HexFile, ReadsNoFurtherThanTheLineThatRefusesTheFile) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/big.hex";
    std::string text = join(erasedLines());
    text.resize(static_cast<std::size_t>(kSettingsTextLimits.maxBytes) + 1, '\n');
    writeBytes(path, text);
    const HexReadResult tooLarge = read_hex(path);
    ASSERT_FALSE(tooLarge.status.ok());
    EXPECT_EQ(tooLarge.status.message(),
              path + " holds more than 1 MiB (a KQ settings file is about 10 KB), so it was not read.");

    // A bad line 1 refuses a text in memory at once, whatever follows it.
    const HexReadResult first = parseHexText(":\n" + join(erasedLines()), "colon.hex");
    ASSERT_FALSE(first.status.ok());
    EXPECT_TRUE(contains(first.status.message(), "(line 1: not a 32-byte data record"))
        << first.status.message();
}

// White space after a record is not part of it, on reading as on writing; a record that ends before its
// checksum (blanks in place of it, or a data byte short: the two look alike) is refused, never cut again
// by a save.
TEST(HexFile, WhiteSpaceAfterARecordIsNotPartOfIt) {
    std::vector<std::string> lines = erasedLines();
    lines[3] += "  \t";
    lines[40] += " ";
    const HexReadResult r = parseHexText(join(lines, "\r\n"), "spaces.hex");
    ASSERT_TRUE(r.status.ok()) << r.status.message();
    EXPECT_EQ(r.image.newLines, HexImage::erased().newLines);

    for (const std::string& tail : {std::string("  "), std::string("A "), std::string("")}) {
        std::vector<std::string> blank = erasedLines();
        blank[36] = blank[36].substr(0, 73) + tail;
        const HexReadResult refused = parseHexText(join(blank), "blank.hex");
        ASSERT_FALSE(refused.status.ok()) << "checksum \"" << tail << "\"";
        EXPECT_TRUE(contains(refused.status.message(),
                             "line 37: not a 32-byte data record: the record is too short for 32 data "
                             "bytes and a checksum"))
            << refused.status.message();
    }
    // Any two characters stand for the checksum, which the save writes anew.
    std::vector<std::string> odd = erasedLines();
    odd[36] = odd[36].substr(0, 73) + " x";
    const HexReadResult read = parseHexText(join(odd), "odd.hex");
    ASSERT_TRUE(read.status.ok()) << read.status.message();
    EXPECT_EQ(read.image.toChecksummedText(), HexImage::erased().toChecksummedText());
}

// One rule for the end record, shared by the file reader, avrdude's read stream and the checker.
TEST(HexFile, EndOfFileRecordRule) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {":00000001FF", true},
        {":00000001ff\r\n", true},
        {"  :00000001FF \t\n", true},
        {":00000001", true},
        {":00000001F", true},
        {":00000001FFF", false},
        {":00000000FF", false},
        {":00010001FE", false},
        {":0100000100FE", false},
        {"00000001FF", false},
        {"", false},
        {":000000", false},
    };
    for (const auto& [line, isEnd] : cases) {
        EXPECT_EQ(isEndOfFileRecord(line), isEnd) << line;
    }
}

TEST(HexFile, LineEndsDoNotChangeTheImage) {
    const std::vector<std::string> lines = erasedLines();
    const HexReadResult lf = parseHexText(join(lines, "\n"), "lf.hex");
    const HexReadResult crlf = parseHexText(join(lines, "\r\n"), "crlf.hex");
    const HexReadResult cr = parseHexText(join(lines, "\r"), "cr.hex");
    ASSERT_TRUE(lf.status.ok() && crlf.status.ok() && cr.status.ok());
    EXPECT_EQ(crlf.image.newLines, lf.image.newLines);
    EXPECT_EQ(cr.image.newLines, lf.image.newLines);
}

TEST(HexFile, ReadReportsAMissingFile) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    for (const std::string& path : {folder + "/nothing.hex", folder, std::string()}) {
        const HexReadResult r = read_hex(path);
        EXPECT_FALSE(r.status.ok());
        EXPECT_EQ(r.status.message(), "File does not exist!") << path;
    }
}

TEST(HexFile, ReadReportsTheSystemsReasonWhenReadingFails) {
    // A regular file that can be opened but not read from its start.
    const HexReadResult r = read_hex("/proc/self/mem");
    ASSERT_FALSE(r.status.ok());
    EXPECT_TRUE(contains(r.status.message(), "/proc/self/mem")) << r.status.message();
    EXPECT_NE(r.status.message(), "File does not exist!");
}

TEST(HexFile, WriteRebuildsChecksumsWithNativeLineEnds) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/out.hex";
    HexImage image = HexImage::erased();
    image.newLines[0].replace(73, 2, "5A");
    image.newLines[1].replace(9, 2, "ab");
    const Status s = write_hex_checksummed(image, path);
    ASSERT_TRUE(s.ok()) << s.message();
    const std::string text = readBytes(path);
    EXPECT_EQ(text, image.toChecksummedText(nativeLineEnd()));
    EXPECT_EQ(text.substr(0, 76), ":20000000" + std::string(64, 'F') + "00\n");
    // Line 1: address 0020, first byte 0xAB: sum 0x20 + 0x20 + 0xAB + 31 * 0xFF.
    EXPECT_EQ(text.substr(76 + 9, 2), "ab");
    EXPECT_EQ(text.substr(76 + 73, 2), "34");

    const HexReadResult back = read_hex(path);
    ASSERT_TRUE(back.status.ok());
    EXPECT_EQ(back.image.toChecksummedText(), text);
}

TEST(HexFile, AnImageThatIsNotWholeIsNeverWritten) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/out.hex";
    writeBytes(path, "old");
    HexImage cut = HexImage::erased();
    cut.newLines.resize(100);
    const Status s = write_hex_checksummed(cut, path);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(contains(s.message(), "Nothing was written.")) << s.message();
    EXPECT_EQ(readBytes(path), "old");
}

TEST(HexFile, FailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string blocker = folder + "/plain-file";
    writeBytes(blocker, "old");
    for (const std::string& path : {folder + "/missing/out.hex", blocker + "/out.hex", folder}) {
        const Status s = write_hex_checksummed(HexImage::erased(), path);
        EXPECT_FALSE(s.ok()) << path;
        EXPECT_TRUE(contains(s.message(), path)) << s.message();
        EXPECT_GT(s.message().size(), path.size() + 10) << "no reason given: " << s.message();
    }
    EXPECT_EQ(readBytes(blocker), "old");
}
