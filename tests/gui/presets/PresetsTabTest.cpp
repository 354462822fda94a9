/*
 * Drives the presets tab as a user would, with mouse, arrows and keys, and checks the widgets
 * against the document and the saved image bytes. Many tests fill an EditorDocument, load it as an
 * image, act on widgets found by object name and then read the document, or call encodeDocument
 * first and read the bytes. Each test builds its own window or tab. Document indexes count from 0,
 * the numbers on screen from 1. Cells and row fields are hidden by moving them to a negative x, so
 * the checks look at positions.
 */
#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/buttons/ButtonGrid.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/dialogs/FileDialogs.h"
#include "editor/presets/PresetAddPanel.h"
#include "editor/presets/PresetList.h"
#include "editor/presets/PresetsTab.h"
#include "editor/widgets/AsciiLineEdit.h"
#include "editor/widgets/FootswitchButton.h"
#include "editor/widgets/SettingCheckBox.h"
#include "model/CommandTypes.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;
using test::widget;

namespace {

// Reads the palette and not painted pixels, so colours can be checked in a window that was never
// shown.
QColor background(QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// i is the footswitch index that ison and ias use as well: the cell of footswitch 6 is number 5.
QLabel* cellName(MainWindow& window, int i) {
    return widget<QLabel>(&window, QStringLiteral("label_preset_knop_name_%1").arg(i));
}

KqSpinBox* box(MainWindow& window, const QString& name) {
    return widget<KqSpinBox>(&window, name);
}

QListWidget* list(MainWindow& window) {
    return widget<QListWidget>(&window, QStringLiteral("listbox_presets"));
}

// Clicks a row of the preset list with the mouse.
void clickRow(MainWindow& window, int row) {
    QListWidget* l = list(window);
    // Scroll first: the rectangle of a row that is out of sight lies outside the viewport, and a
    // click there would miss it.
    l->scrollToItem(l->item(row));
    // The click goes to the viewport, because visualItemRect() gives viewport coordinates and an
    // item view receives its mouse events there.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}

// Toggles and does not set: on a ticked box this unticks it. The real click also runs what the tab
// has tied to the box, which a change made straight in the document would leave out.
void ticks(SettingCheckBox* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Whether every field of a PC row (ispc) or CC row stands at its shown place.
bool rowShown(MainWindow& window, int nr, bool ispc) {
    // %1 takes the row number, counted from 0. The row's check box is not in these lists, as it
    // has to stay in reach while the row is hidden: rowCheckBoxes ticks it again to bring the row
    // back.
    const QStringList names = ispc ? QStringList{QStringLiteral("spinbox_presets_add_pcnr_%1"),
                                                 QStringLiteral("label_presets_add_pc_%1"),
                                                 QStringLiteral("spinbox_presets_add_pc_ch_%1")}
                                   : QStringList{QStringLiteral("button_presets_add_cc_%1"),
                                                 QStringLiteral("label_presets_add_cc_%1"),
                                                 QStringLiteral("spinbox_presets_add_cc_cc_%1"),
                                                 QStringLiteral("spinbox_presets_add_cc_ch_%1")};
    // Each field clears one of the two flags. Fields at x 17, 65 and 170 leave shown true; a
    // single one at a negative x makes both flags false, which is neither state.
    bool shown = true;
    bool hidden = true;
    for (const QString& name : names) {
        const int x = widget<QWidget>(&window, name.arg(nr))->x();
        shown = shown && x >= 0;
        hidden = hidden && x < 0;
    }
    // Without this a row with one field left behind would count as hidden, and a test expecting a
    // hidden row would pass.
    if (!shown && !hidden) {
        throw std::runtime_error("row partly shown");
    }
    return shown;
}

// The names of presets 1..count as the window holds them.
QStringList names(MainWindow& window, int count) {
    // Taken from the document and not from the list widget, so that a test can compare each of the
    // two with the expected names.
    QStringList result;
    for (int i = 0; i < count; ++i) {
        result << QString::fromStdString(window.context().doc.presets[static_cast<std::size_t>(i)].name);
    }
    return result;
}

} // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. The tests share no window or
// document. The file name given to FileDialogs::setNextFileName is not tied to a window, though,
// so a test that sets one must also run an import that uses it up.
class PresetsTabTest : public QObject {
    Q_OBJECT

  private slots:
    void startUpBeforeAnyDecode();
    void layoutFollowsProfile_data();
    void layoutFollowsProfile();
    void cellsFollowTheModel();
    void pressOnoff_data();
    void pressOnoff();
    void changingPresetRepaintsCells();
    void listRowChoosesPreset();
    void nameEntry_data();
    void nameEntry();
    void nameEntryTakesAsciiOnly();
    void footswitchNamesFollowButtonsTab();
    void swappingFootswitchesKeepsPresetStates();
    void rowCheckBoxes();
    void useThisSwitch();
    void decodeTicksRowsByChannel();
    void ccButtonIsPerPreset();
    void pcNumberStoredByArrowsOnly();
    void typedChannels_data();
    void typedChannels();
    void arrowsStoreChannelsAndCcNumbers();
    void importNames_data();
    void importNames();
    void importReplacedCharactersToldOnce();
    void importRefused_data();
    void importRefused();
    void importCancelled();
    void importBeforeTabsAreBuilt();
    void endToEnd();
};

void PresetsTabTest::startUpBeforeAnyDecode() {
    // The tab as built, before it shows any document.
    EditorContext context;
    // The profile comes first, as the picture folder is read from it, and the tab is built last,
    // on the filled context. The context is declared before the tab and so outlives it.
    context.profile = test::testProfile(Profile::Windows);
    context.pictures.load(context.profile.path_bin, nullptr);
    PresetsTab tab(context);
    QWidget* w = &tab;
    QListWidget* listBox = widget<QListWidget>(w, QStringLiteral("listbox_presets"));
    QCOMPARE(listBox->count(), 100);
    QCOMPARE(listBox->item(0)->text(), QStringLiteral("1 Preset 1"));
    QCOMPARE(listBox->item(99)->text(), QStringLiteral("100 Preset 100"));
    QCOMPARE(widget<QLineEdit>(w, "entry_preset_name")->text(), QStringLiteral("Preset Name"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_preset")->text(), QStringLiteral("1"));
    // The cover lies over the PC and CC fields while the function is off. It is 250 wide as built,
    // but 230 once an image has been loaded, see useThisSwitch.
    QCOMPARE(widget<QFrame>(w, "frame_presets_add_cover")->geometry(), QRect(10, 60, 250, 380));
    QVERIFY(!widget<SettingCheckBox>(w, "checkbutton_presets_add_usethis")->isChecked());
    // An unticked box does not mean a hidden row at this point: the boxes are off, yet the fields
    // stand at their shown x of 17.
    for (int nr = 0; nr < 8; ++nr) {
        QVERIFY(!widget<SettingCheckBox>(w, QStringLiteral("checkbutton_presets_add_pc_onoff_%1").arg(nr))
                     ->isChecked());
        QCOMPARE(widget<QWidget>(w, QStringLiteral("spinbox_presets_add_pcnr_%1").arg(nr))->x(), 17);
    }
    // Rows are 28 pixels apart, so row 7 has y 85 + 196 = 281. The label starts one pixel higher
    // and is two pixels taller than the box.
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_presets_add_pcnr_7")->geometry(), QRect(17, 85 + 7 * 28, 40, 25));
    QCOMPARE(widget<QLabel>(w, "label_presets_add_pc_7")->geometry(), QRect(65, 84 + 7 * 28, 40, 27));
    QCOMPARE(widget<QLabel>(w, "label_presets_add_pc_7")->text(), QStringLiteral("pc #8"));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_presets_add_pc_ch_7")->geometry(),
             QRect(170, 85 + 7 * 28, 35, 25));
    QCOMPARE(widget<QLabel>(w, "label_presets_add_cc_3")->text(), QStringLiteral("cc #4"));
    QCOMPARE(widget<QPushButton>(w, "button_presets_add_cc_3")->geometry(), QRect(17, 330 + 3 * 28, 20, 20));
    // 414 is 330 + 3 * 28, the same row step as for the PC rows.
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_presets_add_cc_cc_3")->geometry(), QRect(120, 414, 40, 25));
    QCOMPARE(widget<KqSpinBox>(w, "spinbox_presets_add_cc_ch_3")->geometry(), QRect(170, 414, 35, 25));
}

void PresetsTabTest::layoutFollowsProfile_data() {
    QTest::addColumn<int>("profile");
    // x is the distance by which the outer frames move to the right in the macOS profile. It is 0
    // for Windows, so one set of expected rectangles serves both profiles.
    QTest::addColumn<int>("x");
    QTest::addColumn<QPoint>("firstCell");
    QTest::addColumn<QPoint>("lastCell");
    // From the first to the last cell it is 400 to the right and 240 up in both profiles: 410 - 10
    // and 90 - 330 here, 405 - 5 and 100 - 340 below. The grid is moved as a whole and not
    // stretched.
    QTest::newRow("windows") << int(Profile::Windows) << 0 << QPoint(10, 330) << QPoint(410, 90);
    QTest::newRow("macos") << int(Profile::MacOS) << 30 << QPoint(5, 340) << QPoint(405, 100);
}

void PresetsTabTest::layoutFollowsProfile() {
    QFETCH(int, profile);
    QFETCH(int, x);
    QFETCH(QPoint, firstCell);
    QFETCH(QPoint, lastCell);
    test::WindowFixture window{Profile(profile)}; // the default template is a KQ-18
    QWidget* w = window.get();
    QCOMPARE(widget<QPushButton>(w, "button_import_names")->geometry(), QRect(125 + x, 20, 90, 20));
    QCOMPARE(widget<QPushButton>(w, "button_import_names")->text(), QStringLiteral("import names"));
    QCOMPARE(widget<QFrame>(w, "frame_presets_list")->geometry(), QRect(125 + x, 40, 180, 450));
    // Inside the frame's border: the list keeps its width, the scroll bar takes the rest.
    QCOMPARE(list(*window)->geometry(), QRect(0, 0, 160, 446));
    // The frame of 180 by 450 has a border of 2 pixels, which leaves 176 by 446 inside: 160 for
    // the list and 16 for the scroll bar.
    QCOMPARE(widget<QScrollBar>(w, "scrollbar_presets")->geometry(), QRect(160, 0, 16, 446));
    QCOMPARE(widget<QFrame>(w, "frame_preset")->geometry(), QRect(315 + x, 40, 495, 450));
    QCOMPARE(widget<QFrame>(w, "frame_presets_add")->geometry(), QRect(820 + x, 40, 250, 450));
    QCOMPARE(widget<QLabel>(w, "label_preset_name")->text(), QStringLiteral("name (press enter)"));
    // Positions count from the parent widget, so what lies inside a shifted frame has the same
    // numbers in both profiles.
    QCOMPARE(box(*window, "spinbox_preset")->geometry(), QRect(20, 40, 50, 25));
    QCOMPARE(widget<QLineEdit>(w, "entry_preset_name")->geometry(), QRect(75, 38, 230, 30));
    QCOMPARE(widget<QFrame>(w, "frame_preset_knop_0")->geometry(), QRect(firstCell, QSize(75, 95)));
    QCOMPARE(widget<QFrame>(w, "frame_preset_knop_17")->geometry(), QRect(lastCell, QSize(75, 95)));
    QCOMPARE(widget<QPushButton>(w, "button_preset_onoff_0")->geometry(), QRect(17, 45, 42, 42));
    QCOMPARE(widget<QLabel>(w, "label_presets_add_title")->text(), QStringLiteral("per preset pc's & cc's"));
    // The title is an exception: its own x takes the shift as well, 30 for Windows and 60 for
    // macOS.
    QCOMPARE(widget<QLabel>(w, "label_presets_add_title")->x(), 30 + x);
    QCOMPARE(widget<QLabel>(w, "label_presets_add_usethis")->text(), QStringLiteral("use this function"));
    QCOMPARE(widget<SettingCheckBox>(w, "checkbutton_presets_add_cc_onoff_3")->geometry(),
             QRect(215, 418, 20, 20));
}

void PresetsTabTest::cellsFollowTheModel() {
    test::WindowFixture window(Profile::Windows);
    // Looks up all 18 cells on every call. Those a model does not use must still exist, since
    // widget() asks for them by name and a later change of model needs them again.
    const auto visibleCells = [&] {
        int visible = 0;
        for (int i = 0; i < 18; ++i) {
            visible +=
                widget<QFrame>(window.get(), QStringLiteral("frame_preset_knop_%1").arg(i))->x() >= 0 ? 1 : 0;
        }
        return visible;
    };
    QCOMPARE(visibleCells(), 18);
    // This model uses 5 cells and puts the first one at x 40 instead of 10. The change to 36 has
    // to undo both, so the layout must set every position anew and not just hide the cells that
    // are left over.
    window->change_model(15);
    QCOMPARE(visibleCells(), 5);
    QCOMPARE(widget<QFrame>(window.get(), "frame_preset_knop_0")->pos(), QPoint(40, 330));
    window->change_model(36);
    QCOMPARE(visibleCells(), 18);
    QCOMPARE(widget<QFrame>(window.get(), "frame_preset_knop_0")->pos(), QPoint(10, 330));
}

void PresetsTabTest::pressOnoff_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("toggles");
    // Both toggling types start from off and store 1 on the first press, whichever way round the
    // command sends its values. The other four types must leave the state alone.
    QTest::newRow("CC On/Off") << TYPE_CCONOFF << true;
    QTest::newRow("CC Off/On") << TYPE_CCOFFON << true;
    QTest::newRow("none") << TYPE_NONE << false;
    QTest::newRow("PC") << TYPE_PC << false;
    QTest::newRow("CC On only") << TYPE_CCONONLY << false;
    QTest::newRow("CC value") << TYPE_CCVALUE << false;
}

void PresetsTabTest::pressOnoff() {
    QFETCH(int, type);
    QFETCH(bool, toggles);
    for (const Profile profile : {Profile::Windows, Profile::MacOS}) {
        test::WindowFixture window(profile);
        EditorDocument doc;
        // The first command of a footswitch decides whether a press toggles it, so the type under
        // test goes into cmd[0].
        doc.ias[2].cmd[0].type = type;
        doc.ias[2].color = 3;
        doc.presets[0].ison[5] = 1; // a footswitch switched on by the image stays shown and saved
        QVERIFY(window->settings().loadImage(test::imageOf(doc, profile)));
        const UiProfile& p = window->profile();
        QLabel* label = cellName(*window, 2);
        // Footswitch 3 is off in the image, so its cell has the plain button colour although the
        // footswitch has LED colour 3.
        QCOMPARE(background(label), p.kleur_btn_back);
        QCOMPARE(background(cellName(*window, 5)), p.color(doc.ias[5].color));

        auto* button = widget<QPushButton>(window.get(), "button_preset_onoff_2");
        QTest::mouseClick(button, Qt::LeftButton);
        // The press changes the document at once; no encode is needed to see it.
        QCOMPARE(window->context().doc.presets[0].ison[2], toggles ? 1 : 0);
        QCOMPARE(background(label), toggles ? p.color(3) : p.kleur_btn_back);
        // Switched on, the name is drawn in black or white, whichever reads on the LED colour.
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 toggles ? NameColours::onLed(p.color(3)) : p.kleur_btn_front);
        // For the toggling types the second press goes back from 1 to 0. For the others it shows
        // that neither press changed anything.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window->context().doc.presets[0].ison[2], 0);
        QCOMPARE(background(label), p.kleur_btn_back);

        // A press on footswitch 6 (first command none) leaves its state as the image had it.
        QTest::mouseClick(widget<QPushButton>(window.get(), "button_preset_onoff_5"), Qt::LeftButton);
        QCOMPARE(window->context().doc.presets[0].ison[5], 1);
        // All 18 states of preset 2 are still 0: a press changes the current preset alone, here
        // preset 1.
        QCOMPARE(window->context().doc.presets[1].ison, (std::array<int, 18>{}));
    }
}

void PresetsTabTest::changingPresetRepaintsCells() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    for (int i = 0; i < 18; ++i) {
        // The colours run from 1 to 7 and start again, so neighbouring cells differ and one
        // painted in its neighbour's colour is noticed. Cell 4 gets 1 + 4 % 7 = 5, the colour
        // looked for after the change of preset.
        doc.ias[static_cast<std::size_t>(i)].color = 1 + i % 7;
        doc.ias[static_cast<std::size_t>(i)].name = "fs" + std::to_string(i + 1);
    }
    // Preset 1 has every footswitch on and preset 3 only the fifth, so going from one to the other
    // must clear 17 cells and keep one.
    doc.presets[0].ison.fill(1);
    doc.presets[2].ison[4] = 1;
    doc.presets[2].name = "Third";
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    const UiProfile& p = window->profile();
    for (int i = 0; i < 18; ++i) {
        QCOMPARE(background(cellName(*window, i)), p.color(1 + i % 7));
    }
    auto* number = box(*window, "spinbox_preset");
    // Two clicks up lead from preset 1 to 3. The document holds the index, which is one less than
    // the number in the box.
    test::clickArrow(number, 2);
    QCOMPARE(window->context().doc.preset, 2);
    QCOMPARE(number->text(), QStringLiteral("3"));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_preset_name")->text(), QStringLiteral("Third"));
    for (int i = 0; i < 18; ++i) {
        QCOMPARE(background(cellName(*window, i)), i == 4 ? p.color(5) : p.kleur_btn_back);
        QCOMPARE(cellName(*window, i)->text(), QStringLiteral("fs%1").arg(i + 1));
    }
    // The arrows do not move the list's selection; they stop at the first preset.
    QVERIFY(list(*window)->selectedItems().isEmpty());
    // Five clicks down from 3 would give -2; the box stops at 1, which is index 0.
    test::clickArrow(number, -5);
    QCOMPARE(number->text(), QStringLiteral("1"));
    QCOMPARE(window->context().doc.preset, 0);
    // A number typed and confirmed with Enter chooses that preset as the arrows do: the name typed next
    // goes to it.
    test::typeAndEnter(number, QStringLiteral("3"));
    QCOMPARE(window->context().doc.preset, 2);
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_preset_name")->text(), QStringLiteral("Third"));
    test::typeAndEnter(widget<QLineEdit>(window.get(), "entry_preset_name"), QStringLiteral("Bridge"));
    QCOMPARE(window->context().doc.presets[2].name, std::string("Bridge"));
    // Had the typed number changed just the text in the box, the document would still be at index
    // 0 and the name would have ended up here.
    QCOMPARE(window->context().doc.presets[0].name, std::string("Preset 1"));
    // Beyond the last preset: the last one.
    test::typeAndEnter(number, QStringLiteral("400"));
    QCOMPARE(window->context().doc.preset, 99);
    QCOMPARE(number->text(), QStringLiteral("100"));
}

void PresetsTabTest::listRowChoosesPreset() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.presets[6].name = "Seven";
    doc.presets[6].ison[0] = 1;
    // Preset 7 is the one with footswitch 1 switched on, so a coloured first cell proves that the
    // cells were repainted for the clicked row.
    doc.ias[0].color = 6;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    // The window is shown with this tab in front before any click, as clickRow takes the click
    // position from the laid-out list.
    window->show();
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabPresets));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    clickRow(*window, 6);
    QCOMPARE(window->context().doc.preset, 6);
    QCOMPARE(box(*window, "spinbox_preset")->text(), QStringLiteral("7"));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_preset_name")->text(), QStringLiteral("Seven"));
    QCOMPARE(background(cellName(*window, 0)), window->profile().color(doc.ias[0].color));

    // After the arrows moved on, a click on the row that is still selected goes back to it.
    test::clickArrow(box(*window, "spinbox_preset"), 1);
    QCOMPARE(window->context().doc.preset, 7);
    // Row 6 is still the current row of the list, so this click brings no change of row. The tab
    // therefore has to react to the click itself, or the preset would stay at 7.
    clickRow(*window, 6);
    QCOMPARE(window->context().doc.preset, 6);
    QCOMPARE(box(*window, "spinbox_preset")->text(), QStringLiteral("7"));

    // The keyboard moves through the list as well.
    QTest::keyClick(list(*window), Qt::Key_Down);
    // Here it is the other way round: the row changes from 6 to 7 without a click, and that must
    // choose the preset too.
    QCOMPARE(window->context().doc.preset, 7);
}

