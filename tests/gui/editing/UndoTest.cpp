/*
 * Checks undo and redo across the whole editor, mostly by comparing images: a test loads known
 * settings, makes an edit as a user would and compares the text of a save before the edit, after
 * it, after undo and after redo. encoded() first stores what is still typed in the fields and can
 * thereby add a step, so steps are counted after it. wouldSave() stores nothing and shows what an
 * edit has committed by itself. Other tests look at the widgets, the current tab and the unsaved
 * mark, which have to follow the history as well.
 */
#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/buttons/ButtonGrid.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/dialogs/FileDialogs.h"
#include "editor/widgets/FootswitchButton.h"
#include "editor/widgets/SettingCheckBox.h"
#include "model/CommandTypes.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;
using test::widget;

namespace {

// Settings in which every footswitch, preset and byte differs from its neighbours.
EditorDocument distinctSettings() {
    EditorDocument doc;
    for (int s = 0; s < 84; ++s) {
        IA& ia = doc.ias[static_cast<std::size_t>(s)];
        ia.name = "n" + std::to_string(s + 1);
        // The remainders keep the values small while neighbours still differ. Slot 10, for
        // example, gets colour 2, group 0 and six commands with the numbers 10 to 15.
        ia.color = s % 8;
        ia.group = s % 5;
        for (int k = 0; k < 6; ++k) {
            ia.cmd[static_cast<std::size_t>(k)] = Cmd{TYPE_PC, (s + k) % 100, 1 + k};
        }
    }
    // widgetsShowTheRestoredValues relies on this type too, as it expects CC On/Off in the first
    // command box after an undo.
    doc.ias[0].cmd[0] = Cmd{TYPE_CCONOFF, 20, 1}; // a footswitch the Presets tab can switch on
    for (int p = 0; p < 100; ++p) {
        doc.presets[static_cast<std::size_t>(p)].name = "P" + std::to_string(p + 1);
    }
    // The sysex byte case types 7f over this byte, so it has to hold something else for the edit
    // to be a change.
    doc.sysex[3] = "1A";
    return doc;
}

// Fires the action itself and not its key, so the keyboard focus plays no part. pressUndoKeys
// covers the way through the keys.
void trigger(MainWindow& window, const char* action) {
    widget<QAction>(&window, QString::fromLatin1(action))->trigger();
}

// The image a save would write now.
std::string encoded(MainWindow& window) {
    // Typed text that is not yet stored goes into the document here, so this call can change the
    // settings.
    window.settings().encodeDocument();
    return window.context().image.toChecksummedText();
}

// The same, without storing anything: the image the unsaved-changes mark compares.
std::string wouldSave(MainWindow& window) {
    return window.context().editor.saveImage().toChecksummedText();
}

std::string fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be read gives an empty string, which cannot equal the text of a saved
    // image.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Settings that bring every box of the Presets, SysEx and Global tabs into sight, each with a value its
// arrows can change; on the Exp. Input tab the RZ-2x rows (with commands) or else input 1's pedal fields.
EditorDocument everyBoxInSight(bool rz2x) {
    EditorDocument doc = distinctSettings();
    // This flag and the row flags below switch on the per-preset rows, so that their boxes take
    // part in the sweep over the fields.
    doc.var_presets_add_usethis = 1;
    for (std::size_t k = 0; k < 8; ++k) {
        doc.var_presets_add_pc_onoff[k] = 1;
        // Channels start at 1, because 0 is what the program stores for a row that is switched
        // off.
        doc.var_presets_add_pc_ch[k] = static_cast<int>(k) + 1;
        doc.presets[0].addpcnr[k] = static_cast<int>(k) + 5;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        doc.var_presets_add_cc_onoff[k] = 1;
        doc.var_presets_add_cc_cc[k] = static_cast<int>(k) + 10;
        doc.var_presets_add_cc_ch[k] = static_cast<int>(k) + 2;
    }
    doc.var_auto1_cc = 20;
    doc.var_auto2_cc = 21;
    doc.var_exp1_min_cc = 3;
    doc.var_exp1_max_cc = 120;
    for (int r = 0; r < 4; ++r) {
        // The first command of these four slots decides what the Exp. Input tab shows for input 1:
        // on/off commands numbered 30 to 33 bring up the RZ-2x rows, and empty commands bring up
        // the pedal fields.
        doc.ias[static_cast<std::size_t>(kFirstRz2xSlot + r)].cmd[0] =
            rz2x ? Cmd{TYPE_CCONOFF, 30 + r, 2} : Cmd{};
    }
    doc.var_prefix = 3;
    return doc;
}

// The entries and spin boxes of the window that a user can reach now: shown, enabled, their middle not
// covered by another widget.
QList<QWidget*> fieldsInSight(MainWindow& window) {
    QList<QWidget*> fields;
    for (QWidget* field : window.findChildren<QWidget*>()) {
        // A spin box has a line edit inside it. That one is left out, because the box is listed
        // itself and would otherwise be changed twice.
        const bool entry = qobject_cast<QLineEdit*>(field) != nullptr &&
                           qobject_cast<QAbstractSpinBox*>(field->parentWidget()) == nullptr;
        // isVisibleTo() is false for fields on tab pages that are not in front, since the tab
        // widget hides those pages.
        if (!(entry || qobject_cast<KqSpinBox*>(field) != nullptr) || !field->isVisibleTo(&window) ||
            !field->isEnabled()) {
            continue;
        }
        // childAt() gives the topmost widget at the field's middle, or null where the field lies
        // outside the window. For a spin box this is usually its inner line edit, so a descendant
        // of the field counts as the field itself.
        QWidget* top = window.childAt(field->mapTo(&window, field->rect().center()));
        if (top != nullptr && (top == field || field->isAncestorOf(top))) {
            fields << field;
        }
    }
    return fields;
}

void pressUndoKeys(bool redo) {
    // The key goes to the widget that has the focus, as a real key press does, so a field that
    // kept the key for its own text undo would be noticed. There has to be a focus widget, which
    // is why the test activates its window first.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
}

} // namespace

