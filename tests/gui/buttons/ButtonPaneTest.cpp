/*
 * Drives the button panes of a real editor window through mouse and keyboard and compares the
 * document, the panes and the grid labels afterwards. A test usually fills slots of the document,
 * presses a footswitch so that both panes load them, edits widgets and then presses another
 * footswitch. That second press is the commit: it writes the typed names and numbers into the
 * slots selected before it, and only then moves the selection on. Combo boxes, check boxes and
 * radio buttons store at once, without a commit. A footswitch s keeps its normal press in slot s
 * and its long press in slot s + 18, so footswitch slot 2 pairs with slot 20.
 */
#include "GuiTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/buttons/ButtonGrid.h"
#include "editor/buttons/ButtonPane.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/editing/EditorContext.h"
#include "image/SettingsCodec.h"
#include "model/CommandTypes.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kq;

namespace {

// A window on the given profile showing the KQ-22+ layout, with footswitch 1 selected.
struct Editor {
    // The window has to exist before the model can be changed, so the fixture is built in the
    // initializer list and the layout is switched in the body.
    explicit Editor(Profile profile = Profile::Windows) : window(profile, {.v4 = true}) {
        window->change_model(22);
    }
    EditorDocument& doc() { return window->context().doc; }
    const UiProfile& profile() const { return window->profile(); }
    // Searches all descendants by object name and by type, so a widget of another class than T
    // also gives null. The warning puts the name in the test log before the caller uses the
    // result. The QWidget default is enough for checks of geometry and palette.
    template <typename T = QWidget> T* find(const QString& name) const {
        T* widget = window->findChild<T*>(name);
        if (!widget) {
            qWarning("no widget %s", qPrintable(name));
        }
        return widget;
    }
    // Clicks a footswitch button (76..79: the A-D buttons) with the left mouse button.
    void press(int slot) const {
        // The A-D buttons are numbered from 0 in their object names, so slot 78 becomes
        // button_knop_abcd_2, while a footswitch uses its slot number unchanged.
        const QString name = slot >= 76 ? QStringLiteral("button_knop_abcd_%1").arg(slot - 76)
                                        : QStringLiteral("button_knop_%1").arg(slot);
        // Slots 36 to 71 sit on the second page of the grid, which has to be in front before its
        // buttons can be clicked. Nothing here turns back to the first page, so a test that has
        // pressed slot 40 should go on with slots of that page. A failing QVERIFY marks the test
        // as failed but returns from this helper only.
        if (slot >= 36 && slot < 72) {
            QVERIFY(test::openTab(window->findChild<QTabWidget*>(QStringLiteral("notebook_tabsAB")), 1));
        }
        QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton);
    }
    // Clicks a check box or radio button in the middle.
    void click(const QString& name) const { test::tick(window.get(), name); }

    test::WindowFixture window;
};

// Widgets that do not apply are moved out past the left edge of their parent instead of being made
// invisible, so the position is what tells. A widget 100 wide counts as hidden from x = -101 on;
// at -100 it does not.
bool isHidden(const QWidget* w) {
    return w->x() < -w->width();
}
// The name the Presets tab shows for footswitch i + 1.
QString presetTabName(MainWindow& window, int i) {
    return window.findChild<QLabel*>(QStringLiteral("label_preset_knop_name_%1").arg(i))->text();
}

QColor textColor(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}
QColor backColor(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

} // namespace

class ButtonPaneTest : public QObject {
    Q_OBJECT

  private slots:
    void panesAreLaidOut_data();
    void panesAreLaidOut();
    void pressButtonCommitsAndLimits_data();
    void pressButtonCommitsAndLimits();
    void pressingTheSelectedButtonReshowsItCut();
    void commitStoresNamesAndRelabelsTheGrid();
    void blockFlagSkipsTheCommit();
    void panesShowTheSelectedSlots();
    void abcdButtonCase();
    void enterNameOnPageA();
    void enterNameOnPageBWaitsForTheCommit();
    void colourChoice_data();
    void colourChoice();
    void checkBoxesStoreTheirFlag();
    void groupRadiosStoreIntoTheirPane();
    void holdTypeChoice();
    void holdTypeAboveThreeStaysStored();
    void loopersInTheLongPressPane();
    void savingLeavesUncommittedPaneTextOut();
};

