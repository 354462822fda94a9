/*
 * Checks both directions of the settings codec: updatedata writes a document into an image, and
 * loaddata reads an image into a document. A test starts from a blank image or a default document,
 * sets single bytes or fields, runs one or both directions, and compares the result with fixed
 * text or with the layout table. Tests that save after a load work on the document the load
 * filled, because it also carries what has to survive an unchanged save. Byte places are given as
 * a line index plus a byte index within that line. The first tests cover places and packing, the
 * later ones odd values, the two preset modes, and images or kept bytes that must not be used.
 */
#include "ImageLayout.h"
#include "TestSupport.h"

#include "image/SettingsCodec.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"
#include "model/SettingFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace kq;
using namespace kq::test;

namespace {

// Encodes a document into a blank image.
HexImage encoded(const EditorDocument& doc, Profile profile = Profile::Windows) {
    HexImage image = blankImage();
    updatedata(doc, image, profile);
    return image;
}

// Loads into a new document, so a field the decode leaves alone shows its default. Tests that need
// older values to survive a load must call loaddata on their own document instead. The result is
// copied out only when a pointer is given.
EditorDocument decoded(const HexImage& image, DecodeResult* result = nullptr) {
    EditorDocument doc;
    DecodeResult r = loaddata(image, doc);
    if (result) {
        *result = r;
    }
    return doc;
}

// The range is half open: the end column is the start of the byte after the last one, so three
// bytes give six hex characters.
std::string bytesText(const HexImage& image, int line, int first, int count) {
    return image.get_translation_hex(line, HexImage::byteStart(first), HexImage::byteStart(first + count));
}

// A one-byte setting: where it lies and how to reach it in the document.
struct Field {
    const char* name;
    int line;
    int byte;
    // Returning a reference lets the same accessor put the sample into one document and read it
    // back from another.
    std::function<int&(EditorDocument&)> value;
    int sample; // a value the decode keeps as it is
};

// Where the setting lies comes from the layout table.
#define KQ_FIELD(member, sample)                                                                             \
    Field {                                                                                                  \
#member, layout::oneByteSetting(#member).line, layout::oneByteSetting(#member).k,                    \
            [](EditorDocument & d) -> int& { return d.member; }, sample                                      \
    }

// The macro turns the member name into the lookup key, so a member here must have the same name as
// its entry in the layout table. The samples must survive a load unchanged: the first expression
// minimum (20) stays below its maximum (100), and the list codes are ones the decode accepts. A
// sample the decode corrects would fail the round trip although the byte is in the right place.
std::vector<Field> oneByteFields() {
    std::vector<Field> fields{
        KQ_FIELD(var_exp1_cc, 11),
        KQ_FIELD(var_exp1_ch, 12),
        KQ_FIELD(var_auto1_cc, 13),
        KQ_FIELD(var_auto1_ch, 14),
        KQ_FIELD(var_exp2_cc, 15),
        KQ_FIELD(var_exp2_ch, 16),
        KQ_FIELD(var_auto2_cc, 17),
        KQ_FIELD(var_auto2_ch, 3),
        KQ_FIELD(var_exp3_cc, 127),
        KQ_FIELD(var_exp3_ch, 16),
        KQ_FIELD(combobox_exp_as_button1, 101),
        KQ_FIELD(combobox_exp_as_button2, 15),
        KQ_FIELD(combobox_exp_as_button3, 136),
        KQ_FIELD(var_global_exp1_min, 21),
        KQ_FIELD(var_global_exp1_max, 255),
        KQ_FIELD(var_global_exp2_min, 22),
        KQ_FIELD(var_global_exp2_max, 230),
        KQ_FIELD(var_global_exp3_min, 0),
        KQ_FIELD(var_global_exp3_max, 200),
        KQ_FIELD(var_exp1_min_cc, 20),
        KQ_FIELD(var_exp1_max_cc, 100),
        KQ_FIELD(combobox_extendclone, 8),
        KQ_FIELD(var_global_cc_start_value, 100),
        KQ_FIELD(combobox_tuner, 2),
        KQ_FIELD(combobox_kleur_scene_ab, 7),
        KQ_FIELD(var_global_auto_color, 1),
        KQ_FIELD(var_global_preset_offset, 1),
        KQ_FIELD(var_global_reset_steps, 1),
        KQ_FIELD(var_global_bank_only, 1),
        KQ_FIELD(var_global_long_press, 1),
        KQ_FIELD(combobox_device, 20),
        KQ_FIELD(var_global_midi_channel, 16),
        KQ_FIELD(var_global_show_preset, 1),
        KQ_FIELD(combobox_kleur_page_b, 6),
        KQ_FIELD(var_global_reset_lcd, 10),
        KQ_FIELD(combobox_kleur_page_a, 5),
        KQ_FIELD(var_prefix, 8),
        KQ_FIELD(var_double, 1),
        KQ_FIELD(var_global_ignore_pc, 1),
        KQ_FIELD(var_exp1_resend, 1),
        KQ_FIELD(var_presets_add_usethis, 1),
    };
    // Array settings are looked up by name and element. The lambda captures k by value because it
    // is called long after the loop has ended.
    for (int k = 0; k < 8; ++k) {
        const layout::Byte at = layout::oneByteSetting("var_presets_add_pc_ch", k);
        fields.push_back({"var_presets_add_pc_ch", at.line, at.k,
                          [k](EditorDocument& d) -> int& { return d.var_presets_add_pc_ch[k]; }, k + 1});
    }
    // CC numbers get 70 to 73 and CC channels 9 to 12, while the PC channels above get 1 to 8, so
    // mixing up two of these elements or groups changes a compared value.
    for (int k = 0; k < 4; ++k) {
        const layout::Byte cc = layout::oneByteSetting("var_presets_add_cc_cc", k);
        const layout::Byte ch = layout::oneByteSetting("var_presets_add_cc_ch", k);
        fields.push_back({"var_presets_add_cc_cc", cc.line, cc.k,
                          [k](EditorDocument& d) -> int& { return d.var_presets_add_cc_cc[k]; }, 70 + k});
        fields.push_back({"var_presets_add_cc_ch", ch.line, ch.k,
                          [k](EditorDocument& d) -> int& { return d.var_presets_add_cc_ch[k]; }, 9 + k});
    }
    return fields;
}

} // namespace

TEST(SettingsCodec, EveryOneByteSettingHasItsOwnByte) {
    const std::vector<Field> fields = oneByteFields();
    EditorDocument doc;
    // All samples go in before the single encode, so a setting written over another one's byte is
    // noticed whenever their samples differ.
    for (const Field& f : fields) {
        f.value(doc) = f.sample;
    }
    const HexImage image = encoded(doc);
    for (const Field& f : fields) {
        EXPECT_EQ(static_cast<int>(image.byteAt(f.line, f.byte)), f.sample)
            << f.name << " at line " << f.line << " byte " << f.byte;
    }
    // The bytes are right at this point, so a failure in the loop below comes from the decode.
    EditorDocument back = decoded(image);
    for (const Field& f : fields) {
        EXPECT_EQ(f.value(back), f.sample) << f.name;
    }
}

