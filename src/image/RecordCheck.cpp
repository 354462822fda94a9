/*
 * Judges the lines of a settings file one at a time and gathers the good data records into an
 * image. The caller passes each line to take(), then calls finish() once, and after that reads
 * findings() and, if whole(), takeImage(). The number of lines taken so far decides how a line is
 * treated: the first 128 must be data records, and later ones are an end-of-file record or extras.
 * The first broken data record sets m_refused, after which lines are still checked but no longer
 * kept.
 */
#include "RecordCheck.h"

#include "HexFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kq {

namespace {

// Byte count 00, address 0000, type 01 and the checksum FF, which brings the sum of the bytes to 0
// modulo 256.
constexpr const char* kEndOfFileLine = ":00000001FF";

// Lets checksums written in lower-case digits compare equal to upper-case ones.
std::string upper(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return r;
}

std::string address(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// Expects hex digits only, which callers check first: "1F" gives 1 x 16 + 15 = 31, and no digits
// give 0. Beyond the width of unsigned, the high digits are lost.
unsigned hexNumber(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        value =
            value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
    return value;
}

bool isRecord(std::string_view text) {
    return parseIntelHexRecord(text).has_value();
}

// A whole record of the end-of-file type, which may carry data the reader ignores.
bool isEndOfFileType(std::string_view text) {
    // isRecord goes first because it ensures at least 11 characters, so that substr(7, 2) is in
    // range. A wrong checksum does not stop a line from being a record.
    return isRecord(text) && text.substr(7, 2) == "01";
}

// What a line besides the data records is, in words.
std::string whatTheLineIs(std::string_view text) {
    if (isEndOfFileRecord(text) || isEndOfFileType(text)) {
        return "another end-of-file record";
    }
    if (!isRecord(text)) {
        return "a line that is no Intel HEX record";
    }
    const std::string type(text.substr(7, 2));
    if (type != "00") {
        return "a record of type " + type;
    }
    const unsigned at = hexNumber(text.substr(3, 4));
    // A record that ends exactly at the limit fits: 32 bytes at 0x0FE0 end at 4096, while 32 bytes
    // at 0x0FF0 end at 4112 and are past it.
    return "a data record for address " + address(at) +
           (at + hexNumber(text.substr(1, 2)) > unsigned{HexImage::kBytes}
                ? ", past the 4096 bytes of the KQ's memory"
                : "");
}

} // namespace

std::optional<IntelHexRecord> parseIntelHexRecord(std::string_view text) {
    // The shortest record is the colon and 10 digits: 2 for the count, 4 for the address, 2 for
    // the type and 2 for the checksum. The digits must also pair up into bytes.
    if (text.size() < 11 || text.front() != ':' || (text.size() - 1) % 2 != 0) {
        return std::nullopt;
    }
    if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return isHexDigit(c); })) {
        return std::nullopt;
    }
    IntelHexRecord record;
    record.byteCount = hexNumber(text.substr(1, 2));
    // Each data byte takes two digits, so a record of 32 bytes is 11 + 64 = 75 characters long.
    if (text.size() != 11 + 2 * record.byteCount) {
        return std::nullopt;
    }
    record.address = hexNumber(text.substr(3, 4));
    record.type = hexNumber(text.substr(7, 2));
    // data and checksum are views into the caller's text, which must live as long as the record is
    // used. The checksum is stored but not judged; checksumRight() does that.
    record.data = text.substr(9, 2 * record.byteCount);
    record.checksum = text.substr(text.size() - 2);
    record.expectedChecksum = upper(HexImage::get_checksum(text.substr(1)));
    return record;
}

bool IntelHexRecord::checksumRight() const {
    return upper(checksum) == expectedChecksum;
}

unsigned IntelHexRecord::dataValue() const {
    return hexNumber(data);
}

void RecordCheck::add(Finding::Severity severity, Finding::Kind kind, int line, std::string text) {
    m_findings.push_back(Finding{severity, kind, line, std::move(text)});
}

void RecordCheck::checksum(std::string_view text, int fileLine) {
    const std::string_view body = text.substr(1);
    // The last two digits are cut off below, which needs a body of at least that length.
    if (body.size() < 2) {
        return;
    }
    const std::string expected = upper(HexImage::get_checksum(body));
    const std::string_view actual = body.substr(body.size() - 2);
    if (upper(actual) != expected) {
        add(Finding::Severity::Warning, Finding::Kind::Checksum, fileLine,
            "checksum " + std::string(actual) + ", should be " + expected +
                " (the editor loads the record and writes the right checksum)");
    }
}

