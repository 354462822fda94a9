/*
 * Checks how footswitch settings move between slots, by dragging one button onto another and by
 * the copy, paste and clear buttons. An Editor fills the document with records that all differ,
 * and the tests send real mouse and key events and compare the document with a snapshot taken just
 * before. Normal presses and long presses are separate slots: on pages A and B the long press lies
 * 18 above the normal press, so a drop from 0 onto 1 also concerns 18 and 19. After a change the
 * labels, the editing panes and the Presets tab are compared with the document as well.
 */
#include "GuiTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/buttons/ButtonGrid.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/editing/EditorContext.h"
#include "editor/presets/PresetsTab.h"
#include "editor/widgets/CapsLockState.h"
#include "editor/widgets/FootswitchButton.h"
#include "model/CommandTypes.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace kq;

namespace {

// Builds a record that can be told from its neighbours. Seed 3 gives name "n3", commands holding 3
// to 8, colour 3, group 3 and hold type 3, with steps on and glbl off. Colour, group and hold type
// wrap around, so two slots may share them, but name and commands differ for each seed.
IA distinct(int seed) {
    IA ia;
    ia.name = "n" + std::to_string(seed);
    for (int j = 0; j < 6; ++j) {
        ia.cmd[j] = Cmd{TYPE_CCONOFF, seed + j, j + 1};
    }
    ia.glbl = seed % 2 == 0;
    ia.steps = seed % 3 == 0;
    ia.color = seed % 8;
    ia.group = seed % 5;
    ia.holdtype = seed % 4;
    return ia;
}

// A window whose document holds distinct(s + 1) in slot s, so slot 0 is "n1" and slot 18 is "n19".
// The grid pointer is found inside the window, which owns the widget, so it is valid only as long
// as this Editor lives.
struct Editor {
    explicit Editor(Profile profile = Profile::Windows) : window(profile) {
        EditorDocument& d = window->context().doc;
        for (int s = 0; s < 84; ++s) {
            d.ias[s] = distinct(s + 1);
            // Slots 0 to 17, 36 to 53 and 76 to 79 are the normal presses; the others keep the
            // hold type from their seed.
            if (s < 18 || (s >= 36 && s < 54) || (s >= 76 && s < 80)) {
                d.ias[s].holdtype = 0; // normal presses hold nothing
            }
        }
        d.presets[0].ison[0] = 1;
        // The loop above writes to the document behind the widgets' back, so both tabs have to be
        // told to show it before a test reads a label or a pane.
        window->buttonsTab()->showDocument();
        window->presetsTab()->showDocument();
        grid = window->findChild<ButtonGrid*>(QStringLiteral("notebook_tabsAB"));
    }
    EditorDocument& doc() { return window->context().doc; }
    const UiProfile& profile() const { return window->profile(); }
    template <typename T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QLabel* label(int slot) const { return find<QLabel>(QStringLiteral("label_knop_name_%1").arg(slot)); }
    QLabel* mark(int slot) const { return find<QLabel>(QStringLiteral("label_knop_holdtype_%1").arg(slot)); }

    // Drags footswitch button `slot` with the mouse button until its top-left corner stands at `topLeft`
    // (page coordinates) and releases it with the modifiers held.
    void drag(int slot, QPoint topLeft, Qt::KeyboardModifiers modifiers = {},
              Qt::MouseButton mouse = Qt::RightButton) const {
        FootswitchButton* button = grid->button(slot);
        // The spot where the button is gripped. Press and release name the same spot because the
        // button travels with the pointer, which therefore stays at the same place relative to it.
        const QPoint anchor(11, 13);
        QTest::mousePress(button, mouse, {}, anchor);
        // The pointer has to travel as far as the button's corner does. From (55, 375) to (-80,
        // -55) that is (-135, -430), so the event lies at (-124, -417) relative to the button.
        moveTo(button, anchor + (topLeft - button->pos()), mouse);
        // Only the release carries the modifiers, so what a drop does is settled by the keys held
        // when the mouse button is let go.
        QTest::mouseRelease(button, mouse, modifiers, anchor);
    }
    // A motion event with the mouse button held, the pointer at `pointer` relative to the button.
    static void moveTo(QWidget* button, QPoint pointer, Qt::MouseButton held = Qt::RightButton) {
        // A move event names no button of its own; the one held down goes into the buttons state.
        // The global position is worked out from the place where the button stands now, since it
        // moves between events.
        QMouseEvent move(QEvent::MouseMove, QPointF(pointer), QPointF(button->mapToGlobal(pointer)),
                         Qt::NoButton, held, {});
        QApplication::sendEvent(button, &move);
    }
    // Drops footswitch `from` right onto the button of footswitch `to`.
    void dragOnto(int from, int to, Qt::KeyboardModifiers modifiers = {}) const {
        // The small offset makes the two buttons overlap without lying exactly on each other.
        drag(from, grid->button(to)->pos() + QPoint(5, -3), modifiers);
    }
    void click(const QString& name) const { test::click(window.get(), name); }

