/*
 * Drives the expression-input tab inside a window and checks three views of the same state: where
 * panels and fields stand, what the in-memory document holds, and which bytes a save writes. A
 * test usually fills an EditorDocument, loads it as an image, acts on widgets as a user would,
 * then calls encodeDocument() before reading bytes from the image. Inputs 1 to 3 show as pedal or
 * button; input 1 can also show as RZ-2x, whose four rows are stored in ias[72] to ias[75]. On
 * loading, a command in slot 72 gives RZ-2x, else a known nonzero function code gives button, else
 * pedal.
 */
#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/expinput/ExpInputTab.h"
#include "editor/widgets/AsciiLineEdit.h"
#include "editor/widgets/SettingCheckBox.h"
#include "model/Catalogue.h"
#include "model/CommandTypes.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kq;
using test::widget;

namespace {

// Fields that are not in use keep their y and are moved to this x, so the tests compare exact
// positions instead of asking whether a widget is visible.
constexpr int kHidden = -1000;

// Where an input's frames show: "pedal", "button", "rz2x", or several joined by '+' (a fault), or "".
QString placeOf(QWidget* w, int input) {
    // A frame counts as shown when its x is not negative, because panels leave view by being moved
    // left. The checks are independent, not else-if, so two frames shown at once give
    // "pedal+button" and fail the comparison instead of the first one hiding the second.
    QStringList shown;
    if (widget<QFrame>(w, QStringLiteral("frame_act_as_exp%1").arg(input))->x() >= 0) {
        shown << QStringLiteral("pedal");
    }
    if (widget<QFrame>(w, QStringLiteral("frame_act_as_btn%1").arg(input))->x() >= 0) {
        shown << QStringLiteral("button");
    }
    // The RZ-2x panel belongs to input 1, so inputs 2 and 3 must not report it even while it is
    // shown.
    if (input == 1 && widget<QFrame>(w, "frame_act_as_rz2x_inner")->x() >= 0) {
        shown << QStringLiteral("rz2x");
    }
    // With no frame in view the join gives an empty string, which also fails against an expected
    // place.
    return shown.join(QLatin1Char('+'));
}

// Flags 0 to 2 belong to inputs 1 to 3: 1 is pedal, 0 is button. Flag 3 is 1 while input 1 is off
// the RZ-2x panel. So "0110" means input 1 shows as RZ-2x and still carries a button flag
// underneath, which decides where arrow 0 takes it.
QString flagsOf(const EditorDocument& doc) {
    QString flags;
    for (const bool f : doc.pijl_exp) {
        flags += f ? QLatin1Char('1') : QLatin1Char('0');
    }
    return flags;
}

// Gives list positions, not stored codes: code 105 stands at position 21 and code 136 at position
// 53. To compare with a saved byte, look the position up in catalogue::cmdsexp(). Position 0 is a
// separator row that carries code 0, so it doubles as "no function".
QString comboPositions(QWidget* w) {
    QStringList positions;
    for (int input = 1; input <= 3; ++input) {
        positions << QString::number(
            widget<QComboBox>(w, QStringLiteral("combobox_exp_as_button%1").arg(input))->currentIndex());
    }
    return positions.join(QLatin1Char(','));
}

// Arrows 0 to 2 switch inputs 1 to 3 between pedal and button; arrow 3 moves input 1 onto or off
// the RZ-2x panel. A real mouse click is sent, so the tab's own handling runs and nothing is set
// behind its back.
void pressArrow(QWidget* w, int n) {
    QTest::mouseClick(widget<QPushButton>(w, QStringLiteral("button_pijl_%1").arg(n)), Qt::LeftButton);
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with its "_data" twin by name, calling
// it once per data row. Renaming one of a pair without the other breaks that link. Each run builds
// its own WindowFixture, so no state passes between rows.
class ExpInputTabTest : public QObject {
    Q_OBJECT

  private slots:
    void panelsAndWidgetsStandInPlace_data();
    void panelsAndWidgetsStandInPlace();
    void loadRulePanels_data();
    void loadRulePanels();
    void loadRuleValues_data();
    void loadRuleValues();
    void arrows_data();
    void arrows();
    void leavingRz2xClearsRowOneOnly();
    void autoOnClearedAndSetAgain();
    void separatorFunctionLoadsAsPedal();
    void rz2xRowsStoreIntoTheirSlots();
    void rz2xValueOnlyOnArrowClick();
    void rz2xNames();
    void typedSpinText_data();
    void typedSpinText();
    void endToEnd();
    void refusedImageChangesNothing();
};

// The profile travels as int because a custom enum may need registering before a data column can
// hold it; the test casts it back.
void ExpInputTabTest::panelsAndWidgetsStandInPlace_data() {
    QTest::addColumn<int>("profile");
    QTest::newRow("windows") << int(Profile::Windows);
    QTest::newRow("macos") << int(Profile::MacOS);
}

void ExpInputTabTest::panelsAndWidgetsStandInPlace() {
    QFETCH(int, profile);
    const bool windows = Profile(profile) == Profile::Windows;
    test::WindowFixture window{Profile(profile)};
    QWidget* w = window.get();
    QCOMPARE(widget<QFrame>(w, "frame_exp_rz2x")->geometry(), QRect(30, 30, 370, 450));
    QCOMPARE(widget<QFrame>(w, "frame_exp_pedal")->geometry(), QRect(500, 30, 280, 450));
    QCOMPARE(widget<QFrame>(w, "frame_exp_button")->geometry(), QRect(900, 30, 280, 450));
    auto* rzTitle = widget<QLabel>(w, "frame_exp_rz2x_title");
    QCOMPARE(rzTitle->text(), QStringLiteral("RZ-2x (Expr 1 only)"));
    // The titles stand 10 pixels further left on macOS than on Windows; the resend label below
    // differs by 5.
    QCOMPARE(rzTitle->x(), windows ? 80 : 70);
    QCOMPARE(widget<QLabel>(w, "frame_exp_pedal_title")->text(), QStringLiteral("Act as Expr. Pedal"));
    QCOMPARE(widget<QLabel>(w, "frame_exp_pedal_title")->x(), windows ? 45 : 35);
    QCOMPARE(widget<QLabel>(w, "frame_exp_button_title")->text(), QStringLiteral("Act as Button"));
    QCOMPARE(widget<QLabel>(w, "frame_exp_button_title")->x(), windows ? 70 : 60);
    QCOMPARE(widget<QLabel>(w, "label_exp1_resend")->text(),
             QStringLiteral("Resend current value on\nScene or Pogram Change"));
    QCOMPARE(widget<QLabel>(w, "label_exp1_resend")->pos(), QPoint(windows ? 5 : 0, 150));

    // Positions are relative to the widget's parent, as Qt reports them. That is why (140, 30) for
    // a spin box lies inside its input's frame and not in the window's corner.
    const std::pair<const char*, QRect> places[] = {
        {"frame_act_as_exp1", QRect(10, 40, 260, 200)},
        {"frame_act_as_exp2", QRect(10, 250, 260, 100)},
        {"frame_act_as_exp3", QRect(10, 360, 260, 80)},
        {"spinbox_exp1_cc", QRect(140, 30, 50, 25)},
        {"spinbox_exp1_ch", QRect(200, 30, 50, 25)},
        {"spinbox_exp1_min_cc", QRect(140, 120, 50, 25)},
        {"spinbox_exp1_max_cc", QRect(200, 120, 50, 25)},
        {"checkbutton_exp1_auto_onoff", QRect(110, 65, 19, 16)},
        {"checkbutton_exp1_resend", QRect(200, 160, 19, 16)},
        {"label_exp3_cc", QRect(135, 5, 20, 25)},
        {"label_exp2_pedal", QRect(5, 30, 100, 30)},
        {"combobox_exp_as_button1", QRect(10, 50, 210, 28)},
        {"combobox_exp_as_button3", QRect(10, 40, 210, 28)},
        {"entry_name_rz2x_2", QRect(5, 230, 100, 25)},
        {"combobox_rz2x_cmd_3", QRect(5, 360, 160, 28)},
        {"spinbox_rz2x_cc_1", QRect(210, 160, 50, 25)},
        {"button_pijl_0", QRect(815, 180, 50, 30)},
        {"button_pijl_2", QRect(815, 420, 50, 30)},
        {"button_pijl_3", QRect(425, 180, 50, 30)},
    };
    for (const auto& [name, place] : places) {
        QWidget* found = widget<QWidget>(w, QString::fromLatin1(name));
        // Widgets out of view have a negative x, which says nothing about their place. For those
        // the expected x is put in, so y, width and height are still checked; for the others the
        // whole rectangle is.
        QCOMPARE(QRect(found->x() < 0 ? place.x() : found->x(), found->y(), found->width(), found->height()),
                 place);
    }
    QCOMPARE(widget<QLabel>(w, "label_rz2x_3")->text(), QStringLiteral("Right Button - Long Press"));
    QCOMPARE(widget<QLabel>(w, "label_exp3_as_button")->text(), QStringLiteral("Expr 3 as Button"));
    auto* combo = widget<QComboBox>(w, "combobox_exp_as_button2");
    // The combo must mirror the catalogue row for row, separators included, because a position in
    // the combo is used as the index that finds the code.
    QCOMPARE(combo->count(), int(catalogue::cmdsexp().size()));
    QCOMPARE(combo->itemText(0), QStringLiteral("== Bank/Preset/Scene/Page =="));
    QCOMPARE(combo->itemText(combo->count() - 1), QStringLiteral("IA 36 (Long Press 18)"));
    // These limits bind the arrow buttons of the field. Typed text may go beyond them, as
    // typedSpinText() shows.
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp2_ch")->maximum(), 16);
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp2_ch")->minimum(), 1);
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp1_max_cc")->maximum(), 127);
}

// The rows state the load rule: the place of input 1 depends on the type in slot 72 first and on
// its function code second; inputs 2 and 3 depend on their code alone.
void ExpInputTabTest::loadRulePanels_data() {
    QTest::addColumn<int>("code1");
    QTest::addColumn<int>("code2");
    QTest::addColumn<int>("code3");
    QTest::addColumn<int>("slot72type");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("combos");
    // Codes: Bank Up 3, Page A/B 10, IA 05 (Normal Press) 105, IA 36 136.
    QTest::newRow("all pedals") << 0 << 0 << 0 << TYPE_NONE << "pedal,pedal,pedal"
                                << "1111"
                                << "0,0,0";
    // The codes 3, 10 and 136 are found at list positions 2, 10 and 53. Flag 3 stays 1 because
    // slot 72 is empty.
    QTest::newRow("all buttons") << TYPE_BANKUP << TYPE_PAGE_AB << 136 << TYPE_NONE << "button,button,button"
                                 << "0001"
                                 << "2,10,53";
    QTest::newRow("input 1 bank up") << TYPE_BANKUP << 0 << 105 << TYPE_NONE << "button,pedal,button"
                                     << "0101"
                                     << "2,0,21";
    QTest::newRow("slot 72 has a command") << 0 << 0 << 0 << TYPE_PC << "rz2x,pedal,pedal"
                                           << "1110"
                                           << "0,0,0";
    // Input 1 shows as RZ-2x, yet its function is not dropped: flag 0 is 0 and the combo stands at
    // position 2. Both matter later, when an arrow takes the input off the RZ-2x panel.
    QTest::newRow("slot 72 wins over a function")
        << TYPE_BANKUP << 0 << 0 << TYPE_CCONOFF << "rz2x,pedal,pedal"
        << "0110"
        << "2,0,0";
    // A code that has no row in the list is treated like 0: pedal, position 0.
    QTest::newRow("unknown codes") << 99 << 255 << 100 << TYPE_NONE << "pedal,pedal,pedal"
                                   << "1111"
                                   << "0,0,0";
}

void ExpInputTabTest::loadRulePanels() {
    QFETCH(int, code1);
    QFETCH(int, code2);
    QFETCH(int, code3);
    QFETCH(int, slot72type);
    QFETCH(QString, places);
    QFETCH(QString, flags);
    QFETCH(QString, combos);
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    EditorDocument doc;
    // The values 3 and 4 are present in every row, also with type none, so the test shows that the
    // type alone decides the place of input 1.
    doc.ias[72].cmd[0] = Cmd{slot72type, 3, 4};
    HexImage image = test::imageOf(doc);
    image.change_value_to_hex(10, HexImage::byteStart(22), HexImage::byteEnd(22), code1);
    image.change_value_to_hex(11, HexImage::byteStart(22), HexImage::byteEnd(22), code2);
    image.change_value_to_hex(12, HexImage::byteStart(22), HexImage::byteEnd(22), code3);
    QVERIFY(window->settings().loadImage(image));
    QCOMPARE(QStringList({placeOf(w, 1), placeOf(w, 2), placeOf(w, 3)}).join(QLatin1Char(',')), places);
    QCOMPARE(flagsOf(window->context().doc), flags);
    QCOMPARE(comboPositions(w), combos);

    // What the combos show is what the next save writes: an unknown code becomes 0.
    window->settings().encodeDocument();
    const ChoiceList& list = catalogue::cmdsexp();
    const QStringList positions = combos.split(QLatin1Char(','));
    for (int input = 1; input <= 3; ++input) {
        QCOMPARE(test::byteOf(*window, 9 + input, 22), list[positions[input - 1].toUInt()].code);
    }
}

// The rows hold the two auto-on CCs, then the stored range of input 1 and the range expected after
// repair. The repair works on limits above 127, on a maximum of 0, and on a maximum below the
// minimum.
void ExpInputTabTest::loadRuleValues_data() {
    QTest::addColumn<int>("auto1");
    QTest::addColumn<int>("auto2");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("shownMinimum");
    QTest::addColumn<QString>("shownMaximum");
    QTest::newRow("auto-on off, plain range") << 0 << 0 << 10 << 100 << "10"
                                              << "100";
    QTest::newRow("auto-on on") << 12 << 127 << 0 << 127 << "0"
                                << "127";
    // A maximum of 0 is read as "not set" and becomes 127, although 0 and 0 would pass as an equal
    // pair.
    QTest::newRow("maximum 0") << 5 << 0 << 0 << 0 << "0"
                               << "127";
    QTest::newRow("maximum above 127") << 0 << 5 << 20 << 200 << "20"
                                       << "127";
    // The minimum is corrected before the two are compared: 128 becomes 0, and 90 then stands.
    // Compared first, 90 would be below 128 and the maximum would be lost to 127.
    QTest::newRow("minimum above 127") << 0 << 0 << 128 << 90 << "0"
                                       << "90";
    // When both limits are valid alone but in the wrong order, neither is kept: 100 and 50 become
    // the full range 0 to 127.
    QTest::newRow("maximum below minimum") << 0 << 0 << 100 << 50 << "0"
                                           << "127";
    // Equal limits are not in the wrong order, so 64 and 64 load unchanged. This guards the
    // comparison against turning from "below" into "below or equal".
    QTest::newRow("equal") << 0 << 0 << 64 << 64 << "64"
                           << "64";
}

void ExpInputTabTest::loadRuleValues() {
    QFETCH(int, auto1);
    QFETCH(int, auto2);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, shownMinimum);
    QFETCH(QString, shownMaximum);
    test::WindowFixture window(Profile::MacOS);
    QWidget* w = window.get();
    HexImage image = test::imageOf(EditorDocument());
    // Writes byte 22 of a line directly, which lets the rows store values such as 200 that the tab
    // itself would not show as a range limit.
    auto put = [&image](int line, int value) {
        image.change_value_to_hex(line, HexImage::byteStart(22), HexImage::byteEnd(22), value);
    };
    put(2, auto1);
    put(6, auto2);
    put(39, minimum);
    put(40, maximum);
    QVERIFY(window->settings().loadImage(image));
    const int autoCc[] = {auto1, auto2};
    for (int input = 1; input <= 2; ++input) {
        // No separate on/off setting is read here: a nonzero CC means auto-on is on. The box and
        // the place of both fields must follow from that one value.
        const bool on = autoCc[input - 1] != 0;
        auto* box = widget<SettingCheckBox>(w, QStringLiteral("checkbutton_exp%1_auto_onoff").arg(input));
        QCOMPARE(box->isChecked(), on);
        auto* cc = widget<KqSpinBox>(w, QStringLiteral("spinbox_auto%1_cc").arg(input));
        auto* ch = widget<KqSpinBox>(w, QStringLiteral("spinbox_auto%1_ch").arg(input));
        QCOMPARE(cc->pos(), on ? QPoint(140, 60) : QPoint(kHidden, 60));
        QCOMPARE(ch->pos(), on ? QPoint(200, 60) : QPoint(kHidden, 60));
        // The CC text is checked also when the field is out of view, so a 0 must reach it too and
        // no older number may remain.
        QCOMPARE(cc->text(), QString::number(autoCc[input - 1]));
    }
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp1_min_cc")->text(), shownMinimum);
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp1_max_cc")->text(), shownMaximum);
    // The repaired limits are what gets saved, not the ones loaded: 20 and 200 come back as 20 and
    // 127.
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 39, 22), shownMinimum.toInt());
    QCOMPARE(test::byteOf(*window, 40, 22), shownMaximum.toInt());
}

