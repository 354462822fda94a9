/*
 * Fixes the numbers and start values that the rest of the editor counts on. The slot tests pin how
 * an index from 0 to 83 maps to its long press, its caption and its grid number; the model tests
 * tie each model code to its layout. The document tests cover the initial contents and show that
 * slots are independent values, and the last test covers the profile names and the environment
 * variable that overrides detection.
 */
#include "model/EditorDocument.h"
#include "model/Profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

using namespace kq;

// On pages A and B the long press lies 18 slots after the normal press (0 to 18, 36 to 54); for
// the buttons A to D it lies 4 slots after (76 to 80).
TEST(Slots, LongPressPartners) {
    const std::pair<int, int> cases[] = {{0, 18},  {5, 23},  {17, 35}, {36, 54}, {40, 58},
                                         {53, 71}, {76, 80}, {77, 81}, {79, 83}};
    for (const auto& [slot, partner] : cases) {
        EXPECT_EQ(longPressPartner(slot), partner) << slot;
    }
}

// Captions count every slot, long presses included, so slot 18 is "IA 19". Slots 76 to 79 and
// their long presses 80 to 83 share the letters A to D.
TEST(Slots, PaneCaptions) {
    const std::pair<int, const char*> cases[] = {{0, "IA 1"},   {17, "IA 18"}, {18, "IA 19"},
                                                 {54, "IA 55"}, {71, "IA 72"}, {76, "btn A"},
                                                 {79, "btn D"}, {80, "btn A"}, {83, "btn D"}};
    for (const auto& [slot, caption] : cases) {
        EXPECT_EQ(paneCaption(slot), caption) << slot;
    }
}

// Slots without a cell, such as 72 and 75, and indexes outside 0 to 83 give an empty text.
TEST(Slots, GridNumbersAreTheNumbersOnTheCells) {
    // A long press shows the number of its footswitch's cell; page B counts on from 37, as the grid does.
    const std::pair<int, const char*> cases[] = {
        {0, "1"}, {17, "18"}, {18, "1"}, {35, "18"}, {36, "37"}, {53, "54"}, {54, "37"}, {71, "54"},
        {72, ""}, {75, ""},   {76, "A"}, {79, "D"},  {80, "A"},  {83, "D"},  {-1, ""},   {84, ""}};
    for (const auto& [slot, number] : cases) {
        EXPECT_EQ(gridNumber(slot), number) << slot;
    }
}

// These are the ends of the slot ranges: 18 normal presses on a page, 36 with their long presses,
// 72 for both pages, 84 with the buttons A to D.
TEST(Slots, SizeConstants) {
    EXPECT_EQ(MAX, 18);
    EXPECT_EQ(MAX2, 36);
    EXPECT_EQ(MAX3, 72);
    EXPECT_EQ(MAX4, 84);
}

TEST(Models, SevenCodesWithTheirLayouts) {
    ASSERT_EQ(kModels.size(), 7u);
    for (const ModelInfo& m : kModels) {
        // Compares addresses: findModel must return the entry of kModels itself, and two entries
        // with the same code would fail here.
        EXPECT_EQ(findModel(m.code), &m);
        EXPECT_EQ(m.rows * m.perRow, m.footswitches) << m.caption;
        if (!m.abcd) {
            // The digits of a code are rows and footswitches per row: 36 is 3 rows of 6, so 18
            // footswitches. Models with A to D buttons, such as 22, are exempt.
            EXPECT_EQ(m.code, 10 * m.rows + m.perRow) << m.caption;
        }
    }
    EXPECT_EQ(findModel(22)->caption, "KQ-22+");
    EXPECT_TRUE(findModel(22)->abcd);
    EXPECT_EQ(findModel(36)->caption, "KQ-18");
    EXPECT_EQ(findModel(26)->caption, "KQ-12 2x6");
    EXPECT_EQ(findModel(34)->caption, "KQ-12 3x4");
    EXPECT_EQ(findModel(45), nullptr);
    EXPECT_EQ(findModel(0), nullptr);
}