void PresetsTabTest::nameEntry_data() {
    QTest::addColumn<QString>("typed");
    // kept is the text expected in the entry, the document and the list. saved is what the image
    // holds: 11 bytes for each row of the table.
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QByteArray>("saved");
    // The entry keeps what the image keeps: 11 characters, so a twelfth is never lost at the save unseen.
    QTest::newRow("15 characters") << "Fifteen chars!!"
                                   << "Fifteen cha" << QByteArray("Fifteen cha");
    QTest::newRow("12 characters") << "Verse Chorus"
                                   << "Verse Choru" << QByteArray("Verse Choru");
    QTest::newRow("11 characters") << "Verse Choru"
                                   << "Verse Choru" << QByteArray("Verse Choru");
    // The image fills a short name up with spaces, 4 letters and 7 spaces here, while the document
    // keeps the bare name.
    QTest::newRow("short") << "Lead"
                           << "Lead" << QByteArray("Lead       ");
    QTest::newRow("empty") << ""
                           << "" << QByteArray("           ");
}

void PresetsTabTest::nameEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QByteArray, saved);
    test::WindowFixture window(Profile::Windows);
    test::clickArrow(box(*window, "spinbox_preset"), 3); // preset 4: second half of line 79
    auto* entry = widget<QLineEdit>(window.get(), "entry_preset_name");
    test::typeText(entry, typed);
    // Enter is what stores the name and rewrites the list row; typing alone leaves the document as
    // it was, see nameEntryTakesAsciiOnly.
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(entry->text(), kept);
    QCOMPARE(QString::fromStdString(window->context().doc.presets[3].name), kept);
    QCOMPARE(list(*window)->item(3)->text(), QStringLiteral("4 ") + kept);
    // The image gets the new name with the encode, so this has to come before the bytes are read.
    window->settings().encodeDocument();
    QByteArray stored;
    for (int k = 16; k < 27; ++k) {
        stored.append(static_cast<char>(test::byteOf(*window, 79, k)));
    }
    QCOMPARE(stored, saved);
}