    test::WindowFixture window;
    ButtonGrid* grid = nullptr;
};

QColor textColor(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// The names the Presets tab shows for footswitches 1 to 18, and the names the document holds for them.
QStringList presetTabNames(MainWindow& window) {
    QStringList names;
    for (int i = 0; i < 18; ++i) {
        names << window.findChild<QLabel*>(QStringLiteral("label_preset_knop_name_%1").arg(i))->text();
    }
    return names;
}
QStringList pageANames(const EditorDocument& doc) {
    QStringList names;
    for (int i = 0; i < 18; ++i) {
        names << QString::fromStdString(doc.ias[static_cast<std::size_t>(i)].name);
    }
    return names;
}

} // namespace

class ButtonDragTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs after every test and every data row. The forced Caps Lock state is static, so without
    // this it would carry over into the next test.
    void cleanup() { CapsLockState::setForTesting(std::nullopt); }
    void dropActsByModifier_data();
    void dropActsByModifier();
    void dragFollowsThePointerAboveTheOthers();
    void onlyTheProfilesDragButtonDrags_data();
    void onlyTheProfilesDragButtonDrags();
    void dropOnNothingChangesNothing();
    void lowerSlotWinsAndEdgesDoNotCount();
    void dropsStayOnTheirPage();
    void footswitchesTheModelLacksAreNoTargets();
    void typedEditsAreLostByADrop();
    void recordsStayIndependent_data();
    void recordsStayIndependent();
    void copyRemembersTheSlotOnly();
    void copyNormalPastedIntoLongPress();
    void pasteBeforeAnyCopyAndAfterClearTakesFootswitch1();
    void pastedTypeMissingFromTheListIsKept();
    void pasteDropsTypedEdits();
    void pasteIntoAnAbcdLongPress();
    void clearResetsTheSlotAndCommitsTheOtherPane();
};

void ButtonDragTest::dropActsByModifier_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<QString>("action");
    const int shift = Qt::ShiftModifier;
#ifdef Q_OS_MACOS
    const int ctrl = Qt::MetaModifier; // the Control key there
#else
    const int ctrl = Qt::ControlModifier;
#endif
    const int windows = int(Profile::Windows);
    const int macos = int(Profile::MacOS);
    // Shift wins over Ctrl, and Alt alone still swaps. The profile is part of each row, so the
    // macOS rules are tested on other systems too.
    QTest::newRow("plain drop swaps") << windows << 0 << false << "swap";
    QTest::newRow("Ctrl copies") << windows << ctrl << false << "copy";
    QTest::newRow("Shift copies the colour") << windows << shift << false << "colour";
    QTest::newRow("Shift with Ctrl acts as Shift") << windows << (shift | ctrl) << false << "colour";
    QTest::newRow("Caps Lock is no Shift") << windows << 0 << true << "swap";
    QTest::newRow("Caps Lock with Ctrl copies") << windows << ctrl << true << "copy";
    QTest::newRow("Alt is no modifier of the drop") << windows << int(Qt::AltModifier) << false << "swap";
    QTest::newRow("macOS plain drop") << macos << 0 << false << "swap";
    QTest::newRow("macOS Ctrl") << macos << ctrl << false << "copy";
    QTest::newRow("macOS Shift") << macos << shift << false << "colour";
    QTest::newRow("macOS Shift with Ctrl") << macos << (shift | ctrl) << false << "colour";
    // Under this profile Caps Lock acts as Shift and so also wins over Ctrl: the next row copies
    // the colour where the Windows row copies the settings.
    QTest::newRow("macOS Caps Lock counts as Shift") << macos << 0 << true << "colour";
    QTest::newRow("macOS Caps Lock with Ctrl") << macos << ctrl << true << "colour";
}

