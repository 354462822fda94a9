#include "ImageCheck.h"

#include "HexFile.h"
#include "SettingsCodec.h"
#include "model/CommandTypes.h"
#include "model/Models.h"
#include "model/SettingFields.h"
#include "model/Slots.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kq {

namespace {

using Finding = ImageCheck::Finding;
using Severity = ImageCheck::Severity;

constexpr const char* kEndOfFile = ":00000001FF";
constexpr int kCol22 = 22;
constexpr int kCol23 = 23;

std::string_view withoutTerminator(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

std::string_view withoutSpaceAround(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
        line.remove_prefix(1);
    }
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
        line.remove_suffix(1);
    }
    return line;
}

std::string hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

std::string upper(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return r;
}

// A line that is an Intel HEX record: ":", hex digits, as many as its byte count says.
bool isRecord(std::string_view text) {
    if (text.size() < 11 || text.front() != ':' || (text.size() - 1) % 2 != 0) {
        return false;
    }
    if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return isHexDigit(c); })) {
        return false;
    }
    const unsigned count = static_cast<unsigned>(std::stoul(std::string(text.substr(1, 2)), nullptr, 16));
    return text.size() == 11 + 2 * count;
}

// A whole record of the end-of-file type, which may carry data the reader ignores.
bool isEndOfFileType(std::string_view text) {
    return isRecord(text) && text.substr(7, 2) == "01";
}

std::string slotName(int slot) {
    static const char* const kRz2xRows[] = {"Left Button - Normal Press", "Left Button - Long Press",
                                            "Right Button - Normal Press", "Right Button - Long Press"};
    if (isGridSlot(slot)) {
        std::string words = slotWords(slot); // "Footswitch 40 long press", in the middle of a sentence
        words[0] = 'f';
        return words;
    }
    if (slot < kFirstAbcdSlot) {
        return std::string("RZ-2x row \"") + kRz2xRows[slot - kFirstRz2xSlot] + "\"";
    }
    const char letter = static_cast<char>('A' + (slot - kFirstAbcdSlot) % 4);
    return std::string("button ") + letter + (slot >= kFirstAbcdLongSlot ? " long press" : "");
}

class Checker {
  public:
    Checker(const HexImage& image, const std::vector<int>* fileLines)
        : m_image(image), m_fileLines(fileLines) {}

    void records();
    void settings();
    bool dataRecordsWhole() const { return m_dataRecordsWhole; }
    std::vector<Finding> take() { return std::move(m_findings); }

  private:
    int fileLine(int imageLine) const {
        if (m_fileLines != nullptr && imageLine < static_cast<int>(m_fileLines->size())) {
            return (*m_fileLines)[static_cast<std::size_t>(imageLine)];
        }
        return imageLine + 1;
    }
    void add(Severity severity, int imageLine, std::string text) {
        m_findings.push_back(Finding{severity, imageLine < 0 ? 0 : fileLine(imageLine), std::move(text)});
    }
    void warn(int imageLine, std::string text) { add(Severity::Warning, imageLine, std::move(text)); }
    unsigned byte(int line, int k) const { return m_image.byteAt(line, k); }

    void checksum(int imageLine, std::string_view text);
    void name(const std::string& what, const std::vector<std::pair<int, int>>& bytes);
    void names();
    void axeFxPresets();
    void oneNumberSettings();

    const HexImage& m_image;
    const std::vector<int>* m_fileLines;
    std::vector<Finding> m_findings;
    bool m_dataRecordsWhole = true;
};

void Checker::checksum(int imageLine, std::string_view text) {
    const std::string_view body = text.substr(1);
    if (body.size() < 2) {
        return;
    }
    const std::string expected = upper(HexImage::get_checksum(body));
    const std::string actual = upper(body.substr(body.size() - 2));
    if (actual != expected) {
        warn(imageLine, "checksum " + std::string(body.substr(body.size() - 2)) + ", should be " + expected +
                            " (the editor loads the record and writes the right checksum)");
    }
}

