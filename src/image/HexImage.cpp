/*
 * Edits fixed character ranges inside HEX record lines and builds records with fresh checksums.
 * The getters decode digits where they stand; the change_ methods turn a value into digits and
 * pass them to writeChars. None of these edits updates the line's checksum, so it is stale until
 * toChecksummedText computes it again. Line numbers and offsets are taken as given, so callers
 * must have a whole image and a range inside the record.
 */
#include "HexImage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kq {

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

// Gives -1 for a character that is no hex digit; the decoders below count such a digit as 0.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string byteHex(unsigned char b) {
    return std::string{kHexUpper[b >> 4], kHexUpper[b & 0x0F]};
}

// The Intel HEX checksum of the hex digit pairs in digits (a lone last digit is not counted).
std::string checksumOf(std::string_view digits) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 2 <= digits.size(); i += 2) {
        const int hi = hexValue(digits[i]);
        const int lo = hexValue(digits[i + 1]);
        sum += static_cast<unsigned>(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo));
    }
    // The checksum brings the sum of all bytes to a multiple of 256. For the end-of-file record
    // the sum is 1, giving 255, or FF. The first erased record sums to 32 + 32 x 255 = 8192,
    // already a multiple, and the outer modulo turns 256 into 00.
    return byteHex(static_cast<unsigned char>((256 - sum % 256) % 256));
}

} // namespace

bool isHexDigit(char c) {
    return hexValue(c) >= 0;
}

HexImage HexImage::erased() {
    HexImage image;
    image.newLines.reserve(kDataLines + 1);
    for (int line = 0; line < kDataLines; ++line) {
        image.newLines.push_back(
            checksummedDataRecord(static_cast<unsigned>(line * kBytesPerLine), std::string(64, 'F')) + "\n");
    }
    image.newLines.push_back(":00000001FF\n");
    return image;
}

std::string HexImage::get_translation_hex(int lineNr, int yOffsetStart, int yOffsetEnd) const {
    return newLines[lineNr].substr(yOffsetStart, yOffsetEnd - yOffsetStart);
}

// Reads the range as one big-endian number: "3C" gives 3 x 16 + 12 = 60.
unsigned HexImage::get_translation_int(int lineNr, int yOffsetStart, int yOffsetEnd) const {
    const std::string& line = newLines[lineNr];
    unsigned value = 0;
    for (int i = yOffsetStart; i < yOffsetEnd; ++i) {
        const int digit = hexValue(line[i]);
        value = value * 16 + static_cast<unsigned>(digit < 0 ? 0 : digit);
    }
    return value;
}

std::string HexImage::get_translation_ascii(int lineNr, int yOffsetStart, int yOffsetEnd) const {
    const std::string& line = newLines[lineNr];
    std::string text;
    // Takes whole digit pairs only, so the last character of an odd range is left out.
    for (int i = yOffsetStart; i + 1 < yOffsetEnd; i += 2) {
        const int hi = hexValue(line[i]);
        const int lo = hexValue(line[i + 1]);
        text.push_back(static_cast<char>(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo)));
    }
    return text;
}

// Takes out as many characters as it puts in, so inside a record the line keeps its length and the
// later fields their offsets.
void HexImage::writeChars(int lineNr, int yOffsetStart, std::string_view chars) {
    newLines[lineNr].replace(yOffsetStart, chars.size(), chars);
}

// Two characters make one byte: "AB" in a range of 8 characters becomes "41422020", and a fifth
// character would be dropped.
void HexImage::change_value(int lineNr, int yOffsetStart, int yOffsetEnd, std::string_view value) {
    const std::size_t width = static_cast<std::size_t>(yOffsetEnd - yOffsetStart) / 2;
    std::string chars;
    chars.reserve(width * 2);
    for (std::size_t i = 0; i < width; ++i) {
        const unsigned char b = i < value.size() ? static_cast<unsigned char>(value[i]) : ' ';
        chars += byteHex(b);
    }
    writeChars(lineNr, yOffsetStart, chars);
}

void HexImage::change_value_to_hex(int lineNr, int yOffsetStart, int /*yOffsetEnd*/, int value) {
    // Clamped before the cast, which would otherwise wrap: 300 is stored as FF, not 2C.
    writeChars(lineNr, yOffsetStart, byteHex(static_cast<unsigned char>(std::clamp(value, 0, 255))));
}

void HexImage::change_value_to_int(int lineNr, int yOffsetStart, int yOffsetEnd, int value) {
    const int width = yOffsetEnd - yOffsetStart;
    std::string digits = std::to_string(std::max(value, 0));
    // In a two-character field 36 is written, while 5 or 100 leaves the old content. A negative
    // value counts as 0, a single digit, and is refused there too.
    if (static_cast<int>(digits.size()) != width) {
        return; // only numbers of exactly the field's width are written
    }
    writeChars(lineNr, yOffsetStart, digits);
}

void HexImage::change_value_to_realhex(int lineNr, int yOffsetStart, int /*yOffsetEnd*/,
                                       std::string_view value) {
    std::string text(value.substr(0, 2));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (text.size() == 1) {
        text.insert(text.begin(), '0');
    }
    // Also catches empty input, which still has length 0 here and is written as "00".
    if (text.size() != 2 || !isHexDigit(text[0]) || !isHexDigit(text[1])) {
        text = "00"; // never put a non-hex character into the image
    }
    writeChars(lineNr, yOffsetStart, text);
}

std::string HexImage::get_checksum(std::string_view line) {
    // A line shorter than two characters leaves nothing to sum and gives "00".
    std::string checksum = checksumOf(line.substr(0, line.size() >= 2 ? line.size() - 2 : 0));
    std::transform(checksum.begin(), checksum.end(), checksum.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return checksum;
}

std::string checksummedDataRecord(unsigned address, std::string_view dataDigits) {
    char head[16];
    // The masks hold the head to 8 digits, the width that the fixed offsets rely on: 64 data
    // digits at address 4064 give "200FE000".
    std::snprintf(head, sizeof head, "%02X%04X00", static_cast<unsigned>(dataDigits.size() / 2) & 0xFFu,
                  address & 0xFFFFu);
    std::string body = std::string(head) + std::string(dataDigits);
    return ":" + body + checksumOf(body);
}

std::string HexImage::toChecksummedText(std::string_view lineEnd) const {
    constexpr std::size_t kDataEnd = 73; // ":" count, address, type and 64 data digits
    std::string text;
    text.reserve((kDataLines + 1) * (kDataEnd + 2 + lineEnd.size()));
    const int lines = std::min(static_cast<int>(newLines.size()), kDataLines);
    for (int line = 0; line < lines; ++line) {
        const std::string& record = newLines[static_cast<std::size_t>(line)];
        if (record.size() < kDataEnd) {
            break; // not a data record: an image that is not whole
        }
        // Only the 64 data digits are carried over; the old address and checksum are dropped, so a
        // record moved to another line gets the address of its new place.
        text += checksummedDataRecord(static_cast<unsigned>(line * kBytesPerLine),
                                      std::string_view(record).substr(9, kDataEnd - 9));
        text += lineEnd;
    }
    text += ":00000001FF";
    text += lineEnd;
    return text;
}

} // namespace kq
