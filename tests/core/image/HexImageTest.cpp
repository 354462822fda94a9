/*
 * Checks how Intel HEX records held as text lines are read, edited in place and written out again.
 * Fields are addressed by line and a half-open column range: column 0 is the colon, data starts at
 * column 9 and the checksum of a 32-byte record sits at column 73. The first tests read and patch
 * fields of a one-record image and check that an edit leaves the record's length alone. The later
 * ones check the checksum arithmetic by itself, then the writer that applies it to a whole image,
 * since edits leave the stored checksum stale until the text is written.
 */
#include "TestSupport.h"

#include "image/HexImage.h"

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

namespace {

// One data record at address 0000 with 32 zero bytes and a checksum that is wrong on purpose.
const std::string kZeroRecord = ":20000000" + std::string(64, '0') + "77";

// The result is not a whole image: it has one record and no end record, which is enough for the
// field readers and setters. The added newline is why the length checks below expect one character
// more than the bare record.
HexImage oneLine(const std::string& line) {
    HexImage image;
    image.newLines.push_back(line + "\n");
    return image;
}

} // namespace

TEST(HexImage, ReadsFieldsAsTextNumberAndAscii) {
    HexImage image = oneLine(":20000000414243202020" + std::string(52, '0') + "00");
    EXPECT_EQ(image.get_translation_hex(0, 9, 11), "41");
    EXPECT_EQ(image.get_translation_hex(0, 9, 15), "414243");
    EXPECT_EQ(image.get_translation_int(0, 9, 11), 0x41u);
    // Two digits make a byte and the first byte is the high one, so 41 42 reads as 0x4142.
    EXPECT_EQ(image.get_translation_int(0, 9, 13), 0x4142u);
    EXPECT_EQ(image.get_translation_ascii(0, 9, 15), "ABC");
    EXPECT_EQ(image.get_translation_ascii(0, 9, 17), "ABC ");
    EXPECT_EQ(image.get_translation_ascii(0, 13, 19), "C  ");
}

TEST(HexImage, ReadsEitherCase) {
    HexImage image = oneLine(":20000000fFaB7f" + std::string(58, '0') + "00");
    EXPECT_EQ(image.byteAt(0, 0), 255u);
    EXPECT_EQ(image.byteAt(0, 1), 0xABu);
    // Byte indexes count from column 9, so byte 2 is columns 13 and 14. The text comes back in the
    // case it is stored in, without being raised to 7F.
    EXPECT_EQ(image.byteText(0, 2), "7f");
}

TEST(HexImage, AsciiKeepsEveryByte) {
    HexImage image = oneLine(":2000000000E97F0A" + std::string(56, '0') + "00");
    // The explicit length is needed because the expected text starts with a zero byte, which would
    // otherwise end the literal and leave an empty string.
    EXPECT_EQ(image.get_translation_ascii(0, 9, 17), std::string("\x00\xE9\x7F\x0A", 4));
}

TEST(HexImage, ChangeValuePadsCutsAndKeepsBytes) {
    struct Case {
        int bytes;
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {8, "AB", "4142202020202020"},
        {1, "AB", "41"},
        {4, "", "20202020"},
        {4, "Clean Tone", "436C6561"},
        {3, std::string("\xE9t\x01", 3), "E97401"}, // names are byte strings
    };
    for (const Case& c : cases) {
        HexImage image = oneLine(kZeroRecord);
        const std::string before = image.newLines[0];
        // The field starts at the second data byte so that it has a neighbour on both sides. For 8
        // bytes it covers columns 11 to 26, with 27 as its end.
        image.change_value(0, 11, 11 + 2 * c.bytes, c.value);
        EXPECT_EQ(image.get_translation_hex(0, 11, 11 + 2 * c.bytes), c.written) << c.value;
        EXPECT_EQ(image.newLines[0].size(), before.size());
        EXPECT_EQ(image.newLines[0].substr(0, 11), before.substr(0, 11));
        // The tail runs to the end of the line and so includes the deliberately wrong checksum 77:
        // changing a value must not recompute it.
        EXPECT_EQ(image.newLines[0].substr(11 + 2 * c.bytes), before.substr(11 + 2 * c.bytes));
    }
}