TEST(SettingsCodec, WorkedSlotExample) {
    EditorDocument doc;
    IA& ia = doc.ias[0];
    ia.name = "Clean";
    ia.cmd[0] = Cmd{TYPE_CCONOFF, 64, 1};
    ia.glbl = true;
    ia.steps = false;
    ia.group = 2;
    ia.color = 3;
    const HexImage image = encoded(doc);
    // Type 2, number 64 and value 1 become the bytes 02, 40 and 01.
    EXPECT_EQ(bytesText(image, 0, 0, 3), "024001");
    // Global gives 01, group 2 gives 08 and colour 3 gives C0; together they make C9. Steps would
    // add 02.
    EXPECT_EQ(bytesText(image, 0, 18, 1), "C9");
    // "Clean" is five bytes; the rest of the eight is filled with spaces (20).
    EXPECT_EQ(bytesText(image, 0, 24, 8), "436C65616E202020");
}

// Bit 01 is global and bit 02 is steps. Group and colour are stored with their bits mirrored: 10,
// 08 and 04 count 1, 2 and 4 for the group, and 80, 40 and 20 count 1, 2 and 4 for the colour. So
// A0 is colour 1 + 4 = 5. Group patterns 14, 0C and 1C would be 5, 6 and 7, which are no groups,
// and they read as 0 without disturbing the other fields: FF still gives colour 7.
TEST(SettingsCodec, FlagsByteDecode) {
    struct Case {
        int byte;
        bool glbl, steps;
        int group, color;
    };
    const Case cases[] = {
        {0x00, false, false, 0, 0}, {0xC9, true, false, 2, 3},  {0x14, false, false, 0, 0},
        {0xE3, true, true, 0, 7},   {0x10, false, false, 1, 0}, {0x08, false, false, 2, 0},
        {0x18, false, false, 3, 0}, {0x04, false, false, 4, 0}, {0x0C, false, false, 0, 0},
        {0x1C, false, false, 0, 0}, {0x80, false, false, 0, 1}, {0x40, false, false, 0, 2},
        {0xC0, false, false, 0, 3}, {0x20, false, false, 0, 4}, {0xA0, false, false, 0, 5},
        {0x60, false, false, 0, 6}, {0x02, false, true, 0, 0},  {0xFF, true, true, 0, 7},
    };
    for (const Case& c : cases) {
        HexImage image = blankImage();
        setByte(image, 7, 18, c.byte);
        const EditorDocument doc = decoded(image);
        const IA& ia = doc.ias[7];
        EXPECT_EQ(ia.glbl, c.glbl) << std::hex << c.byte;
        EXPECT_EQ(ia.steps, c.steps) << std::hex << c.byte;
        EXPECT_EQ(ia.group, c.group) << std::hex << c.byte;
        EXPECT_EQ(ia.color, c.color) << std::hex << c.byte;
    }
}

TEST(SettingsCodec, FlagsByteEncodeOfEveryGroupAndColour) {
    // Both tables are indexed by the plain number and hold its mirrored bits. Group 3 with colour
    // 5 and steps alone gives 18 | A0 | 02 = BA.
    const int groupBits[] = {0x00, 0x10, 0x08, 0x18, 0x04};
    const int colourBits[] = {0x00, 0x80, 0x40, 0xC0, 0x20, 0xA0, 0x60, 0xE0};
    for (int group = 0; group <= 4; ++group) {
        for (int color = 0; color <= 7; ++color) {
            // The two low bits of the counter are the global and steps bits themselves, so the
            // counter can be or-ed into the expected byte unchanged.
            for (int flags = 0; flags < 4; ++flags) {
                EditorDocument doc;
                IA& ia = doc.ias[40];
                ia.group = group;
                ia.color = color;
                ia.glbl = flags & 1;
                ia.steps = flags & 2;
                const HexImage image = encoded(doc);
                EXPECT_EQ(static_cast<int>(image.byteAt(40, 18)),
                          groupBits[group] | colourBits[color] | flags);
                // Compares the whole slot, so the round trip must also bring back the fields this
                // test left at their defaults.
                EXPECT_EQ(decoded(image).ias[40], ia);
            }
        }
    }
}

// The editor's table of settings puts each one-byte setting where the layout table says.
TEST(SettingsCodec, TheSettingsTableAgreesWithTheLayoutTable) {
    int checked = 0;
    for (const SettingField& field : settingFields()) {
        // Settings that are not in the image have no place to compare, and a BankPair setting is
        // left out because this check looks up one byte per entry.
        if (!field.inImage() || field.rule == ByteRule::BankPair) {
            continue;
        }
        const layout::Byte at = layout::oneByteSetting(field.name, field.element);
        EXPECT_EQ(field.line, at.line) << field.name << " " << field.element;
        EXPECT_EQ(field.byte, at.k) << field.name << " " << field.element;
        ++checked;
    }
    // The loop only sees entries the editor's table has. The count is what fails when that table
    // lacks a setting the layout table lists.
    EXPECT_EQ(checked, static_cast<int>(layout::oneByteSettings().size()));
}

// Slot names, flags, hold types and commands lie where the layout table says.
TEST(SettingsCodec, SlotFieldsLieWhereTheLayoutTableSays) {
    EditorDocument doc;
    for (int slot = 0; slot < MAX4; ++slot) {
        doc.ias[slot].name = "S" + std::to_string(slot);
        for (int j = 0; j < 6; ++j) {
            // The remainder keeps the number within 0 to 127, and this type is written without a
            // bank split, so the three bytes are simply type, number and value.
            doc.ias[slot].cmd[j] = Cmd{TYPE_CCONOFF, (slot + j) % 128, j + 1};
        }
        // Flags and hold type are set for grid slots only; the checks below skip them for other
        // slots. The different divisors keep groups within 0 to 4 and colours within 0 to 7, and
        // make the combination vary from slot to slot.
        if (layout::isGridSlot(slot)) {
            doc.ias[slot].glbl = slot % 2 == 0;
            doc.ias[slot].steps = slot % 3 == 0;
            doc.ias[slot].group = slot % 5;
            doc.ias[slot].color = slot % 8;
            doc.ias[slot].holdtype = slot % 4;
        }
    }
    const HexImage image = encoded(doc);
    for (int slot = 0; slot < MAX4; ++slot) {
        SCOPED_TRACE(slot);
        std::string name;
        // The name is gathered byte by byte from the table because its bytes need not lie in one
        // line.
        for (const layout::Byte& b : layout::slotName(slot)) {
            name.push_back(static_cast<char>(image.byteAt(b.line, b.k)));
        }
        // Adding eight spaces and cutting at eight gives the stored form of a short name: "S12"
        // becomes "S12" and five spaces.
        EXPECT_EQ(name, (doc.ias[slot].name + "        ").substr(0, 8));
        // An RZ-2x slot stores only its first command, so the other five set above have no bytes
        // to check.
        for (int j = 0; j < (layout::isRz2xSlot(slot) ? 1 : 6); ++j) {
            const auto at = layout::command(slot, j);
            EXPECT_EQ(image.byteAt(at[0].line, at[0].k), static_cast<unsigned>(TYPE_CCONOFF));
            EXPECT_EQ(image.byteAt(at[1].line, at[1].k), static_cast<unsigned>((slot + j) % 128));
            EXPECT_EQ(image.byteAt(at[2].line, at[2].k), static_cast<unsigned>(j + 1));
        }
        if (layout::isGridSlot(slot)) {
            const IA& ia = doc.ias[slot];
            const layout::Byte flags = layout::flags(slot);
            EXPECT_EQ(static_cast<int>(image.byteAt(flags.line, flags.k)),
                      layout::flagsByte(ia.glbl, ia.steps, ia.group, ia.color));
            // Only some grid slots have a byte for the hold type; for the others the value set
            // above is not written.
            if (layout::storesHoldType(slot)) {
                const layout::Byte hold = layout::holdType(slot);
                EXPECT_EQ(static_cast<int>(image.byteAt(hold.line, hold.k)), ia.holdtype);
            }
        }
    }
}

