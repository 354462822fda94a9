/*
 * Checks one tab of global settings through a real window, in both directions: an image is loaded
 * and the widgets are compared with it, then widgets are changed and single bytes of the image are
 * compared with the change. An EditorDocument describes the settings and test::imageOf turns it
 * into an image. Loading goes through loadImage, and encodeDocument writes the edited document
 * back, so the tests call it after a change and before test::byteOf reads the result. Bytes are
 * addressed by line and by byte number within that line.
 */
#include "SettingsTestSupport.h"
#include "WindowFixture.h"

#include "editor/global/GlobalTab.h"
#include "editor/widgets/SettingCheckBox.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace kq;
using test::widget;

// Qt Test calls the private slots one after another. Every test builds its own WindowFixture, so
// no settings carry over from one test, or from one data row, to the next.
class GlobalTabTest : public QObject {
    Q_OBJECT

  private slots:
    void startValuesBeforeAnyDecode();
    void panelsAndWidgetsStandInPlace();
    void extendCloneSwitchesIgnorePcOn();
    void decodeDoesNotRunExtendCloneRule();
    // Qt Test pairs a slot with its table by the _data suffix: the table function runs first, then
    // the test runs once per row. Renaming one without the other breaks the pair.
    void decodeRules_data();
    void decodeRules();
    void endToEnd();
    void typedText_data();
    void typedText();
    void unknownValuesPassThrough();
};

// With loadTemplate off, what the widgets show comes from their own construction and not from an
// image. These values have to make sense by themselves, such as 10 to 245 for the three
// calibration ranges.
void GlobalTabTest::startValuesBeforeAnyDecode() {
    test::WindowFixture window(Profile::Windows, {.loadTemplate = false});
    QWidget* w = window.get();
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_cc_start_value")->text(), QStringLiteral("64"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_reset_lcd")->text(), QStringLiteral("4"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_midi_channel")->text(), QStringLiteral("1"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_start_preset")->text(), QStringLiteral("1"));
    for (int input = 1; input <= 3; ++input) {
        QCOMPARE(widget<KqSpinBox>(w, QStringLiteral("spinbox_global_exp%1_min").arg(input))->text(),
                 QStringLiteral("10"));
        QCOMPARE(widget<KqSpinBox>(w, QStringLiteral("spinbox_global_exp%1_max").arg(input))->text(),
                 QStringLiteral("245"));
    }
    QCOMPARE(widget<QComboBox>(w, "combobox_device")->currentText(), QStringLiteral("Midi"));
    QCOMPARE(widget<QComboBox>(w, "combobox_tuner")->currentText(), QStringLiteral("Mixed"));
    QCOMPARE(widget<QComboBox>(w, "combobox_extendclone")->currentText(), QStringLiteral("none"));
    QCOMPARE(widget<QComboBox>(w, "combobox_kleur_scene_ab")->currentText(), QStringLiteral("none"));
    QVERIFY(widget<QRadioButton>(w, "radiobutton_global_long_press_short")->isChecked());
    QVERIFY(!widget<SettingCheckBox>(w, "checkbutton_global_ignore_pc")->isChecked());
}

