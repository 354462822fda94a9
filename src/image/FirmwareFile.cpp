#include "FirmwareFile.h"

#include "HexImage.h"
#include "HexLineReader.h"
#include "RecordCheck.h"

namespace kq {

namespace {

constexpr int kSettingsRecordBytes = 32;
constexpr int kDataRecord = 0;
constexpr int kEndOfFileRecord = 1;
constexpr int kLastRecordType = 5; // start linear address

// One record's type and the number of its data bytes.
struct Record {
    int type;
    int bytes;
};

// The record on one line, or nothing when it is not a sound record: a record whose checksum is right and
// whose type is known.
std::optional<Record> readRecord(std::string_view line) {
    const std::optional<IntelHexRecord> record = parseIntelHexRecord(line);
    if (!record || !record->checksumRight() || record->type > kLastRecordType) {
        return std::nullopt;
    }
    return Record{static_cast<int>(record->type), static_cast<int>(record->byteCount)};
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