void ButtonDragTest::dropActsByModifier() {
    QFETCH(int, profile);
    QFETCH(int, modifiers);
    QFETCH(bool, capsLock);
    QFETCH(QString, action);
    Editor e{Profile(profile)};
    CapsLockState::setForTesting(capsLock);
    const EditorDocument before = e.doc();
    const QPoint home = e.grid->button(0)->pos();

    e.dragOnto(0, 1, Qt::KeyboardModifiers(modifiers));

    const auto& b = before.ias;
    const auto& now = e.doc().ias;
    if (action == QLatin1String("swap")) {
        // A swap exchanges both pairs, the normal presses 0 and 1 and the long presses 18 and 19.
        QCOMPARE(now[1], b[0]);
        QCOMPARE(now[0], b[1]);
        QCOMPARE(now[19], b[18]);
        QCOMPARE(now[18], b[19]);
    } else if (action == QLatin1String("copy")) {
        IA normal = b[0];
        // The target's normal press is expected to have its own hold type, while the long press is
        // taken over whole. Editor sets the hold type of both normal presses to 0.
        normal.holdtype = b[1].holdtype;
        QCOMPARE(now[1], normal);
        QCOMPARE(now[19], b[18]);
        QCOMPARE(now[0], b[0]);
    } else {
        IA normal = b[1];
        // Only the colour crosses over, each kind of press from its own counterpart: slot 1 gets
        // colour 1 from slot 0, and slot 19 gets colour 3 from slot 18.
        normal.color = b[0].color;
        IA longPress = b[19];
        longPress.color = b[18].color;
        QCOMPARE(now[1], normal);
        QCOMPARE(now[19], longPress);
        QCOMPARE(now[0], b[0]);
    }
    for (int s = 2; s < 84; ++s) {
        if (s != 18 && s != 19) {
            QCOMPARE(now[s], b[s]);
        }
    }
    // What a preset switches on belongs to the footswitch's position and does not move with the
    // settings.
    QCOMPARE(e.doc().presets[0].ison, before.presets[0].ison);
    // The Presets tab shows the new names, and footswitch 1, which preset 1 switches on, in its new colour.
    QCOMPARE(presetTabNames(*e.window), pageANames(e.doc()));
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_preset_knop_name_0"))->palette().color(QPalette::Window),
             e.profile().color(now[0].color));
    // Labels and marks show the new settings; the target is selected and shown.
    for (int s : {0, 1, 18, 19}) {
        QCOMPARE(e.label(s)->text(), QString::fromStdString(now[s].name));
        QCOMPARE(textColor(e.label(s)), test::nameColour(e.profile(), now[s].color));
    }
    // The list is indexed by hold type. After a swap or a copy slot 19 has slot 18's hold type, 19
    // % 4 = 3, and shows "H"; after a colour copy it keeps 20 % 4 = 0 and shows nothing.
    QCOMPARE(e.mark(19)->text(), QStringList({"", "1", "T", "H"})[now[19].holdtype]);
    QCOMPARE(e.doc().knop, 1);
    QCOMPARE(e.doc().knoplp, 19);
    QVERIFY(!e.doc().blocksavecurrentsettings);
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_np"))->text(), QString::fromStdString(now[1].name));
    QCOMPARE(e.grid->button(0)->pos(), home);
}

void ButtonDragTest::dragFollowsThePointerAboveTheOthers() {
    Editor e;
    FootswitchButton* dragged = e.grid->button(2);
    const QPoint home = dragged->pos();
    const QPoint target = e.grid->button(3)->pos();
    const EditorDocument before = e.doc();
    const QPoint anchor(30, 8);
    QTest::mousePress(dragged, Qt::RightButton, {}, anchor);
    for (const QPoint step : {QPoint(7, 1), QPoint(25, 3), target - home}) {
        // Event positions are relative to the button, which has moved since the last event, so its
        // present position is taken off. After the step (7, 1) the step (25, 3) is sent as the
        // anchor plus (18, 2).
        Editor::moveTo(dragged, anchor + (home + step - dragged->pos()));
        QCOMPARE(dragged->pos(), home + step);
    }
    // Over footswitch 4's button the dragged one is what the pointer sees.
    QCOMPARE(dragged->parentWidget()->childAt(target + anchor), dragged);
    // While the drag goes on neither the settings nor the selection changes; the release does the
    // work and sends the button home.
    QVERIFY(e.doc().ias == before.ias);
    QCOMPARE(e.doc().knop, 0);
    QTest::mouseRelease(dragged, Qt::RightButton, {}, anchor);
    QCOMPARE(e.doc().ias[3], before.ias[2]);
    QCOMPARE(dragged->pos(), home);
}