// The profile travels as an int, so the enum needs no metatype registration; the test casts it
// back.
void ButtonPaneTest::panesAreLaidOut_data() {
    QTest::addColumn<int>("profile");
    QTest::newRow("windows") << int(Profile::Windows);
    QTest::newRow("macos") << int(Profile::MacOS);
}

// The expected positions are absolute pixels, with the Windows value first wherever the two
// profiles differ. Geometry is relative to the parent widget, which is why widgets of both panes
// share the same coordinates.
void ButtonPaneTest::panesAreLaidOut() {
    QFETCH(int, profile);
    Editor e{Profile(profile)};
    const bool windows = e.profile().windows;
    QCOMPARE(e.find(QStringLiteral("frame_np"))->geometry(),
             windows ? QRect(500, 10, 345, 490) : QRect(545, 15, 345, 490));
    QCOMPARE(e.find(QStringLiteral("frame_lp"))->geometry(),
             windows ? QRect(850, 10, 345, 490) : QRect(905, 15, 345, 490));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_title_np"))->text(), QStringLiteral("Normal Press"));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_title_lp"))->geometry(), QRect(115, 5, 120, 30));
    QCOMPARE(e.find(QStringLiteral("label_ia_np"))->geometry(), QRect(150, 33, 60, 30));
    QCOMPARE(e.find(QStringLiteral("combobox_holdtype"))->geometry(),
             windows ? QRect(125, 70, 110, 28) : QRect(125, 65, 110, 28));
    QCOMPARE(e.find(QStringLiteral("label_trigger_only"))->geometry(),
             windows ? QRect(125, 70, 110, 30) : QRect(125, 68, 110, 30));
    QCOMPARE(e.find(QStringLiteral("entry_name_lp"))->geometry(), QRect(23, 130, 100, 30));
    QCOMPARE(e.find(QStringLiteral("checkbutton_glbl_np"))->geometry(), QRect(210, 135, 19, 16));
    QCOMPARE(e.find(QStringLiteral("checkbutton_steps_lp"))->geometry(), QRect(290, 135, 19, 16));
    QCOMPARE(e.find(QStringLiteral("combobox_color_np"))->geometry(), QRect(25, 185, 100, 28));
    QCOMPARE(e.find(QStringLiteral("label_swatch_lp"))->geometry(), QRect(145, 187, 40, 25));
    QCOMPARE(e.find(QStringLiteral("frame_group_np"))->geometry(), QRect(20, 455, 300, 20));
    // Windows moves the captions of the group radios 10 pixels left, the other profile moves them
    // 2 pixels down. Caption "1" therefore starts at x = 150 on Windows and at 160 with y = 2 on
    // macOS.
    const int h = windows ? 10 : 0;
    const int g = windows ? 0 : 2;
    const QList<int> radioX{65, 135, 175, 215, 255};
    const QList<int> labelX{90, 160, 200, 240, 280};
    const QStringList captions{"None", "1", "2", "3", "4"};
    for (int v = 0; v < 5; ++v) {
        QCOMPARE(e.find(QStringLiteral("radiobutton_group_lp_%1").arg(v))->geometry(),
                 QRect(radioX[v], 0, 20, 20));
        auto* label = e.find<QLabel>(QStringLiteral("label_group_lp_%1").arg(v));
        QCOMPARE(label->text(), captions[v]);
        QCOMPARE(label->geometry(), QRect(labelX[v] - h, g, v == 0 ? 35 : 15, 20));
    }
    // Command rows are numbered through both panes: 0 to 5 belong to the normal press and 6 to 11
    // to the long press. Checking the parent as well proves that rows 6 to 11 really sit in the
    // long-press frame, since the coordinates alone would fit either pane. The last row lies at y
    // = 240 + 35 * 5 = 415.
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(e.find(QStringLiteral("combobox_cmd_%1").arg(6 + k))->geometry(),
                 QRect(23, 240 + 35 * k, 160, 28));
        QCOMPARE(e.find(QStringLiteral("combobox_cmd_%1").arg(6 + k))->parentWidget()->objectName(),
                 QStringLiteral("frame_lp"));
    }
    const int y = windows ? 10 : 12;
    QCOMPARE(e.find(QStringLiteral("button_copy_np"))->geometry(), QRect(265, y, 20, 20));
    QCOMPARE(e.find(QStringLiteral("button_paste_lp"))->geometry(), QRect(290, y, 20, 20));
    QCOMPARE(e.find(QStringLiteral("button_clear_np"))->geometry(), QRect(315, y, 20, 20));
    auto* colours = e.find<QComboBox>(QStringLiteral("combobox_color_lp"));
    QCOMPARE(colours->count(), 8);
    QCOMPARE(colours->itemText(7), QStringLiteral("white"));
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_holdtype"))->itemText(2),
             QStringLiteral("trigger-only"));
}