// Each row starts from a loaded state, plays the actions in order and gives the expected result.
// Arrows 0 to 2 flip the flag of their input. Arrow 3 enters the RZ-2x panel, or leaves it for the
// pedal panel. In these rows an arrow that moves an input also puts its function back to position
// 0.
void ExpInputTabTest::arrows_data() {
    QTest::addColumn<int>("code1");
    QTest::addColumn<int>("code2");
    QTest::addColumn<int>("slot72type");
    // Arrow numbers, or "c1" / "c2": the user picks entry 5 in input 1's / input 2's as-button combo.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("place1");
    QTest::addColumn<QString>("place2");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("combos");
    QTest::addColumn<int>("slot72after");

    QTest::newRow("pedal, arrow 0") << 0 << 0 << TYPE_NONE << "0"
                                    << "button"
                                    << "pedal"
                                    << "0111"
                                    << "0,0,0" << TYPE_NONE;
    QTest::newRow("button, arrow 0") << TYPE_BANKUP << 0 << TYPE_NONE << "0"
                                     << "pedal"
                                     << "pedal"
                                     << "1111"
                                     << "0,0,0" << TYPE_NONE;
    // Choosing entry 5 in between proves that going back to pedal clears a function the user has
    // just set, not merely one that was loaded.
    QTest::newRow("pedal, function, arrow 0 twice") << 0 << 0 << TYPE_NONE << "0,c1,0"
                                                    << "pedal"
                                                    << "pedal"
                                                    << "1111"
                                                    << "0,0,0" << TYPE_NONE;
    QTest::newRow("pedal, arrow 3") << 0 << 0 << TYPE_NONE << "3"
                                    << "rz2x"
                                    << "pedal"
                                    << "1110"
                                    << "0,0,0" << TYPE_NONE;
    // Entering the RZ-2x panel clears the function but leaves flag 0 at 0, so the button flag
    // survives without a function behind it.
    QTest::newRow("button, arrow 3") << TYPE_BANKUP << 0 << TYPE_NONE << "3"
                                     << "rz2x"
                                     << "pedal"
                                     << "0110"
                                     << "0,0,0" << TYPE_NONE;
    QTest::newRow("pedal, arrow 3, arrow 0") << 0 << 0 << TYPE_NONE << "3,0"
                                             << "button"
                                             << "pedal"
                                             << "0111"
                                             << "0,0,0" << TYPE_NONE;
    // Arrow 0 flips the flag kept underneath: 0 from the button panel becomes 1, so the input
    // lands on pedal. The row before starts from flag 1 and lands on button.
    QTest::newRow("button, arrow 3, arrow 0") << TYPE_BANKUP << 0 << TYPE_NONE << "3,0"
                                              << "pedal"
                                              << "pedal"
                                              << "1111"
                                              << "0,0,0" << TYPE_NONE;
    QTest::newRow("pedal, arrow 3 twice") << 0 << 0 << TYPE_NONE << "3,3"
                                          << "pedal"
                                          << "pedal"
                                          << "1111"
                                          << "0,0,0" << TYPE_NONE;
    // Unlike arrow 0, arrow 3 does not flip the flag on the way out; it sets it to pedal, even
    // though input 1 came from the button panel.
    QTest::newRow("button, arrow 3 twice") << TYPE_BANKUP << 0 << TYPE_NONE << "3,3"
                                           << "pedal"
                                           << "pedal"
                                           << "1111"
                                           << "0,0,0" << TYPE_NONE;
    // Leaving the RZ-2x panel must clear the type in slot 72, or the next load would put input 1
    // straight back there.
    QTest::newRow("RZ-2x, arrow 3") << 0 << 0 << TYPE_PC << "3"
                                    << "pedal"
                                    << "pedal"
                                    << "1111"
                                    << "0,0,0" << TYPE_NONE;
    QTest::newRow("RZ-2x with pedal flag, arrow 0") << 0 << 0 << TYPE_PC << "0"
                                                    << "button"
                                                    << "pedal"
                                                    << "0111"
                                                    << "0,0,0" << TYPE_NONE;
    QTest::newRow("RZ-2x with button flag, arrow 0") << TYPE_BANKUP << 0 << TYPE_PC << "0"
                                                     << "pedal"
                                                     << "pedal"
                                                     << "1111"
                                                     << "0,0,0" << TYPE_NONE;
    // Arrow 1 flips flag 1 only, giving "1010". Slot 72 keeps its command, since input 1 has not
    // left the RZ-2x panel.
    QTest::newRow("RZ-2x, arrow 1 leaves input 1") << 0 << 0 << TYPE_PC << "1"
                                                   << "rz2x"
                                                   << "button"
                                                   << "1010"
                                                   << "0,0,0" << TYPE_PC;
    QTest::newRow("arrow 1 twice") << 0 << 0 << TYPE_NONE << "1,c2,1"
                                   << "pedal"
                                   << "pedal"
                                   << "1111"
                                   << "0,0,0" << TYPE_NONE;
    QTest::newRow("button, arrow 1") << 0 << TYPE_PAGE_AB << TYPE_NONE << "1"
                                     << "pedal"
                                     << "pedal"
                                     << "1111"
                                     << "0,0,0" << TYPE_NONE;
    // The function chosen after the arrow must stay at position 5 and the input on the button
    // panel, so the clearing belongs to the arrow and not to the combo.
    QTest::newRow("arrow 1 keeps a chosen function") << 0 << 0 << TYPE_NONE << "1,c2"
                                                     << "pedal"
                                                     << "button"
                                                     << "1011"
                                                     << "0,5,0" << TYPE_NONE;
    QTest::newRow("arrow 2") << 0 << 0 << TYPE_NONE << "2"
                             << "pedal"
                             << "pedal"
                             << "1101"
                             << "0,0,0" << TYPE_NONE;
}