void ButtonDragTest::onlyTheProfilesDragButtonDrags_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("drags");
    QTest::newRow("windows button 3, the right one") << int(Profile::Windows) << int(Qt::RightButton) << true;
    QTest::newRow("windows middle button") << int(Profile::Windows) << int(Qt::MiddleButton) << false;
    QTest::newRow("macOS button 2, the right one") << int(Profile::MacOS) << int(Qt::RightButton) << true;
    QTest::newRow("macOS middle button") << int(Profile::MacOS) << int(Qt::MiddleButton) << false;
    QTest::newRow("left button") << int(Profile::Windows) << int(Qt::LeftButton) << false;
}

void ButtonDragTest::onlyTheProfilesDragButtonDrags() {
    QFETCH(int, profile);
    QFETCH(int, number);
    QFETCH(bool, drags);
    Editor e{Profile(profile)};
    const UiProfile& p = e.profile();
    // The profiles number the mouse buttons differently, 3 and 2, yet both numbers have to map to
    // the right button.
    QCOMPARE(p.dragbutton, p.windows ? 3 : 2);
    QCOMPARE(p.mouseButton(p.dragbutton), Qt::RightButton);
    const auto mouse = Qt::MouseButton(number);
    FootswitchButton* button = e.grid->button(5);
    const QPoint home = button->pos();
    const QPoint anchor(10, 10);
    const EditorDocument before = e.doc();
    QTest::mousePress(button, mouse, {}, anchor);
    Editor::moveTo(button, anchor + QPoint(60, 0), mouse);
    // The button leaves its place during the move only if this mouse button drags. The snapshot
    // above predates both drags, so the checks at the end also need this first drop, 60 pixels to
    // the side, to have hit no other footswitch.
    QCOMPARE(button->pos() != home, drags);
    QTest::mouseRelease(button, mouse, {}, anchor + QPoint(60, 0));
    QCOMPARE(button->pos(), home);
    e.drag(5, e.grid->button(6)->pos(), {}, mouse);
    // All records differ, so equality here can only come from a swap, never by chance.
    QCOMPARE(e.doc().ias[6] == before.ias[5], drags);
    QCOMPARE(e.doc().ias[5] == before.ias[6], drags);
}

// A drop that hits no footswitch must not even reload the panes: selection 3 stays, and so does
// the name typed there, although a real drop would discard it.
void ButtonDragTest::dropOnNothingChangesNothing() {
    Editor e;
    e.click(QStringLiteral("button_knop_3"));
    test::typeText(e.find(QStringLiteral("entry_name_np")), QStringLiteral("Typed"));
    const EditorDocument before = e.doc();
    const QPoint home = e.grid->button(0)->pos();
    e.drag(0, QPoint(40, 190)); // between the rows of buttons
    QVERIFY(e.doc().ias == before.ias);
    QCOMPARE(e.doc().knop, 3);
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_np"))->text(), QStringLiteral("Typed"));
    QCOMPARE(e.grid->button(0)->pos(), home);
}

void ButtonDragTest::lowerSlotWinsAndEdgesDoNotCount() {
    Editor e;
    const EditorDocument before = e.doc();
    QCOMPARE(e.grid->button(10)->pos(), QPoint(345, 255));
    // The buttons are 42 pixels high, so the dragged one covers the rows 213 to 254 and button 10
    // starts at 255: they touch but share no pixel.
    e.drag(0, QPoint(345, 213)); // its bottom edge touches button 10's top edge
    QVERIFY(e.doc().ias == before.ias);
    // One row further down the dragged button covers row 255 as well, and that single shared row
    // is enough for a swap.
    e.drag(0, QPoint(344, 214)); // one pixel row shared
    QCOMPARE(e.doc().ias[10], before.ias[0]);
    QCOMPARE(e.doc().ias[0], before.ias[10]);

    GridPositions positions = e.window->button_position();
    positions[5] = GridPoint{100, 140};
    positions[3] = GridPoint{110, 150}; // buttons 3 and 5 overlap, between the rows of the others
    e.window->buttonsTab()->applyModelLayout(positions, false);
    // A fresh snapshot, since the drop on button 10 has already swapped two slots.
    const EditorDocument second = e.doc();
    e.drag(0, QPoint(125, 190)); // on buttons 3 and 5 at once
    // With two buttons under the dragged one the lower slot, 3, is the target, and slot 5 is left
    // as it was.
    QCOMPARE(e.doc().ias[3], second.ias[0]);
    QCOMPARE(e.doc().ias[0], second.ias[3]);
    QCOMPARE(e.doc().ias[5], second.ias[5]);
}

