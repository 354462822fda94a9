#pragma once

#include "HexLineReader.h"
#include "Status.h"

#include <cstdint>
#include <string>

namespace kq {

// Checks a firmware file before anything touches the unit. avrdude erases the whole chip (the firmware,
// and the settings unless the EESAVE fuse keeps them) before it reads the file it is to flash, so a file
// it would refuse, or flash as nothing, leaves a unit without firmware. Accepted is only what avrdude reads
// as a whole flash image for the KQ's ATmega1284P:
// - every line that is not blank is an Intel HEX record with the right checksum;
// - the record types are those avrdude knows (00 data, 01 end of file, 02 and 04 address, 03 and 05
//   start address), an address record has two data bytes;
// - at least one data record, and every data byte lies inside the 128 KiB of flash;
// - the file ends with its end-of-file record (a cut download does not), and nothing follows it;
// - it is not a KQ settings image (128 data records of 32 bytes for the EEPROM).
// Bounded by kFirmwareTextLimits.
class FirmwareHex {
  public:
    static constexpr std::int64_t kFlashBytes = 128 * 1024;

    // The file at path; name is how messages call it.
    static Status checkFile(const std::string& path, const std::string& name);
    // Lines from any reader.
    static Status check(HexLineReader& reader, const std::string& name);
};

} // namespace kq
