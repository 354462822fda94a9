// A firmware file, or another program's Intel HEX file, opened as settings is named for what it is.
#include "image/FirmwareFile.h"
#include "image/HexFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace kq;

namespace {

// One Intel HEX record with its checksum, in upper case as avr-objcopy writes it.
std::string record(int address, int type, const std::vector<int>& data) {
    // The bytes the checksum covers, in file order: count, high and low address byte, type, then
    // data. Address 0x0120 becomes 01 20.
    std::vector<int> bytes{static_cast<int>(data.size()), (address >> 8) & 0xFF, address & 0xFF, type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    int sum = 0;
    std::string line = ":";
    // Room for two digits and the terminating null.
    char digits[3];
    for (const int b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        line += digits;
        sum += b;
    }
    // The checksum brings the sum of all bytes to a multiple of 256. For an end-of-file record the
    // sum is 1 and the result 255, or FF; the outer remainder turns 256 into 0 when the sum is
    // already a multiple.
    std::snprintf(digits, sizeof digits, "%02X", (256 - sum % 256) % 256);
    return line + digits;
}

// Without a line end, because program() adds the one its caller asks for.
const std::string kEnd = ":00000001FF";

// A program of `size` bytes in records of `perRecord` bytes from address 0, ended by the end-of-file
// record, each line ended by `end`.
std::string program(int size, int perRecord, const std::string& end = "\n") {
    std::string text;
    for (int address = 0; address < size; address += perRecord) {
        std::vector<int> data;
        // The last record stops at the program's size: 1000 bytes in records of 16 make 62 full
        // ones and one of 8.
        for (int i = address; i < size && i < address + perRecord; ++i) {
            // Neighbouring bytes differ, and the mask keeps them in one byte: byte 40 is 280 &
            // 0xFF = 24.
            data.push_back((i * 7) & 0xFF);
        }
        text += record(address, 0, data) + end;
    }
    return text + kEnd + end;
}

// For texts that must be refused; the name given here is the one the messages begin with.
std::string messageOf(const std::string& text) {
    const HexReadResult read = parseHexText(text, "file.hex");
    EXPECT_FALSE(read.status.ok());
    return read.status.message();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(FirmwareFile, FirmwareIsNamedAndPointedAtTheFirmwareUpdate) {
    struct Case {
        const char* what;
        std::string text;
        std::string records;
    };
    // Records of 32 bytes alone would look like those of a settings image, so the last case is
    // recognised by its address record and the message says so.
    const std::vector<Case> cases = {
        {"avr-objcopy's 16-byte records, the last one shorter", program(1000, 16), "16-byte records"},
        {"Windows line ends", program(300, 16, "\r\n"), "16-byte records"},
        {"lower-case digits",
         [] {
             std::string text = program(64, 16);
             for (char& c : text) {
                 // std::tolower is undefined for negative values, hence the cast to unsigned char.
                 // The colon and the digits 0 to 9 stay as they are.
                 c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             }
             return text;
         }(),
         "16-byte records"},
        {"32-byte records behind an extended address", record(0, 4, {0, 0}) + "\n" + program(4096, 32),
         "address records"},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf(c.text);
        EXPECT_EQ(message, "file.hex is not a KQ settings image: it looks like firmware (Intel HEX with " +
                               c.records +
                               ", where a settings image has 128 records of 32 bytes). Firmware is put on "
                               "the unit with \"update firmware\".")
            << c.what;
    }
}

TEST(FirmwareFile, OtherFilesKeepTheFaultOfTheirFirstBadLine) {
    std::string badChecksum = program(64, 16);
    // The colon, 8 digits of header and 32 of data make 41 characters, so the checksum stands at
    // 41 and 42. The choice between '0' and '1' makes sure that the digit really changes.
    badChecksum[42] = badChecksum[42] == '0' ? '1' : '0'; // a checksum digit of the first record
    std::string settingsCutShort;
    for (int address = 0; address < 100 * 32; address += 32) {
        settingsCutShort += record(address, 0, std::vector<int>(32, 0xFF)) + "\n";
    }
    settingsCutShort += kEnd + "\n";
    // program() already ends with its end-of-file record, so the record added here comes after it.
    const std::string afterTheEnd = program(64, 16) + record(64, 0, {1, 2}) + "\n";
    struct Case {
        const char* what;
        std::string text;
        std::string fault;
    };
    // In the case without an end-of-file record, substr() cuts off that record and its
    // one-character line end.
    const std::vector<Case> cases = {
        {"a text file", "hello\n", "(line 1: not a 32-byte data record: it does not start with ':')"},
        {"a record with a wrong checksum", badChecksum,
         "(line 1: not a 32-byte data record: the record is too short"},
        {"no end-of-file record", program(64, 16).substr(0, program(64, 16).size() - kEnd.size() - 1),
         "(line 1: not a 32-byte data record: the record is too short"},
        {"a record after the end", afterTheEnd,
         "(line 1: not a 32-byte data record: the record is too short"},
        {"a settings image cut short", settingsCutShort,
         "(line 101: end-of-file record after only 100 of the 128 data records)"},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf(c.text);
        // Only the beginning of the fault is compared, as some of the expected texts stop in
        // mid-sentence.
        EXPECT_TRUE(contains(message, "file.hex is not a KQ settings image " + c.fault))
            << c.what << ": " << message;
        EXPECT_FALSE(contains(message, "firmware")) << c.what;
    }
}

TEST(FirmwareFile, ShapeIsNothingForASoundSettingsImage) {
    EXPECT_FALSE(firmwareShape(HexImage::erased().toChecksummedText()).has_value());
    EXPECT_FALSE(firmwareShape("").has_value());
    // An end-of-file record without data has no shape to report, just like an empty text.
    EXPECT_FALSE(firmwareShape(kEnd + "\n").has_value());
}