TEST(SettingsCodec, CommandsOfEverySlotKind) {
    struct Case {
        int slot, j;
        Cmd cmd;
        int line, typeByte;  // where the type byte lies; first and second value follow it in the
        bool rowWise;        // same line (button slots) or in the next lines (RZ-2x rows)
        const char* written; // type, first and second value bytes
        Cmd back;
    };
    // For the Axe-Fx preset types the number is split into a low byte and a bank worth 128: 300 =
    // 2 * 128 + 44 gives 2C and 02. The bank takes the place of the second value, so the 9 in the
    // third row is lost and comes back as 2. Other types are cut to one byte per value: 300
    // becomes FF and -4 becomes 00.
    const Case cases[] = {
        {0, 0, {TYPE_CCONOFF, 64, 1}, 0, 0, true, "024001", {2, 64, 1}},
        {71, 5, {TYPE_NOTEONOFF, 127, 16}, 71, 15, true, "2B7F10", {43, 127, 16}},
        {18, 2, {TYPE_AFX3_PRESETS, 300, 9}, 18, 6, true, "192C02", {25, 300, 2}},
        {3, 1, {TYPE_AFX12_PRESETS, 127, 0}, 3, 3, true, "297F00", {41, 127, 0}},
        {3, 1, {TYPE_AFX12_PRESETS, 512, 0}, 3, 3, true, "290004", {41, 512, 4}},
        {3, 1, {TYPE_AFX3_PRESETS, 1024, 0}, 3, 3, true, "190008", {25, 1024, 8}},
        {4, 0, {TYPE_WAIT, 5, 0}, 4, 0, true, "4A0500", {74, 5, 0}},
        {5, 0, {90, 1, 2}, 5, 0, true, "5A0102", {90, 1, 2}}, // a type no list knows is kept
        {6, 0, {TYPE_CCVALUE, 300, -4}, 6, 0, true, "06FF00", {6, 255, 0}},
        // Buttons A-D: one command per line in bytes 19..21, with the Axe-Fx split.
        {76, 0, {TYPE_PC, 5, 2}, 0, 19, true, "010502", {1, 5, 2}},
        {76, 5, {TYPE_AFX3_PRESETS, 300, 0}, 5, 19, true, "192C02", {25, 300, 2}},
        {80, 0, {TYPE_CCONOFF, 7, 3}, 6, 19, true, "020703", {2, 7, 3}},
        {81, 3, {TYPE_SYSEX, 4, 1}, 21, 19, true, "3D0401", {61, 4, 1}},
        {79, 2, {TYPE_TEXT, 1, 0}, 38, 19, true, "410100", {65, 1, 0}},
        {83, 5, {TYPE_QC_LOOPER, 8, 0}, 47, 19, true, "500800", {80, 8, 0}},
        // RZ-2x rows: byte 22 of three lines, no bank split, one byte for every value.
        {72, 0, {TYPE_CCONOFF, 20, 2}, 27, 22, false, "021402", {2, 20, 2}},
        {73, 0, {TYPE_AFX3_PRESETS, 300, 0}, 30, 22, false, "19FF00", {25, 255, 0}},
        {74, 0, {TYPE_AFX12_PRESETS, 100, 3}, 33, 22, false, "296403", {41, 100, 3}},
        {75, 0, {TYPE_QC_LOOPER, 1, 1}, 36, 22, false, "500101", {80, 1, 1}},
    };
    for (const Case& c : cases) {
        EditorDocument doc;
        doc.ias[c.slot].cmd[c.j] = c.cmd;
        const HexImage image = encoded(doc);
        std::string written;
        // Gathers type, first and second value either along one line or down three lines at the
        // same byte, so both layouts compare with the same six characters.
        for (int i = 0; i < 3; ++i) {
            written +=
                c.rowWise ? image.byteText(c.line, c.typeByte + i) : image.byteText(c.line + i, c.typeByte);
        }
        EXPECT_EQ(written, c.written) << "slot " << c.slot << " command " << c.j + 1;
        EXPECT_EQ(decoded(image).ias[c.slot].cmd[c.j], c.back) << "slot " << c.slot << " command " << c.j + 1;
    }
}

// A number kept in a low byte and a high byte worth 128 (an Axe-Fx preset and its bank, the start preset
// and its bank): an unchanged save keeps the bytes it was read from, also those the split would not give
// (a low byte above 127, a bank the split would need above 255); a changed number is split.
TEST(SettingsCodec, UnchangedSplitNumbersKeepTheirBytes) {
    struct Case {
        int line, low, high; // byte positions are those of slot 4 command 2, and of the start preset
        int lowByte, highByte;
        int value;
        const char* changedTo; // low and high bytes after the number was set to value - 1
    };
    // Row 1: 200 + 1 * 128 = 328, and 327 = 2 * 128 + 71 gives 47 and 02. Row 2: 255 + 255 * 128 =
    // 32895; one less would be bank 256, so the bank stays 255 and the low byte takes the
    // remaining 254, FE. Row 3: 200 + 5 * 128 = 840, and 839 = 6 * 128 + 71 gives 47 and 06.
    const Case cases[] = {
        {4, 4, 5, 0xC8, 0x01, 328, "4702"},    // preset byte 200 in bank 1
        {4, 4, 5, 0xFF, 0xFF, 32895, "FEFF"},  // both bytes erased: 32894 needs bank 256, keeps 255
        {-1, 14, 15, 0xC8, 0x05, 840, "4706"}, // start preset bank 5, low byte 200
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        HexImage image = blankImage();
        // A negative line picks the start preset, whose two bytes lie in different lines.
        const bool startPreset = c.line < 0;
        if (startPreset) {
            setByte(image, 14, 23, c.lowByte);
            setByte(image, 15, 23, c.highByte);
        } else {
            setByte(image, 4, 3, TYPE_AFX12_PRESETS);
            setByte(image, 4, 4, c.lowByte);
            setByte(image, 4, 5, c.highByte);
        }
        EditorDocument doc = decoded(image);
        // A reference into the document, so the assignment further down changes what the second
        // save writes.
        int& number = startPreset ? doc.var_global_start_preset : doc.ias[4].cmd[1].cc;
        ASSERT_EQ(number, c.value);
        // Reads the low byte first and then the high byte, the order in which the expected text is
        // written.
        const auto bytesOf = [&](const HexImage& im) {
            return startPreset ? im.byteText(14, 23) + im.byteText(15, 23)
                               : im.byteText(4, 4) + im.byteText(4, 5);
        };
        // Saving into a copy keeps the original bytes at hand for the comparison.
        HexImage saved = image;
        ASSERT_TRUE(updatedata(doc, saved, Profile::Windows).ok());
        EXPECT_EQ(bytesOf(saved), bytesOf(image));
        number = c.value - 1;
        // This save goes over the result of the first one. Now the number no longer matches the
        // bytes it was read from, so the split must be written.
        ASSERT_TRUE(updatedata(doc, saved, Profile::Windows).ok());
        EXPECT_EQ(bytesOf(saved), c.changedTo);
    }
}

