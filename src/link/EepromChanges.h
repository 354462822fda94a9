#pragma once

#include "image/HexImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq {

// The 4096 EEPROM bytes an image describes, address by address.
std::vector<std::uint8_t> eepromOf(const HexImage& image);

// What a send must write to turn the EEPROM a unit holds into the one the editor sends: the bytes that
// differ, and an Intel HEX file of only the EEPROM pages that hold them. Whole pages are written so that
// the unit gets every byte of each page it writes from the editor, whatever the programmer does with
// the bytes of a page that a file leaves out.
struct EepromChanges {
    // The ATmega1284P's EEPROM page.
    static constexpr int kPageBytes = 8;

    // How many bytes differ, and the first one's address (-1 when none does).
    int changedBytes = 0;
    int firstAddress = -1;
    // How many bytes the records write (whole pages).
    int writtenBytes = 0;
    // Intel HEX text for avrdude: data records of at most 32 bytes, each within one image line, for every
    // run of pages that holds a change, then the end-of-file record; LF line ends. Only the end-of-file
    // record when nothing differs.
    std::string text;

    bool none() const { return changedBytes == 0; }

    // everyPage: the records hold every page, whether it differs or not (a send of all settings).
    static EepromChanges between(const std::vector<std::uint8_t>& unit,
                                 const std::vector<std::uint8_t>& wanted, bool everyPage = false);
};

// Puts the unit's firmware version bytes into wanted: they belong to the unit's firmware, and a send never
// changes them.
void keepFirmwareVersion(const std::vector<std::uint8_t>& unit, std::vector<std::uint8_t>& wanted);

} // namespace kq