void ExpInputTabTest::arrows() {
    QFETCH(int, code1);
    QFETCH(int, code2);
    QFETCH(int, slot72type);
    QFETCH(QString, actions);
    QFETCH(QString, place1);
    QFETCH(QString, place2);
    QFETCH(QString, flags);
    QFETCH(QString, combos);
    QFETCH(int, slot72after);
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    EditorDocument doc;
    doc.combobox_exp_as_button1 = code1;
    doc.combobox_exp_as_button2 = code2;
    // The values 7 and 9 are set even when the type is none, so the check that they survive means
    // something in each row.
    doc.ias[72].cmd[0] = Cmd{slot72type, 7, 9};
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    // Actions run strictly left to right, because arrows flip state: "0,c1,0" and "0,0,c1" would
    // end differently.
    for (const QString& action : actions.split(QLatin1Char(','))) {
        if (action.startsWith(QLatin1Char('c'))) {
            // What follows the 'c' is the input number, so "c2" picks entry 5 in the combo of
            // input 2.
            auto* combo = widget<QComboBox>(w, QStringLiteral("combobox_exp_as_button") + action.mid(1));
            QVERIFY(test::choose(combo, combo->itemText(5)));
        } else {
            pressArrow(w, action.toInt());
        }
    }
    QCOMPARE(placeOf(w, 1), place1);
    QCOMPARE(placeOf(w, 2), place2);
    // Input 3 has no column of its own for its place; flag 2 already tells it, as in the "arrow 2"
    // row with "1101".
    QCOMPARE(placeOf(w, 3),
             flags[2] == QLatin1Char('1') ? QStringLiteral("pedal") : QStringLiteral("button"));
    const EditorDocument& now = window->context().doc;
    QCOMPARE(flagsOf(now), flags);
    QCOMPARE(comboPositions(w), combos);
    QCOMPARE(now.ias[72].cmd[0].type, slot72after);
    // Clearing row 1 keeps its values.
    QCOMPARE(now.ias[72].cmd[0].cc, 7);
    QCOMPARE(now.ias[72].cmd[0].ch, 9);

    // The save holds what the tab shows. Loaded again, an input is on the button panel only with a
    // function, and input 1 on the RZ-2x panel only with a command in row 1.
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 27, 22), slot72after);
    const QStringList positions = combos.split(QLatin1Char(','));
    const int position1 = positions[0].toInt();
    const int position2 = positions[1].toInt();
    QCOMPARE(test::byteOf(*window, 10, 22), catalogue::cmdsexp()[static_cast<std::size_t>(position1)].code);
    QCOMPARE(test::byteOf(*window, 11, 22), catalogue::cmdsexp()[static_cast<std::size_t>(position2)].code);
    // Loads the window's own freshly saved image, which shows what the file format can carry. The
    // bare panel choice is not part of it.
    QVERIFY(window->settings().loadImage(window->context().image));
    // Slot 72 is tested first, as in the load rule. For "pedal, arrow 3" the tab showed RZ-2x, but
    // slot 72 is empty and position 1 is 0, so the reload gives pedal.
    const QString reloaded1 = slot72after != TYPE_NONE ? QStringLiteral("rz2x")
                              : position1 != 0         ? QStringLiteral("button")
                                                       : QStringLiteral("pedal");
    QCOMPARE(placeOf(w, 1), reloaded1);
    QCOMPARE(placeOf(w, 2), position2 != 0 ? QStringLiteral("button") : QStringLiteral("pedal"));
}

