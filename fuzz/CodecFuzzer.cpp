// Feeds arbitrary text through the whole settings path: read, write, decode, encode, and edits through the
// settings JSON. The checks are written from the file format, not from the codec, so that a fault shared by
// the codec and a check cannot hide: checksums are summed here, the bytes an unchanged encode may change
// are listed here with the decode rule that changes each, every edited setting must land in the bytes the
// tests' own layout table (tests/core/ImageLayout.h) gives, and the settings must survive an encode and a
// decode.
//
// Properties:
// - Every refused text leaves nothing behind and says why.
// - The reader, under any size limit, from memory and from a pipe that hands the text out in pieces of any
//   size, reads as without the limit when the text fits; beyond it memory refuses the text at once and a
//   pipe when it reaches the limit, or before that for the line that refuses it without a limit.
// - Saving an image as read gives exactly the 128 data records, 75 characters each, at the addresses of
//   their places, with correct checksums, and the end-of-file record; the result reads again as the same
//   image, with nothing to tell about it.
// - An unchanged encode changes no byte except by a decode rule of the format (layout marker, platform
//   marker, flag bits of no group, out-of-range choices, names trimmed of white space, lower-case hex).
// - Decoding the encoded image gives the same settings (SysEx digits upper-cased), and a second encode
//   gives the same file.
// - Settings changed through the JSON path (the input chooses which: names, flags, commands with
//   Axe-Fx bank splits, presets, the model, the preset mode, one-byte settings) change exactly their bytes
//   of the layout table, to the values the format gives, and read back as given.
// - The image checker reports an error exactly when the editor refuses the text.

#include "ImageLayout.h"
#include "image/HexFile.h"
#include "image/HexLineReader.h"
#include "image/ImageCheck.h"
#include "image/SettingsCodec.h"
#include "image/SettingsJson.h"
#include "image/SettingsLoader.h"
#include "model/Catalogue.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"
#include "model/SettingFields.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace kq;
namespace layout = kq::test::layout;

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

// The written text of an image: exactly 129 lines; each of the first 128 a data record of 75 characters
// of hex digits at the address of its place, with the data of the image's record and a right, upper-case
// checksum; then the end-of-file record.
void checkWritten(const std::string& written, const HexImage& image) {
    const std::vector<std::string> lines = splitLines(written);
    check(lines.size() == static_cast<std::size_t>(kDataLines) + 1, "128 data records and the end record");
    for (int i = 0; i < kDataLines; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        check(line.size() == 75, "a data record is 75 characters");
        check(isHexRecord(line), "a data record holds only hex digits");
        char head[16];
        std::snprintf(head, sizeof head, ":20%04X00", 32 * i);
        check(line.compare(0, 9, head) == 0, "a data record has the address of its place");
        check(line.compare(9, 64, image.newLines[static_cast<std::size_t>(i)], 9, 64) == 0,
              "a data record keeps its data");
        check(isUpperHex(line[73]) && isUpperHex(line[74]), "upper-case checksum");
        check(checksumHolds(line), "the checksum is right");
    }
    check(lines.back() == ":00000001FF", "the end-of-file record ends the file");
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

// A pipe: hands the text out at most `piece` bytes at a time.
class PieceDevice : public QIODevice {
  public:
    PieceDevice(std::string_view text, qint64 piece) : m_text(text), m_piece(piece) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min({maxSize, m_piece, static_cast<qint64>(m_text.size() - m_at)});
        std::copy_n(m_text.data() + m_at, n, data);
        m_at += static_cast<std::size_t>(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::string_view m_text;
    qint64 m_piece;
    std::size_t m_at = 0;
};

bool sameFindings(const std::vector<Finding>& a, const std::vector<Finding>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Finding& x, const Finding& y) {
        return x.severity == y.severity && x.kind == y.kind && x.line == y.line && x.text == y.text;
    });
}

