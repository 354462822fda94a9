#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// An Intel HEX file that is whole and sound but shaped unlike a settings image, as the unit's firmware
// (or another device's program) is: its records are not the settings image's 32-byte data records.
struct FirmwareShape {
    int recordBytes = 0; // the data bytes of its first data record not of 32 bytes; 0 when all are
};

// Tells such a file from the lines of a file as they are read: every non-blank line a record whose byte
// count, digits and checksum agree, the end-of-file record last, and a data record of another length than
// 32 bytes or a record of another type than data and end of file.
class FirmwareShapeCheck {
  public:
    // The next non-blank line, without its terminator and trailing white space. False once the lines can
    // no longer be such a file, so that the reading may stop.
    bool take(std::string_view line);
    // The shape once every line was taken; nothing for anything else, a settings image cut short among
    // them.
    std::optional<FirmwareShape> shape() const;

  private:
    FirmwareShape m_shape;
    bool m_broken = false;
    bool m_otherTypes = false;
    bool m_anyData = false;
    bool m_ended = false;
};

// The shape of a whole file text (see FirmwareShapeCheck).
std::optional<FirmwareShape> firmwareShape(std::string_view text);

// What the editor says when such a file is opened as settings: what it is, and where it belongs.
std::string firmwareFileMessage(const std::string& name, const FirmwareShape& shape);

} // namespace kq