// Widget names count the rows from 0, so "_0" is row 1 in slot 72 and "_3" is row 4 in slot 75.
void ExpInputTabTest::leavingRz2xClearsRowOneOnly() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    EditorDocument doc;
    doc.ias[72].name = "LeftN";
    doc.ias[72].cmd[0] = Cmd{TYPE_CCVALUE, 20, 100};
    doc.ias[73].cmd[0] = Cmd{TYPE_PC, 5, 2};
    doc.ias[75].cmd[0] = Cmd{TYPE_BANKUP, 1, 1};
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    QCOMPARE(placeOf(w, 1), QStringLiteral("rz2x"));
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_cmd_0")->currentText(), QStringLiteral("CC Value"));
    // "CC Value" needs a value field, so it stands in view at 210. This is the contrast to the
    // check further down, where the cleared row has none.
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_rz2x_cc_0")->x(), 210);

    pressArrow(w, 3);
    QCOMPARE(placeOf(w, 1), QStringLiteral("pedal"));
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_cmd_0")->currentText(), QStringLiteral("none"));
    const EditorDocument& now = window->context().doc;
    // The extra parentheses are needed: QCOMPARE is a macro, and the commas inside the braces
    // would otherwise split its arguments. Only the type goes back to none; 20 and 100 stay.
    QCOMPARE(now.ias[72].cmd[0], (Cmd{TYPE_NONE, 20, 100}));
    QCOMPARE(now.ias[72].name, std::string("LeftN"));
    QCOMPARE(now.ias[73].cmd[0], (Cmd{TYPE_PC, 5, 2}));
    // Row 4 matters as much as row 2: clearing the whole panel would also lose commands that have
    // no say in where input 1 is shown.
    QCOMPARE(now.ias[75].cmd[0], (Cmd{TYPE_BANKUP, 1, 1}));

    // Shown again, row 1 has no value fields; rows 2 to 4 are as they were.
    pressArrow(w, 3);
    QCOMPARE(placeOf(w, 1), QStringLiteral("rz2x"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_rz2x_cc_0")->x(), kHidden);
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_rz2x_ch_0")->x(), kHidden);
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_cmd_1")->currentText(), QStringLiteral("Preset (PC)"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_rz2x_cc_1")->text(), QStringLiteral("5"));
}