TEST(EditorDocument, InitialContents) {
    const EditorDocument doc;
    EXPECT_EQ(doc.ias[0].name, "ia1");
    EXPECT_EQ(doc.ias[83].name, "ia84");
    for (const IA& ia : doc.ias) {
        for (const Cmd& c : ia.cmd) {
            // An untouched command has type 0 but cc and ch 1, not 0.
            EXPECT_EQ(c, (Cmd{0, 1, 1}));
        }
        EXPECT_FALSE(ia.glbl);
        EXPECT_FALSE(ia.steps);
        EXPECT_EQ(ia.color, 0);
        EXPECT_EQ(ia.group, 0);
        EXPECT_EQ(ia.holdtype, 0);
    }
    EXPECT_EQ(doc.presets[0].name, "Preset 1");
    EXPECT_EQ(doc.presets[99].name, "Preset 100");
    for (const Preset& p : doc.presets) {
        EXPECT_EQ(p.ison, (std::array<int, 18>{}));
        EXPECT_EQ(p.addpcnr, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(p.addcconoff, (std::array<int, 4>{}));
    }
    EXPECT_EQ(doc.knop, 0);
    EXPECT_EQ(doc.knoplp, 0);
    EXPECT_EQ(doc.preset, 0);
    EXPECT_EQ(doc.model, 36);
    EXPECT_FALSE(doc.blocksavecurrentsettings);
    EXPECT_EQ(doc.FIRMWARE, "unknown");
    for (const std::string& s : doc.sysex) {
        EXPECT_EQ(s, "00");
    }
    EXPECT_EQ(doc.pijl_exp, (std::array<bool, 4>{true, true, true, false}));
}

// Swapping two buttons exchanges whole records; each slot keeps its own commands afterwards.
TEST(EditorDocument, SwappedSlotsShareNothing) {
    EditorDocument doc;
    doc.ias[2].cmd[0] = Cmd{2, 64, 1};
    std::swap(doc.ias[2], doc.ias[5]);
    EXPECT_EQ(doc.ias[5].cmd[0], (Cmd{2, 64, 1}));
    // Written after the swap: if the two slots shared their commands, slot 2 would now show the 10
    // as well.
    doc.ias[5].cmd[0].cc = 10;
    EXPECT_EQ(doc.ias[2].cmd[0], (Cmd{0, 1, 1}));
    EXPECT_EQ(doc.ias[2].name, "ia6");
}

TEST(EditorDocument, ExpAsButtonByInputNumber) {
    EditorDocument doc;
    // expAsButton returns a reference, so assigning through it writes the matching combobox field.
    // Input numbers run from 1 to 3, and a const document has a reading overload.
    doc.expAsButton(1) = 101;
    doc.expAsButton(2) = 15;
    doc.expAsButton(3) = 136;
    EXPECT_EQ(doc.combobox_exp_as_button1, 101);
    EXPECT_EQ(doc.combobox_exp_as_button2, 15);
    EXPECT_EQ(doc.combobox_exp_as_button3, 136);
    EXPECT_EQ(std::as_const(doc).expAsButton(2), 15);
}

TEST(Profile, NamesAndOverride) {
    EXPECT_EQ(profileFromName("windows"), Profile::Windows);
    EXPECT_EQ(profileFromName("macos"), Profile::MacOS);
    EXPECT_FALSE(profileFromName("linux").has_value());
    EXPECT_EQ(profileName(Profile::MacOS), "macos");
    EXPECT_EQ(profileName(Profile::Windows), "windows");

    ::setenv("KQ_PROFILE", "macos", 1);
    // The variable has to be read on each call: the second value set below must change the answer
    // within the same process.
    EXPECT_EQ(detectProfile(), Profile::MacOS);
    ::setenv("KQ_PROFILE", "windows", 1);
    EXPECT_EQ(detectProfile(), Profile::Windows);
    ::unsetenv("KQ_PROFILE");
}