// Geometry is measured from the parent widget, so the numbers of a panel and those of a widget
// inside another parent can't be compared directly. Within one parent they can: the calibration
// label starts at y 270 and is 30 high, so it ends at 300, where its frame begins.
void GlobalTabTest::panelsAndWidgetsStandInPlace() {
    test::WindowFixture window(Profile::MacOS);
    QWidget* w = window.get();
    QCOMPARE(widget<QFrame>(w, "frame_global_misc")->geometry(), QRect(350, 40, 280, 450));
    QCOMPARE(widget<QFrame>(w, "frame_global_device")->geometry(), QRect(650, 40, 280, 210));
    QCOMPARE(widget<QFrame>(w, "frame_global_calibration")->geometry(), QRect(650, 300, 280, 190));
    QCOMPARE(widget<QLabel>(w, "label_global_calibration")->geometry(), QRect(650, 270, 220, 30));
    QCOMPARE(widget<QComboBox>(w, "combobox_extendclone")->geometry(), QRect(150, 235, 120, 28));
    QCOMPARE(widget<SettingCheckBox>(w, "checkbutton_global_ignore_pc")->geometry(), QRect(150, 100, 19, 16));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_exp3_max")->geometry(), QRect(215, 125, 55, 25));
    QCOMPARE(widget<QLabel>(w, "label_global_bank_only")->x(), 5); // macOS
    QCOMPARE(widget<QLabel>(w, "label_global_bank_only")->text(),
             QStringLiteral("Bank Only on Midi\nChannel Ext. Device"));
    // The order matters, not just the words: the position in this list is the number stored for
    // the setting. Position 4 is "Clone Child" and is stored as 4.
    const QStringList extendClone{"none",         "Extend Mother",    "Extend Child",
                                  "Clone Mother", "Clone Child",      "Sync FM3/FM9",
                                  "Midi Merge",   "Midi Merge (PC#)", "Midi Merge (IA#)"};
    auto* combo = widget<QComboBox>(w, "combobox_extendclone");
    // Comparing the counts first ends the test on a mismatch, so the loop can't index past the end
    // of the expected list.
    QCOMPARE(combo->count(), extendClone.size());
    for (int i = 0; i < combo->count(); ++i) {
        QCOMPARE(combo->itemText(i), extendClone[i]);
    }
    QVERIFY(!combo->isEditable());
}

// Picking an extend/clone mode by hand may switch "ignore PC" on, but the link is one-way. Going
// back to "none" doesn't switch it off, and the user's own choice for the box wins afterwards.
void GlobalTabTest::extendCloneSwitchesIgnorePcOn() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    auto* combo = widget<QComboBox>(w, "combobox_extendclone");
    auto* ignorePc = widget<SettingCheckBox>(w, "checkbutton_global_ignore_pc");
    // A reference to the window's live document, so the later checks see what the widgets write
    // into it.
    EditorDocument& doc = window->context().doc;
    // Box and document field are both set to 0 first. The checks below can then pass only if
    // choosing the mode turned them on, whatever the loaded settings held.
    ignorePc->setValue(0);
    doc.var_global_ignore_pc = 0;

    QVERIFY(test::choose(combo, 4)); // "Clone Child"
    QVERIFY(ignorePc->isChecked());
    QCOMPARE(doc.var_global_ignore_pc, 1);
    QCOMPARE(doc.combobox_extendclone, 4);

    QVERIFY(test::choose(combo, 0)); // "none" leaves the box as it is
    QVERIFY(ignorePc->isChecked());
    QCOMPARE(doc.combobox_extendclone, 0);

    test::tick(w, QStringLiteral("checkbutton_global_ignore_pc")); // and the user may switch it off again
    QCOMPARE(doc.var_global_ignore_pc, 0);
    // Choosing "none" when it is already selected must not bring the tick back either.
    QVERIFY(test::choose(combo, 0));
    QVERIFY(!ignorePc->isChecked());
}

// The rule that ticks "ignore PC" belongs to a user's choice, not to loading. If it ran during a
// load, opening a file and saving it again would alter a setting nobody touched: here mode 6 with
// the box at 0 has to come back as 6 and 0.
void GlobalTabTest::decodeDoesNotRunExtendCloneRule() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.combobox_extendclone = 6;
    doc.var_global_ignore_pc = 0;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    QCOMPARE(widget<QComboBox>(window.get(), "combobox_extendclone")->currentText(),
             QStringLiteral("Midi Merge"));
    QVERIFY(!widget<SettingCheckBox>(window.get(), "checkbutton_global_ignore_pc")->isChecked());
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 16, 23), 0);
    QCOMPARE(test::byteOf(*window, 41, 22), 6);
}

