/*
 * Turns the text of a settings image into a list of errors and warnings, in two passes. checkLines
 * first hands the lines to a RecordCheck, which judges them as records; if the data records are
 * whole, it takes the image from there and runs a Checker over the setting bytes. The Checker
 * works with 0-based image lines and translates them to file lines as it adds a finding, so it
 * needs the list of record lines beside the image. Both sets of findings are then merged in file
 * order. One error makes loadable() false, while warnings do not.
 */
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

// The mask keeps the result at two digits whatever is passed: 0x1F gives "1F" and 0x105 gives
// "05".
std::string hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

// Tests the slot ranges from the lowest up: grid, RZ-2x rows, then the A-D buttons, so a slot past
// the RZ-2x rows is taken for a button without a further check.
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
    // The remainder repeats every four slots, so slots 0 to 3 after kFirstAbcdSlot give A to D and
    // the next four give the same letters again; the long press is told apart by the slot number
    // alone.
    const char letter = static_cast<char>('A' + (slot - kFirstAbcdSlot) % 4);
    return std::string("button ") + letter + (slot >= kFirstAbcdLongSlot ? " long press" : "");
}

// The settings of a whole image that the decode refuses, reads differently or finds unusual.
class Checker {
  public:
    // Both arguments are kept as references, so the image and the line list must outlive the
    // Checker.
    Checker(const HexImage& image, const std::vector<int>& fileLines)
        : m_image(image), m_fileLines(fileLines) {}

    void settings();
    std::vector<Finding> take() { return std::move(m_findings); }

  private:
    int fileLine(int imageLine) const {
        if (imageLine < static_cast<int>(m_fileLines.size())) {
            return m_fileLines[static_cast<std::size_t>(imageLine)];
        }
        return imageLine + 1;
    }
    void add(Severity severity, int imageLine, std::string text) {
        m_findings.push_back(Finding{severity, Finding::Kind::Setting, fileLine(imageLine), std::move(text)});
    }
    void warn(int imageLine, std::string text) { add(Severity::Warning, imageLine, std::move(text)); }
    unsigned byte(int line, int k) const { return m_image.byteAt(line, k); }

    void name(const std::string& what, const std::vector<std::pair<int, int>>& bytes);
    void names();
    void axeFxPresets();
    void oneNumberSettings();

    const HexImage& m_image;
    const std::vector<int>& m_fileLines;
    std::vector<Finding> m_findings;
};

// Takes (image line, byte) pairs because a name may span two lines. It stops at the first
// unprintable byte, so a name gives at most one finding, placed on the line that holds that byte.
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
    // A grid slot's name is the last 8 bytes of the image line with the slot's own number.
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
    const int presetLines = byte(19, kColumn23) == 0 ? 50 : 25;
    for (int i = 0; i < presetLines; ++i) {
        name("preset " + std::to_string(2 * i + 1), run(78 + i, 0, 11));
        name("preset " + std::to_string(2 * i + 2), run(78 + i, 16, 11));
    }
}