void PresetsTabTest::nameEntryTakesAsciiOnly() {
    test::WindowFixture window(Profile::Windows);
    auto* entry = widget<QLineEdit>(window.get(), "entry_preset_name");
    // The filter belongs to this class; with a plain QLineEdit in its place the accented letter
    // below would be accepted.
    QVERIFY(qobject_cast<AsciiLineEdit*>(entry) != nullptr);
    test::typeText(entry, QStringLiteral("Caf"));
    // Characters outside printable ASCII, typed as a keyboard sends them, are refused.
    for (const QString& typed :
         {QString::fromUtf8("\xc3\xa9"), QStringLiteral(" "), QString::fromUtf8("\xe2\x82\xac"),
          QStringLiteral("\t"), QStringLiteral("5")}) {
        // The key code is unknown on purpose, so the entry has to judge the text that the event
        // carries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(entry, &press);
    }
    // Of the five texts sent, the space and the 5 get through; the accented letter, the euro sign
    // and the tab leave no trace.
    QCOMPARE(entry->text(), QStringLiteral("Caf 5"));
    // Typing alone stores nothing.
    QCOMPARE(window->context().doc.presets[0].name, std::string("Preset 1"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(window->context().doc.presets[0].name, std::string("Caf 5"));
}

void PresetsTabTest::footswitchNamesFollowButtonsTab() {
    test::WindowFixture window(Profile::Windows);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Footswitch 1 is selected on the Buttons tab; rename it and give it another colour there.
    test::typeAndEnter(widget<QLineEdit>(window.get(), "entry_name_np"), QStringLiteral("Drive"));
    // The name must reach the presets tab at once; that tab is not opened until further down.
    QCOMPARE(cellName(*window, 0)->text(), QStringLiteral("Drive"));
    // Written straight into the document, which repaints nothing by itself. The colour checked
    // below thus has to come from choosing a colour or from opening the tab.
    window->context().doc.presets[0].ison[0] = 1;
    auto* colour = widget<QComboBox>(window.get(), "combobox_color_np");
    QVERIFY(test::choose(colour, 4));
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabPresets));
    QCOMPARE(background(cellName(*window, 0)), window->profile().color(window->context().doc.ias[0].color));
    // Makes sure that the check before it compared with the newly chosen colour and not with the
    // one from the start.
    QCOMPARE(window->context().doc.ias[0].color, 4);
}