// Each row puts one raw number into an otherwise default image and names the text the combo box
// must show. Numbers past the end of a list fall back to its first entry: scene colour 7 is still
// "white", 8 becomes "none", and extend/clone 9 is one past the last position, 8.
void GlobalTabTest::decodeRules_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("widgetName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tuner 5") << 50 << 22 << 5 << "combobox_tuner"
                             << "Mixed";
    QTest::newRow("tuner 2") << 50 << 22 << 2 << "combobox_tuner"
                             << "Sharp";
    QTest::newRow("extend/clone 9") << 41 << 22 << 9 << "combobox_extendclone"
                                    << "none";
    QTest::newRow("scene colour 8") << 54 << 22 << 8 << "combobox_kleur_scene_ab"
                                    << "none";
    QTest::newRow("scene colour 7") << 54 << 22 << 7 << "combobox_kleur_scene_ab"
                                    << "white";
    // The device is stored as a code of its own, not as its position in the list. FM3 is 11 here,
    // and in endToEnd picking position 8 stores 12. A code without an entry, such as 2, shows
    // "Midi".
    QTest::newRow("device FM3") << 5 << 23 << 11 << "combobox_device"
                                << "FM3";
    QTest::newRow("device unknown") << 5 << 23 << 2 << "combobox_device"
                                    << "Midi";
    QTest::newRow("page B colour") << 8 << 23 << 3 << "combobox_kleur_page_b"
                                   << "blue";
    QTest::newRow("page A colour") << 11 << 23 << 6 << "combobox_kleur_page_a"
                                   << "turquoise";
}

void GlobalTabTest::decodeRules() {
    QFETCH(int, line);
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(QString, widgetName);
    QFETCH(QString, shown);
    test::WindowFixture window(Profile::Windows);
    HexImage image = test::imageOf(EditorDocument());
    // The number is written straight into the image, not through a document, so values a user
    // could never pick in the widget reach the decoder as well.
    image.change_value_to_hex(line, HexImage::byteStart(byte), HexImage::byteEnd(byte), value);
    QVERIFY(window->settings().loadImage(image));
    QCOMPARE(widget<QComboBox>(window.get(), widgetName)->currentText(), shown);
}

