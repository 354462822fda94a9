// Feeds arbitrary text through the whole settings path: read, write, decode, encode. The checks are
// written from the file format, not from the codec, so that a fault shared by the codec and a check
// cannot hide: checksums are summed here, the bytes an unchanged encode may change are listed here with
// the decode rule that changes each, and the settings must survive an encode and a decode.
//
// Properties:
// - Every refused text leaves nothing behind and says why.
// - Saving an image as read gives the same data records, 75 characters each, with correct checksums,
//   and the result reads again as the same image.
// - An unchanged encode changes no byte except by a decode rule of the format (layout marker, platform
//   marker, flag bits of no group, out-of-range choices, names trimmed of white space, lower-case hex).
// - Decoding the encoded image gives the same settings (SysEx digits upper-cased), and a second encode
//   gives the same file.
// - The image checker reports an error exactly when the editor refuses the text.

#include "image/HexFile.h"
#include "image/ImageCheck.h"
#include "image/SettingsCodec.h"
#include "image/SettingsLoader.h"
#include "model/Catalogue.h"
#include "model/EditorDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace kq;

namespace {

constexpr int kDataLines = 128;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

int digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        check(end != std::string::npos, "every written line ends with a newline");
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// True when the record (with ":") is hex digit pairs whose bytes, checksum included, sum to 0 mod 256.
bool checksumHolds(std::string_view record) {
    unsigned sum = 0;
    for (std::size_t i = 1; i + 1 < record.size(); i += 2) {
        sum += static_cast<unsigned>(digit(record[i]) * 16 + digit(record[i + 1]));
    }
    return sum % 256 == 0;
}

bool isHexRecord(std::string_view line) {
    return line.size() >= 11 && line[0] == ':' && line.size() % 2 == 1 &&
           std::all_of(line.begin() + 1, line.end(), [](char c) { return digit(c) >= 0; });
}

// The written text of an image: one line per image line; each data record 75 characters of hex digits
// with the data of the image's record and a right, upper-case checksum; every other line that is a record
// of hex digits has a right checksum too.
void checkWritten(const std::string& written, const HexImage& image) {
    const std::vector<std::string> lines = splitLines(written);
    check(lines.size() == image.newLines.size(), "the same number of lines");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        check(line.size() >= 3 && line[0] == ':', "a line starts with ':' and has a checksum");
        check(isUpperHex(line[line.size() - 2]) && isUpperHex(line[line.size() - 1]), "upper-case checksum");
        if (i < static_cast<std::size_t>(kDataLines)) {
            check(line.size() == 75, "a data record is 75 characters");
            check(isHexRecord(line), "a data record holds only hex digits");
            check(line.compare(0, 73, image.newLines[i], 0, 73) == 0, "a data record keeps its data");
        }
        if (isHexRecord(line)) {
            check(checksumHolds(line), "the checksum is right");
        }
    }
}

// Byte k of line L as a number, and as its two characters.
struct Bytes {
    const HexImage& image;
    int at(int line, int k) const {
        const std::string& l = image.newLines[static_cast<std::size_t>(line)];
        return digit(l[9 + 2 * k]) * 16 + digit(l[10 + 2 * k]);
    }
    std::string_view chars(int line, int k) const {
        return std::string_view(image.newLines[static_cast<std::size_t>(line)]).substr(9 + 2 * k, 2);
    }
};

bool inList(const ChoiceList& list, int code) {
    return std::any_of(list.begin(), list.end(), [code](const Choice& c) { return c.code == code; });
}

// Compares an image before and after an unchanged encode, byte by byte, against the format.
class UnchangedEncodeCheck {
  public:
    UnchangedEncodeCheck(const HexImage& before, const HexImage& after, Profile profile)
        : m_old{before}, m_new{after}, m_profile(profile), m_fifty(m_old.at(19, 23) != 0) {}