// Every kind of edit is one undo step: undo brings back the exact image a save wrote before it, redo the
// one after it, and the widgets show the restored values.
class UndoTest : public QObject {
    Q_OBJECT

  private slots:
    void undoAndRedoEachKindOfEdit_data();
    void undoAndRedoEachKindOfEdit();
    void widgetsShowTheRestoredValues();
    void arrowClicksOnOneBoxAreOneStep();
    void typedTextStaysWhereUndoChangesNothing();
    void nothingChangedIsNoStep();
    void undoOfALoadKeepsTheTab();
    void everyFieldOfTheSettingsTabsIsOneStep_data();
    void everyFieldOfTheSettingsTabsIsOneStep();
    void undoOfThePresetModeGivesTheBytesBack_data();
    void undoOfThePresetModeGivesTheBytesBack();
};

void UndoTest::undoAndRedoEachKindOfEdit_data() {
    QTest::addColumn<QString>("kind");
    // Each name is both the label of the row and the key of a branch in the test. A name without a
    // branch would change nothing and fail where the image after the edit is compared with the one
    // before.
    for (const char* kind :
         {"pane commit",  "command choice",     "name on Enter", "colour",      "hold type",
          "swap drop",    "copy drop",          "paste",         "clear",       "preset toggle",
          "preset name",  "per-preset row off", "import names",  "model",       "sysex byte",
          "prefix arrow", "exp arrow",          "exp function",  "auto-on off", "global check box",
          "extend clone", "typed at save",      "rz2x command",  "load",        "template"}) {
        QTest::newRow(kind) << QString::fromLatin1(kind);
    }
}