void GlobalTabTest::endToEnd() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    // Fields not set here keep their defaults, which is why "reset steps" is expected to be off
    // after the load. The others are chosen to differ visibly, such as 100 for the cc start value
    // where a fresh window shows 64.
    EditorDocument doc;
    doc.var_global_preset_offset = 1;
    doc.var_global_bank_only = 1;
    doc.var_global_auto_color = 1;
    doc.var_global_cc_start_value = 100;
    doc.combobox_extendclone = 2;
    doc.var_global_long_press = 1;
    doc.var_global_reset_lcd = 7;
    doc.combobox_kleur_page_a = 2;
    doc.combobox_kleur_page_b = 5;
    doc.combobox_kleur_scene_ab = 7;
    doc.combobox_device = 20;
    doc.var_global_midi_channel = 9;
    doc.combobox_tuner = 1;
    doc.var_global_show_preset = 1;
    // Above 127 on purpose, so that both bytes of the preset number are in use: 300 is 2 times 128
    // plus 44, and only the two together give 300 again.
    doc.var_global_start_preset = 300;
    doc.var_global_exp2_min = 3;
    doc.var_global_exp3_max = 250;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));

    QVERIFY(widget<SettingCheckBox>(w, "checkbutton_global_preset_offset")->isChecked());
    QVERIFY(widget<SettingCheckBox>(w, "checkbutton_global_bank_only")->isChecked());
    QVERIFY(!widget<SettingCheckBox>(w, "checkbutton_global_reset_steps")->isChecked());
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_cc_start_value")->text(), QStringLiteral("100"));
    QCOMPARE(widget<QComboBox>(w, "combobox_extendclone")->currentText(), QStringLiteral("Extend Child"));
    QVERIFY(widget<QRadioButton>(w, "radiobutton_global_long_press_long")->isChecked());
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_reset_lcd")->text(), QStringLiteral("7"));
    QCOMPARE(widget<QComboBox>(w, "combobox_kleur_page_a")->currentText(), QStringLiteral("red"));
    QCOMPARE(widget<QComboBox>(w, "combobox_device")->currentText(), QStringLiteral("Kemper"));
    QCOMPARE(widget<QComboBox>(w, "combobox_tuner")->currentText(), QStringLiteral("Flat"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_start_preset")->text(), QStringLiteral("300"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_exp2_min")->text(), QStringLiteral("3"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_exp3_max")->text(), QStringLiteral("250"));

    // Change everything the way a user does.
    test::tick(w, QStringLiteral("checkbutton_global_preset_offset"));
    test::tick(w, QStringLiteral("checkbutton_global_reset_steps"));
    test::tick(w, QStringLiteral("radiobutton_global_long_press_short"));
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_device"), 8)); // "FM9"
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_tuner"), 2));
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_kleur_page_b"), 1));
    QVERIFY(test::choose(widget<QComboBox>(w, "combobox_kleur_scene_ab"), 4));
    // One step up from the loaded channel 9, hence the 10 expected in the image.
    widget<KqSpinBox>(w, "spinbox_global_midi_channel")->stepBy(1);
    test::typeText(widget<KqSpinBox>(w, "spinbox_global_reset_lcd"), QStringLiteral("0"));
    test::typeText(widget<KqSpinBox>(w, "spinbox_global_start_preset"), QStringLiteral("1000"));
    test::typeText(widget<KqSpinBox>(w, "spinbox_global_exp1_min"), QStringLiteral("12"));
    widget<KqSpinBox>(w, "spinbox_global_exp1_max")->stepBy(5); // arrows stop at 255

    // Settings left alone since the load are checked along with the changed ones. Bank only, auto
    // colour, show preset and page A colour must come through the encoding with their loaded
    // values.
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 1, 23), 0);     // preset offset
    QCOMPARE(test::byteOf(*window, 3, 23), 1);     // bank only
    QCOMPARE(test::byteOf(*window, 2, 23), 1);     // reset steps
    QCOMPARE(test::byteOf(*window, 0, 23), 1);     // auto colour
    QCOMPARE(test::byteOf(*window, 4, 23), 0);     // long press: short
    QCOMPARE(test::byteOf(*window, 5, 23), 12);    // FM9
    QCOMPARE(test::byteOf(*window, 6, 23), 10);    // midi channel
    QCOMPARE(test::byteOf(*window, 7, 23), 1);     // show preset
    QCOMPARE(test::byteOf(*window, 8, 23), 1);     // page B colour
    QCOMPARE(test::byteOf(*window, 9, 23), 0);     // reset LCD
    QCOMPARE(test::byteOf(*window, 11, 23), 2);    // page A colour
    QCOMPARE(test::byteOf(*window, 14, 23), 0x68); // 1000 mod 128
    QCOMPARE(test::byteOf(*window, 15, 23), 7);    // 1000 div 128
    QCOMPARE(test::byteOf(*window, 41, 22), 2);    // extend/clone
    QCOMPARE(test::byteOf(*window, 42, 22), 100);  // cc start value
    QCOMPARE(test::byteOf(*window, 50, 22), 2);    // tuner Sharp
    QCOMPARE(test::byteOf(*window, 54, 22), 4);    // scene colour
    // Calibration bytes: the first input's minimum as typed and its maximum, 245 plus five steps,
    // then the second input's minimum and the third's maximum as they were loaded.
    QCOMPARE(test::byteOf(*window, 13, 22), 12);
    QCOMPARE(test::byteOf(*window, 14, 22), 250);
    QCOMPARE(test::byteOf(*window, 15, 22), 3);
    QCOMPARE(test::byteOf(*window, 18, 22), 250);

    // A Start Preset in bank 7 reads back as bank 0.
    QVERIFY(window->settings().loadImage(window->context().image));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_global_start_preset")->text(), QStringLiteral("104"));
}