void Checker::records() {
    const int count = static_cast<int>(m_image.newLines.size());
    bool endedEarly = false;
    for (int line = 0; line < std::min(count, HexImage::kDataLines); ++line) {
        const std::string_view text = withoutTerminator(m_image.newLines[static_cast<std::size_t>(line)]);
        if (auto fault = dataRecordFault(text)) {
            m_dataRecordsWhole = false;
            if (isEndOfFileRecord(text)) {
                add(Severity::Error, line,
                    "end-of-file record after only " + std::to_string(line) + " of the 128 data records");
                endedEarly = true;
            } else {
                add(Severity::Error, line, "not a 32-byte data record: " + *fault);
            }
            continue;
        }
        const unsigned address =
            static_cast<unsigned>(std::stoul(std::string(text.substr(3, 4)), nullptr, 16));
        if (address != static_cast<unsigned>(line * HexImage::kBytesPerLine)) {
            char expected[8];
            std::snprintf(expected, sizeof expected, "%04X", line * HexImage::kBytesPerLine);
            warn(line,
                 "address " + upper(text.substr(3, 4)) + " where " + expected +
                     " belongs: the editor places the bytes by the order of the records, not by address");
        }
        checksum(line, text);
    }
    if (count < HexImage::kDataLines) {
        m_dataRecordsWhole = false;
        if (endedEarly) {
            return;
        }
        add(Severity::Error, -1,
            "only " + std::to_string(count) + " records; a settings image has 128 data records of 32 bytes");
        return;
    }

    int endOfFile = -1;
    for (int line = HexImage::kDataLines; line < count; ++line) {
        const std::string_view text = withoutTerminator(m_image.newLines[static_cast<std::size_t>(line)]);
        if (isEndOfFileRecord(text) || isEndOfFileType(text)) {
            endOfFile = line;
            break;
        }
    }
    if (endOfFile < 0) {
        warn(-1, std::string("no end-of-file record (") + kEndOfFile + ") after the 128 data records");
    } else {
        const std::string_view text =
            withoutSpaceAround(m_image.newLines[static_cast<std::size_t>(endOfFile)]);
        if (text.size() < 11) {
            warn(endOfFile, "end-of-file record " + std::string(text) +
                                " without its checksum (the editor writes " + kEndOfFile + ")");
        } else {
            if (text.size() != 11) {
                warn(endOfFile, "end-of-file record with data: " + std::string(text));
            }
            checksum(endOfFile, text);
        }
    }
    const int extra = count - HexImage::kDataLines - (endOfFile >= 0 ? 1 : 0);
    if (extra > 0) {
        const int first = endOfFile == HexImage::kDataLines ? HexImage::kDataLines + 1 : HexImage::kDataLines;
        warn(first,
             std::to_string(extra) + (extra == 1 ? " line" : " lines") +
                 " besides the 128 data records and the end-of-file record: the editor does not read " +
                 (extra == 1 ? "it" : "them") + " and writes " + (extra == 1 ? "it" : "them") + " back");
    }
}

void Checker::name(const std::string& what, const std::vector<std::pair<int, int>>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto [line, k] = bytes[i];
        const unsigned b = byte(line, k);
        if (b < 0x20 || b > 0x7E) {
            warn(line, "the name of " + what + " holds byte " + hex2(b) + " (character " +
                           std::to_string(i + 1) + "), which is not printable ASCII");
            return;
        }
    }
}

void Checker::names() {
    const auto run = [](int line, int first, int count) {
        std::vector<std::pair<int, int>> bytes;
        for (int k = first; k < first + count; ++k) {
            bytes.emplace_back(line, k);
        }
        return bytes;
    };
    for (int s = 0; s < MAX3; ++s) {
        name(slotName(s), run(s, 24, 8));
    }
    for (int r = 0; r < 4; ++r) {
        name(slotName(kFirstRz2xSlot + r), run(77, 8 * r, 8));
    }
    for (int b = 0; b < 4; ++b) {
        for (int press = 0; press < 2; ++press) {
            const int line = 56 + 4 * b + 2 * press;
            auto bytes = run(line, 19, 4);
            const auto second = run(line + 1, 19, 4);
            bytes.insert(bytes.end(), second.begin(), second.end());
            name(slotName((press == 0 ? kFirstAbcdSlot : kFirstAbcdLongSlot) + b), bytes);
        }
    }
    const int presetLines = byte(19, kCol23) == 0 ? 50 : 25;
    for (int i = 0; i < presetLines; ++i) {
        name("preset " + std::to_string(2 * i + 1), run(78 + i, 0, 11));
        name("preset " + std::to_string(2 * i + 2), run(78 + i, 16, 11));
    }
}

// An Axe-Fx preset command stores its preset within the bank below 128; a larger byte is read into the
// preset number (first + 128 x second), whose bytes an unchanged save keeps.
void Checker::axeFxPresets() {
    const auto command = [this](int slot, int number, int line, int typeByte) {
        const unsigned type = byte(line, typeByte);
        const unsigned preset = byte(line, typeByte + 1);
        if (isAxeFxPresetType(static_cast<int>(type)) && preset > 127) {
            const unsigned bank = byte(line, typeByte + 2);
            const int whole = static_cast<int>(preset + 128 * bank);
            warn(line, slotName(slot) + ", command " + std::to_string(number) + ": preset byte " +
                           std::to_string(preset) + " is above 127; the editor reads preset number " +
                           std::to_string(whole) + " and saves the two bytes unchanged");
        }
    };
    for (int s = 0; s < MAX3; ++s) {
        for (int j = 0; j < 6; ++j) {
            command(s, j + 1, s, 3 * j);
        }
    }
    for (int b = 0; b < 4; ++b) {
        for (int j = 0; j < 6; ++j) {
            command(kFirstAbcdSlot + b, j + 1, 12 * b + j, 19);
            command(kFirstAbcdLongSlot + b, j + 1, 12 * b + 6 + j, 19);
        }
    }
}

