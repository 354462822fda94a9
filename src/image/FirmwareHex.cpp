/*
 * Decides whether an Intel HEX file may be flashed, in one pass that feeds each line to two
 * judges: FlashImageCheck for firmware and RecordCheck for a settings image. Once the reading
 * ends, read failures are reported first, then a file recognised as settings, then the first
 * firmware fault. checkFile() only opens the file and passes a reader on to check().
 */
#include "FirmwareHex.h"

#include "HexFile.h"
#include "RecordCheck.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace kq {

namespace {

enum RecordType : unsigned {
    kData = 0x00,
    kEndOfFile = 0x01,
    kSegmentAddress = 0x02,
    kStartSegment = 0x03,
    kLinearAddress = 0x04,
    kStartLinear = 0x05,
};

std::string hexText(std::int64_t value, int digits) {
    char text[24];
    // The digit count is a minimum width with leading zeros: 6 with two digits gives "0x06", and
    // larger values are not cut.
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string lineText(int number) {
    return "line " + std::to_string(number);
}

// Follows the records as avrdude does; the first reason that makes the file no flash image is kept.
class FlashImageCheck {
  public:
    void take(std::string_view text, int number) {
        ++m_records;
        // Later lines are ignored after a fault, so the message names the first bad line.
        if (m_fault) {
            return;
        }
        if (m_ended) {
            fail(lineText(number) + " follows the end-of-file record");
            return;
        }
        const std::optional<IntelHexRecord> record = parseIntelHexRecord(text);
        if (!record) {
            fail(lineText(number) + " is not an Intel HEX record");
            return;
        }
        if (!record->checksumRight()) {
            fail("the checksum of " + lineText(number) + " is " + std::string(record->checksum) +
                 ", it should be " + record->expectedChecksum + ": the file is damaged");
            return;
        }
        switch (record->type) {
        case kData:
            data(*record, number);
            return;
        case kEndOfFile:
            m_ended = true;
            return;
        case kSegmentAddress:
        case kLinearAddress:
            if (record->byteCount != 2) {
                fail(lineText(number) + " is an address record without its two address bytes");
                return;
            }
            // Both forms set the base added to later data addresses: 0x1000 in a segment record
            // and 0x0001 in a linear one both give 0x10000. The base holds until the next address
            // record.
            m_base = record->type == kSegmentAddress ? std::int64_t{record->dataValue()} << 4
                                                     : std::int64_t{record->dataValue()} << 16;
            return;
        case kStartSegment:
        case kStartLinear:
            // Start records name where execution begins and place no data in flash, so they are
            // accepted and ignored.
            return;
        default:
            // substr(2) drops the "0x", so type 6 reads "06".
            fail(lineText(number) + " is a record of type " + hexText(record->type, 2).substr(2) +
                 ", which avrdude cannot read");
        }
    }

    // A line was found that makes the file no flash image.
    bool failed() const { return m_fault.has_value(); }

    // Why the file is no flash image, once it has ended.
    std::optional<std::string> fault() const {
        if (m_fault) {
            return m_fault;
        }
        if (m_records == 0) {
            return std::string("the file is empty");
        }
        // Bytes are counted rather than records, so a file whose data records are all empty is
        // refused here too.
        if (m_dataBytes == 0) {
            return std::string("it holds no firmware data (no data record)");
        }
        if (!m_ended) {
            return std::string(
                "it ends without its end-of-file record (:00000001FF): the file may be cut off");
        }
        return std::nullopt;
    }

  private:
    void data(const IntelHexRecord& record, int number) {
        const std::int64_t start = m_base + record.address;
        // The end is exclusive, so a record whose last byte is the last byte of flash still fits.
        const std::int64_t end = start + record.byteCount;
        if (end > FirmwareHex::kFlashBytes) {
            fail(lineText(number) + " holds data for address " +
                 hexText(std::max(start, FirmwareHex::kFlashBytes), 5) +
                 ", beyond the KQ's 128 KiB of flash");
            return;
        }
        m_dataBytes += record.byteCount;
    }

    void fail(std::string reason) { m_fault = std::move(reason); }

    std::optional<std::string> m_fault;
    std::int64_t m_base = 0;
    std::int64_t m_dataBytes = 0;
    int m_records = 0;
    bool m_ended = false;
};

} // namespace

Status FirmwareHex::check(HexLineReader& reader, const std::string& name) {
    FlashImageCheck flash;
    // The same lines as a settings image: a settings file is an Intel HEX file too, and flashing it would
    // leave the unit without a working program.
    RecordCheck settings;
    bool settingsRefused = false;
    while (const auto line = reader.next()) {
        flash.take(line->text, line->number);
        if (!settingsRefused && !settings.take(line->text, line->number)) {
            settingsRefused = true;
        }
        // A firmware fault alone does not stop the reading, because the file may still prove to be
        // a settings image, which has its own message.
        if (flash.failed() && settingsRefused) {
            break;
        }
    }
    const std::string refused = name + " cannot be flashed: ";
    const std::string untouched = ". Nothing was done to the KQ.";
    // This comes before both verdicts, since a file read only in part could look cut off or
    // incomplete.
    if (reader.failed()) {
        return Status::error(reader.tooLarge() ? refused + "it " + reader.failure() + untouched
                                               : "Cannot read " + name + ": " + reader.failure() + untouched);
    }
    if (!settingsRefused) {
        // The findings and whole() are asked for only after finish() has told the settings check
        // where the file ends.
        settings.finish(reader.lastLineNumber());
        const std::vector<Finding> findings = settings.findings();
        const bool linesBesides = std::any_of(findings.begin(), findings.end(), [](const Finding& f) {
            return f.kind == Finding::Kind::ExtraLines;
        });
        // This has to precede the firmware verdict: a settings image can pass as Intel HEX for
        // flash. One with extra lines is not claimed as settings and is left to that verdict.
        if (settings.whole() && !linesBesides) {
            return Status::error(name + " holds the settings of a KQ, not its firmware. Choose the firmware "
                                        "file. Nothing was done to the KQ.");
        }
    }
    if (const std::optional<std::string> fault = flash.fault()) {
        return Status::error(refused + *fault + untouched);
    }
    return Status::success();
}

Status FirmwareHex::checkFile(const std::string& path, const std::string& name) {
    const QString qpath = QString::fromStdString(path);
    const QFileInfo info(qpath);
    // A directory is answered like a path that does not exist.
    if (!info.exists() || !info.isFile()) {
        return Status::error(kFileDoesNotExist);
    }
    QFile file(qpath);
    if (!file.open(QIODevice::ReadOnly)) {
        return Status::error("Cannot read " + name + ": " + file.errorString().toStdString() +
                             ". Nothing was done to the KQ.");
    }
    // The reader takes its lines from the open file, which stays in scope until check() returns.
    HexLineReader reader(file, kFirmwareTextLimits);
    return check(reader, name);
}

} // namespace kq
