/*
 * Drives a CommandRow through its child widgets and checks both what the row shows and what it
 * writes into the document held by EditorContext. A test usually seeds one Cmd in the document,
 * lets the row display or shape itself, operates a combo, arrow or text field, then compares the
 * stored type, cc and ch. The row follows the document as it stands, so the selected knop and the
 * seeded command must be set before the row is refreshed or operated. Out of sight here means
 * moved left of the parent, so geometry rather than visibility is tested.
 */
#include "GuiTestSupport.h"
#include "gui/UserActions.h"

#include "editor/editing/EditorContext.h"
#include "editor/shared/CommandRow.h"
#include "editor/widgets/KqSpinBox.h"
#include "model/Catalogue.h"
#include "model/CommandTypes.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <memory>

using namespace kq;

namespace {

// A row on a plain parent widget, the way the Exp. Input tab builds its RZ-2x rows.
struct RowFixture {
    // Uses y 240, the value that shownAt() and the geometry checks expect. The parent is 345 wide,
    // which leaves room for the rightmost field, ending at 285 + 50 = 335.
    explicit RowFixture(int row, bool isrz2x, Profile profile = Profile::Windows) {
        // Set before the row is constructed, so that construction already sees the test profile.
        context.profile = test::testProfile(profile);
        parent.resize(345, 490);
        commandRow = std::make_unique<CommandRow>(context, &parent, row, isrz2x, 240);
        // Shown only after the row has added its children: Qt shows existing children together
        // with their parent, while a child added to a visible parent stays unshown until show() is
        // called on it.
        parent.show();
    }
    // Searches by object name and widget type together and gives null when either does not match.
    // The names end in the row number, and those of RZ-2x rows carry an extra "rz2x_" part, for
    // example "spinbox_cc_3" against "spinbox_rz2x_cc_2".
    template <typename T> T* find(const QString& name) const { return parent.findChild<T*>(name); }