// Auto-on is stored as nothing but a nonzero CC, so switching the box off has to write 0 there.
// The channel is kept apart from that and must survive.
void ExpInputTabTest::autoOnClearedAndSetAgain() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    EditorDocument doc;
    doc.var_auto2_cc = 44;
    doc.var_auto2_ch = 6;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    auto* box = widget<SettingCheckBox>(w, "checkbutton_exp2_auto_onoff");
    auto* cc = widget<KqSpinBox>(w, "spinbox_auto2_cc");
    auto* ch = widget<KqSpinBox>(w, "spinbox_auto2_ch");
    QVERIFY(box->isChecked());

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QCOMPARE(cc->x(), kHidden);
    QCOMPARE(ch->x(), kHidden);
    // The old CC 44 is gone from the document at once, without waiting for a save.
    QCOMPARE(window->context().doc.var_auto2_cc, 0);

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    QCOMPARE(cc->pos(), QPoint(140, 60));
    QCOMPARE(ch->pos(), QPoint(200, 60));
    // Checking the box again does not bring 44 back; the field starts at 0, while the channel
    // still shows 6.
    QCOMPARE(cc->text(), QStringLiteral("0"));
    QCOMPARE(ch->text(), QStringLiteral("6"));

    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 6, 22), 0);
    QCOMPARE(test::byteOf(*window, 7, 22), 6);
    QVERIFY(window->settings().loadImage(window->context().image));
    // The box was on at the save but its CC was still 0, so after loading it is off again. A user
    // has to enter a CC for auto-on to last.
    QVERIFY(!box->isChecked());
    QCOMPARE(cc->x(), kHidden);
}

// Separator rows share code 0 with "no function", so picking one must not count as a choice, and
// loading that code must not give a button.
void ExpInputTabTest::separatorFunctionLoadsAsPedal() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    QVERIFY(window->settings().loadImage(test::imageOf(EditorDocument())));
    // Brings the button panel of input 2 into view first, so that its combo is where a user could
    // reach it.
    pressArrow(w, 1);
    QCOMPARE(placeOf(w, 2), QStringLiteral("button"));
    // A separator row is no choice: choosing it changes nothing.
    auto* function = widget<QComboBox>(w, "combobox_exp_as_button2");
    const int shown = function->currentIndex();
    window->settings().encodeDocument();
    // The byte is taken before the attempt and compared after a second save, which catches a
    // change in the document that the combo would not show.
    const int stored = test::byteOf(*window, 11, 22);
    QVERIFY(!test::choose(function, QStringLiteral("== Tempo ==")));
    QCOMPARE(function->currentIndex(), shown);
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 11, 22), stored);
    // The code a separator carries, 0, loads as a pedal.
    EditorDocument doc;
    // expAsButton() takes the input number counted from 1, so this is the function of input 2.
    doc.expAsButton(2) = 0;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    QCOMPARE(placeOf(w, 2), QStringLiteral("pedal"));
    // Position 0 is the first row with code 0. Other separators carry the same code, so the combo
    // must not come to rest on one of them.
    QCOMPARE(function->currentIndex(), 0);
}

