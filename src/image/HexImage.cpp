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

std::string_view trimmed(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) {
        ++b;
    }
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) {
        --e;
    }
    return s.substr(b, e - b);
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
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string line;
        if (end == std::string_view::npos) {
            line = std::string(text.substr(pos));
            pos = text.size();
            if (!isBlank(line)) {
                image.newLines.push_back(line);
                if (fileLines) {
                    fileLines->push_back(fileLine);
                }
            }
            break;
        }
        line = std::string(text.substr(pos, end - pos));
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
        if (!isBlank(line)) {
            image.newLines.push_back(line + "\n");
            if (fileLines) {
                fileLines->push_back(fileLine);
            }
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
    unsigned sum = 0;
    if (line.size() >= 2) {
        const std::size_t body = line.size() - 2;
        for (std::size_t i = 0; i + 2 <= body; i += 2) {
            const int hi = hexValue(line[i]);
            const int lo = hexValue(line[i + 1]);
            sum += static_cast<unsigned>(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo));
        }
    }
    const unsigned check = (256 - sum % 256) % 256;
    char out[3];
    std::snprintf(out, sizeof out, "%02x", check);
    return out;
}

std::string HexImage::toChecksummedText(std::string_view lineEnd) const {
    std::string text;
    text.reserve(newLines.size() * 80);
    for (const std::string& raw : newLines) {
        std::string_view line = trimmed(raw);
        if (!line.empty() && line.front() == ':') {
            line.remove_prefix(1);
        }
        std::string checksum = get_checksum(line);
        std::transform(checksum.begin(), checksum.end(), checksum.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        text += ':';
        text += line.substr(0, line.size() >= 2 ? line.size() - 2 : 0);
        text += checksum;
        text += lineEnd;
    }
    return text;
}

} // namespace kq