void Checker::settings() {
    if (isErasedImage(m_image)) {
        add(Severity::Error, 53,
            "layout marker and firmware version bytes FF: the image of an empty (erased) KQ memory, which "
            "holds no settings; the editor refuses it");
        return;
    }
    const std::string layout = layoutMarker(m_image);
    if (layout == "12") {
        add(Severity::Error, 53,
            std::string("layout marker 12: the editor refuses the file (\"") + kSixBySixMessage + "\")");
        return;
    }
    if (layout != "11") {
        warn(53, "layout marker " + layout + ", should be 11: the editor shows \"Checksum is " + layout +
                     ". Should be 11!\" and loads the file");
    }
    const std::string platform = platformMarker(m_image);
    if (platform != "99" && platform != "88") {
        warn(18, "platform marker " + platform + " is neither 99 (saved on Windows) nor 88 (saved on macOS)");
    }
    const std::string model = m_image.byteText(10, kCol23);
    const bool decimal = std::isdigit(static_cast<unsigned char>(model[0])) &&
                         std::isdigit(static_cast<unsigned char>(model[1]));
    if (!decimal || model[0] == '0') {
        warn(10, "model byte " + model +
                     " is no model code: the editor keeps its layout and writes the byte back");
    } else if (findModel(std::stoi(model)) == nullptr) {
        warn(10, "model code " + model + " names no KQ model: the editor keeps its layout and writes " +
                     model + " back");
    }

    for (int s = 0; s < MAX3; ++s) {
        const unsigned groupBits = (byte(s, 18) >> 2) & 0x07;
        if (groupBits == 0x05 || groupBits == 0x03 || groupBits == 0x07) {
            warn(s, slotName(s) + ": flags byte " + hex2(byte(s, 18)) +
                        " holds no group; the editor reads group 0 (none)");
        }
    }
    for (int n = 0; n < MAX; ++n) {
        for (const auto& [slot, line] : {std::pair{MAX + n, 36 + n}, std::pair{54 + n, 54 + n}}) {
            const unsigned holdtype = byte(line, kCol23);
            if (holdtype > 3) {
                warn(line, slotName(slot) + ": hold type " + std::to_string(holdtype) +
                               " is none of 0-3 (block, once, trigger-only, hold)");
            }
        }
    }
    axeFxPresets();
    names();
    for (int r = 0; r < 4; ++r) {
        const unsigned type = byte(27 + 3 * r, kCol22);
        if (type > TYPE_MAX) {
            warn(27 + 3 * r, slotName(kFirstRz2xSlot + r) + ": command type " + std::to_string(type) +
                                 " is unknown; the editor reads no command");
        }
    }

    oneNumberSettings();
}

// The settings of the table whose bytes the decode reads as another value, or that are out of their
// list's range.
void Checker::oneNumberSettings() {
    for (const SettingField& field : settingFields()) {
        if (!field.inImage() || field.note == nullptr) {
            continue;
        }
        const int value = static_cast<int>(byte(field.line, field.byte));
        if (field.rule == ByteRule::BankPair) {
            const int bank = static_cast<int>(byte(field.bankLine, field.byte));
            if (bank > kHighestBank) {
                warn(field.bankLine, settingNote(field, bank, value));
            }
        } else if (field.fromByte(value) != value || value > field.warnAbove) {
            warn(field.line, settingNote(field, value));
        }
    }
    // Expr 1's range: each end reads well, but the maximum lies below the minimum.
    const SettingField& low = settingFields()[static_cast<std::size_t>(*findSetting("var_exp1_min_cc"))];
    const SettingField& high = settingFields()[static_cast<std::size_t>(*findSetting("var_exp1_max_cc"))];
    const int minimum = static_cast<int>(byte(low.line, low.byte));
    const int maximum = static_cast<int>(byte(high.line, high.byte));
    if (low.fromByte(minimum) == minimum && high.fromByte(maximum) == maximum && maximum < minimum) {
        warn(high.line, "Expr 1 maximum " + std::to_string(maximum) + " is below the minimum " +
                            std::to_string(minimum) + "; the editor reads 0 and 127");
    }
}

} // namespace

std::vector<ImageCheck::Finding> ImageCheck::checkImage(const HexImage& image,
                                                        const std::vector<int>* fileLines) {
    Checker checker(image, fileLines);
    checker.records();
    if (checker.dataRecordsWhole()) {
        checker.settings();
    }
    std::vector<Finding> findings = checker.take();
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

std::vector<ImageCheck::Finding> ImageCheck::checkText(std::string_view text) {
    std::vector<int> fileLines;
    const HexImage image = HexImage::fromText(text, &fileLines);
    if (image.newLines.empty()) {
        return {Finding{Severity::Error, 0, "the file is empty"}};
    }
    return checkImage(image, &fileLines);
}

bool ImageCheck::loadable(const std::vector<Finding>& findings) {
    return std::none_of(findings.begin(), findings.end(),
                        [](const Finding& f) { return f.severity == Severity::Error; });
}

const char* ImageCheck::severityName(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

} // namespace kq
