#include "FirmwareFile.h"

#include "HexImage.h"
#include "HexLineReader.h"

namespace kq {

namespace {

constexpr int kSettingsRecordBytes = 32;
constexpr int kDataRecord = 0;
constexpr int kEndOfFileRecord = 1;
constexpr int kLastRecordType = 5; // start linear address

// The value of a hex digit already known to be one.
int digitValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// One record's type and the number of its data bytes.
struct Record {
    int type;
    int bytes;
};

// The record on one line, or nothing when it is not a sound record: ":" and hex digits in pairs, as many
// data bytes as its count says, a known type, and a checksum that brings the sum of its bytes to zero.
std::optional<Record> readRecord(std::string_view line) {
    if (line.size() < 11 || line.front() != ':' || line.size() % 2 == 0) {
        return std::nullopt;
    }
    unsigned sum = 0;
    int values[4] = {};
    for (std::size_t i = 1; i < line.size(); i += 2) {
        if (!isHexDigit(line[i]) || !isHexDigit(line[i + 1])) {
            return std::nullopt;
        }
        const int value = digitValue(line[i]) * 16 + digitValue(line[i + 1]);
        if (i / 2 < 4) {
            values[i / 2] = value;
        }
        sum += static_cast<unsigned>(value);
    }
    const int count = values[0];
    const int type = values[3];
    if ((sum & 0xFF) != 0 || line.size() != 11 + 2 * static_cast<std::size_t>(count) ||
        type > kLastRecordType) {
        return std::nullopt;
    }
    return Record{type, count};
}

} // namespace

bool FirmwareShapeCheck::take(std::string_view line) {
    const std::optional<Record> record = m_broken ? std::nullopt : readRecord(line);
    if (!record || m_ended) {
        m_broken = true; // not Intel HEX, or something after its end
        return false;
    }
    if (record->type == kEndOfFileRecord) {
        m_ended = true;
    } else if (record->type == kDataRecord) {
        m_anyData = true;
        if (m_shape.recordBytes == 0 && record->bytes != kSettingsRecordBytes) {
            m_shape.recordBytes = record->bytes;
        }
    } else {
        m_otherTypes = true;
    }
    return true;
}

std::optional<FirmwareShape> FirmwareShapeCheck::shape() const {
    if (m_broken || !m_ended || !m_anyData || (m_shape.recordBytes == 0 && !m_otherTypes)) {
        return std::nullopt;
    }
    return m_shape;
}

std::optional<FirmwareShape> firmwareShape(std::string_view text) {
    HexLineReader reader(text, kSettingsTextLimits);
    FirmwareShapeCheck check;
    while (const auto line = reader.next()) {
        if (!check.take(line->text)) {
            return std::nullopt;
        }
    }
    return reader.failed() ? std::nullopt : check.shape();
}

std::string firmwareFileMessage(const std::string& name, const FirmwareShape& shape) {
    const std::string records =
        shape.recordBytes != 0 ? std::to_string(shape.recordBytes) + "-byte records" : "address records";
    return name + " is not a KQ settings image: it looks like firmware (Intel HEX with " + records +
           ", where a settings image has 128 records of 32 bytes). Firmware is put on the unit with \"update "
           "firmware\".";
}

} // namespace kq