void PresetsTabTest::swappingFootswitchesKeepsPresetStates() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.ias[0].name = "One";
    doc.ias[0].color = 2;
    doc.ias[1].name = "Two";
    doc.ias[1].color = 5;
    doc.presets[0].ison[0] = 1;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    // Footswitch 1 dragged onto footswitch 2 on the grid swaps the two footswitches.
    ButtonGrid* grid = window->buttonsTab()->grid();
    FootswitchButton* dragged = grid->button(0);
    dragged->move(grid->button(1)->pos());
    // The call names the dragged button and its index but not the target, which follows from where
    // the button lies. The move has to come first.
    window->buttonsTab()->on_drag_stop(dragged, 0);
    QCOMPARE(cellName(*window, 0)->text(), QStringLiteral("Two"));
    QCOMPARE(cellName(*window, 1)->text(), QStringLiteral("One"));
    // The preset still switches footswitch 1 on, now in the colour of what footswitch 1 holds.
    QCOMPARE(window->context().doc.presets[0].ison[0], 1);
    // The on/off states belong to the places and do not travel with the swap. Place 1 stays on and
    // now shows colour 5 of \"Two\"; place 2 stays off, so colour 2 of \"One\" is not seen.
    QCOMPARE(window->context().doc.presets[0].ison[1], 0);
    QCOMPARE(background(cellName(*window, 0)), window->profile().color(5));
    QCOMPARE(background(cellName(*window, 1)), window->profile().kleur_btn_back);
}