    // The order of these members matters, because they are destroyed in reverse: the row goes
    // first, then the parent widget, then the context that the row works on. Tests change
    // context.doc after construction and expect the row to see it.
    EditorContext context;
    QWidget parent;
    std::unique_ptr<CommandRow> commandRow;
};

bool shownAt(const QWidget* widget, int x) {
    return widget->x() == x && widget->y() == 240;
}
// Judges by position, since the row parks unused widgets to the left instead of calling hide().
// The comparison is strict: a combo 150 wide counts as hidden at x -151 but not at -150.
bool hidden(const QWidget* widget) {
    return widget->x() < -widget->width();
}

// "caption max" for a value field: the caption as the label shows it ("-" when the label is out of sight)
// and the arrow range's upper end (-1 when the field is out of sight). Checks the shown places on the way.
QString describeValue(const QLabel* label, const KqSpinBox* field, int labelX, int fieldX) {
    // The label and the field are judged separately because a type can keep the label while its
    // field is gone. An empty caption that is still in place gives '' and not "-", so "'' -" and
    // "- -" are different shapes.
    QString text = hidden(label) ? QStringLiteral("-") : QStringLiteral("'%1'").arg(label->text());
    // A wrong place is returned as text that matches no expected shape, so the comparison fails
    // and its message shows the x that was found.
    if (!hidden(label) && !shownAt(label, labelX)) {
        return QStringLiteral("label misplaced at %1").arg(label->x());
    }
    if (!hidden(field) && !shownAt(field, fieldX)) {
        return QStringLiteral("field misplaced at %1").arg(field->x());
    }
    return text + QLatin1Char(' ') +
           (hidden(field) ? QStringLiteral("-") : QString::number(field->maximum()));
}

// Gives "x/width 'first entry' 'current entry'", for example "210/70 'none' 'blue'". Place and
// width are part of the text because they change with the type, and the first entry reveals which
// list the combo was filled with.
QString describeCombo(const QComboBox* combo) {
    if (hidden(combo)) {
        return QStringLiteral("-");
    }
    return QStringLiteral("%1/%2 '%3' '%4'")
        .arg(combo->x())
        .arg(combo->width())
        .arg(combo->itemText(0), combo->currentText());
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data is not a test itself: it
// fills the table for the slot of the same name without that ending, so the two must be renamed
// together.
class CommandRowTest : public QObject {
    Q_OBJECT

  private slots:
    void startsLikeTheDescription();
    void layoutFollowsTheType_data();
    void layoutFollowsTheType();
    void blockComboKeepsItsLastWidthWhenHidden();
    void commandChoiceStoresIntoTheTarget_data();
    void commandChoiceStoresIntoTheTarget();
    void separatorRowsAreNoChoice();
    void changingTheTypeKeepsTheValues();
    void chooserCombosStore_data();
    void chooserCombosStore();
    void rz2xColourChoiceShowsTheStoredColour();
    void arrowsStoreAtOnceTypedTextDoesNot();
    void mouseClickOnTheArrowStores();
    void rz2xRowsHaveTheirOwnRanges();
    void commitLimits_data();
    void commitLimits();
    void commitLeavesChooserTypesAlone();
    void showCommandPositionsTheCombo_data();
    void showCommandPositionsTheCombo();
};

// Checks the state straight after construction, with no showCommand() call: "none" as the command,
// 1 in the cc field, and both chooser combos parked out of sight but already sized and set to
// their first choice.
void CommandRowTest::startsLikeTheDescription() {
    RowFixture pane(3, false);
    auto* nr = pane.find<QLabel>(QStringLiteral("label_nr_3"));
    QVERIFY(nr);
    // The caption counts from 1, so row 3 shows "4". Rows from 6 on hold the long-press commands
    // and start again, which is why row 6 below shows "1".
    QCOMPARE(nr->text(), QStringLiteral("4"));
    QCOMPARE(nr->geometry(), QRect(5, 240, 20, 30));
    auto* cmd = pane.find<QComboBox>(QStringLiteral("combobox_cmd_3"));
    QCOMPARE(cmd->geometry(), QRect(23, 240, 160, 28));
    QCOMPARE(cmd->count(), 24); // cmds26
    QCOMPARE(cmd->currentText(), QStringLiteral("none"));
    QVERIFY(!cmd->isEditable());
    auto* cc = pane.find<KqSpinBox>(QStringLiteral("spinbox_cc_3"));
    QCOMPARE(cc->geometry(), QRect(210, 240, 55, 25));
    QCOMPARE(cc->text(), QStringLiteral("1"));
    QCOMPARE(pane.find<KqSpinBox>(QStringLiteral("spinbox_ch_3"))->geometry(), QRect(285, 240, 50, 25));
    QCOMPARE(pane.find<QLabel>(QStringLiteral("label_cc_3"))->geometry(), QRect(190, 240, 20, 25));
    QCOMPARE(pane.find<QLabel>(QStringLiteral("label_ch_3"))->geometry(), QRect(265, 240, 20, 25));
    auto* afx = pane.find<QComboBox>(QStringLiteral("combobox_afx_3"));
    QVERIFY(hidden(afx));
    QCOMPARE(afx->size(), QSize(150, 28));
    QCOMPARE(afx->currentText(), QStringLiteral("None"));
    auto* special = pane.find<QComboBox>(QStringLiteral("combobox_special_3"));
    QVERIFY(hidden(special));
    QCOMPARE(special->size(), QSize(70, 28));
    QCOMPARE(special->currentText(), QStringLiteral("Record"));

    RowFixture first(0, false);
    // The length of the command list depends on the row: 70 entries for the first normal-press
    // command, 24 for row 3, 64 for the first long-press command and 50 for an RZ-2x row. Adding a
    // command to a list means changing the matching count here.
    QCOMPARE(first.find<QComboBox>(QStringLiteral("combobox_cmd_0"))->count(), 70);
    RowFixture firstLong(6, false);
    QCOMPARE(firstLong.find<QLabel>(QStringLiteral("label_nr_6"))->text(), QStringLiteral("1"));
    QCOMPARE(firstLong.find<QComboBox>(QStringLiteral("combobox_cmd_6"))->count(), 64);

    RowFixture rz(2, true);
    // RZ-2x rows have no number label, so their command combo starts at x 5 instead of 23. Their
    // cc field is 50 wide instead of 55.
    QVERIFY(!rz.find<QLabel>(QStringLiteral("label_nr_2")));
    auto* rzCmd = rz.find<QComboBox>(QStringLiteral("combobox_rz2x_cmd_2"));
    QVERIFY(rzCmd);
    QCOMPARE(rzCmd->geometry(), QRect(5, 240, 160, 28));
    QCOMPARE(rzCmd->count(), 50);
    QCOMPARE(rz.find<KqSpinBox>(QStringLiteral("spinbox_rz2x_cc_2"))->geometry(), QRect(210, 240, 50, 25));
    QCOMPARE(rz.find<KqSpinBox>(QStringLiteral("spinbox_rz2x_ch_2"))->geometry(), QRect(285, 240, 50, 25));
}

// The cc and ch columns are the stored values, and the four text columns are the expected results
// of describeValue() and describeCombo(). Stored values matter only for types with a chooser,
// where they decide the current entry.
void CommandRowTest::layoutFollowsTheType_data() {
    QTest::addColumn<bool>("isrz2x");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cc");
    QTest::addColumn<int>("ch");
    QTest::addColumn<QString>("ccShape");
    QTest::addColumn<QString>("chShape");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("option");

    const QString none = QStringLiteral("-");   // combo out of sight
    const QString gone = QStringLiteral("- -"); // caption and field out of sight
    // Rule 1: no value fields.
    for (int type : {TYPE_NONE, TYPE_ALLLEDSOFF, TYPE_BANKDOWN, TYPE_PAGE_PRESETS, TYPE_SAVE, TYPE_KMPR_TEMPO,
                     TYPE_NUMERICSELECT, TYPE_CHILD_PAGE_AB, TYPE_WAIT, TYPE_HX_TUNER, TYPE_QC_TEMPO}) {
        // Both labels stay in place with an empty caption and only the fields move away. That
        // differs from the chooser types, most of which move the labels out of sight too.
        QTest::addRow("no values, type %d", type) << false << type << 5 << 5 << "'' -"
                                                  << "'' -" << none << none;
    }
    QTest::newRow("Preset (PC)") << false << TYPE_PC << 1 << 1 << "'pc' 127"
                                 << "'ch' 16" << none << none;
    QTest::newRow("Favorite Preset") << false << TYPE_FAVORITEPRESET << 1 << 1 << "'pc' 127"
                                     << "'ch' 16" << none << none;
    QTest::newRow("Note Trigger") << false << TYPE_NOTETRIGGER << 1 << 1 << "'#' 127"
                                  << "'ch' 16" << none << none;
    QTest::newRow("CC Value") << false << TYPE_CCVALUE << 1 << 1 << "'cc' 127"
                              << "'#' 127" << none << none;
    QTest::newRow("CC Min") << false << TYPE_CC_MIN << 1 << 1 << "'cc' 127"
                            << "'#' 127" << none << none;
    QTest::newRow("IA On/Off") << false << TYPE_IAONOFF << 1 << 1 << "'#' 36"
                               << "'' -" << none << none;
    QTest::newRow("Child - IA On/Off") << false << TYPE_CHILD_IAONOFF << 1 << 1 << "'#' 36"
                                       << "'' -" << none << none;
    QTest::newRow("Bank Number") << false << TYPE_BANKNUMBER << 1 << 1 << "'#' 99"
                                 << "'' -" << none << none;
    QTest::newRow("Scene/Snapshot") << false << TYPE_SCENES << 1 << 1 << "'#' 8"
                                    << "'' -" << none << none;
    QTest::newRow("AFX3 Scene") << false << TYPE_AFX3_SCENES << 1 << 1 << "'#' 8"
                                << "'' -" << none << none;
    QTest::newRow("Scene A/B") << false << TYPE_SCENE_AB << 1 << 1 << "'A' 8"
                               << "'B' 8" << none << none;
    QTest::newRow("AFX3 Scene A/B") << false << TYPE_AFX3_SCENEAB << 1 << 1 << "'A' 8"
                                    << "'B' 8" << none << none;
    QTest::newRow("Text") << false << TYPE_TEXT << 1 << 1 << "'#' 100"
                          << "'' -" << none << none;
    QTest::newRow("AFX1/2 Preset") << false << TYPE_AFX12_PRESETS << 1 << 1 << "'pc' 512"
                                   << "'' -" << none << none;
    QTest::newRow("AFX3 Preset") << false << TYPE_AFX3_PRESETS << 1 << 1 << "'pc' 1024"
                                 << "'' -" << none << none;
    QTest::newRow("KMPR Performance") << false << TYPE_KMPR_PERFORMANCE << 1 << 1 << "'pc' 125"
                                      << "'' -" << none << none;
    QTest::newRow("KMPR Rig") << false << TYPE_KMPR_RIG << 1 << 1 << "'#' 5"
                              << "'' -" << none << none;
    QTest::newRow("SysEx Toggle") << false << TYPE_SYSEX_TOGGLE << 1 << 1 << "'#' 20"
                                  << "'' -" << none << none;
    QTest::newRow("On Color, pane") << false << TYPE_ONCOLOR << 3 << 1 << gone << gone << none
                                    << "210/70 'none' 'blue'";
    // On an RZ-2x row the cc label stays with "#" although its field is gone, while a pane row
    // hides both. The stored 7 is the position of "white" in a list that starts with "none" at 0.
    QTest::newRow("Off Color, RZ-2x")
        << true << TYPE_OFFCOLOR << 7 << 1 << "'#' -" << gone << none << "210/70 'none' 'white'";
    QTest::newRow("On Color above 7 shows no colour")
        << false << TYPE_ONCOLOR << 9 << 1 << gone << gone << none << "210/70 'none' ''";
    // The block is found by its stored id and not by its position: 58 is "Amp 1" and 59 is "Amp
    // 2". An id without an entry, such as 2 in the next case, falls back to "None".
    QTest::newRow("FX Block") << false << TYPE_AFX3_FXBLOCKS << 58 << 1 << gone << gone
                              << "185/125 'None' 'Amp 1'" << none;
    QTest::newRow("FX Block of an unknown id")
        << false << TYPE_AFX3_FXBLOCKS << 2 << 1 << gone << gone << "185/125 'None' 'None'" << none;
    // The block combo shrinks from 125 to 80 here, so it ends at 185 + 80 = 265 and leaves room
    // for the channel combo at 270. The block comes from cc and the channel from ch, where 12
    // stands for "B-C".
    QTest::newRow("Channel") << false << TYPE_AFX3_CHANNELS << 70 << 12 << gone << gone
                             << "185/80 'None' 'Delay 1'"
                             << "270/70 'A' 'B-C'";
    QTest::newRow("Channel 0 shows the first separator")
        << true << TYPE_AFX3_CHANNELS << 1 << 0 << gone << gone << "185/80 'None' 'Amp+Cab1'"
        << "270/70 'A' '==='";
    // This type uses another channel list than TYPE_AFX3_CHANNELS: it starts with an empty entry
    // stored as 0, and "D" is stored as 83.
    QTest::newRow("Block & Ch.") << false << TYPE_AFX3_BLOCKCHANNEL << 59 << 83 << gone << gone
                                 << "185/80 'None' 'Amp 2'"
                                 << "270/70 '' 'D'";
    QTest::newRow("Block & Ch. without channel")
        << true << TYPE_AFX3_BLOCKCHANNEL << 59 << 0 << gone << gone << "185/80 'None' 'Amp 2'"
        << "270/70 '' ''";
    QTest::newRow("AFX3 Looper") << false << TYPE_AFX3_LOOPER << 3 << 1 << gone << gone << none
                                 << "210/70 'Record' 'Once'";
    QTest::newRow("KMPR Looper") << false << TYPE_KMPR_LOOPER << 6 << 1 << gone << gone << none
                                 << "210/70 'Record' 'Erase'";
    // A stored 9 shows the same text as the first entry, unlike a colour of 9, which leaves the
    // combo text empty.
    QTest::newRow("HX Looper") << false << TYPE_HX_LOOPER << 9 << 1 << gone << gone << none
                               << "210/70 'Rec/Dub' 'Rec/Dub'";
    QTest::newRow("QC Looper") << false << TYPE_QC_LOOPER << 8 << 1 << gone << gone << none
                               << "210/70 'Record' 'Duplicate'";
    // The looper chooser belongs to pane rows only. On an RZ-2x row the same type gets the plain
    // cc and ch fields, with ranges up to 127 and 16.
    QTest::newRow("Looper on RZ-2x keeps the default") << true << TYPE_QC_LOOPER << 8 << 1 << "'cc' 127"
                                                       << "'ch' 16" << none << none;
    QTest::newRow("Stomp & Fx") << false << TYPE_KMPR_STOMPFX << 24 << 1 << gone << gone << none
                                << "210/70 'A' 'MOD'";
    QTest::newRow("Stomp & Fx, RZ-2x")
        << true << TYPE_KMPR_STOMPFX << 29 << 1 << gone << gone << none << "210/70 'A' 'RVB'";
    // The codes 90 and 255 stand beside named types to pin down that an unknown type also gets the
    // cc and ch fields instead of an empty row.
    for (int type :
         {TYPE_CCONOFF, TYPE_CCONONLYLED, TYPE_EXPR1SWAP, TYPE_AUTO2SWAP, TYPE_PAGE_NUMBER, 90, 255}) {
        QTest::addRow("default, type %d", type) << false << type << 1 << 1 << "'cc' 127"
                                                << "'ch' 16" << none << none;
    }
}

void CommandRowTest::layoutFollowsTheType() {
    QFETCH(bool, isrz2x);
    QFETCH(int, type);
    QFETCH(int, cc);
    QFETCH(int, ch);
    RowFixture f(1, isrz2x);
    const QString k = isrz2x ? QStringLiteral("rz2x_") : QString();
    // The knop changes after the row was built, so target() has to look up its command at the time
    // of the call. Row 1 then means command 1 of slot 40, while the RZ-2x row ignores the knop and
    // uses command 0 of slot 72 + 1 = 73.
    f.context.doc.knop = 40;
    Cmd& target = isrz2x ? f.context.doc.ias[73].cmd[0] : f.context.doc.ias[40].cmd[1];
    QCOMPARE(&f.commandRow->target(), &target);
    // Seeded before shaping, because adjust_layout_ccch() also selects the current entries of the
    // choosers from the stored values. With cc 58 and an FX block type it must land on "Amp 1"
    // without a showCommand() call.
    target = Cmd{type, cc, ch};
    // Start from a shape that shows everything, so that each rule has to hide what it hides.
    f.commandRow->adjust_layout_ccch(TYPE_AFX3_CHANNELS);
    // Leaves the captions "cc" and "#" and two ranges of 127 behind. A type shaped next has to
    // replace what differs: "Preset (PC)" must set "pc" and "ch" and lower the second range to 16.
    f.commandRow->adjust_layout_ccch(TYPE_CCVALUE);
    f.commandRow->adjust_layout_ccch(type);

    const auto label = [&](const char* role) {
        return f.find<QLabel>(QStringLiteral("label_%1%2_1").arg(k, role));
    };
    const auto field = [&](const char* role) {
        return f.find<KqSpinBox>(QStringLiteral("spinbox_%1%2_1").arg(k, role));
    };
    QTEST(describeValue(label("cc"), field("cc"), 190, 210), "ccShape");
    QTEST(describeValue(label("ch"), field("ch"), 265, 285), "chShape");
    QTEST(describeCombo(f.find<QComboBox>(QStringLiteral("combobox_%1afx_1").arg(k))), "block");
    QTEST(describeCombo(f.find<QComboBox>(QStringLiteral("combobox_%1special_1").arg(k))), "option");
    // Shaping never stores anything.
    QCOMPARE(target, (Cmd{type, cc, ch}));
}

// Hiding changes only x. The combo was created 150 wide, the channel layout made it 80, and
// TYPE_NONE must leave that 80 and y 240 alone, so a later layout has to set the width it needs
// itself.
void CommandRowTest::blockComboKeepsItsLastWidthWhenHidden() {
    RowFixture f(2, false);
    auto* afx = f.find<QComboBox>(QStringLiteral("combobox_afx_2"));
    f.commandRow->adjust_layout_ccch(TYPE_AFX3_CHANNELS);
    QCOMPARE(afx->geometry(), QRect(185, 240, 80, 28));
    f.commandRow->adjust_layout_ccch(TYPE_NONE);
    QVERIFY(hidden(afx));
    QCOMPARE(afx->size(), QSize(80, 28));
    QCOMPARE(afx->y(), 240);
}

// The slot and command columns spell out how a row finds its command. Rows 0 to 5 use the knop and
// their own number. Rows from 6 use the long-press partner and the number minus 6, so row 9 is
// command 3. RZ-2x rows use slot 72 plus the row and command 0.
void CommandRowTest::commandChoiceStoresIntoTheTarget_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("isrz2x");
    QTest::addColumn<int>("knop");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("type");
    QTest::newRow("normal press, first command")
        << 0 << false << 5 << 5 << 0 << "HX - Looper" << TYPE_HX_LOOPER;
    QTest::newRow("normal press, fourth command") << 3 << false << 40 << 40 << 3 << "Text" << TYPE_TEXT;
    QTest::newRow("long press, first command") << 6 << false << 5 << 23 << 0 << "QC - Tuner" << TYPE_QC_TUNER;
    // The partner is not a fixed distance away: 5 leads to 23, which is 18 further, but 78 leads
    // to 82. Take it from longPressPartner() and do not calculate it.
    QTest::newRow("long press of button C, fourth command")
        << 9 << false << 78 << 82 << 3 << "Child - Page A/B" << TYPE_CHILD_PAGE_AB;
    QTest::newRow("RZ-2x row 0") << 0 << true << 5 << 72 << 0 << "KMPR - Tempo" << TYPE_KMPR_TEMPO;
    QTest::newRow("RZ-2x row 3") << 3 << true << 5 << 75 << 0 << "Scene/Snapshot A/B" << TYPE_SCENE_AB;
}

void CommandRowTest::commandChoiceStoresIntoTheTarget() {
    QFETCH(int, row);
    QFETCH(bool, isrz2x);
    QFETCH(int, knop);
    QFETCH(int, slot);
    QFETCH(int, command);
    QFETCH(QString, caption);
    QFETCH(int, type);
    RowFixture f(row, isrz2x);
    EditorDocument& doc = f.context.doc;
    doc.knop = knop;
    doc.knoplp = longPressPartner(knop);
    // The values 58 and 3 differ from each other and from the type, so the test notices if
    // choosing a command resets or swaps cc and ch.
    doc.ias[static_cast<std::size_t>(slot)].cmd[static_cast<std::size_t>(command)] = Cmd{TYPE_CCONOFF, 58, 3};
    const EditorDocument before = doc;

    auto* combo = f.find<QComboBox>(QStringLiteral("combobox_%1cmd_%2").arg(isrz2x ? "rz2x_" : "").arg(row));
    QVERIFY(test::choose(combo, caption));

    QCOMPARE(doc.ias[static_cast<std::size_t>(slot)].cmd[static_cast<std::size_t>(command)],
             (Cmd{type, 58, 3}));
    // Nothing else changed.
    doc.ias[static_cast<std::size_t>(slot)].cmd[static_cast<std::size_t>(command)].type = TYPE_CCONOFF;
    QVERIFY(doc.ias == before.ias);
}

// A separator row groups the entries below it: it is drawn centred and cannot be chosen, so choosing it
// changes nothing. A stored code that only a separator carries still shows it.
void CommandRowTest::separatorRowsAreNoChoice() {
    RowFixture f(0, false);
    f.context.doc.ias[0].cmd[0] = Cmd{TYPE_CCONOFF, 10, 2};
    f.commandRow->showCommand();
    auto* combo = f.find<QComboBox>(QStringLiteral("combobox_cmd_0"));
    const int separator = combo->findText(QStringLiteral("==   Kemper Profiler  =="));
    // findText() gives -1 when the text is missing, and the test also expects the separator not to
    // be the first row.
    QVERIFY(separator > 0);
    const QModelIndex row = combo->model()->index(separator, 0);
    QVERIFY(!(combo->model()->flags(row) & Qt::ItemIsEnabled));
    QCOMPARE(combo->model()->data(row, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QVERIFY(!test::choose(combo, separator));
    QCOMPARE(f.context.doc.ias[0].cmd[0], (Cmd{TYPE_CCONOFF, 10, 2}));
    QCOMPARE(combo->currentText(), QStringLiteral("CC On/Off"));

    // A stored ch of 0 is displayed as "===", so the combo can rest on a row that the user is not
    // able to pick.
    f.context.doc.ias[0].cmd[0] = Cmd{TYPE_AFX3_CHANNELS, 50, 0};
    f.commandRow->showCommand();
    auto* channels = f.find<QComboBox>(QStringLiteral("combobox_special_0"));
    QCOMPARE(channels->currentText(), QStringLiteral("==="));
    QVERIFY(!test::choose(channels, QStringLiteral("===")));
    QCOMPARE(f.context.doc.ias[0].cmd[0], (Cmd{TYPE_AFX3_CHANNELS, 50, 0}));
}

// The same cc is read differently by each type: 58 is a controller number before the choice and
// block id "Amp 1" after it. The cc field has moved out of sight by then but must still hold the
// text "58".
void CommandRowTest::changingTheTypeKeepsTheValues() {
    RowFixture f(0, false);
    Cmd& cmd = f.context.doc.ias[0].cmd[0];
    cmd = Cmd{TYPE_CCONOFF, 58, 1};
    f.commandRow->showCommand();
    QVERIFY(test::choose(f.find<QComboBox>(QStringLiteral("combobox_cmd_0")),
                         QStringLiteral("AFX3/FM3 - FX Block")));
    QCOMPARE(cmd, (Cmd{TYPE_AFX3_FXBLOCKS, 58, 1}));
    QCOMPARE(f.find<QComboBox>(QStringLiteral("combobox_afx_0"))->currentText(), QStringLiteral("Amp 1"));
    // The value fields keep showing what they showed.
    QCOMPARE(f.find<KqSpinBox>(QStringLiteral("spinbox_cc_0"))->text(), QStringLiteral("58"));
}

// The block combo writes cc. The option combo writes ch for the two channel types and cc for the
// colour, looper and stomp types. Starting from 50 and 60, choosing "Amp 2" gives 59 and 60, while
// choosing "B-C" gives 50 and 12, so a write to the wrong field is visible.
void CommandRowTest::chooserCombosStore_data() {
    QTest::addColumn<bool>("isrz2x");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("cc");
    QTest::addColumn<int>("ch");
    // Stored before every choice: cc 50, ch 60.
    QTest::newRow("block") << false << TYPE_AFX3_FXBLOCKS << "afx"
                           << "Amp 2" << 59 << 60;
    QTest::newRow("block of a channel command") << false << TYPE_AFX3_CHANNELS << "afx"
                                                << "WahWah 2" << 95 << 60;
    QTest::newRow("RZ-2x block") << true << TYPE_AFX3_BLOCKCHANNEL << "afx"
                                 << "Looper" << 166 << 60;
    QTest::newRow("channel") << false << TYPE_AFX3_CHANNELS << "special"
                             << "B-C" << 50 << 12;
    QTest::newRow("RZ-2x channel") << true << TYPE_AFX3_CHANNELS << "special"
                                   << "NXT" << 50 << 99;
    QTest::newRow("block channel") << false << TYPE_AFX3_BLOCKCHANNEL << "special"
                                   << "C" << 50 << 82;
    QTest::newRow("empty block channel") << false << TYPE_AFX3_BLOCKCHANNEL << "special"
                                         << "" << 50 << 0;
    QTest::newRow("colour") << false << TYPE_OFFCOLOR << "special"
                            << "turquoise" << 6 << 60;
    QTest::newRow("Fractal looper") << false << TYPE_AFX3_LOOPER << "special"
                                    << "Half" << 5 << 60;
    QTest::newRow("Kemper looper") << false << TYPE_KMPR_LOOPER << "special"
                                   << "Erase" << 6 << 60;
    QTest::newRow("HX looper") << false << TYPE_HX_LOOPER << "special"
                               << "Rec/Dub" << 0 << 60;
    QTest::newRow("QC looper") << false << TYPE_QC_LOOPER << "special"
                               << "Punch In" << 7 << 60;
    QTest::newRow("stomp") << false << TYPE_KMPR_STOMPFX << "special"
                           << "DLY" << 27 << 60;
    QTest::newRow("RZ-2x stomp") << true << TYPE_KMPR_STOMPFX << "special"
                                 << "X" << 22 << 60;
}

void CommandRowTest::chooserCombosStore() {
    QFETCH(bool, isrz2x);
    QFETCH(int, type);
    QFETCH(QString, combo);
    QFETCH(QString, caption);
    RowFixture f(1, isrz2x);
    f.context.doc.knop = 36;
    f.context.doc.knoplp = 54;
    Cmd& target = isrz2x ? f.context.doc.ias[73].cmd[0] : f.context.doc.ias[36].cmd[1];
    target = Cmd{type, 50, 60};
    f.commandRow->showCommand();
    // Copied after the seeding, so that resetting the target to its seed at the end must make the
    // two tables equal again. This shows that no other command was touched.
    const EditorDocument before = f.context.doc;
    QVERIFY(test::choose(
        f.find<QComboBox>(QStringLiteral("combobox_%1%2_1").arg(isrz2x ? "rz2x_" : "", combo)), caption));
    QCOMPARE(target.type, type);
    QTEST(target.cc, "cc");
    QTEST(target.ch, "ch");
    target = Cmd{type, 50, 60};
    QVERIFY(f.context.doc.ias == before.ias);
}

// Differs from a pane row, where choosing "turquoise" stores 6. Here choose() reports false
// because the combo does not stay on the chosen entry.
void CommandRowTest::rz2xColourChoiceShowsTheStoredColour() {
    RowFixture f(3, true);
    Cmd& cmd = f.context.doc.ias[75].cmd[0];
    cmd = Cmd{TYPE_OFFCOLOR, 2, 1};
    f.commandRow->showCommand();
    auto* option = f.find<QComboBox>(QStringLiteral("combobox_rz2x_special_3"));
    QCOMPARE(option->currentText(), QStringLiteral("red"));
    QCOMPARE(option->itemText(7), QStringLiteral("white"));
    // The user picks "white"; the row goes back to the stored colour at once.
    QVERIFY(!test::choose(option, 7));
    // Nothing is stored for an RZ-2x row, and the row does not pretend otherwise.
    QCOMPARE(cmd, (Cmd{TYPE_OFFCOLOR, 2, 1}));
    QCOMPARE(option->currentText(), QStringLiteral("red"));
}

void CommandRowTest::arrowsStoreAtOnceTypedTextDoesNot() {
    RowFixture f(2, true);
    Cmd& cmd = f.context.doc.ias[74].cmd[0];
    cmd = Cmd{TYPE_IAONOFF, 35, 4};
    f.commandRow->showCommand();
    auto* cc = f.find<KqSpinBox>(QStringLiteral("spinbox_rz2x_cc_2"));
    test::typeText(cc, QStringLiteral("20"));
    QCOMPARE(cmd.cc, 35); // typed only
    // The step starts from the typed text and not from the stored value: 20 typed plus one click
    // stores 21, although 35 was stored.
    test::clickArrow(cc, 1);
    QCOMPARE(cmd.cc, 21);
    test::typeText(cc, QStringLiteral("35"));
    test::clickArrow(cc, 3); // the arrows stop at the range's end, 36 for "IA On/Off"
    QCOMPARE(cc->text(), QStringLiteral("36"));
    QCOMPARE(cmd.cc, 36);
    test::typeText(cc, QStringLiteral("0"));
    // The click cannot go below 0, yet it still stores: the typed 0 replaces the stored 36 even
    // though the step itself moves nothing.
    test::clickArrow(cc, -1);
    QCOMPARE(cmd.cc, 0);
    QCOMPARE(cmd.ch, 4);
}

// Sends a real mouse event, so the path from the spin box's own button to the document is covered.
// CC Value gives ch a range up to 127, which lets 100 step to 101; most types stop ch at 16.
void CommandRowTest::mouseClickOnTheArrowStores() {
    RowFixture f(4, false);
    Cmd& cmd = f.context.doc.ias[0].cmd[4];
    cmd = Cmd{TYPE_CCVALUE, 5, 100};
    f.commandRow->showCommand();
    auto* ch = f.find<KqSpinBox>(QStringLiteral("spinbox_ch_4"));
    // The style calculates where the up button lies from these options, so they have to describe
    // the spin box as it is drawn. Otherwise the click could land beside the button.
    QStyleOptionSpinBox option;
    option.initFrom(ch);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = true;
    const QRect up = ch->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, ch);
    QTest::mouseClick(ch, Qt::LeftButton, {}, up.center());
    QCOMPARE(cmd.ch, 101);
    QCOMPARE(cmd.cc, 5);
}

// Two rows share one context and one parent, which RowFixture cannot offer. Choosing CC Value in
// the RZ-2x row must raise only its own ch range to 127, while the pane row keeps 16 and its
// command stays unchanged.
void CommandRowTest::rz2xRowsHaveTheirOwnRanges() {
    EditorContext context;
    context.profile = test::testProfile(Profile::Windows);
    QWidget parent;
    CommandRow pane(context, &parent, 0, false, 240);
    CommandRow rz(context, &parent, 0, true, 300);
    context.doc.ias[0].cmd[0] = Cmd{TYPE_PC, 1, 1};
    pane.showCommand();
    QVERIFY(test::choose(rz.combobox_cmd(), QStringLiteral("CC Value")));
    QCOMPARE(context.doc.ias[72].cmd[0].type, TYPE_CCVALUE);
    QCOMPARE(rz.spinbox_ch()->maximum(), 127);
    QCOMPARE(pane.spinbox_ch()->maximum(), 16);
    QCOMPARE(context.doc.ias[0].cmd[0], (Cmd{TYPE_PC, 1, 1}));
}

// These limits apply when typed text is committed, and they are not always the arrow ranges. The
// arrows stop at 99 for a bank number and at 100 for Text, yet a typed 150 or 101 is stored as it
// is.
void CommandRowTest::commitLimits_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("ccText");
    QTest::addColumn<QString>("chText");
    QTest::addColumn<int>("cc");
    QTest::addColumn<int>("ch");
    // Stored before every commit: cc 7, ch 9.
    QTest::newRow("scene") << TYPE_SCENES << "9"
                           << "200" << 8 << 8;
    QTest::newRow("scene A/B") << TYPE_SCENE_AB << "8"
                               << "3" << 8 << 3;
    QTest::newRow("AFX3 scene") << TYPE_AFX3_SCENES << "100"
                                << "9" << 8 << 8;
    QTest::newRow("AFX3 scene A/B") << TYPE_AFX3_SCENEAB << "12"
                                    << "12" << 8 << 8;
    QTest::newRow("PC") << TYPE_PC << "128"
                        << "17" << 127 << 16;
    QTest::newRow("CC On/Off") << TYPE_CCONOFF << "127"
                               << "16" << 127 << 16;
    QTest::newRow("CC On Only LED") << TYPE_CCONONLYLED << "300"
                                    << "300" << 127 << 16;
    QTest::newRow("Note On/Off") << TYPE_NOTEONOFF << "999"
                                 << "20" << 127 << 16;
    QTest::newRow("Auto 2 On CC Swap") << TYPE_AUTO2SWAP << "130"
                                       << "0" << 127 << 0;
    QTest::newRow("CC Value") << TYPE_CCVALUE << "200"
                              << "200" << 127 << 127;
    QTest::newRow("CC Plus") << TYPE_CC_PLUS << "126"
                             << "128" << 126 << 127;
    // Only cc is capped here, at 20; ch passes through, so 300 is stored unchanged.
    QTest::newRow("SysEx") << TYPE_SYSEX << "21"
                           << "300" << 20 << 300;
    QTest::newRow("SysEx Toggle") << TYPE_SYSEX_TOGGLE << "20"
                                  << "5" << 20 << 5;
    QTest::newRow("AFX1/2 Preset") << TYPE_AFX12_PRESETS << "600"
                                   << "3" << 512 << 3;
    QTest::newRow("AFX3 Preset") << TYPE_AFX3_PRESETS << "1025"
                                 << "1" << 1024 << 1;
    QTest::newRow("KMPR Performance") << TYPE_KMPR_PERFORMANCE << "126"
                                      << "1" << 125 << 1;
    QTest::newRow("KMPR Rig") << TYPE_KMPR_RIG << "9"
                              << "1" << 5 << 1;
    QTest::newRow("IA On/Off") << TYPE_IAONOFF << "37"
                               << "50" << 36 << 50;
    QTest::newRow("Child - IA On/Off") << TYPE_CHILD_IAONOFF << "40"
                                       << "1" << 36 << 1;
    QTest::newRow("Bank Number has no limit") << TYPE_BANKNUMBER << "150"
                                              << "1" << 150 << 1;
    QTest::newRow("none has no limit") << TYPE_NONE << "400"
                                       << "500" << 400 << 500;
    QTest::newRow("Text has no limit") << TYPE_TEXT << "101"
                                       << "2" << 101 << 2;
    QTest::newRow("unknown type has no limit") << 90 << "255"
                                               << "256" << 255 << 256;
    // Text that is not a whole decimal number leaves the stored 7 and 9 alone, and so does an
    // empty field. Surrounding blanks and a plus sign are accepted, and negative numbers become 0.
    QTest::newRow("no number keeps the stored value") << TYPE_PC << "abc"
                                                      << "" << 7 << 9;
    QTest::newRow("a fraction is no whole number") << TYPE_PC << "1.5"
                                                   << "0x10" << 7 << 9;
    QTest::newRow("blanks around a number") << TYPE_PC << " 12 "
                                            << "+3" << 12 << 3;
    QTest::newRow("negative stores 0") << TYPE_CCVALUE << "-5"
                                       << "-300" << 0 << 0;
}

void CommandRowTest::commitLimits() {
    QFETCH(int, type);
    QFETCH(QString, ccText);
    QFETCH(QString, chText);
    // Row 7 is the second long-press command, so it writes to command 1 of the slot in knoplp,
    // which is 20 here, and not to the slot in knop.
    RowFixture f(7, false);
    f.context.doc.knop = 2;
    f.context.doc.knoplp = 20;
    Cmd& cmd = f.context.doc.ias[20].cmd[1];
    cmd = Cmd{type, 7, 9};
    // Must come before the typing, since it fills both fields from the stored command and would
    // replace typed text.
    f.commandRow->showCommand();
    test::typeText(f.find<KqSpinBox>(QStringLiteral("spinbox_cc_7")), ccText);
    test::typeText(f.find<KqSpinBox>(QStringLiteral("spinbox_ch_7")), chText);
    f.commandRow->commit();
    QCOMPARE(cmd.type, type);
    QTEST(cmd.cc, "cc");
    QTEST(cmd.ch, "ch");
}

// The fields are left holding 100 while the command changes underneath them without a refresh. If
// commit() copied the fields for one of these types, the chooser's 3 and 4 would turn into 100 and
// 100.
void CommandRowTest::commitLeavesChooserTypesAlone() {
    for (int type :
         {TYPE_ONCOLOR, TYPE_OFFCOLOR, TYPE_AFX3_FXBLOCKS, TYPE_AFX3_CHANNELS, TYPE_AFX3_BLOCKCHANNEL,
          TYPE_AFX3_LOOPER, TYPE_KMPR_STOMPFX, TYPE_KMPR_LOOPER, TYPE_HX_LOOPER, TYPE_QC_LOOPER}) {
        RowFixture f(0, false);
        Cmd& cmd = f.context.doc.ias[0].cmd[0];
        cmd = Cmd{TYPE_CCONOFF, 100, 100};
        f.commandRow->showCommand(); // the fields show 100
        cmd = Cmd{type, 3, 4};       // set by a chooser
        f.commandRow->commit();
        QCOMPARE(cmd, (Cmd{type, 3, 4}));
    }
}

// Each row searches its own command list, so the same type can show its caption in one row and
// "none" in another: TYPE_HX_LOOPER is found in row 0 but not in row 6.
void CommandRowTest::showCommandPositionsTheCombo_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first normal-press command") << 0 << TYPE_HX_LOOPER << "HX - Looper";
    QTest::newRow("a type the long-press list lacks") << 6 << TYPE_HX_LOOPER << "none";
    QTest::newRow("a type the second-command list lacks") << 1 << TYPE_PC << "Preset (PC)";
    QTest::newRow("Text in a second command") << 2 << TYPE_TEXT << "Text";
    QTest::newRow("an unassigned code") << 0 << 90 << "none";
    QTest::newRow("a type without caption") << 3 << TYPE_WAIT << "none";
}

void CommandRowTest::showCommandPositionsTheCombo() {
    QFETCH(int, row);
    QFETCH(int, type);
    RowFixture f(row, false);
    f.context.doc.knoplp = 18;
    f.commandRow->target() = Cmd{type, 33, 44};
    f.commandRow->showCommand();
    QTEST(f.commandRow->combobox_cmd()->currentText(), "shown");
    QCOMPARE(f.commandRow->spinbox_cc()->text(), QStringLiteral("33"));
    QCOMPARE(f.commandRow->spinbox_ch()->text(), QStringLiteral("44"));
    // Falling back to "none" is display only. Moving the combo from code must not store anything,
    // or merely showing a command would erase a type that the list lacks.
    QCOMPARE(f.commandRow->target().type, type);
}

// Supplies main(), which creates the application object that widgets need and runs the tests. The
// .moc include below is required because the Q_OBJECT class is declared in a .cpp file, and it has
// to come after that class.
QTEST_MAIN(CommandRowTest)
#include "CommandRowTest.moc"