void ButtonDragTest::dropsStayOnTheirPage() {
    Editor e;
    // Page B must be open for its buttons to be dragged. Its normal presses start at slot 36 and
    // their long presses at 54.
    QVERIFY(test::openTab(e.grid, 1));
    const EditorDocument before = e.doc();
    const QStringList presetNamesBefore = presetTabNames(*e.window);
    // Button 36 lies where button 0 lies on page A; dropped onto 37's place it acts on page B only.
    e.dragOnto(36, 37);
    QCOMPARE(e.doc().ias[37], before.ias[36]);
    QCOMPARE(e.doc().ias[55], before.ias[54]);
    QCOMPARE(e.doc().ias[36], before.ias[37]);
    // Slots 0 to 35 are page A's normal and long presses, which lie at the same places as page
    // B's.
    for (int s = 0; s < 36; ++s) {
        QCOMPARE(e.doc().ias[s], before.ias[s]);
    }
    QCOMPARE(presetTabNames(*e.window), presetNamesBefore);
    QCOMPARE(e.doc().knop, 37);
    QCOMPARE(e.label(37)->text(), QString::fromStdString(before.ias[36].name));

    // A page A button dropped over footswitch 2's place acts on page A.
    QVERIFY(test::openTab(e.grid, 0));
    const EditorDocument second = e.doc();
    e.dragOnto(0, 1, Qt::ControlModifier);
    QCOMPARE(e.doc().ias[1].name, second.ias[0].name);
    QCOMPARE(e.doc().ias[37], second.ias[37]);
}

void ButtonDragTest::footswitchesTheModelLacksAreNoTargets() {
    Editor e;
    e.window->change_model(15);
    // Taken after change_model, so that whatever the change of model does to the document is not
    // blamed on the drop.
    const EditorDocument before = e.doc();
    // Footswitches 6 to 18 stand out of sight at (-80, -55); a button dragged there hits none of them.
    e.drag(0, QPoint(-80, -55));
    QVERIFY(e.doc().ias == before.ias);
    QCOMPARE(e.grid->button(0)->pos(), QPoint(55, 375));
}

// A drop neither stores what is typed in the panes nor moves it along: slot 4 gets the "n1" the
// document held, not "Typed", and the panes then show the target from the document.
void ButtonDragTest::typedEditsAreLostByADrop() {
    Editor e;
    e.click(QStringLiteral("button_knop_0"));
    test::typeText(e.find(QStringLiteral("entry_name_np")), QStringLiteral("Typed"));
    test::typeText(e.find(QStringLiteral("spinbox_cc_7")), QStringLiteral("77"));
    const EditorDocument before = e.doc();
    e.dragOnto(0, 4);
    QCOMPARE(e.doc().ias[4], before.ias[0]);
    QCOMPARE(e.doc().ias[22], before.ias[18]);
    QCOMPARE(e.doc().ias[0], before.ias[4]);
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_np"))->text(), QStringLiteral("n1"));
    // Boxes 6 to 11 belong to the long press, so box 7 is its second command, cmd[1]. It shows
    // slot 22, which now holds what slot 18 had.
    QCOMPARE(e.find<KqSpinBox>(QStringLiteral("spinbox_cc_7"))->numberOr(-1), before.ias[18].cmd[1].cc);
}

void ButtonDragTest::recordsStayIndependent_data() {
    QTest::addColumn<int>("modifiers");
    QTest::newRow("swap") << 0;
    QTest::newRow("copy") << int(Qt::ControlModifier);
}