void PresetsTabTest::rowCheckBoxes() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.var_presets_add_usethis = 1;
    // A load ticks a row's box when its channel is not 0, so these channels are what switches PC 2
    // and CC 3 on.
    doc.var_presets_add_pc_ch[1] = 9;
    doc.var_presets_add_cc_ch[2] = 4;
    doc.var_presets_add_cc_cc[2] = 70;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    auto* pcBox = widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_pc_onoff_1");
    QVERIFY(pcBox->isChecked());
    QVERIFY(rowShown(*window, 1, true));

    ticks(pcBox);
    QVERIFY(!pcBox->isChecked());
    QVERIFY(!rowShown(*window, 1, true));
    // Unticking does more than hide the row: it sets the channel to 0, and the 9 from the image is
    // gone.
    QCOMPARE(window->context().doc.var_presets_add_pc_ch[1], 0);
    QCOMPARE(box(*window, "spinbox_presets_add_pc_ch_1")->text(), QStringLiteral("0"));
    ticks(pcBox);
    QVERIFY(rowShown(*window, 1, true));
    // Ticking brings the fields back but not the old channel, so the row is now on with channel 0.
    // The user has to enter a channel for it to last.
    QCOMPARE(box(*window, "spinbox_presets_add_pc_ch_1")->text(), QStringLiteral("0"));
    QCOMPARE(window->context().doc.var_presets_add_pc_onoff[1], 1);

    auto* ccBox = widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_cc_onoff_2");
    ticks(ccBox);
    QVERIFY(!rowShown(*window, 2, false));
    // At this save PC 2 is ticked with channel 0 and CC 3 is unticked. Both channel bytes come out
    // as 0, so the image cannot tell the two cases apart.
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 21, 23), 0);  // PC 2's channel
    QCOMPARE(test::byteOf(*window, 34, 23), 0);  // CC 3's channel
    QCOMPARE(test::byteOf(*window, 30, 23), 70); // CC 3's number stays
    // The next load shows the rows off.
    QVERIFY(window->settings().loadImage(window->context().image));
    // This box was ticked at the save and still comes back unticked, since the load goes by the
    // channel alone.
    QVERIFY(!widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_pc_onoff_1")->isChecked());
    QVERIFY(!ccBox->isChecked());
}

void PresetsTabTest::useThisSwitch() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.var_presets_add_pc_ch[0] = 3;
    doc.var_presets_add_cc_cc[0] = 20;
    doc.presets[60].name = "Sixty-one";
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    auto* useThis = widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_usethis");
    auto* cover = widget<QFrame>(window.get(), "frame_presets_add_cover");
    auto* number = box(*window, "spinbox_preset");
    // The cover hides the PC and CC fields while the function is off. The rows beneath keep their
    // places and their values.
    QCOMPARE(cover->geometry(), QRect(10, 60, 230, 380));
    QCOMPARE(list(*window)->count(), 100);

    ticks(useThis);
    QCOMPARE(window->context().doc.var_presets_add_usethis, 1);
    // The cover is opened by shrinking it to nothing, so unticking has to restore its full size.
    QCOMPARE(cover->size(), QSize(0, 0));
    // With the function on only 50 presets are left, because the image lines of presets 51 to 100
    // then hold the PC and CC records, see endToEnd.
    QCOMPARE(list(*window)->count(), 50);
    QCOMPARE(list(*window)->item(49)->text(), QStringLiteral("50 Preset 50"));
    // Puts the box one below the limit without clicking its way up. Three clicks from 49 would
    // give 52, but the box stops at 50, which is index 49.
    number->setNumber(49);
    test::clickArrow(number, 3);
    QCOMPARE(number->text(), QStringLiteral("50"));
    QCOMPARE(window->context().doc.preset, 49);

    ticks(useThis);
    QCOMPARE(window->context().doc.var_presets_add_usethis, 0);
    QCOMPARE(cover->geometry(), QRect(10, 60, 230, 380));
    QCOMPARE(list(*window)->count(), 100);
    // The shorter list did not touch the upper half of the document: preset 61 is back under the
    // name it was loaded with.
    QCOMPARE(list(*window)->item(60)->text(), QStringLiteral("61 Sixty-one"));
    QCOMPARE(window->context().doc.preset, 49); // the current preset stays
    test::clickArrow(number, 3);
    // The limit of 50 has gone as well: three clicks from 50 now reach 53.
    QCOMPARE(number->text(), QStringLiteral("53"));
    // Channels, CC numbers and check boxes keep their values.
    QCOMPARE(box(*window, "spinbox_presets_add_pc_ch_0")->text(), QStringLiteral("3"));
    QCOMPARE(box(*window, "spinbox_presets_add_cc_cc_0")->text(), QStringLiteral("20"));
    QVERIFY(widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_pc_onoff_0")->isChecked());
}

void PresetsTabTest::decodeTicksRowsByChannel() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument first;
    first.var_presets_add_usethis = 1;
    first.var_presets_add_pc_ch[0] = 5;
    first.var_presets_add_pc_ch[2] = 5;
    // Set on the last CC row, so that both kinds of row and the end of the range are covered.
    first.var_presets_add_cc_ch[3] = 16;
    QVERIFY(window->settings().loadImage(test::imageOf(first)));
    auto* pc1 = widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_pc_onoff_0");
    auto* pc3 = widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_pc_onoff_2");
    QVERIFY(pc1->isChecked());
    QVERIFY(pc3->isChecked());
    QVERIFY(widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_cc_onoff_3")->isChecked());
    QVERIFY(!widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_pc_onoff_1")->isChecked());
    // The decode only sets the boxes: every row's fields stay in sight, those of unticked rows too.
    for (int nr = 0; nr < 8; ++nr) {
        QVERIFY(rowShown(*window, nr, true));
    }
    for (int nr = 0; nr < 4; ++nr) {
        QVERIFY(rowShown(*window, nr, false));
    }
    // The user hides PC row 1 ...
    ticks(pc1);
    QVERIFY(!rowShown(*window, 0, true));

    // Hiding row 1 has set its channel to 0 in the window's document. This copy comes from the
    // first image and gives the row a channel again, 7, while PC 3 loses its own.
    EditorDocument second = first;
    second.var_presets_add_pc_ch[0] = 7;
    second.var_presets_add_pc_ch[2] = 0;
    QVERIFY(window->settings().loadImage(test::imageOf(second)));
    // ... and a load ticks its box by its channel but leaves it hidden until the user ticks it again;
    // PC 3 goes off and stays in sight.
    QVERIFY(pc1->isChecked());
    // The reverse case: the box is ticked by channel 7, but the row stays where the user's click
    // left it.
    QVERIFY(!rowShown(*window, 0, true));
    QCOMPARE(box(*window, "spinbox_presets_add_pc_ch_0")->text(), QStringLiteral("7"));
    QVERIFY(!pc3->isChecked());
    QVERIFY(rowShown(*window, 2, true));
    QCOMPARE(window->context().doc.var_presets_add_pc_onoff[2], 0);
    // Two clicks are needed. The load left the box ticked, so the first unticks it and the second
    // ticks it again and brings the row back.
    ticks(pc1);
    ticks(pc1);
    QVERIFY(rowShown(*window, 0, true));
}

void PresetsTabTest::ccButtonIsPerPreset() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.var_presets_add_usethis = 1;
    doc.var_presets_add_cc_ch[1] = 2;
    // Channel and CC number exist once for all presets; the on/off state of the button is kept in
    // each preset.
    doc.var_presets_add_cc_cc[1] = 33;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    const UiProfile& p = window->profile();
    auto* button = widget<QPushButton>(window.get(), "button_presets_add_cc_1");
    auto* caption = widget<QLabel>(window.get(), "label_presets_add_cc_1");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->context().doc.presets[0].addcconoff[1], 1);
    // The button carries its state in the property \"on\". It has to follow the document, as the
    // caption colours do.
    QVERIFY(button->property("on").toBool());
    QCOMPARE(background(caption), p.kleur_btn_geel);
    QCOMPARE(caption->palette().color(QPalette::WindowText), p.kleur_back);

    test::clickArrow(box(*window, "spinbox_preset"), 1);
    // The press in preset 1 must not show up here, and the button and its caption have to be
    // redrawn for the new preset.
    QCOMPARE(window->context().doc.presets[1].addcconoff[1], 0);
    QVERIFY(!button->property("on").toBool());
    QCOMPARE(background(caption), p.kleur_grijs);
    QCOMPARE(caption->palette().color(QPalette::WindowText), p.kleur_front);
    // The CC number is shared, so the box still shows 33 after the change of preset.
    QCOMPARE(box(*window, "spinbox_presets_add_cc_cc_1")->text(), QStringLiteral("33"));

    test::clickArrow(box(*window, "spinbox_preset"), -1);
    // Back in preset 1 the button is on again, read from the document; the next click then
    // switches it off.
    QVERIFY(button->property("on").toBool());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->context().doc.presets[0].addcconoff[1], 0);
    QCOMPARE(background(caption), p.kleur_grijs);
}