// Each row gives a command type, the texts typed into its two fields and the values the commit
// should leave. The limits depend on the type: 150 stays 150 as a bank number, while 200 becomes
// 127 for CC On/Off, and a ch of 20 becomes 16 there but 40 stays 40 for IA On/Off. Text that is
// no number leaves the old value in place, and negative numbers end at 0.
void ButtonPaneTest::pressButtonCommitsAndLimits_data() {
    QTest::addColumn<bool>("longPress");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("ccText");
    QTest::addColumn<QString>("chText");
    QTest::addColumn<int>("cc");
    QTest::addColumn<int>("ch");
    // Before: cc 7, ch 9.
    QTest::newRow("KMPR Rig, normal press") << false << 0 << TYPE_KMPR_RIG << "9"
                                            << "1" << 5 << 1;
    QTest::newRow("KMPR Rig, long press") << true << 0 << TYPE_KMPR_RIG << "9"
                                          << "1" << 5 << 1;
    QTest::newRow("scene without a ch field keeps ch limited") << false << 2 << TYPE_SCENES << "3"
                                                               << "12" << 3 << 8;
    QTest::newRow("Bank Number 150") << true << 0 << TYPE_BANKNUMBER << "150"
                                     << "1" << 150 << 1;
    QTest::newRow("CC On/Off") << true << 5 << TYPE_CCONOFF << "200"
                               << "20" << 127 << 16;
    QTest::newRow("CC Min") << false << 4 << TYPE_CC_MIN << "200"
                            << "128" << 127 << 127;
    QTest::newRow("IA On/Off") << false << 3 << TYPE_IAONOFF << "40"
                               << "40" << 36 << 40;
    QTest::newRow("AFX3 Preset") << false << 0 << TYPE_AFX3_PRESETS << "2000"
                                 << "0" << 1024 << 0;
    QTest::newRow("text that is no number") << true << 1 << TYPE_PC << "x1"
                                            << "" << 7 << 9;
    QTest::newRow("negative") << false << 1 << TYPE_CCVALUE << "-1"
                              << "-9" << 0 << 0;
}

void ButtonPaneTest::pressButtonCommitsAndLimits() {
    QFETCH(bool, longPress);
    QFETCH(int, row);
    QFETCH(int, type);
    QFETCH(QString, ccText);
    QFETCH(QString, chText);
    Editor e;
    const int slot = longPress ? 20 : 2;
    // The command goes into the document before the press, because the press is what loads it into
    // the panes. Slots 2 and 20 are not the ones selected at the start, so the commit made by that
    // first press does not touch them.
    e.doc().ias[slot].cmd[row] = Cmd{type, 7, 9};
    e.press(2);
    // Command 5 of the long press is edited in widget row 11 and stored in slot 20, command 5.
    const int widgetRow = longPress ? 6 + row : row;
    test::typeText(e.find(QStringLiteral("spinbox_cc_%1").arg(widgetRow)), ccText);
    test::typeText(e.find(QStringLiteral("spinbox_ch_%1").arg(widgetRow)), chText);
    QCOMPARE(e.doc().ias[slot].cmd[row], (Cmd{type, 7, 9})); // typed only
    // Pressing another footswitch commits the texts to the slots of footswitch 2 and limits them
    // on the way. The type must come through unchanged.
    e.press(3);
    QCOMPARE(e.doc().ias[slot].cmd[row].type, type);
    // QTEST compares with the data column of the given name, so the expected cc and ch need no
    // QFETCH.
    QTEST(e.doc().ias[slot].cmd[row].cc, "cc");
    QTEST(e.doc().ias[slot].cmd[row].ch, "ch");
    QCOMPARE(e.doc().knop, 3);
}

