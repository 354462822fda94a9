/*
 * Translates between the bytes of a HexImage and an EditorDocument, in both directions. loaddata
 * reads through a ByteView and runs the slot, preset, settings and SysEx decoders in that order;
 * updatedata writes the same places through a ByteWriter. Both address a byte by its line and its
 * index in the line, so a place moved on one side has to move on the other. Encoding needs the
 * existing image as its base, because a number split over two bytes is first compared with what is
 * stored there.
 */
#include "SettingsCodec.h"

#include "HexFile.h"

#include "model/Catalogue.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"
#include "model/SettingFields.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace kq {

namespace {

constexpr int kLayoutMarkerLine = 53;
constexpr int kModelLine = 10;
constexpr int kPlatformLine = 18;
constexpr int kFirmwareMajorLine = 51;
constexpr int kFirmwareMinorLine = 52;
// The header spells these addresses out as numbers; the build stops here if only one side moves.
static_assert(kFirmwareVersionAddresses[0] == kFirmwareMajorLine * HexImage::kBytesPerLine + kColumn22 &&
              kFirmwareVersionAddresses[1] == kFirmwareMinorLine * HexImage::kBytesPerLine + kColumn22);
constexpr int kRz2xNameLine = 77;
constexpr int kFirstPresetLine = 78;
constexpr int kFirstPcCcLine = 103;
constexpr int kFirstSysexLine = 72;

constexpr int kNameByte = 24; // slot names: bytes 24..31
constexpr int kFlagsByte = 18;
constexpr int kAbcdCmdByte = 19; // A-D commands and names: bytes 19..22

int clampByte(int value) {
    return std::clamp(value, 0, 255);
}

// For a text of spaces only, b ends at s.end() and e at s.begin(), so b < e fails and the result
// is empty.
std::string trim(const std::string& s) {
    const auto notSpace = [](unsigned char c) { return std::isspace(c) == 0; };
    const auto b = std::find_if(s.begin(), s.end(), notSpace);
    const auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    return b < e ? std::string(b, e) : std::string();
}

std::string padded(const std::string& s, std::size_t width) {
    std::string r = s.substr(0, std::min(s.size(), width));
    r.resize(width, ' ');
    return r;
}

// Reads and writes of data bytes by line and byte index.
class ByteView {
  public:
    explicit ByteView(const HexImage& image) : m_image(image) {}

    int at(int line, int k) const { return static_cast<int>(m_image.byteAt(line, k)); }
    std::string text(int line, int k) const { return m_image.byteText(line, k); }
    std::string ascii(int line, int firstByte, int count) const {
        return m_image.get_translation_ascii(line, HexImage::byteStart(firstByte),
                                             HexImage::byteStart(firstByte + count));
    }

  private:
    const HexImage& m_image;
};

class ByteWriter {
  public:
    explicit ByteWriter(HexImage& image) : m_image(image) {}

    void put(int line, int k, int value) {
        m_image.change_value_to_hex(line, HexImage::byteStart(k), HexImage::byteEnd(k), clampByte(value));
    }
    void putText(int line, int firstByte, int count, const std::string& text) {
        m_image.change_value(line, HexImage::byteStart(firstByte), HexImage::byteStart(firstByte + count),
                             text);
    }
    // The decimal digits themselves become the two characters of the byte: 11 reads back as the
    // text "11", the byte 0x11, where put would store 0x0B.
    void putDecimal(int line, int k, int value) {
        m_image.change_value_to_int(line, HexImage::byteStart(k), HexImage::byteEnd(k), value);
    }
    void putChars(int line, int k, const std::string& chars) {
        m_image.writeChars(line, HexImage::byteStart(k), chars);
    }
    void putRealHex(int line, int k, const std::string& text) {
        m_image.change_value_to_realhex(line, HexImage::byteStart(k), HexImage::byteEnd(k), text);
    }
    // A number stored as a low byte and a high byte worth 128 each: the bytes already in the image stay
    // when they give the same number (an unchanged setting whose low byte is above 127 keeps its bytes,
    // rather than being split anew into other bytes or into a bank that does not fit); otherwise split is
    // written.
    void putSplit(std::pair<int, int> lowAt, std::pair<int, int> highAt, int value, SplitBytes split) {
        int low = static_cast<int>(m_image.byteAt(lowAt.first, lowAt.second));
        int high = static_cast<int>(m_image.byteAt(highAt.first, highAt.second));
        // Stored bytes 200 and 1 make 328. Saving 328 again keeps them, although a fresh split
        // would be 72 and 2; saving 329 writes 73 and 2. The old pair must be read before either
        // byte is written.
        if (low + 128 * high != value) {
            low = split.low;
            high = split.high;
        }
        put(lowAt.first, lowAt.second, low);
        put(highAt.first, highAt.second, high);
    }