void PresetsTabTest::pcNumberStoredByArrowsOnly() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.var_presets_add_usethis = 1;
    doc.var_presets_add_pc_ch[0] = 1;
    // Two presets with different numbers, one of them at the upper limit, show whether the box
    // follows the preset and whether it stops at 127.
    doc.presets[0].addpcnr[0] = 10;
    doc.presets[1].addpcnr[0] = 127;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    auto* pc = box(*window, "spinbox_presets_add_pcnr_0");
    QCOMPARE(pc->text(), QStringLiteral("10"));
    test::clickArrow(pc, 2);
    // Stored with the click itself, 10 + 2 = 12, so the change of preset that follows cannot lose
    // it.
    QCOMPARE(window->context().doc.presets[0].addpcnr[0], 12);

    test::clickArrow(box(*window, "spinbox_preset"), 1);
    QCOMPARE(pc->text(), QStringLiteral("127"));
    test::clickArrow(pc, 1); // stays within 0..127
    QCOMPARE(window->context().doc.presets[1].addpcnr[0], 127);
    // A typed number is not taken over, not even by a save.
    test::typeText(pc, QStringLiteral("40"));
    // The encode does read typed text from the channel and CC number boxes, see typedChannels. The
    // PC number box is left out of that, so the typed 40 must not reach the document.
    window->settings().encodeDocument();
    QCOMPARE(window->context().doc.presets[1].addpcnr[0], 127);
    QCOMPARE(test::byteOf(*window, 103, 16), 127);
    QCOMPARE(test::byteOf(*window, 103, 0), 12);
}

void PresetsTabTest::typedChannels_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shownAfterSave");
    QTest::newRow("number") << "12" << 12 << "12";
    // The limits of the arrows do not apply to typed text: 40 is saved as it stands.
    QTest::newRow("above the arrows' range") << "40" << 40 << "40";
    // Each setting has one byte in the image, so 300 is brought down to 255 and the box shows 255
    // after the save.
    QTest::newRow("above a byte") << "300" << 255 << "255";
    QTest::newRow("negative") << "-2" << 0 << "0";
    // Text that is not a whole number is dropped, and the box goes back to 6, the value from the
    // image.
    QTest::newRow("not a number: last value kept") << "1x" << 6 << "6";
    QTest::newRow("empty: last value kept") << "" << 6 << "6";
}

void PresetsTabTest::typedChannels() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shownAfterSave);
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.var_presets_add_usethis = 1;
    doc.var_presets_add_pc_ch[4] = 6;
    doc.var_presets_add_cc_cc[1] = 6;
    doc.var_presets_add_cc_ch[3] = 6;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    const std::array<std::pair<const char*, int>, 3> boxes{{
        {"spinbox_presets_add_pc_ch_4", 24},
        {"spinbox_presets_add_cc_cc_1", 29},
        {"spinbox_presets_add_cc_ch_3", 35},
    }};
    for (const auto& [name, line] : boxes) {
        // No Enter is pressed: the encode has to fetch the text from the boxes. All three are
        // filled before it, so one save must deal with them together.
        test::typeText(box(*window, QString::fromLatin1(name)), typed);
    }
    window->settings().encodeDocument();
    for (const auto& [name, line] : boxes) {
        QCOMPARE(test::byteOf(*window, line, 23), stored);
        // The save also writes the stored value back into the box, so the user sees what went into
        // the image.
        QCOMPARE(box(*window, QString::fromLatin1(name))->text(), shownAfterSave);
    }
}

void PresetsTabTest::arrowsStoreChannelsAndCcNumbers() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.var_presets_add_usethis = 1;
    // Every row starts with the same 5, so a click stored in the wrong row or the wrong kind of
    // setting shows up as a changed neighbour.
    doc.var_presets_add_pc_ch.fill(5);
    doc.var_presets_add_cc_cc.fill(5);
    doc.var_presets_add_cc_ch.fill(5);
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    // An arrow click stores into its own setting at once; the other rows keep theirs.
    const EditorDocument& now = window->context().doc;
    test::clickArrow(box(*window, "spinbox_presets_add_pc_ch_6"), 2);
    test::clickArrow(box(*window, "spinbox_presets_add_cc_cc_1"), 3);
    test::clickArrow(box(*window, "spinbox_presets_add_cc_ch_3"), -1);
    QCOMPARE(now.var_presets_add_pc_ch[6], 7);
    QCOMPARE(now.var_presets_add_cc_cc[1], 8);
    QCOMPARE(now.var_presets_add_cc_ch[3], 4);
    QCOMPARE(now.var_presets_add_pc_ch[5], 5);
    QCOMPARE(now.var_presets_add_cc_cc[3], 5);
    QCOMPARE(now.var_presets_add_cc_ch[1], 5);
}