// The reader under a limit chosen by the input, from memory and from a pipe that hands the text out in
// pieces: within the limit both read as without it; beyond it, memory (which knows the size) refuses the
// text at once, and a pipe refuses it when it reaches the limit, or before that at the same line that
// refuses it without a limit.
void checkTheReader(std::string_view text, const HexReadResult& read, FuzzedDataProvider& choice) {
    const auto size = static_cast<std::int64_t>(text.size());
    const HexTextLimits limit{choice.ConsumeIntegralInRange<std::int64_t>(1, size + 2), "the fuzzer's limit"};
    const qint64 piece = choice.ConsumeIntegralInRange<qint64>(1, 4096);
    HexLineReader memoryReader(text, limit);
    const HexReadResult fromMemory = readSettingsLines(memoryReader, "fuzz.hex");
    PieceDevice device(text, piece);
    HexLineReader pipeReader(device, limit);
    const HexReadResult fromPipe = readSettingsLines(pipeReader, "fuzz.hex");

    check(memoryReader.tooLarge() == (size > limit.maxBytes), "a text is refused exactly when too large");
    check(pipeReader.bytesRead() <= limit.maxBytes + 1, "a pipe is read no further than the limit");
    if (size <= limit.maxBytes) {
        for (const HexReadResult* r : {&fromMemory, &fromPipe}) {
            check(r->status.message() == read.status.message(), "a limit above the text changes nothing");
            check(r->image.newLines == read.image.newLines, "a limit above the text keeps the image");
            check(sameFindings(r->findings, read.findings), "a limit above the text finds the same");
        }
        return;
    }
    check(!fromPipe.status.ok(), "a pipe beyond the limit is refused");
    check(pipeReader.tooLarge() || fromPipe.status.message() == read.status.message(),
          "a pipe refused before the limit is refused for the same line");
}

// What an edit through the settings JSON must give: a byte of the layout table and its value.
struct Expectation {
    layout::Byte at;
    int value;
};

// Edits chosen by the input, made through the settings JSON as kqtool encode makes them, and
// checked against the layout table: each lands in its bytes with the value the format gives, no other byte
// changes, and a decode gives the edited settings back.
class JsonEdits {
  public:
    JsonEdits(const EditorDocument& document, FuzzedDataProvider& choice)
        : m_before(document), m_choice(choice) {}

