#include "HexImage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kq {

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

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

bool isBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string_view withoutTrailingSpace(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view trimmed(std::string_view s) {
    s = withoutTrailingSpace(s);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    return s;
}

// The Intel HEX checksum of the hex digit pairs in digits (a lone last digit is not counted).
std::string checksumOf(std::string_view digits) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 2 <= digits.size(); i += 2) {
        const int hi = hexValue(digits[i]);
        const int lo = hexValue(digits[i + 1]);
        sum += static_cast<unsigned>(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo));
    }
    return byteHex(static_cast<unsigned char>((256 - sum % 256) % 256));
}

// The length of a record's digits without its checksum, as its byte count gives it: count, address and
// type (8 digits) and two digits per data byte. Zero when body (without ":") does not start with two hex
// digits, or holds fewer digits than that or anything but hex digits before its checksum.
std::size_t recordLength(std::string_view body) {
    if (body.size() < 2 || !isHexDigit(body[0]) || !isHexDigit(body[1])) {
        return 0;
    }
    const std::size_t length = 8 + 2 * static_cast<std::size_t>(hexValue(body[0]) * 16 + hexValue(body[1]));
    if (body.size() < length || body.size() > length + 2) {
        return 0;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (!isHexDigit(body[i])) {
            return 0;
        }
    }
    return length;
}

} // namespace

bool isHexDigit(char c) {
    return hexValue(c) >= 0;
}

HexImage HexImage::erased() {
    HexImage image;
    image.newLines.reserve(kDataLines + 1);
    for (int line = 0; line < kDataLines; ++line) {
        char head[16];
        std::snprintf(head, sizeof head, ":20%04X00", line * kBytesPerLine);
        std::string record = std::string(head) + std::string(64, 'F') + "00";
        std::string withoutColon = record.substr(1);
        record.replace(record.size() - 2, 2, get_checksum(withoutColon));
        std::transform(record.begin(), record.end(), record.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        image.newLines.push_back(record + "\n");
    }
    image.newLines.push_back(":00000001FF\n");
    return image;
}

HexImage HexImage::fromText(std::string_view text, std::vector<int>* fileLines) {
    HexImage image;
    std::size_t pos = 0;
    int fileLine = 0;
    while (pos < text.size()) {
        ++fileLine;
        const std::size_t end = text.find_first_of("\r\n", pos);
        const bool terminated = end != std::string_view::npos;
        // White space after a record is not part of it (the writer drops it too).
        const std::string_view line =
            withoutTrailingSpace(text.substr(pos, terminated ? end - pos : text.size() - pos));
        pos = terminated ? end + 1 : text.size();
        if (terminated && text[end] == '\r' && pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
        if (isBlank(line)) {
            continue;
        }
        image.newLines.push_back(std::string(line) + (terminated ? "\n" : ""));
        if (fileLines) {
            fileLines->push_back(fileLine);
        }
    }
    return image;
}

std::string HexImage::get_translation_hex(int lineNr, int yOffsetStart, int yOffsetEnd) const {
    return newLines[lineNr].substr(yOffsetStart, yOffsetEnd - yOffsetStart);
}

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
    for (int i = yOffsetStart; i + 1 < yOffsetEnd; i += 2) {
        const int hi = hexValue(line[i]);
        const int lo = hexValue(line[i + 1]);
        text.push_back(static_cast<char>(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo)));
    }
    return text;
}

void HexImage::writeChars(int lineNr, int yOffsetStart, std::string_view chars) {
    newLines[lineNr].replace(yOffsetStart, chars.size(), chars);
}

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
    writeChars(lineNr, yOffsetStart, byteHex(static_cast<unsigned char>(std::clamp(value, 0, 255))));
}

void HexImage::change_value_to_int(int lineNr, int yOffsetStart, int yOffsetEnd, int value) {
    const int width = yOffsetEnd - yOffsetStart;
    std::string digits = std::to_string(std::max(value, 0));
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
    if (text.size() != 2 || !isHexDigit(text[0]) || !isHexDigit(text[1])) {
        text = "00"; // never put a non-hex character into the image
    }
    writeChars(lineNr, yOffsetStart, text);
}

std::string HexImage::get_checksum(std::string_view line) {
    std::string checksum = checksumOf(line.substr(0, line.size() >= 2 ? line.size() - 2 : 0));
    std::transform(checksum.begin(), checksum.end(), checksum.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return checksum;
}

std::string HexImage::toChecksummedText(std::string_view lineEnd) const {
    std::string text;
    text.reserve(newLines.size() * 80);
    for (const std::string& raw : newLines) {
        std::string_view line = trimmed(raw);
        if (!line.empty() && line.front() == ':') {
            line.remove_prefix(1);
        }
        // A record keeps every digit its byte count names, whatever stands (or is missing) in place of
        // its checksum; any other line loses its last two characters to the checksum.
        std::size_t keep = recordLength(line);
        if (keep == 0) {
            keep = line.size() >= 2 ? line.size() - 2 : 0;
        }
        std::string body(line.substr(0, keep));
        body += checksumOf(body);
        // Such a line may come out reading as a record (without its checksum, or with one digit of it):
        // then it is written as that record with its checksum, as the next save would write it, or the file
        // would change on every save.
        if (const std::size_t length = recordLength(body); length != 0) {
            body.resize(length);
            body += checksumOf(body);
        }
        text += ':';
        text += body;
        text += lineEnd;
    }
    return text;
}

} // namespace kq