    void run() {
        names();
        for (int line = 0; line < kDataLines; ++line) {
            for (int k = 0; k < 32; ++k) {
                if (m_checked.count({line, k}) == 0) {
                    byte(line, k);
                }
            }
        }
        for (std::size_t line = kDataLines; line < m_old.image.newLines.size(); ++line) {
            check(m_old.image.newLines[line] == m_new.image.newLines[line], "a line after the data changed");
        }
    }

  private:
    bool neverWritten(int line, int k) const {
        if (line >= 48 && line <= 55 && k >= 19 && k <= 21) {
            return true;
        }
        if (k == 22 && ((line >= 43 && line <= 49) || line == 51 || line == 52 || line == 55)) {
            return true;
        }
        if (line >= 78) {
            // In the 50-preset mode lines 103 on hold PC numbers in bytes 0..7 and 16..23, CC states in
            // 8..11 and 24..27; the rest of them is not used.
            if (m_fifty && line >= 103) {
                return (k >= 12 && k <= 15) || k >= 28;
            }
            return k == 11 || k == 12 || k == 27 || k == 28;
        }
        return false;
    }

    // A name field: either unchanged, or trimmed of white space and padded with spaces.
    void name(int line, int first, int count) {
        std::string before;
        std::string after;
        for (int k = first; k < first + count; ++k) {
            before.push_back(static_cast<char>(m_old.at(line, k)));
            after.push_back(static_cast<char>(m_new.at(line, k)));
            check(m_old.chars(line, k) == m_new.chars(line, k) || isUpperHex(m_new.chars(line, k)[0]),
                  "a written name byte is upper-case hex");
            m_checked.insert({line, k});
        }
        std::size_t b = 0;
        std::size_t e = before.size();
        while (b < e && isSpace(before[b])) {
            ++b;
        }
        while (e > b && isSpace(before[e - 1])) {
            --e;
        }
        std::string expected = before.substr(b, e - b);
        expected.resize(before.size(), ' ');
        check(after == expected, "a name is kept, trimmed of white space at its ends");
    }

    void names() {
        for (int slot = 0; slot < 72; ++slot) {
            name(slot, 24, 8);
        }
        for (int r = 0; r < 4; ++r) {
            name(77, 8 * r, 8);
        }
        for (int line = 78; line < (m_fifty ? 103 : 128); ++line) {
            name(line, 0, 11);
            name(line, 16, 11);
        }
    }

    // The value a decode rule gives a changed byte, or -1 when no rule changes it.
    int corrected(int line, int k) const {
        const int b = m_old.at(line, k);
        if (line == 53 && k == 22) {
            return 0x11; // layout marker
        }
        if (line == 18 && k == 23) {
            return m_profile == Profile::MacOS ? 0x88 : 0x99;
        }
        if (line < 72 && k == 18) {
            const int group = (b >> 2) & 7; // bit order reversed: 3, 5 and 7 read 6, 5 and 7
            return group == 3 || group == 5 || group == 7 ? (b & ~0x1C) : -1;
        }
        if (k == 22 && line >= 27 && line <= 36 && (line - 27) % 3 == 0) {
            return b > 80 ? 0 : -1; // RZ-2x command type
        }
        if (k == 22 && (line == 39 || line == 40)) {
            int minimum = m_old.at(39, 22);
            int maximum = m_old.at(40, 22);
            minimum = minimum > 127 ? 0 : minimum;
            maximum = maximum > 127 || maximum == 0 ? 127 : maximum;
            if (maximum < minimum) {
                minimum = 0;
                maximum = 127;
            }
            return line == 39 ? minimum : maximum;
        }
        if (k == 23 && (line == 14 || line == 15) && m_old.at(15, 23) > 5) {
            const int start = m_old.at(14, 23); // a bank above 5 reads as 0
            return line == 14 ? start % 128 : start / 128;
        }
        if (k == 22 && line == 41) {
            return b > 8 ? 0 : -1;
        }
        if (k == 22 && line == 50) {
            return b > 2 ? 0 : -1;
        }
        if (k == 22 && line == 54) {
            return b > 7 ? 0 : -1;
        }
        if (k == 22 && line >= 10 && line <= 12) {
            return inList(catalogue::cmdsexp(), b) ? -1 : catalogue::cmdsexp().front().code;
        }
        if (k == 23 && line == 5) {
            return inList(catalogue::devices(), b) ? -1 : catalogue::devices().front().code;
        }
        if (k == 23 && line == 19) {
            return b > 1 ? 1 : -1; // preset mode
        }
        if (line >= 78 && line < (m_fifty ? 103 : 128) && (k == 15 || k == 31)) {
            return b & 0xC0; // only footswitches 17 and 18 of the third on/off byte
        }
        return -1;
    }