TEST(SettingsCodec, Rz2xTypeAboveTheLastTypeReadsAsNone) {
    // Type 80 is the highest one kept; 81 already reads as 0. Only the type is replaced, and the
    // two values 9 and 10 still arrive. Button slots differ: there an unknown type such as 90 is
    // kept.
    const std::pair<int, int> cases[] = {{0x5A, 0}, {81, 0}, {0xFF, 0}, {80, 80}, {0x19, 25}};
    for (const auto& [typeByte, type] : cases) {
        HexImage image = blankImage();
        setByte(image, 33, 22, typeByte);
        setByte(image, 34, 22, 9);
        setByte(image, 35, 22, 10);
        EXPECT_EQ(decoded(image).ias[74].cmd[0], (Cmd{type, 9, 10})) << typeByte;
    }
    // The Axe-Fx split never applies to the RZ-2x rows: the second value stays a value.
    HexImage image = blankImage();
    // With a split, 5 and bank 2 would read as 2 * 128 + 5 = 261.
    setByte(image, 27, 22, TYPE_AFX3_PRESETS);
    setByte(image, 28, 22, 5);
    setByte(image, 29, 22, 2);
    EXPECT_EQ(decoded(image).ias[72].cmd[0], (Cmd{25, 5, 2}));
}

TEST(SettingsCodec, Rz2xSlotsDecodeOnlyNameAndFirstCommand) {
    EditorDocument before;
    // These fields have no place in the image for an RZ-2x slot, so a load must leave them as they
    // were. The values are set by hand so that a reset to defaults would show.
    before.ias[73].cmd[3] = Cmd{5, 6, 7};
    before.ias[73].glbl = true;
    HexImage image = blankImage();
    image.change_value(77, HexImage::byteStart(8), HexImage::byteStart(16), "  Tap   ");
    EditorDocument doc = before;
    loaddata(image, doc);
    EXPECT_EQ(doc.ias[73].name, "Tap");
    EXPECT_EQ(doc.ias[73].cmd[3], (Cmd{5, 6, 7}));
    EXPECT_TRUE(doc.ias[73].glbl);
}

// Names of slots 76 to 83 are stored as two halves of four bytes in successive lines and come back
// with their spaces, always eight characters long. The other slots lose spaces and tabs at both
// ends but keep those inside, as in "R ight".
TEST(SettingsCodec, SlotNamesAreTrimmedButAbcdNamesAreNot) {
    HexImage image = blankImage();
    image.change_value(9, HexImage::byteStart(24), HexImage::byteStart(32), "  Lead  ");
    image.change_value(56, HexImage::byteStart(19), HexImage::byteStart(23), "AB  ");
    image.change_value(57, HexImage::byteStart(19), HexImage::byteStart(23), "    ");
    image.change_value(71, HexImage::byteStart(19), HexImage::byteStart(23), " Ta ");
    image.change_value(77, HexImage::byteStart(24), HexImage::byteStart(32), "\tR ight ");
    const EditorDocument doc = decoded(image);
    EXPECT_EQ(doc.ias[9].name, "Lead");
    EXPECT_EQ(doc.ias[76].name, "AB      ");
    // Only the second half of slot 83 was set, so the check starts at the fifth character.
    EXPECT_EQ(doc.ias[83].name.substr(4), " Ta ");
    EXPECT_EQ(doc.ias[75].name, "R ight");
}

TEST(SettingsCodec, NamesAreCutPaddedAndKeptByteForByte) {
    EditorDocument doc;
    doc.ias[2].name = "Overdrive!";              // longer than 8
    doc.ias[77].name = "Boost";                  // button B, normal press
    doc.ias[82].name = "VeryLongName";           // button C, long press
    doc.ias[74].name = "Wah";                    // RZ-2x row 3
    // Where char is signed, the byte E9 is a negative number. It must still be written as the two
    // digits E9 and come back as the same char.
    doc.ias[5].name = std::string("Caf\xE9", 4); // a byte above 7F
    doc.presets[0].name = "Twelve chars";        // 12 characters, 11 stored
    doc.presets[99].name = "Last";
    const HexImage image = encoded(doc);
    EXPECT_EQ(image.get_translation_ascii(2, HexImage::byteStart(24), HexImage::byteStart(32)), "Overdriv");
    EXPECT_EQ(bytesText(image, 60, 19, 4) + bytesText(image, 61, 19, 4), "426F6F7374202020");
    EXPECT_EQ(bytesText(image, 66, 19, 4) + bytesText(image, 67, 19, 4), "566572794C6F6E67");
    EXPECT_EQ(bytesText(image, 77, 16, 8), "5761682020202020");
    EXPECT_EQ(bytesText(image, 5, 24, 8), "436166E920202020");
    EXPECT_EQ(bytesText(image, 78, 0, 11), "5477656C76652063686172");
    EXPECT_EQ(bytesText(image, 127, 16, 11), "4C61737420202020202020");

    const EditorDocument back = decoded(image);
    EXPECT_EQ(back.ias[2].name, "Overdriv");
    // The padding stays because names of these button slots are not trimmed; the other names lose
    // it.
    EXPECT_EQ(back.ias[77].name, "Boost   ");
    EXPECT_EQ(back.ias[82].name, "VeryLong");
    EXPECT_EQ(back.ias[74].name, "Wah");
    EXPECT_EQ(back.ias[5].name, std::string("Caf\xE9", 4));
    EXPECT_EQ(back.presets[0].name, "Twelve char");
    EXPECT_EQ(back.presets[99].name, "Last");
}

TEST(SettingsCodec, HoldTypesOfLongPressSlots) {
    HexImage image = blankImage();
    setByte(image, 36, 23, 1); // slot 18
    setByte(image, 53, 23, 3); // slot 35
    setByte(image, 54, 23, 2); // slot 54
    setByte(image, 71, 23, 7); // slot 71: out of range, kept as read
    EditorDocument doc = decoded(image);
    EXPECT_EQ(doc.ias[18].holdtype, 1);
    EXPECT_EQ(doc.ias[35].holdtype, 3);
    EXPECT_EQ(doc.ias[54].holdtype, 2);
    EXPECT_EQ(doc.ias[71].holdtype, 7);
    EXPECT_EQ(doc.ias[0].holdtype, 0); // normal press: not stored

    doc.ias[19].holdtype = 2;
    doc.ias[0].holdtype = 3; // not stored
    HexImage out = image;
    updatedata(doc, out, Profile::Windows);
    EXPECT_EQ(out.byteAt(37, 23), 2u);
    EXPECT_EQ(out.byteAt(71, 23), 7u);
    EXPECT_EQ(out.byteAt(53, 23), 3u);
    EXPECT_EQ(out.byteText(36, 23), "01");
}

// A load replaces the selection left from before: 40 and 58 become 0 and 18, still 18 apart.
TEST(SettingsCodec, DecodeSelectsFootswitchOne) {
    EditorDocument doc;
    doc.knop = 40;
    doc.knoplp = 58;
    loaddata(blankImage(), doc);
    EXPECT_EQ(doc.knop, 0);
    EXPECT_EQ(doc.knoplp, 18);
}