// Footswitch 0 and slot 74 get different blocks at the start. If the RZ-2x rows shared storage or
// a block list with the footswitch tab, one would show or overwrite the other's value.
void ExpInputTabTest::rz2xRowsStoreIntoTheirSlots() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    EditorDocument doc;
    doc.ias[0].cmd[0] = Cmd{TYPE_CCONOFF, 11, 3};
    doc.ias[0].cmd[1] = Cmd{TYPE_AFX3_FXBLOCKS, 58, 1};
    doc.ias[74].cmd[0] = Cmd{TYPE_AFX3_CHANNELS, 62, 2};
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    // This must be a reference: the document is read again after each choice below, and a copy
    // would still show the state after loading.
    const EditorDocument& now = window->context().doc;
    // Row 3 shows the block and channel of its own slot 74.
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_afx_2")->currentText(), QStringLiteral("Cab 1"));
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_afx_2")->x(), 185);

    for (int nr = 0; nr < 4; ++nr) {
        QVERIFY(test::choose(widget<QComboBox>(w, QStringLiteral("combobox_rz2x_cmd_%1").arg(nr)),
                             QStringLiteral("AFX3/FM3 - FX Block")));
        QVERIFY(test::choose(widget<QComboBox>(w, QStringLiteral("combobox_rz2x_afx_%1").arg(nr)),
                             QStringLiteral("Amp 2")));
        for (int other = 0; other < 4; ++other) {
            const Cmd& cmd = now.ias[static_cast<std::size_t>(72 + other)].cmd[0];
            // Both sides are booleans. After row nr has been set, slots 72 to 72 + nr must hold
            // the new block and later ones must not. After nr = 1, slots 72 and 73 match while 74
            // and 75 do not.
            QCOMPARE(cmd.type == TYPE_AFX3_FXBLOCKS && cmd.cc == 59, other <= nr);
            // Commands 2 to 6 of the RZ-2x slots are never touched.
            QCOMPARE(now.ias[static_cast<std::size_t>(72 + other)].cmd[1], Cmd{});
        }
    }
    // The selected footswitch's commands stay as they were.
    QCOMPARE(now.ias[0].cmd[0], (Cmd{TYPE_CCONOFF, 11, 3}));
    QCOMPARE(now.ias[0].cmd[1], (Cmd{TYPE_AFX3_FXBLOCKS, 58, 1}));
    // Block 58 is "Amp 1" and 59 is "Amp 2", so the footswitch tab still showing "Amp 1" proves
    // that its combo did not follow the RZ-2x rows.
    QCOMPARE(widget<QComboBox>(w, "combobox_afx_1")->currentText(), QStringLiteral("Amp 1"));

    window->settings().encodeDocument();
    for (int nr = 0; nr < 4; ++nr) {
        QCOMPARE(test::byteOf(*window, 27 + 3 * nr, 22), TYPE_AFX3_FXBLOCKS);
        QCOMPARE(test::byteOf(*window, 28 + 3 * nr, 22), 59);
    }
}

// The value fields of the RZ-2x rows differ from the pedal fields: text typed into them is not
// stored by a save, and a value enters the document when an arrow of that field is clicked.
void ExpInputTabTest::rz2xValueOnlyOnArrowClick() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    EditorDocument doc;
    doc.ias[73].cmd[0] = Cmd{TYPE_CCONOFF, 10, 2};
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    auto* cc = widget<KqSpinBox>(w, "spinbox_rz2x_cc_1");
    auto* ch = widget<KqSpinBox>(w, "spinbox_rz2x_ch_1");

    test::typeText(cc, QStringLiteral("77"));
    test::typeText(ch, QStringLiteral("9"));
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 31, 22), 10);
    QCOMPARE(test::byteOf(*window, 32, 22), 2);
    QCOMPARE(cc->text(), QStringLiteral("77")); // the save does not touch the field either

    test::clickArrow(cc, 1);
    window->settings().encodeDocument();
    // The arrow steps from the text on show, not from the stored 10: 77 + 1 = 78.
    QCOMPARE(test::byteOf(*window, 31, 22), 78);
    // Clicking the cc arrow stores the cc alone; the 9 waiting in the ch field stays unsaved until
    // its own arrow is used, and then becomes 8.
    QCOMPARE(test::byteOf(*window, 32, 22), 2);
    test::clickArrow(ch, -1);
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 32, 22), 8);

    // The arrows stop at the field's range: "CC Value" widens this row's ch field to 127, and only its.
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_rz2x_cmd_1"), QStringLiteral("CC Value")));
    test::typeText(ch, QStringLiteral("126"));
    // Three steps from 126 would give 129; the field stops at 127.
    test::clickArrow(ch, 3);
    QCOMPARE(ch->text(), QStringLiteral("127"));
    // The 127 is in the document without a save, and the cc kept its 78 when the command changed.
    QCOMPARE(window->context().doc.ias[73].cmd[0], (Cmd{TYPE_CCVALUE, 78, 127}));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_rz2x_ch_2")->maximum(), 16);
    // The ch field of the footswitch tab is checked too, since it must keep its own range of 16.
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_ch_1")->maximum(), 16);
}

// Names are stored on Enter and cut to 8 characters, because each slot has 8 bytes for its name in
// the image.
void ExpInputTabTest::rz2xNames() {
    test::WindowFixture window(Profile::MacOS);
    QWidget* w = window.get();
    EditorDocument doc;
    doc.ias[74].name = "Right";
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    auto* entry = widget<AsciiLineEdit>(w, "entry_name_rz2x_2");
    QCOMPARE(entry->text(), QStringLiteral("Right"));

    test::typeText(entry, QStringLiteral("Delay Long"));
    QCOMPARE(window->context().doc.ias[74].name, std::string("Right")); // not before Enter
    QTest::keyClick(entry, Qt::Key_Return);
    // "Delay Long" has 10 characters, so the last two are dropped, and the entry is updated to
    // show what was really stored.
    QCOMPARE(window->context().doc.ias[74].name, std::string("Delay Lo"));
    QCOMPARE(entry->text(), QStringLiteral("Delay Lo"));

    // Typed non-ASCII characters never reach the entry.
    auto* other = widget<AsciiLineEdit>(w, "entry_name_rz2x_0");
    // Empties the entry first. Otherwise the name it was loaded with would stand before the typed
    // characters and the result would not be "Zx".
    test::typeText(other, QString());
    for (const QString& typed :
         {QStringLiteral("Z"), QStringLiteral("é"), QStringLiteral("€"), QStringLiteral("x")}) {
        // The characters are sent as key events with the text attached, one at a time, so they
        // pass the filtering that real typing meets. Setting the text directly could go around it.
        QTest::sendKeyEvent(QTest::Click, other, Qt::Key_unknown, typed, Qt::NoModifier);
    }
    QTest::keyClick(other, Qt::Key_Return);
    QCOMPARE(window->context().doc.ias[72].name, std::string("Zx"));

    window->settings().encodeDocument();
    const std::string line77 =
        window->context().image.get_translation_ascii(77, HexImage::byteStart(0), HexImage::byteStart(32));
    // Four names of 8 characters, padded with blanks, fill the 32 bytes. "Delay Lo" uses its full
    // width and so touches the next name. Slots left alone have a default name numbered one above
    // their index: slot 73 is "ia74".
    QCOMPARE(QString::fromStdString(line77), QStringLiteral("Zx      ia74    Delay Loia76    "));
    // A name alone does not make input 1 an RZ-2x input.
    QVERIFY(window->settings().loadImage(window->context().image));
    QCOMPARE(placeOf(w, 1), QStringLiteral("pedal"));
    QCOMPARE(entry->text(), QStringLiteral("Delay Lo"));
}

