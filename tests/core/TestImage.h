#pragma once

#include "image/HexImage.h"
#include "model/CommandTypes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace kq::test {

// The 4096 EEPROM bytes of a settings image, to build test images byte by byte.
struct TestImage {
    std::array<std::uint8_t, 4096> bytes{};

    std::uint8_t& at(int line, int k) { return bytes[static_cast<std::size_t>(32 * line + k)]; }
    void putText(int line, int k, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            at(line, k + static_cast<int>(i)) = static_cast<std::uint8_t>(text[i]);
        }
    }
    // The two hex characters of a byte hold a two-digit decimal number (markers, model code).
    void putDecimal(int line, int k, int value) {
        at(line, k) = static_cast<std::uint8_t>(value / 10 * 16 + value % 10);
    }

    // The bytes of a whole image.
    static TestImage fromImage(const HexImage& image) {
        TestImage t;
        for (int line = 0; line < 128; ++line) {
            for (int k = 0; k < 32; ++k) {
                t.at(line, k) = static_cast<std::uint8_t>(image.byteAt(line, k));
            }
        }
        return t;
    }

    // Intel HEX text with correct checksums and the end-of-file record.
    std::string toText() const {
        HexImage image;
        for (int line = 0; line < 128; ++line) {
            char head[16];
            std::snprintf(head, sizeof head, ":20%04X00", 32 * line);
            std::string record = head;
            for (int k = 0; k < 32; ++k) {
                char byte[3];
                std::snprintf(byte, sizeof byte, "%02X", bytes[static_cast<std::size_t>(32 * line + k)]);
                record += byte;
            }
            image.newLines.push_back(record + "00\n");
        }
        image.newLines.push_back(":00000001FF\n");
        return image.toChecksummedText();
    }

    // Random bytes everywhere, except where the editor could not read back what it would write:
    // layout marker 11, platform marker 99, Axe-Fx preset commands of the button slots as the editor
    // stores them (preset byte below 128, within the editor's preset range), and a start preset whose
    // low byte is below 128.
    static TestImage random(unsigned seed) {
        std::mt19937 rng(seed);
        TestImage t;
        for (auto& b : t.bytes) {
            b = static_cast<std::uint8_t>(rng() & 0xFF);
        }
        t.putDecimal(53, 22, 11);
        t.putDecimal(18, 23, 99);
        const auto fixAxeFx = [&t](int line, int typeByte) {
            const int type = t.at(line, typeByte);
            if (isAxeFxPresetType(type)) {
                t.at(line, typeByte + 1) &= 0x7F;
                t.at(line, typeByte + 2) &= type == TYPE_AFX12_PRESETS ? 0x03 : 0x07;
            }
        };
        for (int line = 0; line < 72; ++line) {
            for (int j = 0; j < 6; ++j) {
                fixAxeFx(line, 3 * j);
            }
        }
        for (int line = 0; line < 48; ++line) {
            fixAxeFx(line, 19);
        }
        t.at(14, 23) &= 0x7F;
        return t;
    }

    // The same image with every name byte made printable ASCII, as names are typed in the editor (and as
    // kqtool accepts new names).
    TestImage withAsciiNames() const {
        TestImage t = *this;
        const auto ascii = [&t](int line, int first, int count) {
            for (int k = first; k < first + count; ++k) {
                t.at(line, k) = static_cast<std::uint8_t>(0x20 + t.at(line, k) % 0x5F);
            }
        };
        for (int line = 0; line < 72; ++line) {
            ascii(line, 24, 8);
        }
        for (int line = 56; line < 72; ++line) {
            ascii(line, 19, 4);
        }
        ascii(77, 0, 32);
        const int presetLines = t.at(19, 23) == 0 ? 50 : 25;
        for (int line = 78; line < 78 + presetLines; ++line) {
            ascii(line, 0, 11);
            ascii(line, 16, 11);
        }
        return t;
    }
};

} // namespace kq::test