void UndoTest::undoAndRedoEachKindOfEdit() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().loadImage(test::imageOf(distinctSettings())));
    MainWindow& w = *window;
    const std::string before = encoded(w);
    // Counted after the load and the first encode, so that only the steps of the edit below come
    // on top.
    const int steps = w.context().editor.undoStack().count();

    if (kind == "pane commit") {
        // The name and the number are typed without Enter. Selecting another footswitch stores
        // both at once, which has to give one step and not two.
        test::click(&w, QStringLiteral("button_knop_2"));
        test::typeText(widget<QLineEdit>(&w, "entry_name_np"), QStringLiteral("Typed"));
        test::typeText(widget<KqSpinBox>(&w, "spinbox_cc_1"), QStringLiteral("99"));
        test::click(&w, QStringLiteral("button_knop_4"));
    } else if (kind == "command choice") {
        QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_cmd_0"), QStringLiteral("Save")));
    } else if (kind == "name on Enter") {
        test::typeAndEnter(widget<QLineEdit>(&w, "entry_name_lp"), QStringLiteral("Hold"));
    } else if (kind == "colour") {
        QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_color_np"), QStringLiteral("white")));
    } else if (kind == "hold type") {
        QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_holdtype"), QStringLiteral("hold")));
    } else if (kind == "swap drop" || kind == "copy drop") {
        // The drag is imitated by moving the button onto its neighbour and calling the drop
        // handler. The last argument is the modifier state: 0 swaps the two, and the profile's
        // control key copies.
        ButtonGrid* grid = w.buttonsTab()->grid();
        FootswitchButton* dragged = grid->button(0);
        dragged->move(grid->button(1)->pos());
        w.buttonsTab()->on_drag_stop(dragged, kind == "copy drop" ? w.profile().keyctrl : 0);
    } else if (kind == "paste") {
        // Copying and selecting another footswitch change no setting, so the paste is the one step
        // of this case.
        test::click(&w, QStringLiteral("button_copy_np"));
        test::click(&w, QStringLiteral("button_knop_6"));
        test::click(&w, QStringLiteral("button_paste_lp"));
    } else if (kind == "clear") {
        test::click(&w, QStringLiteral("button_clear_np"));
    } else if (kind == "preset toggle") {
        test::click(&w, QStringLiteral("button_preset_onoff_0"));
    } else if (kind == "preset name") {
        test::typeAndEnter(widget<QLineEdit>(&w, "entry_preset_name"), QStringLiteral("Verse"));
    } else if (kind == "per-preset row off") {
        // A row can only be switched off when it was on, so this case loads settings of its own.
        // It makes its checks here and returns, because that second load would upset the count of
        // steps below.
        EditorDocument doc = distinctSettings();
        doc.var_presets_add_usethis = 1;
        doc.var_presets_add_pc_ch[2] = 7;
        QVERIFY(w.settings().loadImage(test::imageOf(doc)));
        const std::string loaded = encoded(w);
        test::tick(&w, QStringLiteral("checkbutton_presets_add_pc_onoff_2"));
        // Switching the row off stores channel 0, so the undo has to bring the 7 back into the
        // image as well as into the box.
        QCOMPARE(w.context().doc.var_presets_add_pc_ch[2], 0);
        QVERIFY(encoded(w) != loaded);
        trigger(w, "action_undo");
        QCOMPARE(encoded(w), loaded);
        QCOMPARE(widget<KqSpinBox>(&w, "spinbox_presets_add_pc_ch_2")->text(), QStringLiteral("7"));
        return;
    } else if (kind == "import names") {
        // The path is set ahead to answer the next file dialog, which would otherwise wait for a
        // user. Both names arrive with one import and must go back with one undo.
        FileDialogs::setNextFileName(test::writeFile(dir, QStringLiteral("names.txt"), "Intro\nVerse\n"));
        test::click(&w, QStringLiteral("button_import_names"));
    } else if (kind == "model") {
        test::click(&w, QStringLiteral("button_model_15"));
    } else if (kind == "sysex byte") {
        test::typeAndEnter(widget<QLineEdit>(&w, "entry_sysex_3"), QStringLiteral("7f"));
    } else if (kind == "prefix arrow") {
        // Two clicks on the same arrow count as one step, which arrowClicksOnOneBoxAreOneStep
        // checks more closely.
        test::clickArrow(widget<KqSpinBox>(&w, "spinbox_prefix"), 2);
    } else if (kind == "exp arrow") {
        test::click(&w, QStringLiteral("button_pijl_3"));
        QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_rz2x_cmd_0"), QStringLiteral("CC On/Off")));
        test::click(&w, QStringLiteral("button_pijl_0"));
    } else if (kind == "exp function") {
        test::click(&w, QStringLiteral("button_pijl_1"));
        QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_exp_as_button2"), QStringLiteral("Bank Up")));
    } else if (kind == "auto-on off") {
        test::tick(&w, QStringLiteral("checkbutton_exp1_auto_onoff"));
    } else if (kind == "global check box") {
        test::tick(&w, QStringLiteral("checkbutton_global_reset_steps"));
    } else if (kind == "extend clone") {
        QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_extendclone"), QStringLiteral("Clone Child")));
    } else if (kind == "typed at save") {
        // The text is only typed, with no Enter and no other click. It is stored by the encode
        // below, as at a save, and that makes the step.
        test::typeText(widget<KqSpinBox>(&w, "spinbox_global_cc_start_value"), QStringLiteral("50"));
    } else if (kind == "rz2x command") {
        test::click(&w, QStringLiteral("button_pijl_3"));
        QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_rz2x_cmd_2"), QStringLiteral("Preset Up")));
    } else if (kind == "load") {
        EditorDocument other;
        other.ias[0].name = "Other";
        // A load replaces the whole document, yet it is a step like the others and a single undo
        // has to bring all of it back.
        FileDialogs::setNextFileName(test::writeImage(dir, QStringLiteral("other.hex"), other));
        test::click(&w, QStringLiteral("button_load_from_computer"));
        QCOMPARE(w.context().doc.ias[0].name, std::string("Other"));
    } else if (kind == "template") {
        // Opening the tab and the first two clicks only lead to the template. The load at the
        // third click is the one step.
        QVERIFY(test::openTab(w.notebook(), MainWindow::TabEasySetup));
        test::click(&w, QStringLiteral("button_easysetup1_1836"));
        test::click(&w, QStringLiteral("button_easysetup2_01"));
        test::click(&w, QStringLiteral("button_easysetup3_01"));
    }

    const std::string after = encoded(w);
    // Makes sure that the edit did something. The comparisons after undo and redo would also hold
    // for an edit without effect.
    QVERIFY(after != before);
    // One step per user action (input 1 starts on the RZ-2x panel here, so its arrows change slot 72).
    const int actions = kind == "exp arrow" ? 3 : kind == "rz2x command" ? 2 : 1;
    QCOMPARE(w.context().editor.undoStack().count(), steps + actions);
    const auto repeat = [&](const char* action) {
        for (int i = 0; i < actions; ++i) {
            trigger(w, action);
        }
    };
    repeat("action_undo");
    QCOMPARE(encoded(w), before);
    repeat("action_redo");
    QCOMPARE(encoded(w), after);
    // A second undo shows that the redo left the history in a state that can be walked back again.
    repeat("action_undo");
    QCOMPARE(encoded(w), before);
}