// Typed text follows other limits than the arrows. A whole number is accepted with blanks around
// it and is pulled into 0 to 255 for these fields, so 999 is stored as 255 and -2 as 0. Text that
// isn't a whole number is dropped and the loaded value stays: "1.5" leaves the calibration at 10.
void GlobalTabTest::typedText_data() {
    QTest::addColumn<QString>("widgetName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // The image holds cc start value 64, reset LCD 4, channel 1, calibration 10.
    QTest::newRow("beyond the arrows") << "spinbox_global_cc_start_value"
                                       << "200" << 42 << 22 << 200 << "200";
    QTest::newRow("beyond a byte") << "spinbox_global_cc_start_value"
                                   << "999" << 42 << 22 << 255 << "255";
    QTest::newRow("negative") << "spinbox_global_reset_lcd"
                              << "-2" << 9 << 23 << 0 << "0";
    QTest::newRow("blanks around") << "spinbox_global_midi_channel"
                                   << " 5 " << 6 << 23 << 5 << "5";
    QTest::newRow("not a number") << "spinbox_global_midi_channel"
                                  << "ch5" << 6 << 23 << 1 << "1";
    QTest::newRow("decimal point") << "spinbox_global_exp2_min"
                                   << "1.5" << 15 << 22 << 10 << "10";
    QTest::newRow("empty") << "spinbox_global_reset_lcd"
                           << "" << 9 << 23 << 4 << "4";
}

void GlobalTabTest::typedText() {
    QFETCH(QString, widgetName);
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(int, byte);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().loadImage(test::imageOf(EditorDocument())));
    // Messages recorded while the window was set up and the image loaded are dropped, so the last
    // check covers only what the typing and saving produce.
    window.log.messages.clear();
    test::checkTypedAtSave(*window, widgetName, typed, line, byte, stored, shown);
    // A failed check inside a helper function returns from the helper only. Without this test the
    // function would carry on and report a second failure that hides the cause.
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(window.log.messages.isEmpty());
}

void GlobalTabTest::unknownValuesPassThrough() {
    // An erased EEPROM holds FF everywhere: settings the widgets cannot name are shown as such and kept.
    test::WindowFixture window(Profile::Windows);
    HexImage image = test::imageOf(EditorDocument());
    // The first element spells out std::pair so that the element type of the list can be deduced;
    // the bare braces after it convert to that type. The three places are preset offset, page A
    // colour and long press.
    for (const auto& [line, byte] : {std::pair{1, 23}, {11, 23}, {4, 23}}) {
        image.change_value_to_hex(line, HexImage::byteStart(byte), HexImage::byteEnd(byte), 0xFF);
    }
    QVERIFY(window->settings().loadImage(image));
    QWidget* w = window.get();
    auto* offset = widget<SettingCheckBox>(w, "checkbutton_global_preset_offset");
    // Each kind of widget has its own way to show a value it can't name: a half-checked box, a
    // combo box with no selection, and a radio pair with neither button on. None of them may fall
    // back to a real setting, because the encoding below has to return FF unchanged.
    QCOMPARE(offset->checkState(), Qt::PartiallyChecked);
    QCOMPARE(widget<QComboBox>(w, "combobox_kleur_page_a")->currentIndex(), -1);
    QVERIFY(!widget<QRadioButton>(w, "radiobutton_global_long_press_short")->isChecked());
    QVERIFY(!widget<QRadioButton>(w, "radiobutton_global_long_press_long")->isChecked());
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 1, 23), 0xFF);
    QCOMPARE(test::byteOf(*window, 11, 23), 0xFF);
    QCOMPARE(test::byteOf(*window, 4, 23), 0xFF);

    // Only a user's click replaces the unknown value. From half-checked the box goes to on and
    // then to off, and it doesn't return to the half-checked state, so the byte ends as a plain 0.
    test::tick(window.get(), offset->objectName()); // a click makes it a plain on
    QCOMPARE(offset->checkState(), Qt::Checked);
    test::tick(window.get(), offset->objectName());
    QCOMPARE(offset->checkState(), Qt::Unchecked);
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 1, 23), 0);
}

// Supplies main() with the application object that widgets need. The moc include has to stay below
// the class, since a Q_OBJECT class declared in a source file gets its generated code from there.
QTEST_MAIN(GlobalTabTest)
#include "GlobalTabTest.moc"