// After a drop, two slots must not share a record. The target's first command and its long press
// name are edited, and the source slots must stay as the drop left them.
void ButtonDragTest::recordsStayIndependent() {
    QFETCH(int, modifiers);
    Editor e;
    e.dragOnto(0, 1, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.doc().knop, 1);
    const IA other = e.doc().ias[0];
    const IA otherLong = e.doc().ias[18];
    QVERIFY(test::choose(e.find<QComboBox>(QStringLiteral("combobox_cmd_0")), QStringLiteral("Save")));
    test::typeText(e.find(QStringLiteral("entry_name_lp")), QStringLiteral("Edited"));
    // The name is stored only with Return, whereas the choice in the combo box above takes effect
    // at once.
    QTest::keyClick(e.find(QStringLiteral("entry_name_lp")), Qt::Key_Return);
    QCOMPARE(e.doc().ias[1].cmd[0].type, TYPE_SAVE);
    QCOMPARE(e.doc().ias[19].name, std::string("Edited"));
    QCOMPARE(e.doc().ias[0], other);
    QCOMPARE(e.doc().ias[18], otherLong);
}

// Copying puts only a slot number into knopcopypaste: 6 + 18 = 24 for the long press and 6 for the
// normal press. It neither stores nor discards the typed name.
void ButtonDragTest::copyRemembersTheSlotOnly() {
    Editor e;
    e.click(QStringLiteral("button_knop_6"));
    test::typeText(e.find(QStringLiteral("entry_name_lp")), QStringLiteral("Typed"));
    const EditorDocument before = e.doc();
    e.click(QStringLiteral("button_copy_lp"));
    QCOMPARE(e.doc().knopcopypaste, 24);
    QVERIFY(e.doc().ias == before.ias);
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_lp"))->text(), QStringLiteral("Typed"));
    e.click(QStringLiteral("button_copy_np"));
    QCOMPARE(e.doc().knopcopypaste, 6);
}

// The kind of press need not match between copy and paste. Slot 2 goes into slot 23, the long
// press of footswitch 5, and brings hold type 0, listed as "block" and shown without a mark.
void ButtonDragTest::copyNormalPastedIntoLongPress() {
    Editor e;
    e.click(QStringLiteral("button_knop_2"));
    e.click(QStringLiteral("button_copy_np"));
    e.click(QStringLiteral("button_knop_5"));
    const EditorDocument before = e.doc();
    e.click(QStringLiteral("button_paste_lp"));
    QCOMPARE(e.doc().ias[23], before.ias[2]); // hold type "block" included
    QCOMPARE(e.doc().ias[5], before.ias[5]);
    QCOMPARE(e.label(23)->text(), QStringLiteral("n3"));
    QCOMPARE(textColor(e.label(23)), test::nameColour(e.profile(), 3));
    QCOMPARE(e.mark(23)->text(), QString());
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_lp"))->text(), QStringLiteral("n3"));
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_holdtype"))->currentText(), QStringLiteral("block"));
    QCOMPARE(e.doc().knop, 5);
    QVERIFY(!e.doc().blocksavecurrentsettings);
    QCOMPARE(presetTabNames(*e.window).at(5),
             QStringLiteral("n6")); // long presses are not on the Presets tab

    // The remembered slot outlasts a paste, so a second one takes slot 2 again, this time into a
    // normal press that the Presets tab does show.
    e.click(QStringLiteral("button_paste_np"));
    QCOMPARE(e.doc().ias[5].name, std::string("n3"));
    QCOMPARE(presetTabNames(*e.window).at(5), QStringLiteral("n3"));
}

void ButtonDragTest::pasteBeforeAnyCopyAndAfterClearTakesFootswitch1() {
    Editor e;
    e.click(QStringLiteral("button_knop_8"));
    e.click(QStringLiteral("button_paste_np"));
    QCOMPARE(e.doc().ias[8].name, std::string("n1"));
    e.click(QStringLiteral("button_copy_np"));
    e.click(QStringLiteral("button_knop_9"));
    e.click(QStringLiteral("button_clear_lp"));
    // Clearing sets the remembered slot back to 0. This is checked directly because slot 8 also
    // holds "n1" by now, so the name pasted next could not tell the two sources apart.
    QCOMPARE(e.doc().knopcopypaste, 0);
    e.click(QStringLiteral("button_paste_np"));
    QCOMPARE(e.doc().ias[9].cmd, e.doc().ias[0].cmd);
    QCOMPARE(e.doc().ias[9].name, std::string("n1"));
}