void UndoTest::widgetsShowTheRestoredValues() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().loadImage(test::imageOf(distinctSettings())));
    MainWindow& w = *window;
    auto* name = widget<QLineEdit>(&w, "entry_name_np");
    auto* label = widget<QLabel>(&w, "label_knop_name_0");
    // This label shows the name of the same footswitch in a second place, so an undo has to
    // refresh more than the field that was edited.
    auto* presetLabel = widget<QLabel>(&w, "label_preset_knop_name_0");
    test::typeAndEnter(name, QStringLiteral("Lead"));
    QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_cmd_0"), QStringLiteral("Scene/Snapshot")));
    test::tick(&w, QStringLiteral("checkbutton_global_auto_color"));
    QCOMPARE(presetLabel->text(), QStringLiteral("Lead"));

    trigger(w, "action_undo"); // the check box
    QVERIFY(!widget<SettingCheckBox>(&w, "checkbutton_global_auto_color")->isChecked());
    trigger(w, "action_undo"); // the command
    QCOMPARE(widget<QComboBox>(&w, "combobox_cmd_0")->currentText(), QStringLiteral("CC On/Off"));
    // The caption beside the number depends on the type of the command, so it has to be set again
    // together with the choice.
    QCOMPARE(widget<QLabel>(&w, "label_cc_0")->text(), QStringLiteral("cc"));
    trigger(w, "action_undo"); // the name
    QCOMPARE(name->text(), QStringLiteral("n1"));
    QCOMPARE(label->text(), QStringLiteral("n1"));
    QCOMPARE(presetLabel->text(), QStringLiteral("n1"));
    // One redo brings back the name alone. The command and the check box stay undone, and the load
    // below, being a new step, drops them from the history.
    trigger(w, "action_redo");
    QCOMPARE(name->text(), QStringLiteral("Lead"));
    QCOMPARE(label->text(), QStringLiteral("Lead"));

    // Undoing a load brings back the settings before it and shows them as a load does.
    const std::string beforeLoad = encoded(w);
    EditorDocument other;
    other.ias[0].name = "Other";
    QVERIFY(w.settings().loadImage(test::imageOf(other)));
    QCOMPARE(label->text(), QStringLiteral("Other"));
    trigger(w, "action_undo");
    QCOMPARE(label->text(), QStringLiteral("Lead"));
    QCOMPARE(encoded(w), beforeLoad);
}

