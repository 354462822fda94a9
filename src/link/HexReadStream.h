#pragma once

#include "image/HexFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// avrdude's standard output when its EEPROM reads go there (-U eeprom:r:-:i): collected as it arrives and
// cut into one Intel HEX text per read, each ending with its end-of-file record. Bounded: a read larger
// than a settings file may be is dropped and refused, and only the first few reads are kept.
class HexReadStream {
  public:
    void feed(std::string_view data);

    // How many reads have arrived up to their end-of-file record.
    int wholeReads() const { return static_cast<int>(m_reads.size()); }

    // Read `index` (from 0) as the image it holds, with the checks of a read into a file. An error when it
    // did not arrive whole or is not a whole settings image.
    HexReadResult read(int index) const;

  private:
    static constexpr int kMostReads = 4; // a send's session reads twice

    std::vector<std::string> m_reads;
    std::string m_pending;       // the output after the last whole read
    std::size_t m_lineStart = 0; // where the line not yet ended begins in m_pending
    bool m_overflow = false;     // the read after the whole ones grew beyond a settings file
};

} // namespace kq