// Pressing the selected button again still commits and then reloads the panes, so the fields show
// what was stored instead of what was typed: the name cut to 8 characters and 300 limited to 127.
void ButtonPaneTest::pressingTheSelectedButtonReshowsItCut() {
    Editor e;
    e.doc().ias[0].cmd[0] = Cmd{TYPE_PC, 1, 1};
    e.press(0);
    test::typeText(e.find(QStringLiteral("entry_name_np")), QStringLiteral("VeryLongName"));
    test::typeText(e.find(QStringLiteral("spinbox_cc_0")), QStringLiteral("300"));
    e.press(0);
    QCOMPARE(e.doc().ias[0].name, std::string("VeryLong"));
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_np"))->text(), QStringLiteral("VeryLong"));
    QCOMPARE(e.find<KqSpinBox>(QStringLiteral("spinbox_cc_0"))->text(), QStringLiteral("127"));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_knop_name_0"))->text(), QStringLiteral("VeryLong"));
}

void ButtonPaneTest::commitStoresNamesAndRelabelsTheGrid() {
    Editor e;
    // The colours are set on both slots beforehand, so that the commit has something other than
    // colour 0 to paint the two labels with. Slot 58 is the long press of slot 40.
    e.doc().ias[40].color = 2;
    e.doc().ias[58].color = 5;
    e.press(40);
    test::typeText(e.find(QStringLiteral("entry_name_np")), QStringLiteral("Lead"));
    // The cut counts characters, spaces included: the first 8 of "Solo boost" are "Solo boo".
    test::typeText(e.find(QStringLiteral("entry_name_lp")), QStringLiteral("Solo boost"));
    e.press(41);
    QCOMPARE(e.doc().ias[40].name, std::string("Lead"));
    QCOMPARE(e.doc().ias[58].name, std::string("Solo boo"));
    auto* normal = e.find<QLabel>(QStringLiteral("label_knop_name_40"));
    auto* longPress = e.find<QLabel>(QStringLiteral("label_knop_name_58"));
    QCOMPARE(normal->text(), QStringLiteral("Lead"));
    QCOMPARE(longPress->text(), QStringLiteral("Solo boo"));
    QCOMPARE(textColor(normal), test::nameColour(e.profile(), 2));
    QCOMPARE(textColor(longPress), test::nameColour(e.profile(), 5));
    // The label of slot 40 has the plain background again because the highlight has moved on to
    // 41.
    QCOMPARE(backColor(normal), e.profile().kleur_back);
    QCOMPARE(e.window->buttonsTab()->grid()->selected(), 41);
}

void ButtonPaneTest::blockFlagSkipsTheCommit() {
    Editor e;
    e.press(1);
    // A copy and not a reference, as the slot would otherwise be compared with itself.
    const IA before = e.doc().ias[1];
    test::typeText(e.find(QStringLiteral("entry_name_np")), QStringLiteral("Lost"));
    test::typeText(e.find(QStringLiteral("spinbox_cc_0")), QStringLiteral("55"));
    // The flag is raised only around the one press. It suppresses the storing of the pane texts
    // but not the change of selection, so knop still becomes 5 while slot 1 keeps its old
    // contents.
    e.doc().blocksavecurrentsettings = true;
    e.window->buttonsTab()->press_button(5);
    e.doc().blocksavecurrentsettings = false;
    QVERIFY(e.doc().ias[1] == before);
    QCOMPARE(e.doc().knop, 5);
}