TEST(HexImage, ChangeValueToHexWritesTwoUpperCaseDigitsClamped) {
    const std::pair<int, const char*> cases[] = {{0, "00"},   {5, "05"},   {127, "7F"},  {255, "FF"},
                                                 {171, "AB"}, {256, "FF"}, {1024, "FF"}, {-1, "00"}};
    for (const auto& [value, written] : cases) {
        HexImage image = oneLine(kZeroRecord);
        image.change_value_to_hex(0, 13, 15, value);
        EXPECT_EQ(image.get_translation_hex(0, 13, 15), written) << value;
        EXPECT_EQ(image.newLines[0].size(), kZeroRecord.size() + 1);
    }
}

TEST(HexImage, ChangeValueToIntWritesDecimalDigits) {
    HexImage image = oneLine(kZeroRecord);
    image.change_value_to_int(0, 9, 11, 88);
    EXPECT_EQ(image.get_translation_hex(0, 9, 11), "88");
    // The decimal digits are stored as they are and read back as hex: 88 becomes the byte 0x88,
    // which is 136.
    EXPECT_EQ(image.get_translation_int(0, 9, 11), 136u);
    image.change_value_to_int(0, 9, 11, 11);
    EXPECT_EQ(image.get_translation_int(0, 9, 11), 17u);
    image.change_value_to_int(0, 9, 11, 36);
    EXPECT_EQ(image.get_translation_int(0, 9, 11), 0x36u);
    // A number that does not fill the field exactly leaves it alone rather than change the line's length.
    for (int value : {5, 100, -3}) {
        // The field still holds 36 from the write above. 5 has too few digits and 100 too many; -3
        // would fill both columns, but its sign is no hex digit, so it must be refused as well.
        image.change_value_to_int(0, 9, 11, value);
        EXPECT_EQ(image.get_translation_hex(0, 9, 11), "36") << value;
        EXPECT_EQ(image.newLines[0].size(), kZeroRecord.size() + 1);
    }
}

TEST(HexImage, ChangeValueToRealHex) {
    const std::pair<const char*, const char*> cases[] = {
        {"a", "0A"},
        {"1f", "1F"},
        {"7F", "7F"},
        {"0", "00"},
        {"f7e", "F7"},
        // Text that is not hex never reaches the image.
        {"", "00"},
        {"g", "00"},
        {"zz", "00"},
        {" 7", "00"},
        {"-1", "00"},
    };
    for (const auto& [typed, written] : cases) {
        // A background of 5s shows that the 00 expected for unusable text was really written; in a
        // record of zeros it would look the same as no write.
        HexImage image = oneLine(":20000000" + std::string(64, '5') + "00");
        image.change_value_to_realhex(0, 11, 13, typed);
        EXPECT_EQ(image.get_translation_hex(0, 11, 13), written) << "[" << typed << "]";
        EXPECT_EQ(image.get_translation_hex(0, 9, 11), "55");
        EXPECT_EQ(image.get_translation_hex(0, 13, 15), "55");
    }
}

TEST(HexImage, ChecksumWorkedExamples) {
    // The last two digits are taken as the old checksum and left out of the sum: 00 + 00 + 00 + 01
    // is 1, and its two's complement is ff.
    EXPECT_EQ(HexImage::get_checksum("00000001FF"), "ff");
    EXPECT_EQ(HexImage::get_checksum("00000001xx"), "ff"); // the old digits are never looked at
    EXPECT_EQ(HexImage::get_checksum(kZeroRecord.substr(1)), "e0");
    EXPECT_EQ(HexImage::get_checksum("10010000214601360121470136007EFE09D2190100"), "40");
    EXPECT_EQ(HexImage::get_checksum("10010000214601360121470136007efe09d21901aa"), "40");
    EXPECT_EQ(HexImage::get_checksum("0000"), "00");
    EXPECT_EQ(HexImage::get_checksum(""), "00");
}

// The checksum equals the low byte of (sum XOR FFFF) + 1 for any record.
TEST(HexImage, ChecksumIsTheTwosComplementOfTheSum) {
    const std::string records[] = {"20000000" + std::string(64, 'F') + "00", "0300300002337A1E",
                                   "020000021200EA"};
    for (const std::string& r : records) {
        unsigned sum = 0;
        // The bound stops before the last byte, the old checksum. For 020000021200EA the sum is
        // 0x16, which gives ea.
        for (std::size_t i = 0; i + 2 < r.size(); i += 2) {
            sum += static_cast<unsigned>(std::stoi(r.substr(i, 2), nullptr, 16));
        }
        char expected[3];
        std::snprintf(expected, sizeof expected, "%02x", ((sum ^ 0xFFFF) + 1) & 0xFF);
        EXPECT_EQ(HexImage::get_checksum(r), expected) << r;
    }
}