void RecordCheck::dataRecord(std::string_view text, int fileLine) {
    // take() raises m_count after this call, so here it is still the 0-based place of this record.
    const int place = m_count;
    // Added before the fault test, so that entry L belongs to data line L even when an earlier
    // line was broken.
    m_fileLines.push_back(fileLine);
    if (auto fault = dataRecordFault(text)) {
        m_refused = true;
        if (isEndOfFileRecord(text)) {
            // Keeps finish() from reporting the same shortage of records a second time.
            m_endedEarly = true;
            add(Finding::Severity::Error, Finding::Kind::Record, fileLine,
                "end-of-file record after only " + std::to_string(place) + " of the 128 data records");
        } else {
            add(Finding::Severity::Error, Finding::Kind::Record, fileLine,
                "not a 32-byte data record: " + *fault);
        }
        return;
    }
    // The place decides the address: the fourth record has place 3 and belongs at 96, which is
    // 0x0060. The text is kept with the address it names.
    const unsigned expected = static_cast<unsigned>(place * HexImage::kBytesPerLine);
    const unsigned named = hexNumber(text.substr(3, 4));
    if (named != expected) {
        add(Finding::Severity::Warning, Finding::Kind::Address, fileLine,
            "the record says address " + address(named) + "; the editor reads it as " + address(expected) +
                ", its place in the file, and will save it there");
    }
    checksum(text, fileLine);
    // After a fault nothing more is added, so the kept lines have no gap and each index is the
    // record's place.
    if (!m_refused) {
        m_image.newLines.push_back(std::string(text) + "\n");
    }
}

void RecordCheck::afterTheData(std::string_view text, int fileLine) {
    const bool endRecord = isEndOfFileRecord(text) || isEndOfFileType(text);
    // The first end-of-file record counts even when extra lines stand before it; a second one
    // falls through to the extras.
    if (endRecord && !m_endSeen) {
        m_endSeen = true;
        // Too short to be a whole record, so isEndOfFileRecord accepted it; there is no checksum
        // to compare.
        if (text.size() < 11) {
            add(Finding::Severity::Warning, Finding::Kind::EndRecord, fileLine,
                "end-of-file record " + std::string(text) + " without its checksum (the editor writes " +
                    kEndOfFileLine + ")");
            return;
        }
        if (text.size() != 11) {
            // A record of hex digits (isEndOfFileType), so it is short enough to be quoted.
            add(Finding::Severity::Warning, Finding::Kind::EndRecord, fileLine,
                "end-of-file record with data: " + std::string(text) + " (the editor writes " +
                    kEndOfFileLine + ")");
        }
        checksum(text, fileLine);
        return;
    }
    // Only the first extra line is described, the others are just counted, so a long tail of text
    // gives one finding.
    if (m_extra++ == 0) {
        m_firstExtraLine = fileLine;
        m_firstExtra = whatTheLineIs(text);
    }
}

bool RecordCheck::take(std::string_view text, int fileLine) {
    // Remembers where this line's findings begin, so that the result speaks of this line alone.
    // Warnings leave it true.
    const std::size_t before = m_findings.size();
    if (m_count < HexImage::kDataLines) {
        dataRecord(text, fileLine);
    } else {
        afterTheData(text, fileLine);
    }
    ++m_count;
    return std::none_of(m_findings.begin() + static_cast<std::ptrdiff_t>(before), m_findings.end(),
                        [](const Finding& f) { return f.severity == Finding::Severity::Error; });
}

void RecordCheck::finish(int lastFileLine) {
    if (m_count == 0) {
        m_refused = true;
        add(Finding::Severity::Error, Finding::Kind::Record, 0, "the file is empty");
        return;
    }
    if (m_count < HexImage::kDataLines) {
        // Set also after an early end-of-file record, so that whole() is false however the records
        // ran short.
        m_refused = true;
        if (!m_endedEarly) {
            add(Finding::Severity::Error, Finding::Kind::Record, lastFileLine + 1,
                "the file ends after " + std::to_string(m_count) +
                    " records; a settings image has 128 data records of 32 bytes");
        }
        return;
    }
    if (!m_endSeen) {
        add(Finding::Severity::Warning, Finding::Kind::EndRecord, 0,
            std::string("no end-of-file record (") + kEndOfFileLine +
                ") after the 128 data records; the editor writes it when it saves");
    }
    if (m_extra > 0) {
        const bool one = m_extra == 1;
        add(Finding::Severity::Warning, Finding::Kind::ExtraLines, m_firstExtraLine,
            std::to_string(m_extra) + (one ? " line" : " lines") +
                " besides the 128 data records and the end-of-file record (" + (one ? "" : "the first: ") +
                m_firstExtra + "): the editor does not read " + (one ? "it" : "them") +
                " and will not save " + (one ? "it" : "them"));
    }
}

std::vector<Finding> RecordCheck::findings() const {
    std::vector<Finding> sorted = m_findings;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return sorted;
}

HexImage RecordCheck::takeImage() {
    if (!whole()) {
        return HexImage();
    }
    // Moves the records out, so this is to be called once. The closing line is the fixed one,
    // whatever end-of-file record the file had.
    HexImage image = std::move(m_image);
    image.newLines.push_back(std::string(kEndOfFileLine) + "\n");
    return image;
}

} // namespace kq