// Fills the two slots of footswitch 8 with different values, so that a pane reading the wrong slot
// or a field taken from the other pane shows up. The captions count from 1: slot 7 reads "IA 8"
// and its long press, slot 25, reads "IA 26".
void ButtonPaneTest::panesShowTheSelectedSlots() {
    Editor e;
    IA& normal = e.doc().ias[7];
    normal.name = "Chorus";
    normal.color = 6;
    normal.glbl = true;
    normal.steps = false;
    normal.group = 4;
    normal.cmd[0] = Cmd{TYPE_CCONOFF, 93, 2};
    normal.cmd[5] = Cmd{TYPE_TEXT, 12, 0};
    IA& longPress = e.doc().ias[25];
    longPress.name = "Tap";
    longPress.steps = true;
    longPress.group = 0;
    longPress.holdtype = 2;
    // Command 1 of the long press appears in widget row 7, that is 6 + 1. Its SysEx type also sets
    // the range of the spin box, whose maximum becomes 20.
    longPress.cmd[1] = Cmd{TYPE_SYSEX, 3, 0};
    e.press(7);
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_ia_np"))->text(), QStringLiteral("IA 8"));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_ia_lp"))->text(), QStringLiteral("IA 26"));
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_np"))->text(), QStringLiteral("Chorus"));
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_color_np"))->currentText(),
             QStringLiteral("turquoise"));
    QCOMPARE(backColor(e.find(QStringLiteral("label_swatch_np"))), e.profile().color(6));
    QVERIFY(e.find<QCheckBox>(QStringLiteral("checkbutton_glbl_np"))->isChecked());
    QVERIFY(!e.find<QCheckBox>(QStringLiteral("checkbutton_steps_np"))->isChecked());
    QVERIFY(e.find<QRadioButton>(QStringLiteral("radiobutton_group_np_4"))->isChecked());
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_cmd_0"))->currentText(), QStringLiteral("CC On/Off"));
    QCOMPARE(e.find<KqSpinBox>(QStringLiteral("spinbox_cc_0"))->text(), QStringLiteral("93"));
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_cmd_5"))->currentText(), QStringLiteral("Text"));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_cc_5"))->text(), QStringLiteral("#"));
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_lp"))->text(), QStringLiteral("Tap"));
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_holdtype"))->currentText(),
             QStringLiteral("trigger-only"));
    QVERIFY(e.find<QCheckBox>(QStringLiteral("checkbutton_steps_lp"))->isChecked());
    QVERIFY(e.find<QRadioButton>(QStringLiteral("radiobutton_group_lp_0"))->isChecked());
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_cmd_7"))->currentText(), QStringLiteral("SysEx"));
    QCOMPARE(e.find<KqSpinBox>(QStringLiteral("spinbox_cc_7"))->maximum(), 20);
}

// The A-D buttons pair their slots at a distance of 4 instead of 18: button C has its normal press
// in slot 78 and its long press in slot 82. They have no colour, group, flags or selectable hold
// type, so those widgets leave both panes while such a button is selected and return with the next
// footswitch.
void ButtonPaneTest::abcdButtonCase() {
    Editor e;
    e.doc().ias[78].name = "CeeNP";
    e.doc().ias[82].name = "CeeLP";
    e.doc().ias[82].cmd[3] = Cmd{TYPE_CCONOFF, 10, 1};
    // A footswitch is pressed first so that the grid has a highlight that the A-D button must take
    // away.
    e.press(4);
    e.press(78);
    QCOMPARE(e.doc().knop, 78);
    QCOMPARE(e.doc().knoplp, 82);
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_ia_np"))->text(), QStringLiteral("btn C"));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_ia_lp"))->text(), QStringLiteral("btn C"));
    for (const char* pane : {"np", "lp"}) {
        for (const char* name :
             {"label_glbl_%1", "checkbutton_glbl_%1", "label_steps_%1", "checkbutton_steps_%1",
              "label_color_%1", "combobox_color_%1", "label_swatch_%1", "frame_group_%1"}) {
            QVERIFY2(isHidden(e.find(QString::fromLatin1(name).arg(QLatin1String(pane)))), name);
        }
    }
    QVERIFY(isHidden(e.find(QStringLiteral("combobox_holdtype"))));
    // The label has the same x as the hold type combo box has for a footswitch, so it stands in
    // the place the combo box has left.
    QCOMPARE(e.find(QStringLiteral("label_trigger_only"))->x(), 125);
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_lp"))->text(), QStringLiteral("CeeLP"));
    // No footswitch of the grid is highlighted.
    for (int s = 0; s < 72; ++s) {
        QCOMPARE(backColor(e.find(QStringLiteral("label_knop_name_%1").arg(s))), e.profile().kleur_back);
    }
    // Row 9 edits command 4 of the long press.
    QCOMPARE(e.find<KqSpinBox>(QStringLiteral("spinbox_cc_9"))->text(), QStringLiteral("10"));
    test::typeText(e.find(QStringLiteral("spinbox_cc_9")), QStringLiteral("11"));
    test::typeText(e.find(QStringLiteral("entry_name_np")), QStringLiteral("Cee new"));
    // The hidden widgets store nothing, even when reached with the keyboard.
    e.window->buttonsTab()->pane(true)->kleur_changed();
    // These handlers are called directly because widgets outside the frame cannot be clicked. The
    // value 3 differs from the stored group 0, so a store that slipped through would show in the
    // checks at the end of the test.
    e.window->buttonsTab()->pane(false)->group_changed(3);
    e.window->buttonsTab()->pane(false)->checkbutton_changed(1);

    // Leaving the A-D button commits like leaving a footswitch: the name goes to slot 78 and row 9
    // to command 3 of slot 82, with ch still 1.
    e.press(9);
    QCOMPARE(e.doc().ias[78].name, std::string("Cee new"));
    QCOMPARE(e.doc().ias[82].cmd[3], (Cmd{TYPE_CCONOFF, 11, 1}));
    QCOMPARE(e.window->buttonsTab()->grid()->selected(), 9);
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_ia_np"))->text(), QStringLiteral("IA 10"));
    for (const char* name :
         {"checkbutton_glbl_np", "frame_group_lp", "combobox_holdtype", "label_swatch_lp"}) {
        QVERIFY2(!isHidden(e.find(QString::fromLatin1(name))), name);
    }
    QCOMPARE(e.doc().ias[78].color, 0);
    QCOMPARE(e.doc().ias[82].group, 0);
    QVERIFY(!e.doc().ias[82].glbl);
}