  private:
    HexImage& m_image;
};

// For a preset type cc takes the whole number, so bytes 5 and 2 give 5 + 256 = 261, and ch keeps
// the raw bank byte.
Cmd decodeCommand(int type, int first, int second) {
    if (isAxeFxPresetType(type)) {
        return Cmd{type, first + 128 * second, second};
    }
    return Cmd{type, first, second};
}

// For a preset type the bank is worked out from cc alone and cmd.ch is ignored, so a change made
// only to ch is not stored for those types.
void encodeCommand(ByteWriter& out, const Cmd& cmd, int line, int typeByte, int firstByte, int secondByte) {
    out.put(line, typeByte, cmd.type);
    if (isAxeFxPresetType(cmd.type)) {
        out.putSplit({line, firstByte}, {line, secondByte}, cmd.cc, axeFxPresetBytes(cmd.cc));
    } else {
        out.put(line, firstByte, cmd.cc);
        out.put(line, secondByte, cmd.ch);
    }
}

// Flags byte: bit 0 global, bit 1 steps, bits 2-4 group and bits 5-7 colour, each 3-bit field with its
// bit order reversed (the field's lowest bit holds the value's highest bit).
int reversed3(int bits) {
    // Swapping the outer bits is its own inverse, so decode and encode share it: 1 becomes 4 and 4
    // becomes 1, while 2 and 5 stay.
    return ((bits & 1) << 2) | (bits & 2) | ((bits & 4) >> 2);
}

// Example: 0x25 is 0010 0101 in binary. Bit 0 sets global, bit 1 leaves steps off, and both fields
// hold 1, which reversed gives group 4 and colour 4.
void decodeFlags(int flags, IA& ia) {
    ia.glbl = (flags & 0x01) != 0;
    ia.steps = (flags & 0x02) != 0;
    const int group = reversed3((flags >> 2) & 0x07);
    // The field can hold 5 to 7, but these read as group 0, and a later encode then writes 0.
    ia.group = group <= 4 ? group : 0;
    ia.color = reversed3((flags >> 5) & 0x07);
}

int encodeFlags(const IA& ia) {
    int flags = (ia.glbl ? 0x01 : 0) | (ia.steps ? 0x02 : 0);
    // The clamp keeps each value within three bits; a larger one would spill out of its field.
    flags |= reversed3(std::clamp(ia.group, 0, 7)) << 2;
    flags |= reversed3(std::clamp(ia.color, 0, 7)) << 5;
    return flags;
}

// Unpacks 18 states from three bytes, highest bit first: entry 0 is bit 7 of the first byte, entry
// 17 is bit 6 of the third. The six low bits of the third byte are not read.
void decodeIson(const ByteView& in, int line, int firstByte, Preset& preset) {
    const int b1 = in.at(line, firstByte);
    const int b2 = in.at(line, firstByte + 1);
    const int b3 = in.at(line, firstByte + 2);
    for (int k = 0; k < 8; ++k) {
        preset.ison[k] = (b1 >> (7 - k)) & 1;
        preset.ison[8 + k] = (b2 >> (7 - k)) & 1;
    }
    preset.ison[16] = (b3 >> 7) & 1;
    preset.ison[17] = (b3 >> 6) & 1;
}

// Packs what decodeIson reads: with only entries 0 and 17 on, the bytes are 0x80, 0x00 and 0x40.
// The six low bits of the third byte are written as 0.
void encodeIson(ByteWriter& out, int line, int firstByte, const Preset& preset) {
    int b1 = 0;
    int b2 = 0;
    for (int k = 0; k < 8; ++k) {
        b1 |= (preset.ison[k] != 0 ? 1 : 0) << (7 - k);
        b2 |= (preset.ison[8 + k] != 0 ? 1 : 0) << (7 - k);
    }
    const int b3 = ((preset.ison[16] != 0 ? 1 : 0) << 7) | ((preset.ison[17] != 0 ? 1 : 0) << 6);
    out.put(line, firstByte, b1);
    out.put(line, firstByte + 1, b2);
    out.put(line, firstByte + 2, b3);
}

// loaddata tests with this before std::stoi, which would read "1A" as 1 and throw on "FF".
bool isTwoDecimalDigits(const std::string& s) {
    return s.size() == 2 && std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::isdigit(static_cast<unsigned char>(s[1]));
}

void decodeSlots(const ByteView& in, EditorDocument& doc) {
    for (int s = 0; s < MAX3; ++s) {
        IA& ia = doc.ias[s];
        ia.name = trim(in.ascii(s, kNameByte, 8));
        for (int j = 0; j < 6; ++j) {
            ia.cmd[j] = decodeCommand(in.at(s, 3 * j), in.at(s, 3 * j + 1), in.at(s, 3 * j + 2));
        }
        decodeFlags(in.at(s, kFlagsByte), ia);
    }
    for (int n = 0; n < MAX; ++n) {
        doc.ias[MAX + n].holdtype = in.at(36 + n, kColumn23);
        doc.ias[54 + n].holdtype = in.at(54 + n, kColumn23);
    }
    for (int b = 0; b < 4; ++b) {
        IA& normal = doc.ias[kFirstAbcdSlot + b];
        IA& longPress = doc.ias[kFirstAbcdLongSlot + b];
        normal.name = in.ascii(56 + 4 * b, kAbcdCmdByte, 4) + in.ascii(57 + 4 * b, kAbcdCmdByte, 4);
        longPress.name = in.ascii(58 + 4 * b, kAbcdCmdByte, 4) + in.ascii(59 + 4 * b, kAbcdCmdByte, 4);
        for (int j = 0; j < 6; ++j) {
            const int ln = 12 * b + j;
            const int ll = 12 * b + 6 + j;
            normal.cmd[j] = decodeCommand(in.at(ln, 19), in.at(ln, 20), in.at(ln, 21));
            longPress.cmd[j] = decodeCommand(in.at(ll, 19), in.at(ll, 20), in.at(ll, 21));
        }
    }
    // An RZ-2x slot has one command, spread down column 22 over three lines: 27 to 29 for r = 0,
    // 36 to 38 for r = 3. There is no bank sum here, because updatedata stores cc as a single
    // byte.
    for (int r = 0; r < 4; ++r) {
        IA& ia = doc.ias[kFirstRz2xSlot + r];
        ia.name = trim(in.ascii(kRz2xNameLine, 8 * r, 8));
        int type = in.at(27 + 3 * r, kColumn22);
        if (type > TYPE_MAX) {
            type = TYPE_NONE;
        }
        ia.cmd[0] = Cmd{type, in.at(28 + 3 * r, kColumn22), in.at(29 + 3 * r, kColumn22)};
    }
    doc.knop = 0;
    doc.knoplp = MAX;
}

void decodePresets(const ByteView& in, EditorDocument& doc) {
    // Any mode other than 0 lays the presets out as 50 presets.
    const int mode = in.at(19, kColumn23);
    // Each line holds two presets. With 25 lines this function leaves entries 50 to 99 of
    // doc.presets as they were.
    const int lines = mode == 0 ? 50 : 25;
    for (int i = 0; i < lines; ++i) {
        const int line = kFirstPresetLine + i;
        Preset& even = doc.presets[2 * i];
        Preset& odd = doc.presets[2 * i + 1];
        even.name = trim(in.ascii(line, 0, kPresetNameLength));
        decodeIson(in, line, 13, even);
        odd.name = trim(in.ascii(line, 16, kPresetNameLength));
        decodeIson(in, line, 29, odd);
        if (mode != 0) {
            const int pcLine = kFirstPcCcLine + i;
            for (int k = 0; k < 8; ++k) {
                even.addpcnr[k] = in.at(pcLine, k);
                odd.addpcnr[k] = in.at(pcLine, 16 + k);
            }
            for (int k = 0; k < 4; ++k) {
                even.addcconoff[k] = in.at(pcLine, 8 + k);
                odd.addcconoff[k] = in.at(pcLine, 24 + k);
            }
        }
    }
}

// The one-number settings of the Presets, Exp. Input, SysEx and Global tabs, by their table.
void decodeSettings(const ByteView& in, EditorDocument& doc) {
    for (const SettingField& field : settingFields()) {
        if (!field.inImage()) {
            continue;
        }
        int value = field.fromByte(in.at(field.line, field.byte));
        if (field.rule == ByteRule::BankPair) {
            // A bank byte above kHighestBank counts as bank 0. Within the limit, value 5 with bank
            // 2 gives 5 + 256 = 261.
            const int bank = in.at(field.bankLine, field.byte);
            value += 128 * (bank > kHighestBank ? 0 : bank);
        }
        field.ref(doc) = value;
    }
    deriveOnOffBoxes(doc);

    // Expr 1's range: a maximum below the minimum reads as the whole range.
    if (doc.var_exp1_max_cc < doc.var_exp1_min_cc) {
        doc.var_exp1_max_cc = 127;
        doc.var_exp1_min_cc = 0;
    }
    // Load rule of the Exp. Input tab: an input whose as-button code is the list's first acts as a pedal.
    const int pedal = catalogue::cmdsexp().front().code;
    for (int input = 1; input <= 3; ++input) {
        doc.pijl_exp[input - 1] = doc.expAsButton(input) == pedal;
    }
    // Uses the type decodeSlots has stored, with types above TYPE_MAX already turned into
    // TYPE_NONE, so the slots must be decoded before the settings.
    doc.pijl_exp[3] = doc.ias[kFirstRz2xSlot].cmd[0].type == TYPE_NONE;

    // The preset number spin box cannot show a preset beyond the list.
    doc.preset = std::clamp(doc.preset, 0, doc.presetCount() - 1);
}

void decodeSysex(const ByteView& in, EditorDocument& doc) {
    for (int i = 0; i < 160; ++i) {
        doc.sysex[i] = in.text(kFirstSysexLine + i / 32, i % 32);
    }
    for (int k = 0; k < 8; ++k) {
        doc.sysex[kSysexPrefixStart + k] = in.text(19 + k, kColumn22);
    }
}

void encodeSettings(const EditorDocument& doc, ByteWriter& out) {
    for (const SettingField& field : settingFields()) {
        if (!field.inImage()) {
            continue;
        }
        const int value = field.get(doc);
        if (field.rule == ByteRule::BankPair) {
            // A negative number is raised to 0 first, since % and / would give negative parts.
            const int whole = std::max(value, 0);
            out.putSplit({field.line, field.byte}, {field.bankLine, field.byte}, whole,
                         SplitBytes{whole % 128, whole / 128});
        } else {
            out.put(field.line, field.byte, field.toByte(value));
        }
    }
}

} // namespace