// The writer gives every data record the address of its place and a fresh checksum, and writes exactly the
// 128 data records and the end-of-file record, whatever the lines in memory say.
TEST(HexImage, ChecksummedTextWritesEveryRecordAtItsPlaceAndOneEndRecord) {
    HexImage image = HexImage::erased();
    image.newLines[0] = kZeroRecord + "\n";                           // wrong checksum
    image.newLines[20] = ":20036000" + std::string(64, 'F') + "E0\n"; // says 0x0360, belongs at 0x0280
    image.newLines[21] = ":20000000" + std::string(64, '1') + "E0\n"; // says 0x0000, belongs at 0x02A0
    image.newLines[128] = ":00000001";                                // no checksum, no terminator
    image.newLines.push_back(":10100000214601360121470136007EFE09D2190140\n"); // past the memory
    image.newLines.push_back("junk\n");

    const std::string text = image.toChecksummedText("\r\n");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        // Every line, the last included, must end in CR LF. Leaving the test here also matters for
        // the loop: npos + 2 wraps round to 1, and the search would start over without end.
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 129u);
    EXPECT_EQ(lines[0], ":20000000" + std::string(64, '0') + "E0");
    // The checksum follows the corrected address: 0x20 + 0x02 + 0x80 + 32 * 0xFF is 0x2082, and
    // the complement of 0x82 is 7E.
    EXPECT_EQ(lines[20], ":20028000" + std::string(64, 'F') + "7E");
    EXPECT_EQ(lines[21], ":2002A000" + std::string(64, '1') + "1E");
    EXPECT_EQ(lines[128], ":00000001FF");
    for (int line = 0; line < 128; ++line) {
        char head[16];
        std::snprintf(head, sizeof head, ":20%04X00", 32 * line);
        EXPECT_EQ(lines[static_cast<std::size_t>(line)].substr(0, 9), head);
    }
    // The lines in memory keep what they were read with.
    EXPECT_EQ(image.newLines[0], kZeroRecord + "\n");
    EXPECT_EQ(image.newLines[20].substr(0, 9), ":20036000");
}

TEST(HexImage, ChecksummedTextKeepsLowerCaseDataAndWritesUpperCaseChecksums) {
    HexImage image = HexImage::erased();
    image.newLines[0] = ":20000000ab" + std::string(62, '0') + "00\n";
    const std::string text = image.toChecksummedText();
    EXPECT_EQ(text.substr(0, 11), ":20000000ab");
    // 0x20 + 0xAB = 0xCB, checksum 0x35.
    EXPECT_EQ(text.substr(73, 3), "35\n");
}

TEST(HexImage, DataRecordOfAnyLengthAndAddress) {
    EXPECT_EQ(checksummedDataRecord(0x0100, "214601360121470136007EFE09D21901"),
              ":10010000214601360121470136007EFE09D2190140");
    // The length byte comes from the data, two digits to a byte. Here 0x08 + 0x0F + 0xF8 + 0x24
    // for the data is 0x133, and the complement of 0x33 is CD.
    EXPECT_EQ(checksummedDataRecord(0x0FF8, "0102030405060708"), ":080FF8000102030405060708CD");
    EXPECT_EQ(checksummedDataRecord(0, ""), ":0000000000");
}

TEST(HexImage, ErasedImageIsWholeWithRightChecksums) {
    const HexImage image = HexImage::erased();
    ASSERT_EQ(image.newLines.size(), 129u);
    // 0x20 + 32 * 0xFF is exactly 0x2000, so the low byte is zero and the checksum is 00.
    EXPECT_EQ(image.newLines[0], ":20000000" + std::string(64, 'F') + "00\n");
    EXPECT_EQ(image.newLines[127].substr(0, 9), ":200FE000");
    EXPECT_EQ(image.newLines[128], ":00000001FF\n");
    std::string rebuilt;
    for (const std::string& line : image.newLines) {
        rebuilt += line;
    }
    // The erased lines must already be in the writer's own form, so this compares the address,
    // checksum and line end of every record, not just the three looked at above.
    EXPECT_EQ(image.toChecksummedText(), rebuilt);
}
