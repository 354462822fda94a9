/*
 * Works out the smallest set of whole EEPROM pages that turns the unit's contents into the wanted
 * ones, as Intel HEX text. Images are first flattened to bytes with eepromOf(), and
 * keepFirmwareVersion() has to adjust the wanted bytes before between() compares them. Otherwise a
 * differing version would be counted and written like any other change.
 */
#include "EepromChanges.h"

#include "image/SettingsCodec.h"

#include <cstdio>
#include <string>

namespace kq {

namespace {} // namespace

std::vector<std::uint8_t> eepromOf(const HexImage& image) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HexImage::kBytes);
    for (int line = 0; line < HexImage::kDataLines; ++line) {
        for (int k = 0; k < HexImage::kBytesPerLine; ++k) {
            bytes.push_back(static_cast<std::uint8_t>(image.byteAt(line, k)));
        }
    }
    return bytes;
}

void keepFirmwareVersion(const std::vector<std::uint8_t>& unit, std::vector<std::uint8_t>& wanted) {
    for (const int address : kFirmwareVersionAddresses) {
        const auto at = static_cast<std::size_t>(address);
        // An address beyond the end of either vector is skipped.
        if (at < unit.size() && at < wanted.size()) {
            wanted[at] = unit[at];
        }
    }
}

EepromChanges EepromChanges::between(const std::vector<std::uint8_t>& unit,
                                     const std::vector<std::uint8_t>& wanted, bool everyPage) {
    EepromChanges changes;
    // Only the addresses both sides have are compared. The page count is rounded up, so 20 bytes
    // make (20 + 7) / 8 = 3 pages.
    const int size = static_cast<int>(std::min(unit.size(), wanted.size()));
    std::vector<bool> pageChanged(static_cast<std::size_t>((size + kPageBytes - 1) / kPageBytes), everyPage);
    for (int address = 0; address < size; ++address) {
        if (unit[static_cast<std::size_t>(address)] != wanted[static_cast<std::size_t>(address)]) {
            ++changes.changedBytes;
            if (changes.firstAddress < 0) {
                changes.firstAddress = address;
            }
            pageChanged[static_cast<std::size_t>(address / kPageBytes)] = true;
        }
    }
    // Runs of changed pages, cut at the 32-byte lines.
    constexpr int kPagesPerLine = HexImage::kBytesPerLine / kPageBytes;
    const int pages = static_cast<int>(pageChanged.size());
    for (int page = 0; page < pages;) {
        if (!pageChanged[static_cast<std::size_t>(page)]) {
            ++page;
            continue;
        }
        int end = page + 1;
        // A run stops before a page number divisible by 4, the pages in a line. Changed pages 2 to
        // 5 become two records: 16 bytes at address 16 and 16 bytes at address 32.
        while (end < pages && pageChanged[static_cast<std::size_t>(end)] && end % kPagesPerLine != 0) {
            ++end;
        }
        const int address = page * kPageBytes;
        // The last page may be incomplete, so the count is cut at size.
        const int count = std::min(end * kPageBytes, size) - address;
        std::string digits;
        for (int i = 0; i < count; ++i) {
            // Two hex digits and the terminating null.
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02X", wanted[static_cast<std::size_t>(address + i)]);
            digits += byte;
        }
        changes.text += checksummedDataRecord(static_cast<unsigned>(address), digits) + "\n";
        // Counts whole pages: a single differing byte adds 1 to changedBytes but 8 here.
        changes.writtenBytes += count;
        page = end;
    }
    changes.text += ":00000001FF\n";
    return changes;
}

} // namespace kq