// 300 gives bank 2 and byte 44. From 32768 on the division gives 256, so the bank is capped at 255
// and the rest stays in the low byte: 32768 becomes byte 128 in bank 255.
SplitBytes axeFxPresetBytes(int cc) {
    const int whole = std::clamp(cc, 0, 255 * 128 + 255);
    const int bank = std::min(whole / 128, 255);
    return SplitBytes{whole - 128 * bank, bank};
}

std::string layoutMarker(const HexImage& image) {
    if (findStructuralFault(image)) {
        return {};
    }
    return ByteView(image).text(kLayoutMarkerLine, kColumn22);
}

bool isErasedImage(const HexImage& image) {
    if (findStructuralFault(image)) {
        return false;
    }
    const ByteView in(image);
    return in.at(kLayoutMarkerLine, kColumn22) == 0xFF && in.at(kFirmwareMajorLine, kColumn22) == 0xFF &&
           in.at(kFirmwareMinorLine, kColumn22) == 0xFF;
}

std::string platformMarker(const HexImage& image) {
    return ByteView(image).text(kPlatformLine, kColumn23);
}

std::string firmwareVersion(const HexImage& image) {
    if (findStructuralFault(image)) {
        return "unknown";
    }
    const ByteView in(image);
    std::string major = in.text(kFirmwareMajorLine, kColumn22);
    const std::string minor = in.text(kFirmwareMinorLine, kColumn22);
    if (!major.empty() && major[0] == '0') {
        major.erase(0, 1);
    }
    return "v " + major + "." + minor;
}

