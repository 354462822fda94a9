// The check every firmware file passes before avrdude may erase the unit: only a whole flash image for the
// ATmega1284P, as avrdude reads it, goes through.

#include "image/FirmwareHex.h"
#include "image/HexImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace kq;

namespace {

// The two's complement of the sum of the bytes the hex digits spell, as two upper-case digits.
std::string checksumOf(const std::string& digits) {
    unsigned sum = 0;
    // Takes the digits in pairs; a single digit left over at the end is ignored.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        sum += static_cast<unsigned>(std::stoul(digits.substr(i, 2), nullptr, 16));
    }
    char text[4];
    // The mask turns 0x100 into 00 when the sum's low byte is 0. For "00000001" the sum is 1 and
    // the result FF.
    std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return text;
}

// A record with its checksum: count, address and type from the arguments, data as hex digits.
std::string record(unsigned address, unsigned type, const std::string& data) {
    char head[16];
    // Two digits make a byte, so 32 digits of data give a count of 10. A record holds only 16 bits
    // of address; anything higher needs an address record before it.
    std::snprintf(head, sizeof head, "%02X%04X%02X", static_cast<unsigned>(data.size() / 2), address & 0xFFFF,
                  type);
    const std::string body = std::string(head) + data;
    return ":" + body + checksumOf(body) + "\n";
}

std::string dataRecords(unsigned from, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Each record carries 16 bytes, so the next one starts 16 further on: from 0 they lie at
        // 0000, 0010, 0020.
        text += record(from + 16 * static_cast<unsigned>(i), 0, "0C9434000C9451000C9451000C945100");
    }
    return text;
}

const std::string kEnd = ":00000001FF\n";

Status checked(const std::string& text) {
    // The limits go in with the reader, so a text that is too large is refused through the same
    // call as a faulty one.
    HexLineReader reader(text, kFirmwareTextLimits);
    return FirmwareHex::check(reader, "fw.hex");
}

// Sound as Intel HEX, with right checksums and an end record, so it has to be refused for being
// settings and not for a fault in its form.
std::string settingsImageText() {
    std::string text;
    for (int line = 0; line < HexImage::kDataLines; ++line) {
        text += record(32 * static_cast<unsigned>(line), 0, std::string(64, 'F'));
    }
    return text + kEnd;
}

TEST(FirmwareHexTest, AcceptsWholeFlashImages) {
    // The linear address record 0001 sets the upper half, so data at FFF0 fills 0x1FFF0 to
    // 0x1FFFF, the last 16 bytes of 128 KiB. The segment record 1000 counts in units of 16 and
    // moves its data to 0x10000.
    const struct {
        const char* what;
        std::string text;
    } good[] = {
        {"16-byte records", dataRecords(0, 64) + kEnd},
        {"CR LF and lower-case digits", ":100000000c9434000c9451000c9451000c94510049\r\n:00000001FF\r\n"},
        {"the last bytes of the flash, by a linear address record",
         record(0, 4, "0001") + dataRecords(0xFFF0, 1) + record(0, 5, "00000000") + kEnd},
        {"a segment address record", record(0, 2, "1000") + dataRecords(0, 2) + kEnd},
        {"a blank line at the end", dataRecords(0, 2) + kEnd + "\n\n"},
    };
    for (const auto& g : good) {
        EXPECT_TRUE(checked(g.text).ok()) << g.what << ": " << checked(g.text).message();
    }
}

TEST(FirmwareHexTest, RefusesWhatWouldLeaveTheUnitWithoutFirmware) {
    // The record at 0x1FFF8 has 8 bytes inside the flash and 8 beyond it, and the message names
    // the first one outside, 0x20000. The last text is 3 MiB of line ends, over the limit of 2
    // MiB. The checksum 49 that the damaged record should have is the one the CR LF case above
    // carries.
    const struct {
        const char* what;
        std::string text;
        std::string says;
    } bad[] = {
        {"an error page", "<html>Not found</html>\n:zzzz\n",
         "fw.hex cannot be flashed: line 1 is not an Intel HEX record. Nothing was done to the KQ."},
        {"cut-off record", dataRecords(0, 3) + ":10003000", "line 4 is not an Intel HEX record"},
        {"no end record (a cut download)", dataRecords(0, 3),
         "it ends without its end-of-file record (:00000001FF): the file may be cut off"},
        {"end record only", kEnd, "it holds no firmware data (no data record)"},
        {"empty", "\n\n", "the file is empty"},
        {"wrong checksum", ":100000000C9434000C9451000C9451000C94510099\n" + kEnd,
         "the checksum of line 1 is 99, it should be 49: the file is damaged"},
        {"unknown record type", dataRecords(0, 1) + record(0, 6, "00") + kEnd,
         "line 2 is a record of type 06, which avrdude cannot read"},
        {"address record of one byte", record(0, 4, "01") + dataRecords(0, 1) + kEnd,
         "line 1 is an address record without its two address bytes"},
        {"data beyond 128 KiB", record(0, 4, "0002") + dataRecords(0, 1) + kEnd,
         "line 2 holds data for address 0x20000, beyond the KQ's 128 KiB of flash"},
        {"data reaching past 128 KiB", record(0, 4, "0001") + dataRecords(0xFFF8, 1) + kEnd,
         "line 2 holds data for address 0x20000, beyond the KQ's 128 KiB of flash"},
        {"records after the end", dataRecords(0, 1) + kEnd + dataRecords(16, 1),
         "line 3 follows the end-of-file record"},
        {"a settings image", settingsImageText(),
         "fw.hex holds the settings of a KQ, not its firmware. Choose the firmware file."},
        {"larger than any firmware", std::string(3 << 20, '\n'),
         "it holds more than 2 MiB (a firmware file for the KQ is at most about 400 KB)"},
    };
    for (const auto& b : bad) {
        const Status status = checked(b.text);
        ASSERT_FALSE(status.ok()) << b.what;
        // Most of the expected texts are only a part of the message, so they are searched for and
        // not compared whole.
        EXPECT_NE(status.message().find(b.says), std::string::npos) << b.what << ": " << status.message();
    }
}

} // namespace