    void byte(int line, int k) {
        const std::string_view before = m_old.chars(line, k);
        const std::string_view after = m_new.chars(line, k);
        if (before == after) {
            return;
        }
        check(!neverWritten(line, k), "a byte the editor never writes changed");
        check(isUpperHex(after[0]) && isUpperHex(after[1]), "a written byte is upper-case hex");
        const int b = m_old.at(line, k);
        const int n = m_new.at(line, k);
        if (b == n) {
            return; // upper-cased
        }
        const int rule = corrected(line, k);
        if (rule != n) {
            std::fprintf(stderr, "line %d byte %d: %02X became %02X\n", line, k, b, n);
        }
        check(rule == n, "an unchanged encode changes a byte only by a decode rule");
    }

    Bytes m_old;
    Bytes m_new;
    Profile m_profile;
    bool m_fifty;
    std::set<std::pair<int, int>> m_checked;
};

// The settings as a decode of the encoded image gives them back: SysEx digits upper-cased.
EditorDocument asEncoded(EditorDocument document) {
    for (std::string& text : document.sysex) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
    }
    return document;
}

// Encodes the settings into the image unchanged, checks the bytes, the written text and that the written
// file decodes to the same settings; returns the written text.
std::string encodeUnchanged(const EditorDocument& document, const HexImage& image, Profile profile) {
    HexImage encoded = image;
    check(updatedata(document, encoded, profile).ok(), "a decoded image can be encoded");
    UnchangedEncodeCheck(image, encoded, profile).run();
    const std::string written = encoded.toChecksummedText();
    checkWritten(written, encoded);

    const HexReadResult again = parseHexText(written, "written.hex");
    check(again.status.ok(), "a written image reads again");
    EditorDocument decoded;
    check(!loaddata(again.image, decoded).refused, "a written image decodes again");
    check(decoded == asEncoded(document), "the settings survive an encode and a decode");

    HexImage second = again.image;
    check(updatedata(decoded, second, profile).ok(), "a written image can be encoded");
    check(second.toChecksummedText() == written, "a second encode writes the same file");
    return written;
}

void checkTheChecker(std::string_view text, const HexReadResult& read) {
    bool editorLoads = false;
    if (read.status.ok()) {
        HexImage image;
        EditorDocument document;
        editorLoads = loadSettingsImage(read.image, image, document).status.ok();
    }
    check(ImageCheck::loadable(ImageCheck::checkText(text)) == editorLoads,
          "the checker refuses exactly what the editor refuses");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HexReadResult read = parseHexText(text, "fuzz.hex");
    checkTheChecker(text, read);
    if (!read.status.ok()) {
        check(read.image.newLines.empty(), "a refused text leaves no image");
        check(!read.status.message().empty(), "a refusal says why");
        return 0;
    }

    // Load and save without a decode.
    const std::string saved = read.image.toChecksummedText();
    checkWritten(saved, read.image);
    const HexReadResult reread = parseHexText(saved, "saved.hex");
    check(reread.status.ok(), "a saved image reads again");
    check(reread.image.toChecksummedText() == saved, "a saved image saves the same");

    EditorDocument document;
    const DecodeResult decoded = loaddata(read.image, document);
    if (decoded.refused) {
        check(document == EditorDocument{}, "a refused image leaves the document as it was");
        return 0;
    }
    check(document.preset >= 0 && document.preset < document.presetCount(),
          "the current preset is in the list");

    encodeUnchanged(document, read.image, Profile::Windows);
    encodeUnchanged(document, read.image, Profile::MacOS);
    return 0;
}