void PresetsTabTest::importNames_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("expected");
    // The line break at the end does not start a fourth, empty name.
    QTest::newRow("LF") << QByteArray("Clean\nCrunch\nLead\n") << QStringList{"Clean", "Crunch", "Lead"};
    QTest::newRow("CR LF") << QByteArray("Clean\r\nCrunch\r\nLead\r\n")
                           << QStringList{"Clean", "Crunch", "Lead"};
    // A lone CR ends a line too, and the last name counts without a line break after it.
    QTest::newRow("CR") << QByteArray("Clean\rCrunch\rLead") << QStringList{"Clean", "Crunch", "Lead"};
    // Names are cut to 11 characters, commas do not split a line, and the blank line before
    // \"End\" keeps its place as a preset of its own. CR LF and LF are mixed within one file.
    QTest::newRow("long line and commas") << QByteArray("A very long preset name\nx,y,z\r\n\nEnd")
                                          << QStringList{"A very long", "x,y,z", "", "End"};
    QStringList hundred;
    QByteArray many;
    for (int n = 1; n <= 150; ++n) {
        many += "Song " + QByteArray::number(n) + "\n";
        if (n <= 100) {
            hundred << QStringLiteral("Song %1").arg(n);
        }
    }
    QTest::newRow("150 lines") << many << hundred;
}

void PresetsTabTest::importNames() {
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, expected);
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    // Gives preset 2 something besides its name, so the comparison at the end would notice an
    // import that resets whole presets.
    doc.presets[1].ison[3] = 1;
    doc.presets[99].name = "Last";
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    test::clickArrow(box(*window, "spinbox_preset"), 1); // preset 2
    // Copied after the step to preset 2, so the comparison at the end also covers the current
    // preset.
    const EditorDocument before = window->context().doc;
    // A name typed but not yet entered stays in the entry.
    auto* entry = widget<QLineEdit>(window.get(), "entry_preset_name");
    // Selecting everything first makes the typed text replace the old name. There is no Enter, so
    // the document does not know of it.
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("Typed"));
    const QString nameShown = entry->text();

    // The folder is deleted together with this object, so it has to live until the import has read
    // the file.
    QTemporaryDir dir;
    // Sets the answer of the next file dialog in advance; the click on the button would otherwise
    // open a real dialog and wait for a user.
    FileDialogs::setNextFileName(test::writeFile(dir, QStringLiteral("names.csv"), contents));
    QTest::mouseClick(widget<QPushButton>(window.get(), "button_import_names"), Qt::LeftButton);
    // The name has been used up, so the button did ask for a file and nothing is left for a later
    // dialog.
    QVERIFY(!FileDialogs::hasNextFileName());
    QCOMPARE(FileDialogs::lastFilters(), (QStringList{"csv files (*.csv)", "txt files (*.txt)"}));
    // Cutting long names and leaving out lines beyond the hundredth happens without a message.
    QCOMPARE(window.log.messages, QStringList());

    const int count = static_cast<int>(expected.size());
    QCOMPARE(names(*window, count), expected);
    // The list and the limit of the preset box shrink to the number of imported names, 3 for three
    // lines.
    QCOMPARE(list(*window)->count(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(list(*window)->item(i)->text(), QStringLiteral("%1 %2").arg(i + 1).arg(expected[i]));
    }
    QCOMPARE(box(*window, "spinbox_preset")->maximum(), count);
    // Only the names change: the name entry keeps its text, and everything else stays.
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_preset_name")->text(), nameShown);
    // Puts the old names back into a copy and compares the whole document, so a change in any
    // other compared setting is found without naming it here.
    EditorDocument after = window->context().doc;
    for (int i = 0; i < count; ++i) {
        after.presets[static_cast<std::size_t>(i)].name = before.presets[static_cast<std::size_t>(i)].name;
    }
    QVERIFY(after == before);
    // Presets beyond the imported lines keep their names in the document although the list no
    // longer shows them.
    QCOMPARE(window->context().doc.presets[99].name,
             count < 100 ? std::string("Last") : std::string("Song 100"));
}

void PresetsTabTest::importReplacedCharactersToldOnce() {
    test::WindowFixture window(Profile::Windows);
    QTemporaryDir dir;
    FileDialogs::setNextFileName(test::writeFile(dir, QStringLiteral("names.txt"),
                                                 QByteArray("Caf\xc3\xa9\nPlain\n\xe2\x82\xac uro\tTab\n")));
    window->settings().importNames();
    // One question mark stands for one character, not one byte: the accented letter has two bytes
    // in UTF-8 and the euro sign three. The tab is replaced as well.
    QCOMPARE(names(*window, 3), (QStringList{"Caf?", "Plain", "? uro?Tab"}));
    QCOMPARE(window.log.messages.size(), 1);
    QCOMPARE(window.log.messages.front(),
             QStringLiteral("Lines 1 and 3 hold characters that a KQ cannot show; each of "
                            "them was replaced by \"?\"."));
    QCOMPARE(list(*window)->item(0)->text(), QStringLiteral("1 Caf?"));
}

void PresetsTabTest::importRefused_data() {
    QTest::addColumn<bool>("exists");
    QTest::newRow("empty file") << true;
    QTest::newRow("unreadable file") << false;
}

void PresetsTabTest::importRefused() {
    QFETCH(bool, exists);
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.presets[0].name = "Kept";
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    const EditorDocument before = window->context().doc;
    QTemporaryDir dir;
    // The missing file gets a path in the existing folder but is never created, so opening it has
    // to fail.
    const QString path = exists ? test::writeFile(dir, QStringLiteral("empty.txt"), QByteArray())
                                : dir.filePath(QStringLiteral("missing.txt"));
    FileDialogs::setNextFileName(path);
    window->settings().importNames();
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY(!window.log.messages.front().isEmpty());
    if (!exists) {
        // The user has to learn which file could not be read; for the empty file it is enough that
        // there is some text.
        QVERIFY(window.log.messages.front().contains(QStringLiteral("missing.txt")));
    }
    // A refused import must change nothing: the names, the list and the limit of the box are all
    // as before.
    QVERIFY(window->context().doc == before);
    QCOMPARE(list(*window)->count(), 100);
    QCOMPARE(list(*window)->item(0)->text(), QStringLiteral("1 Kept"));
    QCOMPARE(box(*window, "spinbox_preset")->maximum(), 100);
}

void PresetsTabTest::importCancelled() {
    test::WindowFixture window(Profile::Windows);
    const EditorDocument before = window->context().doc;
    // A null name plays the user closing the dialog without a choice. Unlike a refused file this
    // gives no message.
    FileDialogs::setNextFileName(QString());
    window->settings().importNames();
    QVERIFY(window->context().doc == before);
    QCOMPARE(list(*window)->count(), 100);
    QVERIFY(window.log.messages.isEmpty());
}

void PresetsTabTest::importBeforeTabsAreBuilt() {
    test::WindowFixture window(Profile::Windows, {.loadTemplate = false}); // no image decoded yet
    QTemporaryDir dir;
    FileDialogs::setNextFileName(test::writeFile(dir, QStringLiteral("names.txt"), QByteArray("Early\n")));
    window->settings().importNames();
    QCOMPARE(window->context().doc.presets[0].name, std::string("Early"));
    // The list has to follow the import even though no load has filled it yet.
    QCOMPARE(list(*window)->count(), 1);
}