// An Axe-Fx preset command stores its preset within the bank below 128; a larger byte is read into the
// preset number (first + 128 x second), whose bytes an unchanged save keeps.
void Checker::axeFxPresets() {
    // A command is three bytes in a row: type, preset, bank. Preset byte 200 with bank byte 1 is
    // reported as preset number 200 + 128 = 328.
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
    // A grid slot has its six commands side by side on one line, in bytes 0 to 17.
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
    // Comes before the layout test, which would give an unfamiliar marker no more than a warning.
    // Both refusals return at once, since findings about single settings would mean nothing in an
    // image that is not loaded.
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
    const std::string model = m_image.byteText(10, kColumn23);
    // The code is read from the byte's hex digits as decimal text, so byte 0x12 is model 12. Both
    // characters must be digits before std::stoi sees them: it would read "1A" as 1 and throw on
    // "FF".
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
        // The group sits in bits 2 to 4 of the flags byte. Flags 0x0D shifted right by two is 3,
        // which is reported; 0, 1, 2, 4 and 6 pass.
        const unsigned groupBits = (byte(s, 18) >> 2) & 0x07;
        if (groupBits == 0x05 || groupBits == 0x03 || groupBits == 0x07) {
            warn(s, slotName(s) + ": flags byte " + hex2(byte(s, 18)) +
                        " holds no group; the editor reads group 0 (none)");
        }
    }
    for (int n = 0; n < MAX; ++n) {
        // Each pass checks two slots whose hold types lie on different lines, so the pair carries
        // the slot for the words and the line for the byte.
        for (const auto& [slot, line] : {std::pair{MAX + n, 36 + n}, std::pair{54 + n, 54 + n}}) {
            const unsigned holdtype = byte(line, kColumn23);
            if (holdtype > 3) {
                warn(line, slotName(slot) + ": hold type " + std::to_string(holdtype) +
                               " is none of 0-3 (block, once, trigger-only, hold)");
            }
        }
    }
    axeFxPresets();
    names();
    for (int r = 0; r < 4; ++r) {
        const unsigned type = byte(27 + 3 * r, kColumn22);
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
    // Fields without a place in the image or without a note are skipped, as there is no byte to
    // read or no text to report.
    for (const SettingField& field : settingFields()) {
        if (!field.inImage() || field.note == nullptr) {
            continue;
        }
        const int value = static_cast<int>(byte(field.line, field.byte));
        // A bank pair has its bank byte in the same column of another line. Only the bank is
        // judged here, and the finding goes to the bank's line.
        if (field.rule == ByteRule::BankPair) {
            const int bank = static_cast<int>(byte(field.bankLine, field.byte));
            if (bank > kHighestBank) {
                // A value that fromByte changes is one the decode reads differently; one that it
                // keeps can still lie above the field's own limit.
                warn(field.bankLine, settingNote(field, bank, value));
            }
        } else if (field.fromByte(value) != value || value > field.warnAbove) {
            warn(field.line, settingNote(field, value));
        }
    }
    // Expr 1's range: each end reads well, but the maximum lies below the minimum.
    const SettingField& low = settingFields()[static_cast<std::size_t>(*findSetting("var_exp1_min_cc"))];
    // Both keys must stay in the settings table, because the lookups are dereferenced without a
    // test.
    const SettingField& high = settingFields()[static_cast<std::size_t>(*findSetting("var_exp1_max_cc"))];
    const int minimum = static_cast<int>(byte(low.line, low.byte));
    const int maximum = static_cast<int>(byte(high.line, high.byte));
    // The ends are compared only when both decode to themselves. A minimum of 100 with a maximum
    // of 20 is reported, on the maximum's line.
    if (low.fromByte(minimum) == minimum && high.fromByte(maximum) == maximum && maximum < minimum) {
        warn(high.line, "Expr 1 maximum " + std::to_string(maximum) + " is below the minimum " +
                            std::to_string(minimum) + "; the editor reads 0 and 127");
    }
}

} // namespace

std::vector<ImageCheck::Finding> ImageCheck::checkLines(HexLineReader& reader) {
    RecordCheck records;
    while (const auto line = reader.next()) {
        // The result of take() is ignored on purpose, so that the check goes on after an error.
        // The line's text is valid only until the next call of next().
        records.take(line->text, line->number);
    }
    if (reader.failed()) {
        // A text that could not be read to its end gives this one finding; what was found before
        // is dropped, since the rest of the file is unknown.
        return {Finding{Severity::Error, Finding::Kind::Record, 0,
                        reader.tooLarge() ? "the file " + reader.failure() + "; the editor does not read it"
                                          : "cannot read: " + reader.failure()}};
    }
    // Must come before findings() and whole(): it adds what can be known only at the end, such as
    // missing records.
    records.finish(reader.lastLineNumber());
    std::vector<Finding> findings = records.findings();
    if (records.whole()) {
        const HexImage image = records.takeImage();
        Checker checker(image, records.dataRecordLines());
        checker.settings();
        for (Finding& f : checker.take()) {
            findings.push_back(std::move(f));
        }
        // Puts the setting findings among the record findings. The sort is stable, so on one line
        // the record findings stay first.
        std::stable_sort(findings.begin(), findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
    }
    return findings;
}

std::vector<ImageCheck::Finding> ImageCheck::checkText(std::string_view text) {
    HexLineReader reader(text, kSettingsTextLimits);
    return checkLines(reader);
}

bool ImageCheck::loadable(const std::vector<Finding>& findings) {
    // An empty list counts as loadable.
    return std::none_of(findings.begin(), findings.end(),
                        [](const Finding& f) { return f.severity == Severity::Error; });
}

const char* ImageCheck::severityName(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

} // namespace kq