void UndoTest::arrowClicksOnOneBoxAreOneStep() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().loadImage(test::imageOf(distinctSettings())));
    MainWindow& w = *window;
    auto* cc = widget<KqSpinBox>(&w, "spinbox_cc_1");
    const int stored = w.context().doc.ias[0].cmd[1].cc;
    test::clickArrow(cc, 3);
    QCOMPARE(w.context().doc.ias[0].cmd[1].cc, stored + 3);
    // A click on another box ends the run of clicks on the cc box. The undo steps are therefore
    // the ch click first and then the three cc clicks as one.
    test::clickArrow(widget<KqSpinBox>(&w, "spinbox_ch_1"), 1);
    trigger(w, "action_undo"); // the ch field
    trigger(w, "action_undo"); // all three clicks on the cc field
    QCOMPARE(w.context().doc.ias[0].cmd[1].cc, stored);
    QCOMPARE(cc->text(), QString::number(stored));
    // Clicks that come back to the stored value leave no step, and nothing unsaved.
    w.context().editor.undoStack().clear();
    w.context().editor.markClean();
    // Two clicks up and two down merge into one step that ends where it began. Such a step has to
    // be removed, or the user could undo something that changes nothing.
    test::clickArrow(cc, 2);
    test::clickArrow(cc, -2);
    QCOMPARE(w.context().editor.undoStack().count(), 0);
    QVERIFY(!w.settings().hasUnsavedChanges());
}

void UndoTest::typedTextStaysWhereUndoChangesNothing() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().loadImage(test::imageOf(distinctSettings())));
    MainWindow& w = *window;
    test::tick(&w, QStringLiteral("checkbutton_global_reset_steps"));
    test::typeText(widget<QLineEdit>(&w, "entry_name_np"), QStringLiteral("Typed"));
    test::typeText(widget<KqSpinBox>(&w, "spinbox_global_midi_channel"), QStringLiteral("9"));
    // The last step is the check box, as the two texts were typed but not yet stored. The refresh
    // after this undo must only touch widgets whose stored value changed, or it would wipe out
    // what the user is typing.
    trigger(w, "action_undo");
    QCOMPARE(widget<QLineEdit>(&w, "entry_name_np")->text(), QStringLiteral("Typed"));
    QCOMPARE(widget<KqSpinBox>(&w, "spinbox_global_midi_channel")->text(), QStringLiteral("9"));
}