    void make() {
        const int count = m_choice.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < count; ++i) {
            switch (m_choice.ConsumeIntegralInRange(0, 6)) {
            case 0:
                slotName();
                break;
            case 1:
                slotFlags();
                break;
            case 2:
                command();
                break;
            case 3:
                preset();
                break;
            case 4:
                model();
                break;
            case 5:
                m_json["var_presets_add_usethis"] = m_before.var_presets_add_usethis != 0 ? 0 : 1;
                m_modeChanged = true;
                break;
            default:
                oneByte();
                break;
            }
        }
        if (!m_slots.empty()) {
            QJsonArray ias;
            for (auto& [slot, o] : m_slots) {
                if (m_commands.count(slot) != 0) {
                    QJsonArray cmds;
                    for (const auto& [j, c] : m_commands[slot]) {
                        cmds.append(QJsonObject{{"index", j}, {"type", c.type}, {"cc", c.cc}, {"ch", c.ch}});
                    }
                    o["cmd"] = cmds;
                }
                ias.append(o);
            }
            m_json["ias"] = ias;
        }
        if (!m_presets.empty()) {
            QJsonArray presets;
            for (const auto& [i, o] : m_presets) {
                presets.append(o);
            }
            m_json["presets"] = presets;
        }
    }

    void check(const HexImage& image, Profile profile) {
        EditorDocument edited = m_before;
        if (!SettingsJson::applyJson(m_json, edited).ok()) {
            ::check(edited == m_before, "refused settings JSON changes nothing");
            return;
        }
        HexImage unchanged = image;
        HexImage changed = image;
        ::check(updatedata(m_before, unchanged, profile).ok(), "the document encodes");
        ::check(updatedata(edited, changed, profile).ok(), "the edited document encodes");
        for (const auto& [slot, commands] : m_commands) {
            for (const auto& [j, c] : commands) {
                commandBytes(slot, j, c);
            }
        }
        if (m_modeChanged) {
            // Lines 103..127 are laid out for the new mode: what an edit of a preset expected there under
            // the old one no longer holds.
            for (auto it = m_expected.begin(); it != m_expected.end();) {
                it = it->first.first >= 103 ? m_expected.erase(it) : std::next(it);
            }
            presetModeBytes(edited);
        }
        for (const auto& [at, value] : m_expected) {
            const int byte = static_cast<int>(changed.byteAt(at.first, at.second));
            if (byte != value) {
                std::fprintf(stderr, "line %d byte %d: %02X, the layout table gives %02X\n", at.first,
                             at.second, byte, value);
            }
            ::check(byte == value, "an edited setting lands in the bytes of the layout table");
        }
        for (int line = 0; line < kDataLines; ++line) {
            for (int k = 0; k < 32; ++k) {
                if (m_expected.count({line, k}) == 0 && !(m_modeChanged && line >= 103)) {
                    ::check(changed.byteText(line, k) == unchanged.byteText(line, k),
                            "an edit changes no byte but its own");
                }
            }
        }
        readBack(changed, edited);
    }

  private:
    // A later edit of a byte replaces what an earlier one expected.
    void expect(layout::Byte at, int value) { m_expected[{at.line, at.k}] = value; }

    void expectText(const std::vector<layout::Byte>& bytes, const std::string& text) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            expect(bytes[i], i < text.size() ? static_cast<unsigned char>(text[i]) : 0x20);
        }
    }

    // The three on/off bytes of a preset: footswitch 1 is bit 7 of the first, 17 and 18 bits 7 and 6 of
    // the third.
    void expectOnOff(int i, const std::array<int, 18>& ison) {
        int bytes[3] = {0, 0, 0};
        for (int f = 0; f < 18; ++f) {
            bytes[f / 8] |= (ison[static_cast<std::size_t>(f)] != 0 ? 1 : 0) << (7 - f % 8);
        }
        const std::vector<layout::Byte> at = layout::presetOnOff(i);
        for (int b = 0; b < 3; ++b) {
            expect(at[static_cast<std::size_t>(b)], bytes[b]);
        }
    }

    QJsonObject& slotObject(int slot) {
        QJsonObject& o = m_slots[slot];
        o["index"] = slot;
        return o;
    }

    std::string newName(int most) {
        const int length = m_choice.ConsumeIntegralInRange(1, most);
        std::string name;
        for (int i = 0; i < length; ++i) {
            // Printable ASCII; a space only inside the name, where a load keeps it.
            const bool edge = i == 0 || i == length - 1;
            name.push_back(static_cast<char>(m_choice.ConsumeIntegralInRange(edge ? 0x21 : 0x20, 0x7E)));
        }
        return name;
    }

    void slotName() {
        const int slot = m_choice.ConsumeIntegralInRange(0, MAX4 - 1);
        const std::string name = newName(8);
        slotObject(slot)["name"] = QString::fromLatin1(name);
        expectText(layout::slotName(slot), name);
        m_names.insert(slot);
    }

    void slotFlags() {
        const int slot = m_choice.ConsumeIntegralInRange(0, 71);
        const bool glbl = m_choice.ConsumeBool();
        const bool steps = m_choice.ConsumeBool();
        const int group = m_choice.ConsumeIntegralInRange(0, 4);
        const int color = m_choice.ConsumeIntegralInRange(0, 7);
        QJsonObject& o = slotObject(slot);
        o["glbl"] = glbl ? 1 : 0;
        o["steps"] = steps ? 1 : 0;
        o["group"] = group;
        o["color"] = color;
        expect(layout::flags(slot), layout::flagsByte(glbl, steps, group, color));
        if (layout::storesHoldType(slot)) {
            const int holdtype = m_choice.ConsumeIntegralInRange(0, 3);
            o["holdtype"] = holdtype;
            expect(layout::holdType(slot), holdtype);
        }
        m_flags.insert(slot);
    }

    void command() {
        const int slot = m_choice.ConsumeIntegralInRange(0, MAX4 - 1);
        const int j = layout::isRz2xSlot(slot) ? 0 : m_choice.ConsumeIntegralInRange(0, 5);
        const bool axeFx = m_choice.ConsumeBool();
        const int type = axeFx ? (m_choice.ConsumeBool() ? TYPE_AFX12_PRESETS : TYPE_AFX3_PRESETS)
                               : m_choice.ConsumeIntegralInRange(0, TYPE_MAX);
        const bool split = axeFx && layout::splitsAxeFxPresets(slot);
        const int cc =
            m_choice.ConsumeIntegralInRange(0, split ? (type == TYPE_AFX12_PRESETS ? 512 : 1024) : 255);
        const int ch = m_choice.ConsumeIntegralInRange(0, 255);
        slotObject(slot);
        m_commands[slot][j] = Cmd{type, cc, ch};
    }

    // The bytes of an edited command: the type, then the preset within its bank and the bank for an Axe-Fx
    // preset of a button slot, or the two values as they are.
    void commandBytes(int slot, int j, const Cmd& c) {
        const bool split = isAxeFxPresetType(c.type) && layout::splitsAxeFxPresets(slot);
        const Cmd& before = m_before.ias[static_cast<std::size_t>(slot)].cmd[static_cast<std::size_t>(j)];
        if (split && before.type == c.type && before.cc == c.cc) {
            return; // an unchanged number keeps the bytes it was read from
        }
        const std::array<layout::Byte, 3> at = layout::command(slot, j);
        expect(at[0], c.type);
        expect(at[1], split ? c.cc % 128 : c.cc);
        expect(at[2], split ? c.cc / 128 : c.ch);
    }

    void preset() {
        const int i = m_choice.ConsumeIntegralInRange(0, m_before.presetCount() - 1);
        const std::string name = newName(11);
        std::array<int, 18> ison{};
        QJsonArray flags;
        for (int& on : ison) {
            on = m_choice.ConsumeBool() ? 1 : 0;
            flags.append(on);
        }
        m_presets[i] = QJsonObject{{"index", i}, {"name", QString::fromLatin1(name)}, {"ison", flags}};
        expectText(layout::presetName(i), name);
        expectOnOff(i, ison);
    }

    void model() {
        static constexpr int kCodes[] = {15, 23, 33, 26, 34, 36, 22};
        const int code = kCodes[m_choice.ConsumeIntegralInRange(0, 6)];
        m_json["model"] = code;
        expect(layout::model(), code / 10 * 16 + code % 10); // the decimal digits as the two hex digits
        m_modelEdited = true;
    }

    void oneByte() {
        const auto& table = layout::oneByteSettings();
        const layout::OneByteSetting& s =
            table[m_choice.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)];
        if (std::string(s.name) == "var_presets_add_usethis") {
            return; // the preset mode lays the presets out anew: an edit of its own
        }
        const auto field = findSetting(s.name, s.index);
        ::check(field.has_value(), "every setting of the layout table is a setting of the editor");
        const SettingField& f = settingFields()[static_cast<std::size_t>(*field)];
        int value = m_choice.ConsumeIntegralInRange(0, f.max);
        if (f.codes != nullptr) {
            const ChoiceList& codes = f.codes();
            value = codes[m_choice.ConsumeIntegralInRange<std::size_t>(0, codes.size() - 1)].code;
        }
        if (s.index < 0) {
            m_json[s.name] = value;
        } else {
            QJsonArray values = m_json[s.name].toArray();
            for (int k = static_cast<int>(values.size()); k <= s.index || findSetting(s.name, k); ++k) {
                values.append(
                    settingFields()[static_cast<std::size_t>(*findSetting(s.name, k))].get(m_before));
            }
            values[s.index] = value;
            m_json[s.name] = values;
        }
        expect(s.at, value);
    }

    // After a change of the preset mode: the mode byte, and lines 103..127 laid out for the new mode, with
    // the PC numbers and CC states of presets 1 to 50, or the names and on/off bytes of presets 51 to 100.
    void presetModeBytes(const EditorDocument& edited) {
        const bool fifty = edited.var_presets_add_usethis != 0;
        expect(layout::presetMode(), edited.var_presets_add_usethis);
        for (int i = 0; i < 50; ++i) {
            if (fifty) {
                const Preset& p = edited.presets[static_cast<std::size_t>(i)];
                const std::vector<layout::Byte> pcs = layout::presetPcNumbers(i);
                const std::vector<layout::Byte> ccs = layout::presetCcStates(i);
                for (std::size_t k = 0; k < 8; ++k) {
                    expect(pcs[k], std::clamp(p.addpcnr[k], 0, 255));
                }
                for (std::size_t k = 0; k < 4; ++k) {
                    expect(ccs[k], std::clamp(p.addcconoff[k], 0, 255));
                }
            } else {
                const Preset& p = edited.presets[static_cast<std::size_t>(50 + i)];
                expectText(layout::presetName(50 + i), p.name);
                expectOnOff(50 + i, p.ison);
            }
        }
    }

    // The edited settings as a decode of the image gives them back.
    void readBack(const HexImage& changed, const EditorDocument& edited) {
        EditorDocument decoded;
        ::check(!loaddata(changed, decoded).refused, "an edited image decodes");
        const auto trimmed = [](const std::string& name) {
            const std::size_t b = name.find_first_not_of(" \t\n\v\f\r");
            const std::size_t e = name.find_last_not_of(" \t\n\v\f\r");
            return b == std::string::npos ? std::string() : name.substr(b, e - b + 1);
        };
        for (const int slot : m_names) {
            const std::string& name = edited.ias[static_cast<std::size_t>(slot)].name;
            const std::string expected = layout::isAbcdSlot(slot) ? (name + "        ").substr(0, 8) : name;
            ::check(decoded.ias[static_cast<std::size_t>(slot)].name == expected,
                    "an edited name reads back");
        }
        for (const int slot : m_flags) {
            const IA& ia = decoded.ias[static_cast<std::size_t>(slot)];
            const IA& want = edited.ias[static_cast<std::size_t>(slot)];
            ::check(ia.glbl == want.glbl && ia.steps == want.steps && ia.group == want.group &&
                        ia.color == want.color,
                    "edited flags read back");
            ::check(!layout::storesHoldType(slot) || ia.holdtype == want.holdtype,
                    "an edited hold type reads back");
        }
        for (const auto& [slot, commands] : m_commands) {
            for (const auto& [j, c] : commands) {
                const bool split = isAxeFxPresetType(c.type) && layout::splitsAxeFxPresets(slot);
                const Cmd expected{c.type, c.cc, split ? c.cc / 128 : c.ch};
                const Cmd& before =
                    m_before.ias[static_cast<std::size_t>(slot)].cmd[static_cast<std::size_t>(j)];
                const Cmd& read =
                    decoded.ias[static_cast<std::size_t>(slot)].cmd[static_cast<std::size_t>(j)];
                // An unchanged number reads back from the bytes it was read from.
                const bool kept = split && before.type == c.type && before.cc == c.cc && read == before;
                ::check(read == expected || kept, "an edited command reads back");
            }
        }
        for (const auto& [i, o] : m_presets) {
            if (i < decoded.presetCount()) {
                const Preset& p = decoded.presets[static_cast<std::size_t>(i)];
                const Preset& want = edited.presets[static_cast<std::size_t>(i)];
                ::check(p.name == trimmed(want.name.substr(0, 11)) && p.ison == want.ison,
                        "an edited preset reads back");
            }
        }
        ::check(!m_modelEdited || decoded.model == edited.model, "an edited model reads back");
        ::check(decoded.var_presets_add_usethis == edited.var_presets_add_usethis,
                "the preset mode reads back");
    }

    const EditorDocument& m_before;
    FuzzedDataProvider& m_choice;
    QJsonObject m_json;
    std::map<int, QJsonObject> m_slots;
    std::map<int, std::map<int, Cmd>> m_commands;
    std::map<int, QJsonObject> m_presets;
    std::map<std::pair<int, int>, int> m_expected;
    std::set<int> m_names;
    std::set<int> m_flags;
    bool m_modeChanged = false;
    bool m_modelEdited = false;
};

// The bytes the choices are drawn from: random bytes seeded by a hash of the whole input, so that every
// mutation of an input, wherever it falls, brings other choices, while an input always replays its own.
std::vector<uint8_t> choiceBytes(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    std::mt19937_64 random(hash);
    std::vector<uint8_t> bytes(512);
    for (uint8_t& b : bytes) {
        b = static_cast<uint8_t>(random());
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The input chooses the reader's limit and pieces and the edits.
    const std::vector<uint8_t> choices = choiceBytes(text);
    FuzzedDataProvider choice(choices.data(), choices.size());
    const HexReadResult read = parseHexText(text, "fuzz.hex");
    checkTheChecker(text, read);
    checkTheReader(text, read, choice);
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
    check(reread.findings.empty(), "a saved image has nothing to tell");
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

    JsonEdits edits(document, choice);
    edits.make();
    edits.check(read.image, choice.ConsumeBool() ? Profile::MacOS : Profile::Windows);
    return 0;
}