// Pedal fields are read as text at the save. A whole number is stored even beyond the arrow range,
// but is held to 0 to 255 so that it fits a byte: 300 becomes 255 and -4 becomes 0. Anything else,
// such as "abc", "12.5" or an empty field, leaves the loaded value standing.
void ExpInputTabTest::typedSpinText_data() {
    QTest::addColumn<QString>("widgetName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // The image holds pedal CCs 21, 22, 23, channels 1, auto-on CCs 31 and 32, range 5..120.
    QTest::newRow("beyond the arrows") << "spinbox_exp3_cc"
                                       << "200" << 8 << 22 << 200 << "200";
    QTest::newRow("beyond a byte") << "spinbox_exp2_ch"
                                   << "300" << 5 << 22 << 255 << "255";
    QTest::newRow("negative") << "spinbox_exp1_min_cc"
                              << "-4" << 39 << 22 << 0 << "0";
    // Blanks around a number are ignored, and the field afterwards shows the plain number.
    QTest::newRow("blanks around") << "spinbox_auto1_cc"
                                   << " 45 " << 2 << 22 << 45 << "45";
    QTest::newRow("no number") << "spinbox_exp1_cc"
                               << "abc" << 0 << 22 << 21 << "21";
    // A fraction is refused as a whole and not cut to 12, so the loaded 120 remains.
    QTest::newRow("fraction") << "spinbox_exp1_max_cc"
                              << "12.5" << 40 << 22 << 120 << "120";
    QTest::newRow("empty") << "spinbox_auto2_cc"
                           << "" << 6 << 22 << 32 << "32";
}

void ExpInputTabTest::typedSpinText() {
    QFETCH(QString, widgetName);
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(int, byte);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    // The loaded values all differ, so when bad text falls back to the old value, a mix-up between
    // two fields would be noticed.
    doc.var_exp1_cc = 21;
    doc.var_exp2_cc = 22;
    doc.var_exp3_cc = 23;
    doc.var_auto1_cc = 31;
    doc.var_auto2_cc = 32;
    doc.var_exp1_min_cc = 5;
    doc.var_exp1_max_cc = 120;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    test::checkTypedAtSave(*window, widgetName, typed, line, byte, stored, shown);
}

// Goes through load, edit, save and load again in one window. This covers combinations that the
// smaller tests keep apart, such as typed text, arrow steps and panel changes stored by the same
// save.
void ExpInputTabTest::endToEnd() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    EditorDocument doc;
    doc.var_exp1_cc = 7;
    doc.var_exp1_ch = 2;
    // Auto-on starts off for input 1 and on for input 2, so both states are covered by one load.
    doc.var_auto1_cc = 0;
    doc.var_auto1_ch = 3;
    doc.var_exp1_min_cc = 10;
    doc.var_exp1_max_cc = 110;
    doc.var_exp1_resend = 1;
    doc.var_exp2_cc = 11;
    doc.var_exp2_ch = 16;
    doc.var_auto2_cc = 12;
    doc.var_auto2_ch = 5;
    doc.var_exp3_cc = 100;
    doc.var_exp3_ch = 9;
    doc.combobox_exp_as_button2 = TYPE_AFX3_TEMPO;
    doc.combobox_exp_as_button3 = 118; // IA 18 (Normal Press 18)
    doc.ias[72].name = "Tap";
    doc.ias[72].cmd[0] = Cmd{TYPE_PC, 4, 2};
    doc.ias[73].name = "Tuner";
    doc.ias[73].cmd[0] = Cmd{TYPE_KMPR_STOMPFX, 18, 1};
    // Row 4 packs block and channel into its two values: 46 is "Comp 1", and 82 is channel C, as
    // the checks below confirm.
    doc.ias[75].cmd[0] = Cmd{TYPE_AFX3_BLOCKCHANNEL, 46, 82};
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));

    // What the tab shows.
    QCOMPARE(placeOf(w, 1), QStringLiteral("rz2x"));
    QCOMPARE(placeOf(w, 2), QStringLiteral("button"));
    QCOMPARE(placeOf(w, 3), QStringLiteral("button"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp1_cc")->text(), QStringLiteral("7"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp2_ch")->text(), QStringLiteral("16"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp3_cc")->text(), QStringLiteral("100"));
    QVERIFY(!widget<SettingCheckBox>(w, "checkbutton_exp1_auto_onoff")->isChecked());
    QVERIFY(widget<SettingCheckBox>(w, "checkbutton_exp2_auto_onoff")->isChecked());
    QVERIFY(widget<SettingCheckBox>(w, "checkbutton_exp1_resend")->isChecked());
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp1_max_cc")->text(), QStringLiteral("110"));
    QCOMPARE(widget<QComboBox>(w, "combobox_exp_as_button2")->currentText(),
             QStringLiteral("AFX3/FM3 - Tempo"));
    QCOMPARE(widget<QComboBox>(w, "combobox_exp_as_button3")->currentText(),
             QStringLiteral("IA 18 (Normal Press 18)"));
    QCOMPARE(widget<AsciiLineEdit>(w, "entry_name_rz2x_0")->text(), QStringLiteral("Tap"));
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_cmd_0")->currentText(), QStringLiteral("Preset (PC)"));
    QCOMPARE(widget<QLabel>(w, "label_rz2x_cc_0")->text(), QStringLiteral("pc"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_rz2x_cc_0")->text(), QStringLiteral("4"));
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_special_1")->currentText(), QStringLiteral("B"));
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_afx_3")->currentText(), QStringLiteral("Comp 1"));
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_special_3")->currentText(), QStringLiteral("C"));

    // A user's changes: arrows between the panels, clicks, typing, Enter, combo choices.
    pressArrow(w, 2);                                  // input 3 to the pedal panel
    // The function code of input 1 was 0, so its flag underneath was pedal; arrow 0 flips it to
    // button and clears the type in slot 72.
    pressArrow(w, 0);                                  // input 1 off the RZ-2x panel
    QCOMPARE(placeOf(w, 1), QStringLiteral("button")); // it came from the pedal panel
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_exp_as_button1"), QStringLiteral("Bank Up")));
    QTest::mouseClick(widget<SettingCheckBox>(w, "checkbutton_exp1_auto_onoff"), Qt::LeftButton);
    // The box has to be checked first: it opens the field at CC 0, and the 64 typed here is what
    // makes auto-on survive the save.
    test::typeText(widget<KqSpinBox>(w, "spinbox_auto1_cc"), QStringLiteral("64"));
    QTest::mouseClick(widget<SettingCheckBox>(w, "checkbutton_exp1_resend"), Qt::LeftButton);
    test::clickArrow(widget<KqSpinBox>(w, "spinbox_exp2_ch"), 2); // stays at 16
    test::clickArrow(widget<KqSpinBox>(w, "spinbox_exp3_ch"), -3);
    // The new minimum of 20 is still below the maximum of 110, so the range rule leaves both
    // limits alone on the reload.
    test::typeText(widget<KqSpinBox>(w, "spinbox_exp1_min_cc"), QStringLiteral("20"));
    auto* name = widget<AsciiLineEdit>(w, "entry_name_rz2x_3");
    test::typeText(name, QStringLiteral("Looper"));
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_rz2x_special_3"), QStringLiteral("A")));
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_rz2x_special_1"), QStringLiteral("A")));
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_rz2x_cmd_2"), QStringLiteral("CC On/Off")));
    test::clickArrow(widget<KqSpinBox>(w, "spinbox_rz2x_cc_2"), 4);

    window->settings().encodeDocument();
    const auto byte = [&](int line, int k) { return test::byteOf(*window, line, k); };
    QCOMPARE(byte(0, 22), 7);
    QCOMPARE(byte(1, 22), 2);
    QCOMPARE(byte(2, 22), 64);
    QCOMPARE(byte(3, 22), 3);
    QCOMPARE(byte(4, 22), 11);
    QCOMPARE(byte(5, 22), 16);
    QCOMPARE(byte(6, 22), 12);
    QCOMPARE(byte(7, 22), 5);
    // Channel 9 stepped down three times gives 6.
    QCOMPARE(byte(8, 22), 100);
    QCOMPARE(byte(9, 22), 6);
    QCOMPARE(byte(10, 22), TYPE_BANKUP);
    QCOMPARE(byte(11, 22), TYPE_AFX3_TEMPO);
    QCOMPARE(byte(12, 22), 0);
    QCOMPARE(byte(39, 22), 20);
    QCOMPARE(byte(40, 22), 110);
    QCOMPARE(byte(17, 23), 0);
    // RZ-2x rows: row 1 cleared by the arrow with its values kept, row 3 stepped by its arrow.
    QCOMPARE(byte(27, 22), TYPE_NONE);
    QCOMPARE(byte(28, 22), 4);
    QCOMPARE(byte(29, 22), 2);
    QCOMPARE(byte(30, 22), TYPE_KMPR_STOMPFX);
    QCOMPARE(byte(31, 22), 17); // stomp A
    QCOMPARE(byte(33, 22), TYPE_CCONOFF);
    // Row 3 was empty, so its cc started at 1; four steps up give 5.
    QCOMPARE(byte(34, 22), 5);
    QCOMPARE(byte(36, 22), TYPE_AFX3_BLOCKCHANNEL);
    QCOMPARE(byte(37, 22), 46);
    // Channel C was stored as 82 and A is 80. The block value 46 must not move when the channel is
    // changed.
    QCOMPARE(byte(38, 22), 80);
    const std::string names =
        window->context().image.get_translation_ascii(77, HexImage::byteStart(0), HexImage::byteStart(32));
    QCOMPARE(QString::fromStdString(names), QStringLiteral("Tap     Tuner   ia75    Looper  "));

    // Loaded again, the tab shows what was saved.
    QVERIFY(window->settings().loadImage(window->context().image));
    // Input 1 had to lose the command in slot 72 and gain "Bank Up" to come back as a button.
    // Commands still present in the other three RZ-2x rows do not pull it onto that panel.
    QCOMPARE(placeOf(w, 1), QStringLiteral("button"));
    QCOMPARE(placeOf(w, 2), QStringLiteral("button"));
    QCOMPARE(placeOf(w, 3), QStringLiteral("pedal"));
    QVERIFY(widget<SettingCheckBox>(w, "checkbutton_exp1_auto_onoff")->isChecked());
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_auto1_cc")->text(), QStringLiteral("64"));
}

// A refused load must leave nothing half done. The document loaded first differs from the defaults
// in the values checked below, so even a partly applied image would show.
void ExpInputTabTest::refusedImageChangesNothing() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    EditorDocument doc;
    doc.var_exp2_cc = 33;
    doc.combobox_exp_as_button2 = TYPE_BANKDOWN;
    doc.ias[72].cmd[0] = Cmd{TYPE_PC, 4, 2};
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    // This has to be a copy: a reference would follow the live document and the comparison at the
    // end would hold whatever happened.
    const EditorDocument before = window->context().doc;

    // A 6x6 image is refused: the tab keeps showing the settings in memory.
    HexImage sixBySix = test::imageOf(EditorDocument());
    // The rest is a default image, which loads without trouble elsewhere in these tests, so this
    // one byte is what causes the refusal.
    sixBySix.change_value_to_hex(53, HexImage::byteStart(22), HexImage::byteEnd(22), 0x12);
    QVERIFY(!window->settings().loadImage(sixBySix));
    // Exactly one message means that the refusal was reported once and that the successful load
    // before it reported nothing.
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY(window->context().doc == before);
    // The widgets are checked besides the document, because a tab refreshed from the refused image
    // would show a pedal here while the data stayed correct.
    QCOMPARE(placeOf(w, 1), QStringLiteral("rz2x"));
    QCOMPARE(placeOf(w, 2), QStringLiteral("button"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_exp2_cc")->text(), QStringLiteral("33"));
    QCOMPARE(widget<QComboBox>(w, "combobox_rz2x_cmd_0")->currentText(), QStringLiteral("Preset (PC)"));
}

// Supplies main() and the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file, so its generated code must be
// compiled together with it.
QTEST_MAIN(ExpInputTabTest)
#include "ExpInputTabTest.moc"