void UndoTest::nothingChangedIsNoStep() {
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    // No settings are loaded here, so any step or change found at the end comes from the actions
    // below.
    const int steps = w.context().editor.undoStack().count();
    // Selecting footswitches without typing, saving without typed values, choosing what is already
    // chosen: no step, and the settings stay unmodified.
    test::click(&w, QStringLiteral("button_knop_3"));
    test::click(&w, QStringLiteral("button_knop_0"));
    w.settings().encodeDocument();
    // The box is given its own current text, so the check holds for whatever colour the window
    // starts with.
    QVERIFY(test::choose(widget<QComboBox>(&w, "combobox_color_np"),
                         widget<QComboBox>(&w, "combobox_color_np")->currentText()));
    QCOMPARE(w.context().editor.undoStack().count(), steps);
    QVERIFY(!w.context().editor.isModified());
}

// A load shows the Buttons tab, as every decode does; its undo and redo leave the user where they are.
void UndoTest::undoOfALoadKeepsTheTab() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    const std::string before = encoded(w);
    EditorDocument other;
    other.ias[0].name = "Other";
    // Starting from the Global tab makes the switch to the Buttons tab by the load visible.
    QVERIFY(test::openTab(w.notebook(), MainWindow::TabGlobal));
    FileDialogs::setNextFileName(test::writeImage(dir, QStringLiteral("other.hex"), other));
    test::click(&w, QStringLiteral("button_load_from_computer"));
    QCOMPARE(w.context().doc.ias[0].name, std::string("Other"));
    QCOMPARE(w.notebook()->currentIndex(), int(MainWindow::TabButtons));
    const std::string loaded = encoded(w);

    // The user moves away from the tab the load had chosen. If undo or redo showed the settings
    // exactly as a load does, the Buttons tab would come to the front again.
    QVERIFY(test::openTab(w.notebook(), MainWindow::TabGlobal));
    trigger(w, "action_undo");
    QCOMPARE(encoded(w), before);
    QCOMPARE(w.notebook()->currentIndex(), int(MainWindow::TabGlobal));
    trigger(w, "action_redo");
    QCOMPARE(encoded(w), loaded);
    QCOMPARE(w.notebook()->currentIndex(), int(MainWindow::TabGlobal));
}

void UndoTest::everyFieldOfTheSettingsTabsIsOneStep_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("rz2x"); // settings with RZ-2x commands, which the Exp. Input tab shows
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("among"); // fields that must be among those changed
    // One tab to sweep, with the kind of settings to load for it and the fields the sweep has to
    // meet.
    struct Tab {
        const char* name;
        int tab;
        bool rz2x;
        QStringList among;
    };
    const Tab tabs[] = {
        {"Presets",
         MainWindow::TabPresets,
         true,
         {"spinbox_presets_add_pcnr_7", "spinbox_presets_add_pc_ch_0", "spinbox_presets_add_cc_cc_3"}},
        {"Exp. Input with RZ-2x rows",
         MainWindow::TabExpInput,
         true,
         {"spinbox_rz2x_cc_0", "spinbox_rz2x_ch_3", "spinbox_exp2_cc", "spinbox_auto2_ch",
          "spinbox_exp3_ch"}},
        {"Exp. Input with input 1 as pedal",
         MainWindow::TabExpInput,
         false,
         {"spinbox_exp1_cc", "spinbox_auto1_cc", "spinbox_exp1_min_cc", "spinbox_exp1_max_cc"}},
        {"SysEx", MainWindow::TabSysex, true, {"spinbox_prefix"}},
        {"Global",
         MainWindow::TabGlobal,
         true,
         {"spinbox_global_midi_channel", "spinbox_global_start_preset", "spinbox_global_cc_start_value",
          "spinbox_global_reset_lcd", "spinbox_global_exp1_max", "spinbox_global_exp3_min"}}};
    // Five entries times two ways of changing a field give ten rows. Exp. Input comes twice
    // because its two sets of fields for input 1 cannot be in sight together.
    for (const Tab& t : tabs) {
        for (const char* how : {"arrow", "typed"}) {
            QStringList among = t.among;
            if (QLatin1String(how) == QLatin1String("typed")) {
                // Entries are changed in the typed rows only, so these rows ask for one entry as
                // well. Where no entry is named, the first field of the list is repeated, which
                // asks for nothing new.
                among << (t.tab == MainWindow::TabPresets              ? "entry_preset_name"
                          : t.tab == MainWindow::TabSysex              ? "entry_sysex_159"
                          : t.rz2x && t.tab == MainWindow::TabExpInput ? "entry_name_rz2x_3"
                                                                       : t.among.front());
            }
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(t.name), QLatin1String(how))))
                << t.tab << t.rz2x << QString::fromLatin1(how) << among;
        }
    }
}