// Return stores a name straight away, without a press on another button. For the first page it
// also relabels the grid, and a normal-press name reaches the Presets tab too.
void ButtonPaneTest::enterNameOnPageA() {
    Editor e;
    e.press(5);
    auto* entry = e.find<QLineEdit>(QStringLiteral("entry_name_np"));
    test::typeText(entry, QStringLiteral("Distortion"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(e.doc().ias[5].name, std::string("Distorti"));
    QCOMPARE(entry->text(), QStringLiteral("Distorti"));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_knop_name_5"))->text(), QStringLiteral("Distorti"));
    QCOMPARE(presetTabName(*e.window, 5), QStringLiteral("Distorti"));

    auto* entryLp = e.find<QLineEdit>(QStringLiteral("entry_name_lp"));
    test::typeText(entryLp, QStringLiteral("Hold"));
    QTest::keyClick(entryLp, Qt::Key_Return);
    // Slot 23 is the long press of slot 5.
    QCOMPARE(e.doc().ias[23].name, std::string("Hold"));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_knop_name_23"))->text(), QStringLiteral("Hold"));
    QCOMPARE(presetTabName(*e.window, 5), QStringLiteral("Distorti")); // normal-press names only

    // Only printable ASCII can be typed.
    test::typeText(entry, QStringLiteral("Gr"));
    // The events carry their text directly, as the first two characters are not ASCII. The plain
    // "e" at the end is the control: it arrives by the same route and is accepted, which shows
    // that the others were refused by the field and did not just get lost.
    for (const QString& text : {QStringLiteral("\u00FC"), QStringLiteral("\u00DF"), QStringLiteral("e")}) {
        QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_unknown, text, Qt::NoModifier);
    }
    QCOMPARE(entry->text(), QStringLiteral("Gre"));
}

// On the second page Return stores the name in the document, but the grid label follows only with
// the commit of the next press.
void ButtonPaneTest::enterNameOnPageBWaitsForTheCommit() {
    Editor e;
    // Slot 39 is the fourth footswitch of its page (39 - 36 = 3), so the Presets label with index
    // 3 is the one a mix-up of the two pages would overwrite.
    const QString presetName = presetTabName(*e.window, 3);
    e.press(39);
    auto* label = e.find<QLabel>(QStringLiteral("label_knop_name_39"));
    const QString shown = label->text();
    auto* entry = e.find<QLineEdit>(QStringLiteral("entry_name_np"));
    test::typeText(entry, QStringLiteral("PageB"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(e.doc().ias[39].name, std::string("PageB"));
    QCOMPARE(label->text(), shown);
    QCOMPARE(presetTabName(*e.window, 3), presetName);
    e.press(40);
    QCOMPARE(label->text(), QStringLiteral("PageB"));
}

void ButtonPaneTest::colourChoice_data() {
    QTest::addColumn<bool>("isnp");
    QTest::addColumn<int>("slot");
    QTest::newRow("normal press") << true << 12;
    QTest::newRow("long press") << false << 30;
}

// A colour is stored as the index of the chosen item, at the moment of choosing, and repaints both
// the swatch and the grid label. The slot of the other pane must stay at 0, so the check looks at
// 30 when the normal press is edited and at 12 when the long press is.
void ButtonPaneTest::colourChoice() {
    QFETCH(bool, isnp);
    QFETCH(int, slot);
    Editor e;
    e.press(12);
    const char* pane = isnp ? "np" : "lp";
    QVERIFY(test::choose(e.find<QComboBox>(QStringLiteral("combobox_color_%1").arg(QLatin1String(pane))),
                         QStringLiteral("blue")));
    QCOMPARE(e.doc().ias[slot].color, 3);
    QCOMPARE(e.doc().ias[isnp ? 30 : 12].color, 0);
    QCOMPARE(backColor(e.find(QStringLiteral("label_swatch_%1").arg(QLatin1String(pane)))),
             QColor("#1E90FF"));
    QCOMPARE(textColor(e.find(QStringLiteral("label_knop_name_%1").arg(slot))), QColor("#1E90FF"));
    QVERIFY(test::choose(e.find<QComboBox>(QStringLiteral("combobox_color_%1").arg(QLatin1String(pane))),
                         QStringLiteral("white")));
    QCOMPARE(e.doc().ias[slot].color, 7);
    // The text shown for "white" is a light grey, not pure white.
    QCOMPARE(textColor(e.find(QStringLiteral("label_knop_name_%1").arg(slot))), QColor("#DDDDDD"));
}

// Each box writes its own flag into the slot of its own pane as soon as it is clicked, here slot 3
// or slot 21. Clicking the steps box a second time clears the flag again.
void ButtonPaneTest::checkBoxesStoreTheirFlag() {
    Editor e;
    e.press(3);
    e.click(QStringLiteral("checkbutton_glbl_lp"));
    QVERIFY(e.doc().ias[21].glbl);
    QVERIFY(!e.doc().ias[3].glbl);
    e.click(QStringLiteral("checkbutton_steps_np"));
    QVERIFY(e.doc().ias[3].steps);
    QVERIFY(!e.doc().ias[21].steps);
    e.click(QStringLiteral("checkbutton_steps_np"));
    QVERIFY(!e.doc().ias[3].steps);
}

// The radios of the two panes form separate sets: choosing group 3 for the long press in slot 62
// leaves "None" checked for the normal press in slot 44. Index 0 is "None", so clicking it takes
// the slot out of its group.
void ButtonPaneTest::groupRadiosStoreIntoTheirPane() {
    Editor e;
    e.press(44);
    e.click(QStringLiteral("radiobutton_group_lp_3"));
    QCOMPARE(e.doc().ias[62].group, 3);
    QCOMPARE(e.doc().ias[44].group, 0);
    QVERIFY(e.find<QRadioButton>(QStringLiteral("radiobutton_group_np_0"))->isChecked());
    e.click(QStringLiteral("radiobutton_group_np_1"));
    QCOMPARE(e.doc().ias[44].group, 1);
    e.click(QStringLiteral("radiobutton_group_lp_0"));
    QCOMPARE(e.doc().ias[62].group, 0);
}

// The hold type belongs to the long press, so footswitch slot 40 stores it in slot 58 and shows a
// mark on that grid label: "H" for hold, "1" for once and no text for block, which is stored as 0.
void ButtonPaneTest::holdTypeChoice() {
    Editor e;
    e.press(40);
    auto* combo = e.find<QComboBox>(QStringLiteral("combobox_holdtype"));
    QVERIFY(test::choose(combo, QStringLiteral("hold")));
    QCOMPARE(e.doc().ias[58].holdtype, 3);
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_knop_holdtype_58"))->text(), QStringLiteral("H"));
    QVERIFY(test::choose(combo, QStringLiteral("once")));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_knop_holdtype_58"))->text(), QStringLiteral("1"));
    QVERIFY(test::choose(combo, QStringLiteral("block")));
    QCOMPARE(e.doc().ias[58].holdtype, 0);
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_knop_holdtype_58"))->text(), QString());
}

// A stored hold type beyond the four items of the combo box is shown as "block" but must not be
// replaced by it. Going to another footswitch and back commits the panes, yet the 6 in slot 19
// stays; only an actual choice overwrites it, here with 2.
void ButtonPaneTest::holdTypeAboveThreeStaysStored() {
    Editor e;
    e.doc().ias[19].holdtype = 6;
    e.press(1);
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_holdtype"))->currentText(), QStringLiteral("block"));
    e.press(2);
    e.press(1);
    QCOMPARE(e.doc().ias[19].holdtype, 6);
    QVERIFY(
        test::choose(e.find<QComboBox>(QStringLiteral("combobox_holdtype")), QStringLiteral("trigger-only")));
    QCOMPARE(e.doc().ias[19].holdtype, 2);
}

// A looper command is not in the command list of its row, which therefore reads "none"; its
// function is picked in a separate combo box. The index of that item is kept in cc: 1 shows
// "Play", and choosing "Half" stores 5.
void ButtonPaneTest::loopersInTheLongPressPane() {
    Editor e;
    e.doc().ias[18].cmd[0] = Cmd{TYPE_HX_LOOPER, 1, 0};
    e.press(0);
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_cmd_6"))->currentText(), QStringLiteral("none"));
    auto* option = e.find<QComboBox>(QStringLiteral("combobox_special_6"));
    QCOMPARE(option->x(), 210);
    QCOMPARE(option->itemText(0), QStringLiteral("Rec/Dub"));
    QCOMPARE(option->currentText(), QStringLiteral("Play"));
    QVERIFY(test::choose(option, QStringLiteral("Half")));
    QCOMPARE(e.doc().ias[18].cmd[0], (Cmd{TYPE_HX_LOOPER, 5, 0}));
    // This press commits the panes, and the commit must leave the looper's type and chosen
    // function as they are, although the row reads "none".
    e.press(1);
    QCOMPARE(e.doc().ias[18].cmd[0], (Cmd{TYPE_HX_LOOPER, 5, 0}));
}

void ButtonPaneTest::savingLeavesUncommittedPaneTextOut() {
    Editor e;
    e.doc().ias[6].cmd[2] = Cmd{TYPE_PC, 1, 1};
    e.doc().ias[6].name = "Stored";
    e.press(6);
    test::typeText(e.find(QStringLiteral("entry_name_np")), QStringLiteral("Unsaved"));
    test::typeText(e.find(QStringLiteral("spinbox_cc_2")), QStringLiteral("42"));
    e.window->settings().encodeDocument();
    // A save encodes the slots as they stand: typed text that no commit has stored is not part of it, and
    // the panes keep showing it for the next commit.
    EditorDocument reread;
    // The saved image is decoded into a second document, so the checks see what was encoded and
    // leave the editor's own slots alone.
    loaddata(e.window->context().image, reread);
    QCOMPARE(reread.ias[6].name, std::string("Stored"));
    QCOMPARE(reread.ias[6].cmd[2], (Cmd{TYPE_PC, 1, 1}));
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_np"))->text(), QStringLiteral("Unsaved"));
    QCOMPARE(e.find<KqSpinBox>(QStringLiteral("spinbox_cc_2"))->text(), QStringLiteral("42"));
    QCOMPARE(e.doc().knop, 6);
    // The next press commits the text that was still in the panes: "Unsaved" fits in 8 characters
    // and is stored whole, and 42 replaces the old cc of 1.
    e.press(7);
    QCOMPARE(e.doc().ias[6].name, std::string("Unsaved"));
    QCOMPARE(e.doc().ias[6].cmd[2], (Cmd{TYPE_PC, 42, 1}));
}

QTEST_MAIN(ButtonPaneTest)
#include "ButtonPaneTest.moc"