// Both refusals return before the first decoder runs, which keeps the document untouched. Any
// other marker than 11 only adds a message, and the decode goes on.
DecodeResult loaddata(const HexImage& image, EditorDocument& doc) {
    DecodeResult result;
    if (auto problem = structuralFaultMessage(image)) {
        result.refused = true;
        result.messages.push_back(*problem);
        return result;
    }
    const ByteView in(image);
    result.layout_marker = in.text(kLayoutMarkerLine, kColumn22);
    if (result.layout_marker == "12") {
        result.refused = true;
        result.messages.push_back(kSixBySixMessage);
        return result;
    }
    if (result.layout_marker != "11") {
        result.messages.push_back("Checksum is " + result.layout_marker + ". Should be 11!");
    }

    decodeSlots(in, doc);
    decodePresets(in, doc);
    decodeSettings(in, doc);
    decodeSysex(in, doc);

    result.model_text = in.text(kModelLine, kColumn23);
    // Codes from 10 to 99 become the model. Any other text, such as "05" or "FF", leaves doc.model
    // alone and is kept, so that updatedata can write the same two characters back.
    if (isTwoDecimalDigits(result.model_text) && std::stoi(result.model_text) >= 10) {
        doc.model = std::stoi(result.model_text);
        doc.model_byte_kept.clear();
        result.modelApplied = true;
    } else {
        doc.model_byte_kept = result.model_text;
    }
    result.platform_marker = in.text(kPlatformLine, kColumn23);
    return result;
}