TEST(SettingsCodec, PresetOnStateBits) {
    EditorDocument doc;
    // Switches are numbered from 1 and the array from 0. The highest bit of a byte is its first
    // switch: 1, 9 and 17 each open a new byte with 80, and 18 adds 40 to the third.
    for (int fs : {1, 9, 17, 18}) {
        doc.presets[3].ison[fs - 1] = 1;
    }
    doc.presets[4].ison.fill(1);
    const HexImage image = encoded(doc);
    EXPECT_EQ(bytesText(image, 79, 29, 3), "8080C0"); // preset index 3: second half of line 79
    // The third byte holds only switches 17 and 18, so all eighteen on gives C0 there and not FF.
    EXPECT_EQ(bytesText(image, 80, 13, 3), "FFFFC0");

    struct Case {
        int b1, b2, b3;
        std::array<int, 18> ison;
    };
    // On reading, the low six bits of the third byte are ignored: 3F leaves both of its switches
    // off, and FF turns on no more than C0 does. A lowest bit is the last switch of its byte, so
    // 01 is switch 8 or 16.
    const Case cases[] = {
        {0xFF, 0xFF, 0xFF, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0x80, 0x80, 0xC0, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {0x01, 0x01, 0x3F, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {0x00, 0x00, 0x40, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        HexImage in = blankImage();
        setChars(in, 19, 23, "00");
        setByte(in, 100, 13, c.b1);
        setByte(in, 100, 14, c.b2);
        setByte(in, 100, 15, c.b3);
        EXPECT_EQ(decoded(in).presets[44].ison, c.ison) << std::hex << c.b1 << c.b2 << c.b3;
    }
}

TEST(SettingsCodec, HundredPresetMode) {
    HexImage image = blankImage();
    setByte(image, 19, 23, 0);
    image.change_value(78, HexImage::byteStart(16), HexImage::byteStart(27), " Verse ");
    image.change_value(127, HexImage::byteStart(16), HexImage::byteStart(27), "Encore");
    EditorDocument before;
    // This mode has no bytes for the PC numbers. The 9s differ from the default, so clearing them
    // on load would be seen.
    before.presets[60].addpcnr.fill(9);
    EditorDocument doc = before;
    loaddata(image, doc);
    EXPECT_EQ(doc.var_presets_add_usethis, 0);
    EXPECT_EQ(doc.presetCount(), 100);
    EXPECT_EQ(doc.presets[1].name, "Verse");
    EXPECT_EQ(doc.presets[99].name, "Encore");
    EXPECT_EQ(doc.presets[60].addpcnr, before.presets[60].addpcnr); // not in this mode's image
    EXPECT_EQ(doc.presets[0].addpcnr, before.presets[0].addpcnr);

    HexImage out = image;
    updatedata(doc, out, Profile::Windows);
    EXPECT_EQ(out.byteAt(19, 23), 0u);
    // The name was trimmed on load and is padded to eleven characters again on save.
    EXPECT_EQ(out.get_translation_ascii(127, HexImage::byteStart(16), HexImage::byteStart(27)),
              "Encore     ");
}

TEST(SettingsCodec, FiftyPresetModeWithPerPresetPcAndCc) {
    HexImage image = blankImage();
    setByte(image, 19, 23, 1);
    image.change_value(102, HexImage::byteStart(16), HexImage::byteStart(27), "Fifty");
    for (int k = 0; k < 8; ++k) {
        setByte(image, 103, k, 10 + k);      // preset index 0
        setByte(image, 127, 16 + k, 90 + k); // preset index 49
    }
    for (int k = 0; k < 4; ++k) {
        setByte(image, 103, 8 + k, k % 2);
        setByte(image, 127, 24 + k, 1 - k % 2);
    }
    EditorDocument before;
    before.presets[50].name = "Kept";
    // The index 80 is valid among 100 presets but not among 50, so the load has to bring it down
    // to the last one, 49.
    before.preset = 80;
    EditorDocument doc = before;
    loaddata(image, doc);
    EXPECT_EQ(doc.var_presets_add_usethis, 1);
    EXPECT_EQ(doc.presetCount(), 50);
    EXPECT_EQ(doc.presets[49].name, "Fifty");
    EXPECT_EQ(doc.presets[0].addpcnr, (std::array<int, 8>{10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(doc.presets[0].addcconoff, (std::array<int, 4>{0, 1, 0, 1}));
    EXPECT_EQ(doc.presets[49].addpcnr, (std::array<int, 8>{90, 91, 92, 93, 94, 95, 96, 97}));
    EXPECT_EQ(doc.presets[49].addcconoff, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(doc.presets[50], before.presets[50]); // presets 51..100 keep their values
    EXPECT_EQ(doc.preset, 49);                      // the current preset stays inside the list

    doc.presets[1].addpcnr.fill(1);
    doc.presets[1].addpcnr[7] = 127;
    doc.presets[1].addcconoff = {0, 0, 0, 1};
    HexImage out = image;
    updatedata(doc, out, Profile::Windows);
    EXPECT_EQ(bytesText(out, 103, 16, 12), "010101010101017F"
                                           "00000001");
    EXPECT_EQ(bytesText(out, 103, 0, 12), "0A0B0C0D0E0F101100010001");
    // Bytes 12..15 and 28..31 of the PC/CC lines are never written.
    EXPECT_EQ(bytesText(out, 103, 12, 4), "FFFFFFFF");
    EXPECT_EQ(bytesText(out, 127, 28, 4), "FFFFFFFF");
}

TEST(SettingsCodec, AnyPresetModeOtherThanZeroIsFiftyPresets) {
    // Any mode byte but 0 reads as 1 and is also saved as 1, so the byte found in the image is not
    // kept here. FF is what an erased byte holds.
    for (int mode : {1, 2, 0x80, 0xFF}) {
        HexImage image = blankImage();
        setByte(image, 19, 23, mode);
        setByte(image, 103, 0, 42);
        EditorDocument doc = decoded(image);
        EXPECT_EQ(doc.var_presets_add_usethis, 1) << mode;
        EXPECT_EQ(doc.presets[0].addpcnr[0], 42) << mode;
        updatedata(doc, image, Profile::Windows);
        EXPECT_EQ(image.byteAt(19, 23), 1u) << mode;
    }
}

TEST(SettingsCodec, CurrentPresetStaysInHundredPresetMode) {
    EditorDocument doc;
    // The same index as in the fifty-preset test, but here it lies inside the list and must not be
    // moved.
    doc.preset = 80;
    HexImage image = blankImage();
    setByte(image, 19, 23, 0);
    loaddata(image, doc);
    EXPECT_EQ(doc.preset, 80);
}

TEST(SettingsCodec, SwitchingModesRelaysTheLastLines) {
    // From 50 to 100 presets: lines 103..127 take the names and on states of presets 51..100.
    HexImage fifty = blankImage();
    setByte(fifty, 19, 23, 1);
    EditorDocument doc = decoded(fifty);
    doc.presets[50].name = "Fifty-one";
    doc.presets[50].ison[0] = 1;
    doc.presets[99].name = "Hundred";
    doc.var_presets_add_usethis = 0;
    HexImage out = fifty;
    updatedata(doc, out, Profile::Windows);
    EXPECT_EQ(out.byteAt(19, 23), 0u);
    EXPECT_EQ(out.get_translation_ascii(103, HexImage::byteStart(0), HexImage::byteStart(11)), "Fifty-one  ");
    EXPECT_EQ(out.byteText(103, 13), "80");
    EXPECT_EQ(out.get_translation_ascii(127, HexImage::byteStart(16), HexImage::byteStart(27)),
              "Hundred    ");
    EXPECT_EQ(decoded(out).presets[50].name, "Fifty-one");

    // From 100 to 50 presets: lines 103..127 take the PC/CC records.
    HexImage hundred = blankImage();
    setByte(hundred, 19, 23, 0);
    doc = decoded(hundred);
    doc.presets[0].addpcnr.fill(5);
    doc.var_presets_add_usethis = 1;
    out = hundred;
    updatedata(doc, out, Profile::Windows);
    EXPECT_EQ(out.byteAt(19, 23), 1u);
    // The last four bytes are the CC on/off values, which the document still has at 0.
    EXPECT_EQ(bytesText(out, 103, 0, 12), "050505050505050500000000");
    EXPECT_EQ(decoded(out).presets[0].addpcnr, doc.presets[0].addpcnr);
}

TEST(SettingsCodec, PerPresetOnOffBoxesFollowTheChannels) {
    HexImage image = blankImage();
    for (int k = 0; k < 8; ++k) {
        setByte(image, 20 + k, 23, 5);
    }
    for (int k = 0; k < 4; ++k) {
        setByte(image, 32 + k, 23, 5);
    }
    // The on/off boxes are derived from the channels on load: any channel here that is not 0 turns
    // its box on.
    EditorDocument doc = decoded(image);
    EXPECT_EQ(doc.var_presets_add_pc_onoff[2], 1);
    EXPECT_EQ(doc.var_presets_add_cc_onoff[1], 1);

    setByte(image, 22, 23, 0); // PC 3 off
    setByte(image, 33, 23, 0); // CC 2 off
    // Loads into the same document again, so boxes that were on must be turned off as well. Only
    // elements 2 and 1 have channel 0 now, and their neighbours must stay on.
    loaddata(image, doc);
    EXPECT_EQ(doc.var_presets_add_pc_ch[2], 0);
    EXPECT_EQ(doc.var_presets_add_pc_onoff[2], 0);
    EXPECT_EQ(doc.var_presets_add_pc_onoff[3], 1);
    EXPECT_EQ(doc.var_presets_add_cc_onoff[1], 0);
    EXPECT_EQ(doc.var_presets_add_cc_onoff[0], 1);
}

TEST(SettingsCodec, ExprOneMinimumAndMaximumCorrection) {
    struct Case {
        int min, max, decodedMin, decodedMax;
    };
    // The expected values need an order. A minimum above 127 becomes 0, and a maximum of 0 or
    // above 127 becomes 127; only then is a minimum above the maximum answered by 0 and 127.
    // Comparing first would turn 128 and 100 into 0 and 127 instead of 0 and 100, and would lose
    // the minimum of 127 and 0. Equal values such as 50 and 50 stay.
    const Case cases[] = {
        {0, 127, 0, 127},   {20, 100, 20, 100}, {0, 0, 0, 127},       {100, 50, 0, 127},
        {128, 100, 0, 100}, {200, 0, 0, 127},   {10, 128, 10, 127},   {127, 127, 127, 127},
        {50, 50, 50, 50},   {127, 0, 127, 127}, {0xFF, 0xFF, 0, 127},
    };
    for (const Case& c : cases) {
        HexImage image = blankImage();
        setByte(image, 39, 22, c.min);
        setByte(image, 40, 22, c.max);
        const EditorDocument doc = decoded(image);
        EXPECT_EQ(doc.var_exp1_min_cc, c.decodedMin) << c.min << "," << c.max;
        EXPECT_EQ(doc.var_exp1_max_cc, c.decodedMax) << c.min << "," << c.max;
    }
}

TEST(SettingsCodec, ExpressionLoadRule) {
    struct Case {
        int asButton[3];
        int rz2xType;
        int codes[3];
        std::array<bool, 4> pijl;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, {0, 0, 0}, {true, true, true, true}},
        {{101, 15, 136}, 0, {101, 15, 136}, {false, false, false, true}},
        {{50, 0xFF, 100}, 0, {0, 0, 0}, {true, true, true, true}}, // codes no entry has
        {{33, 0, 58}, TYPE_CCONOFF, {33, 0, 58}, {false, true, false, false}},
        {{0, 0, 0}, 0x5A, {0, 0, 0}, {true, true, true, true}}, // RZ-2x type 90 reads as none
    };
    for (const Case& c : cases) {
        HexImage image = blankImage();
        for (int n = 0; n < 3; ++n) {
            setByte(image, 10 + n, 22, c.asButton[n]);
        }
        setByte(image, 27, 22, c.rz2xType);
        EditorDocument doc;
        // All flags start false, so a true one can only come from the load.
        doc.pijl_exp = {false, false, false, false};
        loaddata(image, doc);
        EXPECT_EQ(doc.combobox_exp_as_button1, c.codes[0]);
        EXPECT_EQ(doc.combobox_exp_as_button2, c.codes[1]);
        EXPECT_EQ(doc.combobox_exp_as_button3, c.codes[2]);
        EXPECT_EQ(doc.pijl_exp, c.pijl) << c.asButton[0] << " " << c.rz2xType;
        HexImage out = image;
        updatedata(doc, out, Profile::Windows);
        // The corrected codes are saved, so an unknown code such as 50 is replaced by 00 in the
        // image.
        EXPECT_EQ(static_cast<int>(out.byteAt(10, 22)), c.codes[0]);
        EXPECT_EQ(static_cast<int>(out.byteAt(11, 22)), c.codes[1]);
    }
}

TEST(SettingsCodec, AutoOnBoxesFollowTheirCc) {
    HexImage image = blankImage();
    setByte(image, 2, 22, 0);
    setByte(image, 6, 22, 64);
    EditorDocument doc;
    doc.var_exp1_auto_onoff = 1;
    loaddata(image, doc);
    EXPECT_EQ(doc.var_exp1_auto_onoff, 0);
    EXPECT_EQ(doc.var_exp2_auto_onoff, 1);
    EXPECT_EQ(doc.var_auto2_cc, 64);
}

TEST(SettingsCodec, StartPreset) {
    struct Case {
        int low, bank, value;
    };
    // A bank up to 5 counts 128 each, so 00 with bank 5 is 640. Banks 6 and FF are ignored and
    // only the low byte remains: 10 with bank 6 reads as 16, not 784.
    const Case cases[] = {
        {0x10, 0x06, 16}, {0x2C, 0x02, 300}, {0x00, 0x05, 640}, {0x01, 0x00, 1}, {0x7F, 0xFF, 127}};
    for (const Case& c : cases) {
        HexImage image = blankImage();
        setByte(image, 14, 23, c.low);
        setByte(image, 15, 23, c.bank);
        EXPECT_EQ(decoded(image).var_global_start_preset, c.value) << c.low << " " << c.bank;
    }
    // The encode does not have the limit the decode puts on the bank: 1024 is written as 00 with
    // bank 08. The step to the next bank comes at 128, which gives 00 and 01.
    for (const auto& [value, low, bank] :
         {std::tuple{300, "2C", "02"}, {1024, "00", "08"}, {1, "01", "00"}, {128, "00", "01"}}) {
        EditorDocument doc;
        doc.var_global_start_preset = value;
        const HexImage image = encoded(doc);
        EXPECT_EQ(image.byteText(14, 23), low) << value;
        EXPECT_EQ(image.byteText(15, 23), bank) << value;
    }
}

TEST(SettingsCodec, OutOfRangeGlobalBytes) {
    struct Case {
        int line, byte, stored;
        std::function<int(const EditorDocument&)> read;
        int decodedValue;
        const char* rewritten; // what the next encode writes
    };
    // What an unknown value becomes depends on the setting. The tuner, the clone choice and the
    // scene colour fall back to 0, the device to 99 (63 in hex) although 0 is valid for it, and
    // the two page colours keep any byte. The corrected value is what gets saved.
    const Case cases[] = {
        {50, 22, 0x05, [](const auto& d) { return d.combobox_tuner; }, 0, "00"},
        {50, 22, 0x02, [](const auto& d) { return d.combobox_tuner; }, 2, "02"},
        {41, 22, 0x09, [](const auto& d) { return d.combobox_extendclone; }, 0, "00"},
        {41, 22, 0x08, [](const auto& d) { return d.combobox_extendclone; }, 8, "08"},
        {54, 22, 0x08, [](const auto& d) { return d.combobox_kleur_scene_ab; }, 0, "00"},
        {11, 23, 0x09, [](const auto& d) { return d.combobox_kleur_page_a; }, 9, "09"},
        {8, 23, 0xFF, [](const auto& d) { return d.combobox_kleur_page_b; }, 255, "FF"},
        {5, 23, 0x05, [](const auto& d) { return d.combobox_device; }, 99, "63"},
        {5, 23, 0x63, [](const auto& d) { return d.combobox_device; }, 99, "63"},
        {5, 23, 0x16, [](const auto& d) { return d.combobox_device; }, 22, "16"},
        {5, 23, 0x00, [](const auto& d) { return d.combobox_device; }, 0, "00"},
    };
    for (const Case& c : cases) {
        HexImage image = blankImage();
        setByte(image, c.line, c.byte, c.stored);
        const EditorDocument doc = decoded(image);
        EXPECT_EQ(c.read(doc), c.decodedValue) << "line " << c.line << " value " << c.stored;
        HexImage out = image;
        updatedata(doc, out, Profile::Windows);
        EXPECT_EQ(out.byteText(c.line, c.byte), c.rewritten) << "line " << c.line << " value " << c.stored;
    }
}

TEST(SettingsCodec, EncodeClampsEveryValueToOneByte) {
    EditorDocument doc;
    doc.var_exp1_cc = 300;
    doc.var_global_exp1_min = -5;
    // Below 0 becomes 00 and above 255 becomes FF, so the three bytes are 00, FF and FF.
    doc.ias[0].cmd[0] = Cmd{-1, 1000, 256};
    doc.presets[0].addpcnr[0] = 999;
    doc.var_global_start_preset = 100000; // bank 781
    doc.combobox_tuner = 9;
    HexImage image = encoded(doc);
    EXPECT_EQ(image.byteText(0, 22), "FF");
    EXPECT_EQ(image.byteText(13, 22), "00");
    EXPECT_EQ(bytesText(image, 0, 0, 3), "00FFFF");
    EXPECT_EQ(image.byteText(15, 23), "FF");
    // A 9 would fit in a byte, but the encode also applies the range of the list and writes 0.
    EXPECT_EQ(image.byteText(50, 22), "00");
    // A value printed with more than two digits would lengthen its line. A data line is a colon, 8
    // header digits, 64 data digits, 2 checksum digits and the line break, 76 characters; the end
    // record has 12.
    for (const std::string& line : image.newLines) {
        EXPECT_EQ(line.size(), line == ":00000001FF\n" ? 12u : 76u);
    }
}

TEST(SettingsCodec, SysexBytesAsTheyStand) {
    HexImage image = blankImage();
    setChars(image, 72, 0, "f0");
    setChars(image, 76, 31, "7f");
    setChars(image, 19, 22, "43"); // prefix byte 1
    setChars(image, 26, 22, "aB"); // prefix byte 8
    setByte(image, 12, 23, 3);
    setByte(image, 13, 23, 1);
    EditorDocument doc = decoded(image);
    EXPECT_EQ(doc.sysex[0], "f0");
    EXPECT_EQ(doc.sysex[159], "7f");
    EXPECT_EQ(doc.sysex[1], "FF");
    EXPECT_EQ(doc.sysex[160], "43");
    EXPECT_EQ(doc.sysex[167], "aB");
    EXPECT_EQ(doc.var_prefix, 3);
    EXPECT_EQ(doc.var_double, 1);

    doc.sysex[33] = "a";   // row 5, column 2: line 73, byte 1
    doc.sysex[100] = "1f"; // line 75, byte 4
    HexImage out = image;
    updatedata(doc, out, Profile::Windows);
    // The encode brings the text into a uniform shape: capital letters, and a leading 0 for the
    // single digit "a".
    EXPECT_EQ(out.byteText(72, 0), "F0");
    EXPECT_EQ(out.byteText(76, 31), "7F");
    EXPECT_EQ(out.byteText(26, 22), "AB");
    EXPECT_EQ(out.byteText(73, 1), "0A");
    EXPECT_EQ(out.byteText(75, 4), "1F");
}

TEST(SettingsCodec, ModelByte) {
    struct Case {
        const char* chars;
        bool applied;
        int model;           // the document's model after the decode (36 before it)
        const char* written; // what the next encode writes
    };
    // The two characters are read as decimal digits and applied from 10 upwards. With 09, 00 or a
    // letter, the document keeps its model and the characters are remembered as they were, so "3a"
    // is written back in small letters.
    const Case cases[] = {
        {"36", true, 36, "36"},  {"22", true, 22, "22"},  {"15", true, 15, "15"},  {"45", true, 45, "45"},
        {"99", true, 99, "99"},  {"10", true, 10, "10"},  {"09", false, 36, "09"}, {"00", false, 36, "00"},
        {"3A", false, 36, "3A"}, {"3a", false, 36, "3a"}, {"FF", false, 36, "FF"}, {"A1", false, 36, "A1"},
    };
    for (const Case& c : cases) {
        HexImage image = blankImage();
        setChars(image, 10, 23, c.chars);
        EditorDocument doc;
        doc.model = 36;
        const DecodeResult r = loaddata(image, doc);
        EXPECT_EQ(r.model_text, c.chars);
        EXPECT_EQ(r.modelApplied, c.applied) << c.chars;
        EXPECT_EQ(doc.model, c.model) << c.chars;
        // Saving into a new blank image proves that the kept characters come from the document and
        // not from the image that was loaded.
        HexImage out = blankImage();
        updatedata(doc, out, Profile::Windows);
        EXPECT_EQ(out.byteText(10, 23), c.written) << c.chars;
    }
}

TEST(SettingsCodec, ModelCodeWrittenAsDecimalDigits) {
    for (int model : {15, 23, 33, 26, 34, 36, 22}) {
        EditorDocument doc;
        doc.model = model;
        // Model 36 is written as the characters 36, which is the byte value 54.
        EXPECT_EQ(encoded(doc).byteText(10, 23), std::to_string(model));
    }
}

TEST(SettingsCodec, PlatformMarker) {
    EXPECT_EQ(encoded(EditorDocument{}, Profile::Windows).byteText(18, 23), "99");
    EXPECT_EQ(encoded(EditorDocument{}, Profile::MacOS).byteText(18, 23), "88");
    // Only 88 counts as marked; the nearby value 89 and the erased FF do not.
    for (const auto& [chars, marked] : {std::pair{"88", true}, {"99", false}, {"89", false}, {"FF", false}}) {
        HexImage image = blankImage();
        setChars(image, 18, 23, chars);
        DecodeResult r;
        decoded(image, &r);
        EXPECT_EQ(r.platform_marker, chars);
        EXPECT_EQ(r.webButtonMarked(), marked) << chars;
    }
}

TEST(SettingsCodec, LayoutMarker) {
    struct Case {
        const char* chars;
        bool refused;
        std::vector<std::string> messages;
    };
    // Only 12 stops the load. Any other value than 11 gives a message that quotes the characters
    // as read, and the data is still loaded.
    const Case cases[] = {
        {"11", false, {}},
        {"12", true, {"This is a 6x6 file. Can't load data!"}},
        {"05", false, {"Checksum is 05. Should be 11!"}},
        {"FF", false, {"Checksum is FF. Should be 11!"}},
        {"1a", false, {"Checksum is 1a. Should be 11!"}},
        {"21", false, {"Checksum is 21. Should be 11!"}},
    };
    for (const Case& c : cases) {
        HexImage image = blankImage();
        setChars(image, 53, 22, c.chars);
        image.change_value(0, HexImage::byteStart(24), HexImage::byteStart(32), "Changed");
        // The changed name is a probe: it must not arrive after a refusal and must arrive
        // otherwise.
        const EditorDocument before;
        EditorDocument doc = before;
        const DecodeResult r = loaddata(image, doc);
        EXPECT_EQ(r.refused, c.refused) << c.chars;
        EXPECT_EQ(r.messages, c.messages) << c.chars;
        EXPECT_EQ(r.layout_marker, c.chars);
        if (c.refused) {
            EXPECT_TRUE(doc == before) << "a refused image changed the document";
        } else {
            EXPECT_EQ(doc.ias[0].name, "Changed");
        }
        // A save always sets the marker to 11, whatever the image held, even after the load was
        // refused.
        updatedata(doc, image, Profile::Windows);
        EXPECT_EQ(image.byteText(53, 22), "11");
    }
}

TEST(SettingsCodec, ErasedImagesAreKnownByTheirMarkerAndFirmwareBytes) {
    EXPECT_TRUE(isErasedImage(HexImage::erased()));
    HexImage marked = HexImage::erased();
    setChars(marked, 53, 22, "ff");
    EXPECT_TRUE(isErasedImage(marked));
    // One byte that is not FF among the marker and the two firmware bytes is enough for the image
    // not to count as erased. The small letters above show that case does not matter.
    for (const auto& [line, chars] : {std::pair{53, "11"}, {51, "03"}, {52, "24"}}) {
        HexImage image = HexImage::erased();
        setChars(image, line, 22, chars);
        EXPECT_FALSE(isErasedImage(image)) << line;
    }
    HexImage cut = HexImage::erased();
    // The first 60 lines still contain all three bytes, and they are erased; it is the missing
    // lines that make the answer false.
    cut.newLines.resize(60);
    EXPECT_FALSE(isErasedImage(cut));
}

TEST(SettingsCodec, FirmwareVersionText) {
    // The major number loses its leading zero but keeps a single 0, while the minor number keeps
    // both digits: 10 and 05 give 10.05.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"03", "24", "v 3.24"}, {"10", "05", "v 10.05"}, {"00", "00", "v 0.00"}, {"03", "23", "v 3.23"}};
    for (const auto& [major, minor, text] : cases) {
        HexImage image = blankImage();
        setChars(image, 51, 22, major);
        setChars(image, 52, 22, minor);
        EXPECT_EQ(firmwareVersion(image), text);
    }
}

TEST(SettingsCodec, EncodeNeverWritesTheFirmwareBytes) {
    HexImage image = blankImage();
    setChars(image, 51, 22, "03");
    setChars(image, 52, 22, "24");
    // A save with a default document, which leaves these two bytes as the image has them.
    updatedata(EditorDocument{}, image, Profile::MacOS);
    EXPECT_EQ(firmwareVersion(image), "v 3.24");
}

// The codec is handed only whole images by the loader, but an image that was never loaded (an empty one
// after a failed start-up read) must be refused rather than read or written out of bounds.
TEST(SettingsCodec, ImagesThatAreNotWholeAreRefusedAndLeftAlone) {
    // The first image stays empty. The others lack lines, have a line that ends before its data is
    // complete, or contain a character that is not a hex digit.
    std::vector<HexImage> images(4);
    images[1] = blankImage();
    images[1].newLines.resize(100);
    images[2] = blankImage();
    images[2].newLines[77] = ":2004D000FFFF\n";
    images[3] = blankImage();
    // Column 54 is the second digit of byte 22, as data starts at column 9 and 9 + 2 * 22 + 1 =
    // 54. The damage is thus in the layout marker itself.
    images[3].newLines[53][54] = 'Q';
    for (const HexImage& image : images) {
        EditorDocument doc;
        doc.ias[0].name = "Mine";
        const EditorDocument before = doc;
        const DecodeResult r = loaddata(image, doc);
        EXPECT_TRUE(r.refused);
        ASSERT_EQ(r.messages.size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix and leaves the rest of the message free.
        EXPECT_EQ(r.messages[0].rfind("Not a KQ settings image", 0), 0u) << r.messages[0];
        EXPECT_TRUE(doc == before);

        HexImage target = image;
        const Status s = updatedata(doc, target, Profile::Windows);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.message().rfind("Not a KQ settings image", 0), 0u) << s.message();
        // The refusal must come before the first byte is written; a save that stopped halfway
        // would leave changed lines here.
        EXPECT_EQ(target.newLines, image.newLines);
    }
    // A whole image passes, so the refusals above are due to the damage.
    HexImage whole = blankImage();
    EXPECT_TRUE(updatedata(EditorDocument{}, whole, Profile::Windows).ok());
    // Reading a single item from an empty image gives a fixed text instead of reaching past its
    // lines.
    EXPECT_EQ(firmwareVersion(HexImage{}), "unknown");
    EXPECT_EQ(layoutMarker(HexImage{}), "");
    EXPECT_EQ(layoutMarker(whole), "11");
}

// Only the two hex characters read from an image are ever written back in place of the model.
TEST(SettingsCodec, KeptModelBytesThatAreNotHexAreNeverWritten) {
    // Wrong lengths, a space and letters beyond F are all turned down, and the model number 22 is
    // written in their place. Three characters would otherwise shift the rest of the line.
    for (const char* kept : {"Z", "ZZ", "3", "123", " 3", "3G"}) {
        EditorDocument doc;
        doc.model = 22;
        doc.model_byte_kept = kept;
        const HexImage image = encoded(doc);
        EXPECT_EQ(image.byteText(10, 23), "22") << "[" << kept << "]";
    }
}
