#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QCryptographicHash;
class QIODevice;

namespace kq {

// How much Intel HEX text one read may take, so that no file (a firmware image, a log, an endless pipe)
// makes the program slow or large.
struct HexTextLimits {
    std::int64_t maxBytes;
    // What such a text usually is, for the refusal of a larger one.
    const char* usualSize;
};

// A settings image is 129 lines of about 76 bytes (9.7 KB); 1 MiB leaves room for any line ends, blank
// lines and notes, and is read in a few milliseconds.
inline constexpr HexTextLimits kSettingsTextLimits{std::int64_t{1} << 20,
                                                   "a KQ settings file is about 10 KB"};

// The KQ's 128 KiB of flash as Intel HEX in 16-byte records is about 370 KB of text; 2 MiB leaves room for
// shorter records and CR LF line ends.
inline constexpr HexTextLimits kFirmwareTextLimits{std::int64_t{2} << 20,
                                                   "a firmware file for the KQ is at most about 400 KB"};

// "1 MiB", "16 MiB", "512 KiB", or the bytes.
std::string sizeText(std::int64_t bytes);

// The one reader of Intel HEX text: reads it a line at a time, from memory or from a device (a file,
// standard input, a pipe), and never takes more than the limit. A caller that stops at a line has read
// nothing after it (beyond one block of a device).
//
// CR LF, CR and LF each end a line. A line is given without its terminator and without the white space
// after it; blank lines are skipped but counted, so that every line keeps its number in the text.
class HexLineReader {
  public:
    struct Line {
        std::string_view text; // valid until the next call of next()
        int number;            // 1-based
    };

    HexLineReader(std::string_view text, HexTextLimits limits);
    // A device whose size is known (a file) and is above the limit is refused before anything is read.
    HexLineReader(QIODevice& device, HexTextLimits limits);

    // The next line that is not blank; nothing at the end of the text, or when it cannot be read further
    // (failed()).
    std::optional<Line> next();

    // Why the text could not be read to its end: "holds more than 1 MiB (a KQ settings file is about
    // 10 KB)", or the system's reason. Empty while reading goes well.
    const std::string& failure() const { return m_failure; }
    bool failed() const { return !m_failure.empty(); }
    bool tooLarge() const { return m_tooLarge; }

    // Every byte read from now on goes into `hash` as well (for telling later whether a file changed); a
    // text in memory goes into it whole at once.
    void hashInto(QCryptographicHash* hash);
    // How many bytes have been read so far.
    std::int64_t bytesRead() const { return m_bytesRead; }
    // The number of the last line given, or of the last line of the text once next() found its end.
    int lastLineNumber() const { return m_number; }

  private:
    // Reads more of the device into the buffer; false at its end or on a failure.
    bool fill();
    void refuseSize();
    std::string_view data() const;

    HexTextLimits m_limits;
    QIODevice* m_device = nullptr;
    std::string_view m_text; // the whole text, when reading from memory
    std::string m_buffer;    // what was read of the device and not yet given
    std::size_t m_pos = 0;   // where the next line starts in data()
    bool m_atEnd = false;
    int m_number = 0;
    std::int64_t m_bytesRead = 0;
    std::string m_failure;
    bool m_tooLarge = false;
    QCryptographicHash* m_hash = nullptr;
};

} // namespace kq