Status updatedata(const EditorDocument& doc, HexImage& image, Profile profile) {
    if (auto problem = structuralFaultMessage(image)) {
        return Status::error(*problem);
    }
    ByteWriter out(image);

    out.putDecimal(kLayoutMarkerLine, kColumn22, 11);
    out.putDecimal(kPlatformLine, kColumn23, profile == Profile::MacOS ? 88 : 99);
    const std::string& kept = doc.model_byte_kept;
    // A kept byte goes before doc.model. If neither is usable, nothing is written and the byte in
    // the image stays.
    if (kept.size() == 2 && isHexDigit(kept[0]) && isHexDigit(kept[1])) {
        out.putChars(kModelLine, kColumn23, kept);
    } else if (doc.model >= 10 && doc.model <= 99) {
        out.putDecimal(kModelLine, kColumn23, doc.model);
    }

    for (int s = 0; s < MAX3; ++s) {
        const IA& ia = doc.ias[s];
        out.putText(s, kNameByte, 8, ia.name);
        for (int j = 0; j < 6; ++j) {
            encodeCommand(out, ia.cmd[j], s, 3 * j, 3 * j + 1, 3 * j + 2);
        }
        out.put(s, kFlagsByte, encodeFlags(ia));
    }
    for (int n = 0; n < MAX; ++n) {
        out.put(36 + n, kColumn23, doc.ias[MAX + n].holdtype);
        out.put(54 + n, kColumn23, doc.ias[54 + n].holdtype);
    }
    for (int b = 0; b < 4; ++b) {
        const IA& normal = doc.ias[kFirstAbcdSlot + b];
        const IA& longPress = doc.ias[kFirstAbcdLongSlot + b];
        // substr(4, 4) throws for a text shorter than four characters; the padding prevents that
        // and also overwrites the tail of a longer old name with spaces.
        const std::string normalName = padded(normal.name, 8);
        const std::string longName = padded(longPress.name, 8);
        out.putText(56 + 4 * b, kAbcdCmdByte, 4, normalName.substr(0, 4));
        out.putText(57 + 4 * b, kAbcdCmdByte, 4, normalName.substr(4, 4));
        out.putText(58 + 4 * b, kAbcdCmdByte, 4, longName.substr(0, 4));
        out.putText(59 + 4 * b, kAbcdCmdByte, 4, longName.substr(4, 4));
        for (int j = 0; j < 6; ++j) {
            encodeCommand(out, normal.cmd[j], 12 * b + j, 19, 20, 21);
            encodeCommand(out, longPress.cmd[j], 12 * b + 6 + j, 19, 20, 21);
        }
    }
    for (int r = 0; r < 4; ++r) {
        const IA& ia = doc.ias[kFirstRz2xSlot + r];
        out.putText(kRz2xNameLine, 8 * r, 8, ia.name);
        out.put(27 + 3 * r, kColumn22, ia.cmd[0].type);
        out.put(28 + 3 * r, kColumn22, ia.cmd[0].cc); // one byte for every type: above 255 is stored as 255
        out.put(29 + 3 * r, kColumn22, ia.cmd[0].ch);
    }

    const bool fiftyPresets = doc.var_presets_add_usethis != 0;
    // With 50 presets the loop must stop after 25 lines, or the later presets would land on the PC
    // and CC lines.
    const int presetLines = fiftyPresets ? 25 : 50;
    for (int i = 0; i < presetLines; ++i) {
        const int line = kFirstPresetLine + i;
        const Preset& even = doc.presets[2 * i];
        const Preset& odd = doc.presets[2 * i + 1];
        out.putText(line, 0, 11, even.name);
        encodeIson(out, line, 13, even);
        out.putText(line, 16, 11, odd.name);
        encodeIson(out, line, 29, odd);
        if (fiftyPresets) {
            const int pcLine = kFirstPcCcLine + i;
            for (int k = 0; k < 8; ++k) {
                out.put(pcLine, k, even.addpcnr[k]);
                out.put(pcLine, 16 + k, odd.addpcnr[k]);
            }
            for (int k = 0; k < 4; ++k) {
                out.put(pcLine, 8 + k, even.addcconoff[k]);
                out.put(pcLine, 24 + k, odd.addcconoff[k]);
            }
        }
    }
    for (int i = 0; i < 160; ++i) {
        out.putRealHex(kFirstSysexLine + i / 32, i % 32, doc.sysex[i]);
    }
    for (int k = 0; k < 8; ++k) {
        out.putRealHex(19 + k, kColumn22, doc.sysex[kSysexPrefixStart + k]);
    }
    encodeSettings(doc, out);
    return Status::success();
}

} // namespace kq