// After a load, a change of any one field is one step that shows as unsaved; Ctrl+Z gives the loaded file
// back byte for byte and clears the mark, Ctrl+Y gives the change back. A spin box is changed by a click on
// its arrow or by typing and Tab, an entry by typing and Enter.
void UndoTest::everyFieldOfTheSettingsTabsIsOneStep() {
    QFETCH(int, tab);
    QFETCH(bool, rz2x);
    QFETCH(QString, how);
    QFETCH(QStringList, among);
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    // The test presses real keys, and these need an active window with a keyboard focus.
    QVERIFY(window.showActive());
    const QString path = test::writeImage(dir, QStringLiteral("loaded.hex"), everyBoxInSight(rz2x));
    // The bytes of the file itself are the measure, so the comparisons below also cover the way
    // through decoding and encoding.
    const std::string loaded = fileBytes(path);
    FileDialogs::setNextFileName(path);
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.context().doc.loaded_filename, path.toStdString());
    // Checked before any edit, because settings that did not survive the load unchanged would make
    // each later comparison fail for a wrong reason.
    QCOMPARE(wouldSave(w), loaded);
    QVERIFY(test::openTab(w.notebook(), tab));
    QVERIFY(!test::showsUnsaved(&w));

    QStringList checked;
    // The list is made once, before the first change. It stays valid because each round puts its
    // field back before the next begins.
    for (QWidget* field : fieldsInSight(w)) {
        const QString name = field->objectName();
        // Choosing which preset the tab shows changes no setting.
        if (name == QLatin1String("spinbox_preset")) {
            continue;
        }
        auto* box = qobject_cast<KqSpinBox*>(field);
        // An entry has no arrows, so it is left to the typed row of the same tab.
        if (how == QLatin1String("arrow") && box == nullptr) {
            continue;
        }
        // The index is used and not the count. Each round ends with an undo, which leaves the
        // undone step in the stack until the next edit replaces it, so the count would not grow
        // from one field to the next.
        const int steps = w.context().editor.undoStack().index();
        if (box != nullptr) {
            // A box without a number counts as being at its minimum. The value goes up by one,
            // except at the maximum, where it goes down: a box showing 5 with a maximum of 5 gets
            // 4. The new value thus stays in range and differs from the old one.
            const int shown = box->number().value_or(box->minimum());
            const bool up = shown < box->maximum();
            if (how == QLatin1String("arrow")) {
                // A click on the arrow's half of the box's right edge.
                QTest::mouseClick(box, Qt::LeftButton, {},
                                  QPoint(box->width() - 4, up ? box->height() / 4 : box->height() * 3 / 4));
                // The number in the box is checked first, so that a click that missed the arrow is
                // not mistaken for a failure of undo.
                QVERIFY2(box->number() == (up ? shown + 1 : shown - 1), qPrintable(name));
            } else {
                test::typeText(box, QString::number(up ? shown + 1 : shown - 1));
                // Typed text is stored when the focus leaves the box, so it is the Tab key that
                // makes the step.
                QTest::keyClick(box, Qt::Key_Tab);
            }
        } else {
            // The cast holds because fieldsInSight lists nothing but line edits and spin boxes,
            // and the spin boxes were handled above.
            auto* entry = static_cast<QLineEdit*>(field);
            const bool isByte = name.startsWith(QLatin1String("entry_sysex_"));
            QString text = isByte ? QStringLiteral("5A") : QStringLiteral("Qz");
            // Typing what the entry already holds would be no change and so no step, hence the
            // second text.
            if (entry->text() == text) {
                text = isByte ? QStringLiteral("5B") : QStringLiteral("Qy");
            }
            test::typeAndEnter(entry, text);
        }
        // encoded() would store text left in the field and so hide a field that does not commit by
        // itself. wouldSave() shows only what has reached the document.
        const std::string changed = wouldSave(w);
        QVERIFY2(changed != loaded, qPrintable(name));
        QVERIFY2(w.context().editor.undoStack().index() == steps + 1, qPrintable(name));
        QVERIFY2(test::showsUnsaved(&w), qPrintable(name));

        pressUndoKeys(false);
        QVERIFY2(wouldSave(w) == loaded, qPrintable(name));
        QVERIFY2(!test::showsUnsaved(&w), qPrintable(name));
        // The name of the loaded file is part of the document, so undoing an edit must not take it
        // away.
        QVERIFY2(w.context().doc.loaded_filename == path.toStdString(), qPrintable(name));
        pressUndoKeys(true);
        QVERIFY2(wouldSave(w) == changed, qPrintable(name));
        QVERIFY2(test::showsUnsaved(&w), qPrintable(name));
        // Back to the file for the next field.
        pressUndoKeys(false);
        QVERIFY2(wouldSave(w) == loaded, qPrintable(name));
        checked << name;
    }
    // The sweep passes over hidden, covered and disabled fields without a word. These names make
    // the test fail when a field that matters was not reached.
    for (const QString& name : among) {
        QVERIFY2(checked.contains(name), qPrintable(name));
    }
}

