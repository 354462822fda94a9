#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The EEPROM image held as the text lines of an Intel HEX file, each with its "\n" terminator
// (a last line without terminator stays without). Fields are addressed by line and a half-open
// character range; data byte k of line L is characters 9 + 2k and 10 + 2k, EEPROM address 32 L + k.
struct HexImage {
    std::vector<std::string> newLines;

    static constexpr int kDataLines = 128;
    static constexpr int kBytesPerLine = 32;
    static constexpr int kBytes = kDataLines * kBytesPerLine; // the KQ's 4096 bytes of settings memory

    // Character range of data byte k (0..31).
    static constexpr int byteStart(int k) { return 9 + 2 * k; }
    static constexpr int byteEnd(int k) { return 11 + 2 * k; }

    // An erased EEPROM: 128 records of FF bytes and the end-of-file record.
    static HexImage erased();

    std::string get_translation_hex(int lineNr, int yOffsetStart, int yOffsetEnd) const;
    unsigned get_translation_int(int lineNr, int yOffsetStart, int yOffsetEnd) const;
    std::string get_translation_ascii(int lineNr, int yOffsetStart, int yOffsetEnd) const;

    // Convenience readers of one data byte k of a line.
    unsigned byteAt(int lineNr, int k) const { return get_translation_int(lineNr, byteStart(k), byteEnd(k)); }
    std::string byteText(int lineNr, int k) const {
        return get_translation_hex(lineNr, byteStart(k), byteEnd(k));
    }

    // Writes text as bytes, padded with spaces and cut to the field's width.
    void change_value(int lineNr, int yOffsetStart, int yOffsetEnd, std::string_view value);
    // Writes one byte as two upper-case hex digits; values outside 0..255 are clamped.
    void change_value_to_hex(int lineNr, int yOffsetStart, int yOffsetEnd, int value);
    // Writes the decimal digits of value as the field's characters (36 becomes the byte 36 hex).
    void change_value_to_int(int lineNr, int yOffsetStart, int yOffsetEnd, int value);
    // Writes one or two hex digits as typed: upper-cased, a single digit gets a leading "0".
    void change_value_to_realhex(int lineNr, int yOffsetStart, int yOffsetEnd, std::string_view value);

    // Replaces the characters of a field by exactly these characters (the field's width must match).
    void writeChars(int lineNr, int yOffsetStart, std::string_view chars);

    // The Intel HEX checksum of a record given without ":" and without terminator, still ending in its
    // old two checksum digits: two lower-case hex digits.
    static std::string get_checksum(std::string_view line);

    // The image as a settings file: its 128 data records, each with the address of its place (32 x line)
    // and its checksum computed anew, then the end-of-file record, each line ended by lineEnd. The data
    // digits are kept as they stand (also in lower case). Lines after the 128 data records are not
    // written; an image with fewer gives only the records it has.
    std::string toChecksummedText(std::string_view lineEnd = "\n") const;
};

// An Intel HEX data record (":", byte count, address, type 00, the data digits, checksum) with its checksum
// in upper case, without line terminator. dataDigits: two hex digits for each data byte, at most 255.
std::string checksummedDataRecord(unsigned address, std::string_view dataDigits);

// True when c is 0-9, A-F or a-f.
bool isHexDigit(char c);

} // namespace kq
