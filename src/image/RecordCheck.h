#pragma once

#include "HexImage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// One line of Intel HEX text read as a record: ":", the byte count, the address, the type, the data and
// the checksum, all in hex digits, as long as the byte count says. Nothing when the line is no record.
struct IntelHexRecord {
    unsigned byteCount = 0;
    unsigned address = 0;
    unsigned type = 0;
    std::string_view data;        // the data's hex digits
    std::string_view checksum;    // the two digits the record carries
    std::string expectedChecksum; // the two upper-case digits its bytes sum to

    bool checksumRight() const;
    // The value of the data as a big-endian number (an address record's two bytes).
    unsigned dataValue() const;
};
std::optional<IntelHexRecord> parseIntelHexRecord(std::string_view text);

// One thing that is wrong or odd in a settings image file.
struct Finding {
    enum class Severity {
        Error,   // the editor refuses the file
        Warning, // the editor loads it, but something is lost, read differently or unusual
    };
    // What a finding is about, so that a message can group findings of one kind.
    enum class Kind {
        Record,     // a line the editor cannot read as one of the 128 data records (an error)
        Address,    // a data record whose address is not its place in the file
        Checksum,   // a record whose checksum is wrong
        EndRecord,  // the end-of-file record missing or written otherwise than :00000001FF
        ExtraLines, // lines besides the 128 data records and the end-of-file record
        Setting,    // a setting the decode refuses, reads differently or finds unusual
    };

    Severity severity;
    Kind kind;
    int line; // 1-based line of the file; 0 for the file as a whole
    std::string text;
};

// Reads the lines of a settings image file one by one, as the editor reads them: line L of the 128 data
// records holds the EEPROM bytes 32 L .. 32 L + 31, whatever address it names. It keeps those records and
// says what else it found: a line that is no 32-byte data record among the first 128 (an error that
// refuses the file), and, for a file it can load, addresses that are not the records' places, wrong
// checksums, an end-of-file record that is missing or odd, and lines besides the records, which are not
// kept (the editor writes exactly the 128 data records and the end-of-file record).
//
// One check for the editor's load, kqtool and the device link: the editor stops at the first error;
// `kqtool check` goes on to list them all.
class RecordCheck {
  public:
    // The next line of the file that is not blank (without terminator and trailing white space), with its
    // 1-based line number. False when the line is an error.
    bool take(std::string_view text, int fileLine);
    // The file has ended after the last line taken; lastFileLine counts its blank lines too.
    void finish(int lastFileLine);

    // Whether no error was found: the file holds the 128 data records.
    bool whole() const { return !m_refused && m_count >= HexImage::kDataLines; }
    bool refused() const { return m_refused; }

    // The findings in the order of the file's lines, those about the file as a whole first.
    std::vector<Finding> findings() const;
    // The 128 data records as read, each with a newline, and the end-of-file record :00000001FF (when
    // whole()).
    HexImage takeImage();
    // The file lines of the data records taken, in order.
    const std::vector<int>& dataRecordLines() const { return m_fileLines; }

  private:
    void add(Finding::Severity severity, Finding::Kind kind, int line, std::string text);
    void dataRecord(std::string_view text, int fileLine);
    void afterTheData(std::string_view text, int fileLine);
    void checksum(std::string_view text, int fileLine);

    std::vector<Finding> m_findings;
    HexImage m_image;
    std::vector<int> m_fileLines;
    int m_count = 0; // lines taken
    bool m_refused = false;
    bool m_endedEarly = false;
    bool m_endSeen = false; // the end-of-file record after the 128 data records
    int m_extra = 0;        // lines besides the records and the end-of-file record
    int m_firstExtraLine = 0;
    std::string m_firstExtra; // what the first of them is, in words
};

} // namespace kq