void UndoTest::undoOfThePresetModeGivesTheBytesBack_data() {
    QTest::addColumn<QString>("fixture");
    // Unused bytes that are not FF, in each preset mode.
    QTest::newRow("100 presets") << QStringLiteral("random-unused-2.hex");
    QTest::newRow("50 presets") << QStringLiteral("random-unused-1.hex");
}

// Switching the preset mode writes the bytes of the other layout at the next save; undoing the switch after
// that save gives the loaded file back byte for byte.
void UndoTest::undoOfThePresetModeGivesTheBytesBack() {
    QFETCH(QString, fixture);
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    const QString original = test::dataPath(fixture);
    QVERIFY(w.settings().openSettingsFile(original));
    QVERIFY(test::openTab(w.notebook(), MainWindow::TabPresets));
    // The tick reverses the mode found in the file, so one row goes from 100 presets to 50 and the
    // other from 50 to 100.
    test::tick(&w, QStringLiteral("checkbutton_presets_add_usethis"));
    const QString b = dir.filePath(QStringLiteral("b.hex"));
    const QString c = dir.filePath(QStringLiteral("c.hex"));
    FileDialogs::setNextFileName(b);
    QVERIFY(w.settings().saveToComputer());
    QVERIFY(fileBytes(b) != fileBytes(original));
    // The save has written the other layout into the image, over bytes that were unused before.
    // Taking back the flag alone would not be enough, as the overwritten bytes have to return too.
    trigger(w, "action_undo");
    // b.hex is the state saved last, so the settings count as unsaved again although they now
    // equal the file that was loaded.
    QVERIFY(test::showsUnsaved(&w));
    FileDialogs::setNextFileName(c);
    QVERIFY(w.settings().saveToComputer());
    QCOMPARE(fileBytes(c), fileBytes(original));
    // And forward again.
    trigger(w, "action_redo");
    // The save of c.hex came between the undo and this redo and must not have cut off the step.
    // c.hex is written anew and now has to equal b.hex.
    FileDialogs::setNextFileName(c);
    QVERIFY(w.settings().saveToComputer());
    QCOMPARE(fileBytes(c), fileBytes(b));
}

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