// The command list offers no entry for this type and shows "none" instead. The document must still
// keep the pasted type, so that display value must not be written back over it.
void ButtonDragTest::pastedTypeMissingFromTheListIsKept() {
    Editor e;
    e.doc().ias[0].cmd[0] = Cmd{TYPE_HX_LOOPER, 5, 0};
    e.click(QStringLiteral("button_knop_0"));
    e.click(QStringLiteral("button_copy_np"));
    e.click(QStringLiteral("button_paste_lp"));
    QCOMPARE(e.doc().ias[18].cmd[0], (Cmd{TYPE_HX_LOOPER, 5, 0}));
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_cmd_6"))->currentText(), QStringLiteral("none"));
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_special_6"))->currentText(), QStringLiteral("Half"));
}

// Pasting into the normal press reloads both panes, so edits typed for the long press, slot 28,
// are dropped as well. Nothing was copied before, hence "n1" from slot 0 arrives in slot 10.
void ButtonDragTest::pasteDropsTypedEdits() {
    Editor e;
    e.click(QStringLiteral("button_knop_10"));
    test::typeText(e.find(QStringLiteral("entry_name_lp")), QStringLiteral("LPedit"));
    test::typeText(e.find(QStringLiteral("spinbox_cc_9")), QStringLiteral("99"));
    const EditorDocument before = e.doc();
    e.click(QStringLiteral("button_paste_np"));
    QCOMPARE(e.doc().ias[28], before.ias[28]);
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_lp"))->text(), QStringLiteral("n29"));
    // Box 9 is the long press's fourth command, 9 - 6 = 3.
    QCOMPARE(e.find<KqSpinBox>(QStringLiteral("spinbox_cc_9"))->numberOr(-1), before.ias[28].cmd[3].cc);
    QCOMPARE(e.doc().ias[10].name, std::string("n1"));
    QVERIFY(!e.doc().blocksavecurrentsettings);
}

// For the ABCD footswitches the long press lies 4 above the normal press, not 18: the first one
// has slots 76 and 80. Slot 19 must arrive in 80 and leave 76 alone.
void ButtonDragTest::pasteIntoAnAbcdLongPress() {
    Editor e;
    e.window->change_model(22);
    e.click(QStringLiteral("button_knop_1"));
    e.click(QStringLiteral("button_copy_lp"));
    e.click(QStringLiteral("button_knop_abcd_0"));
    const EditorDocument before = e.doc();
    e.click(QStringLiteral("button_paste_lp"));
    QCOMPARE(e.doc().ias[80], before.ias[19]);
    QCOMPARE(e.doc().ias[76], before.ias[76]);
    QCOMPARE(e.find<QLabel>(QStringLiteral("label_ia_lp"))->text(), QStringLiteral("btn A"));
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_lp"))->text(), QStringLiteral("n20"));
}

// Unlike a paste, clearing one pane first stores what is typed in the other: the long press in
// slot 58 is emptied while "Kept" reaches slot 40 and its label.
void ButtonDragTest::clearResetsTheSlotAndCommitsTheOtherPane() {
    Editor e;
    e.click(QStringLiteral("button_knop_40"));
    e.click(QStringLiteral("button_copy_np"));
    test::typeText(e.find(QStringLiteral("entry_name_np")), QStringLiteral("Kept"));
    e.click(QStringLiteral("button_clear_lp"));
    // The expected record is a default IA with its name and all commands emptied explicitly, so
    // the check does not depend on what a new IA has in those fields.
    IA cleared;
    cleared.name = "";
    cleared.cmd.fill(Cmd{0, 0, 0});
    QCOMPARE(e.doc().ias[58], cleared);
    QCOMPARE(e.doc().ias[40].name, std::string("Kept"));
    QCOMPARE(e.doc().knopcopypaste, 0);
    QCOMPARE(e.find<QLineEdit>(QStringLiteral("entry_name_lp"))->text(), QString());
    QCOMPARE(e.label(58)->text(), QString());
    QCOMPARE(textColor(e.label(58)), test::nameColour(e.profile(), 0));
    QCOMPARE(e.mark(58)->text(), QString());
    QCOMPARE(e.label(40)->text(), QStringLiteral("Kept"));
    QCOMPARE(e.find<QComboBox>(QStringLiteral("combobox_cmd_6"))->currentText(), QStringLiteral("none"));
    QCOMPARE(e.doc().knop, 40);
}

QTEST_MAIN(ButtonDragTest)
#include "ButtonDragTest.moc"
