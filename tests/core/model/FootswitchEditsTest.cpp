/*
 * Tests the edits that move settings between footswitches. Swap, copy and copy colour take two
 * normal-press slots and treat their long presses along with them, while paste and clear take
 * single slots. Each test fills a document with distinguishable records, keeps a copy as "before",
 * runs one edit and compares whole records, so a field wrongly changed in a compared slot shows
 * up. The rule to watch is the hold type: a normal press keeps its own, a long press takes it from
 * the source.
 */
#include "model/FootswitchEdits.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"

#include <gtest/gtest.h>

using namespace kq;

namespace {

// A slot whose every field differs from the initial values and from every other slot's.
IA distinct(int seed) {
    IA ia;
    // The name alone keeps two records apart. Fields taken modulo a small number repeat: seeds 1
    // and 9 both give color 1.
    ia.name = "s" + std::to_string(seed);
    for (int j = 0; j < 6; ++j) {
        ia.cmd[j] = Cmd{seed % 80 + j, seed + j, seed + 2 * j};
    }
    ia.glbl = seed % 2 == 0;
    ia.steps = seed % 3 == 0;
    ia.color = seed % 8;
    ia.group = seed % 5;
    ia.holdtype = seed % 4;
    return ia;
}

EditorDocument filledDocument() {
    EditorDocument doc;
    for (int s = 0; s < MAX4; ++s) {
        // Slot s gets seed s + 1, so slot 4 is named "s5" and has hold type 5 % 4 = 1.
        doc.ias[s] = distinct(s + 1);
    }
    doc.presets[3].ison[0] = 1;
    return doc;
}

} // namespace

TEST(FootswitchEdits, SwapExchangesBothPressesWhole) {
    EditorDocument doc = filledDocument();
    const EditorDocument before = doc;
    swapFootswitches(doc, 0, 1);
    EXPECT_EQ(doc.ias[0], before.ias[1]);
    EXPECT_EQ(doc.ias[1], before.ias[0]);
    EXPECT_EQ(doc.ias[18], before.ias[19]);
    EXPECT_EQ(doc.ias[19], before.ias[18]);
    for (int s = 2; s < MAX4; ++s) {
        if (s != 18 && s != 19) {
            EXPECT_EQ(doc.ias[s], before.ias[s]) << "slot " << s;
        }
    }
    // Preset on/off states stay with the positions.
    EXPECT_EQ(doc.presets[3].ison, before.presets[3].ison);

    // Each slot keeps a record of its own.
    doc.ias[0].cmd[0].cc = 99;
    // Slot 1 now holds the old record of slot 0; the 99 just written to slot 0 must not reach it.
    EXPECT_EQ(doc.ias[1].cmd[0], before.ias[0].cmd[0]);
}

TEST(FootswitchEdits, SwapOnPageB) {
    EditorDocument doc = filledDocument();
    const EditorDocument before = doc;
    // The higher slot is given first, and the partners follow: 53 goes with 71, 36 with 54.
    swapFootswitches(doc, 53, 36);
    EXPECT_EQ(doc.ias[36], before.ias[53]);
    EXPECT_EQ(doc.ias[71], before.ias[54]);
    EXPECT_EQ(doc.ias[54], before.ias[71]);
    EXPECT_EQ(doc.ias[0], before.ias[0]);
}

TEST(FootswitchEdits, CopyCopiesValuesAndTheLongPressHoldType) {
    EditorDocument doc = filledDocument();
    const EditorDocument before = doc;
    copyFootswitch(doc, 4, 10);

    IA expectedNormal = before.ias[4];
    // Slot 4 has hold type 1 and slot 10 has 3, so the 3 must survive. The long press 28 instead
    // becomes slot 22 whole, hold type included.
    expectedNormal.holdtype = before.ias[10].holdtype; // a normal press keeps its own
    EXPECT_EQ(doc.ias[10], expectedNormal);
    EXPECT_EQ(doc.ias[28], before.ias[22]);
    EXPECT_EQ(doc.ias[4], before.ias[4]);
    EXPECT_EQ(doc.ias[22], before.ias[22]);

    // The copies are independent.
    doc.ias[10].cmd[5].type = TYPE_SAVE;
    doc.ias[28].name = "changed";
    EXPECT_EQ(doc.ias[4], before.ias[4]);
    EXPECT_EQ(doc.ias[22], before.ias[22]);
}

TEST(FootswitchEdits, CopyColourCopiesOnlyTheColours) {
    EditorDocument doc = filledDocument();
    doc.ias[2].color = 5;
    doc.ias[20].color = 6;
    const EditorDocument before = doc;
    // The long presses follow as 20 to 25. The targets start with the colours 0 and 2, so 5 and 6
    // are visible changes.
    copyFootswitchColour(doc, 2, 7);
    IA expectedNormal = before.ias[7];
    expectedNormal.color = 5;
    IA expectedLong = before.ias[25];
    expectedLong.color = 6;
    EXPECT_EQ(doc.ias[7], expectedNormal);
    EXPECT_EQ(doc.ias[25], expectedLong);
}

TEST(FootswitchEdits, PasteIntoTheLongPressTakesTheHoldType) {
    EditorDocument doc = filledDocument();
    doc.ias[0].holdtype = 0; // a normal press is always "block"
    const EditorDocument before = doc;
    // The last argument says that the target is a long press. Source and target need not be the
    // same kind of press or on the same footswitch.
    pasteSlot(doc, 0, 23, true);
    EXPECT_EQ(doc.ias[23], before.ias[0]);
    EXPECT_EQ(doc.ias[23].holdtype, 0);
}

TEST(FootswitchEdits, PasteIntoTheNormalPressKeepsItsHoldType) {
    EditorDocument doc = filledDocument();
    const EditorDocument before = doc;
    pasteSlot(doc, 60, 77, false);
    IA expected = before.ias[60];
    // Slot 60 has hold type 1 and slot 77 has 2; the pasted record keeps the 2.
    expected.holdtype = before.ias[77].holdtype;
    EXPECT_EQ(doc.ias[77], expected);
    // Pasting a slot onto itself must change nothing.
    pasteSlot(doc, 77, 77, false);
    EXPECT_EQ(doc.ias[77], expected);
}

TEST(FootswitchEdits, ClearResetsEveryField) {
    EditorDocument doc = filledDocument();
    const EditorDocument before = doc;
    clearSlot(doc, 81);
    // Cleared is not the same as initial: the name is empty instead of "ia82" and the commands are
    // 0, 0, 0 instead of 0, 1, 1.
    IA cleared;
    cleared.name = "";
    cleared.cmd.fill(Cmd{0, 0, 0});
    EXPECT_EQ(doc.ias[81], cleared);
    EXPECT_EQ(doc.ias[77], before.ias[77]);
}
