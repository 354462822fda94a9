/*
 * Checks the chain that carries edits between documents: settingFields gives each plain setting a
 * position, differences lists which slots, presets, SysEx bytes, settings and arrows differ, and
 * DocumentPatch takes those parts from one document and writes them into another. The tests first
 * pin the names and the lists, then apply patches to whole random documents, and last use a pair
 * of patches as undo and redo. Selection, file name and firmware text are editor state, which a
 * patch does not carry.
 */
#include "TestSupport.h"

#include "image/SettingsCodec.h"
#include "model/DocumentParts.h"
#include "model/DocumentPatch.h"
#include "model/SettingFields.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using namespace kq;

namespace {

// A document with every setting the image holds drawn at random.
EditorDocument randomDocument(unsigned seed) {
    // The standard fixes the sequence mt19937 gives for a seed, so a seed printed by a failing
    // test rebuilds the same document.
    std::mt19937 random(seed);
    HexImage image = test::blankImage();
    for (int line = 0; line < 128; ++line) {
        for (int k = 0; k < 32; ++k) {
            if (line == 53 && k == 22) {
                continue; // the layout marker stays 11
            }
            test::setByte(image, line, k, static_cast<int>(random() % 256));
        }
    }
    EditorDocument doc;
    loaddata(image, doc);
    return doc;
}

// b with the editor state of a: what a patch does not carry.
EditorDocument withStateOf(EditorDocument b, const EditorDocument& a) {
    // b is a copy, so the caller's document stays as it is. A new field of EditorDocument that
    // patches leave out has to be added here too, or the whole-document comparison in
    // CarriesEverySetting fails once its values differ.
    b.knop = a.knop;
    b.knoplp = a.knoplp;
    b.knopcopypaste = a.knopcopypaste;
    b.preset = a.preset;
    b.blocksavecurrentsettings = a.blocksavecurrentsettings;
    b.loaded_filename = a.loaded_filename;
    b.FIRMWARE = a.FIRMWARE;
    return b;
}

} // namespace

TEST(SettingFields, NamesAreUniqueAndFound) {
    std::set<std::string> seen;
    const auto& fields = settingFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The elements of an array setting share one name, so only name and element together are
        // unique, as in "var_presets_add_cc_ch[3]".
        const std::string key = std::string(fields[i].name) + "[" + std::to_string(fields[i].element) + "]";
        EXPECT_TRUE(seen.insert(key).second) << key;
        EXPECT_EQ(findSetting(fields[i].name, fields[i].element), static_cast<int>(i)) << key;
    }
    // The elements of an array setting lie next to each other in the table, in order, so element 3
    // is three places after element 0. An unknown name, or an element past the end such as 8,
    // gives no position.
    EXPECT_EQ(findSetting("var_presets_add_cc_ch", 3), findSetting("var_presets_add_cc_ch", 0).value() + 3);
    EXPECT_FALSE(findSetting("knop"));
    EXPECT_FALSE(findSetting("var_presets_add_pc_ch", 8));
}

TEST(DocumentParts, NameWhatDiffers) {
    EditorDocument a;
    EditorDocument b = a;
    EXPECT_TRUE(differences(a, b).empty());
    // Slot 40 is changed before slot 2 on purpose: the list of slots must come out ascending, not
    // in the order of the edits.
    b.ias[40].cmd[3].cc = 99;
    b.ias[2].name = "Lead";
    b.presets[7].ison[17] = 1;
    b.sysex[165] = "7F";
    b.var_presets_add_cc_ch[2] = 9;
    b.var_global_exp3_max = 3;
    b.knop = 5; // the selection is no setting
    const DocumentParts parts = differences(a, b);
    EXPECT_EQ(parts.buttonSlots, (std::vector<int>{2, 40}));
    EXPECT_EQ(parts.presets, (std::vector<int>{7}));
    EXPECT_EQ(parts.sysex, (std::vector<int>{165}));
    EXPECT_EQ(parts.settings, (std::vector<int>{*findSetting("var_presets_add_cc_ch", 2),
                                                *findSetting("var_global_exp3_max")}));
    EXPECT_TRUE(parts.touchesSettings());
    EXPECT_FALSE(parts.arrows);

    // The arrows are a part of their own: they make the result non-empty without counting as a
    // setting.
    EditorDocument c = a;
    c.pijl_exp[1] = false;
    const DocumentParts panels = differences(a, c);
    EXPECT_TRUE(panels.arrows);
    EXPECT_FALSE(panels.empty());
    EXPECT_FALSE(panels.touchesSettings());
}

// A patch of the differences carries every setting: applied to the other document it gives the same
// document. Random documents make every setting differ from its start value.
TEST(DocumentPatch, CarriesEverySetting) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const EditorDocument start;
        const EditorDocument target = randomDocument(seed);
        const DocumentParts parts = differences(start, target);
        EXPECT_EQ(parts.buttonSlots.size(), 84u);
        // Only a lower bound, because a random byte can happen to equal the start value "00" and
        // is then no difference.
        EXPECT_GT(parts.sysex.size(), 150u);
        EditorDocument patched = start;
        DocumentPatch(target, parts).applyTo(patched);
        // The expected document takes its editor state from the patched one, so the comparison
        // judges only what a patch should carry.
        EXPECT_TRUE(patched == withStateOf(target, patched)) << seed;
        EXPECT_TRUE(differences(patched, target).empty()) << seed;
    }
}

TEST(DocumentPatch, PutsBackOnlyItsParts) {
    EditorDocument doc;
    EditorDocument before = doc;
    doc.ias[3].color = 5;
    doc.var_double = 1;
    const DocumentParts parts = differences(before, doc);
    const DocumentPatch undo(before, parts);
    // Both patches must hold values of their own. By the time redo is applied, undo has already
    // set the colour in doc back to 0, and redo still has to bring back 5.
    const DocumentPatch redo(doc, parts);
    doc.ias[4].name = "other"; // changed later, by another edit
    undo.applyTo(doc);
    EXPECT_EQ(doc.ias[3].color, 0);
    EXPECT_EQ(doc.var_double, 0);
    EXPECT_EQ(doc.ias[4].name, "other");
    redo.applyTo(doc);
    EXPECT_EQ(doc.ias[3].color, 5);
    EXPECT_EQ(doc.var_double, 1);
}