void PresetsTabTest::endToEnd() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.var_presets_add_usethis = 1;
    // PC 3 to 7 have channel 0 and so are off. The values differ within each kind of setting,
    // which lets the byte checks further down catch a swapped row.
    doc.var_presets_add_pc_ch = {1, 2, 0, 0, 0, 0, 0, 16};
    doc.var_presets_add_cc_cc = {7, 11, 0, 64};
    // CC 2 has a number, 11, but no channel, so its box must be unticked after the load.
    doc.var_presets_add_cc_ch = {1, 0, 0, 5};
    doc.ias[0].cmd[0].type = TYPE_CCONOFF;
    doc.ias[0].color = 2;
    doc.ias[16].cmd[0].type = TYPE_CCOFFON;
    doc.presets[0].name = "Verse";
    doc.presets[1].name = "Chorus";
    doc.presets[1].ison[8] = 1;  // footswitch 9
    doc.presets[1].ison[17] = 1; // footswitch 18
    doc.presets[1].addpcnr = {5, 6, 7, 8, 9, 10, 11, 12};
    doc.presets[1].addcconoff = {0, 1, 0, 1};
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));

    // What the load shows.
    QVERIFY(widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_usethis")->isChecked());
    QCOMPARE(list(*window)->count(), 50);
    QCOMPARE(list(*window)->item(1)->text(), QStringLiteral("2 Chorus"));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_preset_name")->text(), QStringLiteral("Verse"));
    QCOMPARE(box(*window, "spinbox_presets_add_pc_ch_7")->text(), QStringLiteral("16"));
    QCOMPARE(box(*window, "spinbox_presets_add_cc_cc_3")->text(), QStringLiteral("64"));
    QVERIFY(widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_pc_onoff_7")->isChecked());
    QVERIFY(!widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_cc_onoff_1")->isChecked());

    // Preset 2 through the list: its PCs and CCs, its on/off states.
    window->show();
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabPresets));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    clickRow(*window, 1);
    // Index 2 of the preset's numbers, 5, 6 and then 7.
    QCOMPARE(box(*window, "spinbox_presets_add_pcnr_2")->text(), QStringLiteral("7"));
    QVERIFY(widget<QPushButton>(window.get(), "button_presets_add_cc_3")->property("on").toBool());
    QCOMPARE(background(cellName(*window, 8)), window->profile().color(doc.ias[8].color));

    // Changes as a user makes them.
    QTest::mouseClick(widget<QPushButton>(window.get(), "button_preset_onoff_0"), Qt::LeftButton);  // on
    // Footswitch 17 has the type CC Off/On, footswitch 1 the type CC On/Off: both toggling types
    // are used here.
    QTest::mouseClick(widget<QPushButton>(window.get(), "button_preset_onoff_16"), Qt::LeftButton); // on
    QTest::mouseClick(widget<QPushButton>(window.get(), "button_preset_onoff_8"),
                      Qt::LeftButton);                                // PC: ignored
    test::clickArrow(box(*window, "spinbox_presets_add_pcnr_2"), -3); // 4
    QTest::mouseClick(widget<QPushButton>(window.get(), "button_presets_add_cc_3"), Qt::LeftButton); // off
    // Exactly 11 characters, the most that a name can hold, so nothing is cut or filled up.
    test::typeAndEnter(widget<QLineEdit>(window.get(), "entry_preset_name"), QStringLiteral("Big Chorus!"));
    ticks(widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_pc_onoff_1")); // PC 2 off
    // Typed without Enter, so it is the encode below that must fetch this 9.
    test::typeText(box(*window, "spinbox_presets_add_cc_ch_0"), QStringLiteral("9"));
    test::clickArrow(box(*window, "spinbox_presets_add_cc_cc_0"), 1); // 8

    window->settings().encodeDocument();
    const auto bytes = [&](int line, int from, int count) {
        QList<int> result;
        for (int k = from; k < from + count; ++k) {
            result << test::byteOf(*window, line, k);
        }
        return result;
    };
    QCOMPARE(test::byteOf(*window, 19, 23), 1);
    QCOMPARE(QString::fromStdString(window->context().image.get_translation_ascii(78, HexImage::byteStart(16),
                                                                                  HexImage::byteStart(27))),
             QStringLiteral("Big Chorus!"));
    // One bit per footswitch, the highest bit first, 8 to a byte. 0x80 is footswitch 1, the next
    // 0x80 is 9, and 0xC0 sets two bits for 17 and 18.
    QCOMPARE(bytes(78, 29, 3), (QList<int>{0x80, 0x80, 0xC0})); // footswitches 1, 9, 17 and 18
    // The record of preset 2 starts at byte 16 with its eight PC numbers; the third went from 7 to
    // 4.
    QCOMPARE(bytes(103, 16, 8), (QList<int>{5, 6, 4, 8, 9, 10, 11, 12}));
    // The four CC states follow the PC numbers. CC 2 is still on, CC 4 was switched off by the
    // click.
    QCOMPARE(bytes(103, 24, 4), (QList<int>{0, 1, 0, 0}));
    QCOMPARE(test::byteOf(*window, 20, 23), 1);
    // PC 2 was unticked, which set its channel from 2 to 0; its neighbours keep 1 and 16.
    QCOMPARE(test::byteOf(*window, 21, 23), 0);
    QCOMPARE(test::byteOf(*window, 27, 23), 16);
    QCOMPARE(test::byteOf(*window, 28, 23), 8);
    QCOMPARE(test::byteOf(*window, 32, 23), 9);
    QCOMPARE(test::byteOf(*window, 35, 23), 5);

    // Without the function lines 103..127 hold presets 51..100 again, as the editor has them in memory
    // (the image held PC/CC records there, so they kept their earlier names).
    ticks(widget<SettingCheckBox>(window.get(), "checkbutton_presets_add_usethis"));
    window->settings().encodeDocument();
    QCOMPARE(test::byteOf(*window, 19, 23), 0);
    QCOMPARE(QString::fromStdString(window->context().image.get_translation_ascii(108, HexImage::byteStart(0),
                                                                                  HexImage::byteStart(11))),
             QStringLiteral("Preset 61  "));
    // Loading the saved image again shows that the names of both halves survive the way through
    // the image.
    QVERIFY(window->settings().loadImage(window->context().image));
    QCOMPARE(list(*window)->count(), 100);
    QCOMPARE(list(*window)->item(60)->text(), QStringLiteral("61 Preset 61"));
    QCOMPARE(list(*window)->item(1)->text(), QStringLiteral("2 Big Chorus!"));
}

// Supplies main() with the application object that widgets need. The moc file below must come
// after the class, because the class is declared in this source file and not in a header.
QTEST_MAIN(PresetsTabTest)
#include "PresetsTabTest.moc"
