/*
 * Qt Test cases for the footswitch grid of the main window: where cells and buttons stand for each
 * model, which labels, marks and colours they show, and how selection moves. Slots 0 to 17 are the
 * footswitches of page A and 36 to 53 those of page B; adding 18 to a slot gives its long press,
 * whose labels lie in the same cell. The tests drive a real window through change_model, mouse
 * clicks or a decoded image. They then look widgets up by object name and compare them with the
 * document in the window's context. Each test builds its own window, so no state passes between
 * tests.
 */
#include "GuiTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/buttons/ButtonGrid.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/editing/EditorContext.h"
#include "editor/widgets/FootswitchButton.h"
#include "image/SettingsCodec.h"
#include "model/CommandTypes.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace kq;

namespace {

// Reads the palette, so it gives the colour assigned to the widget even while its page is not in
// front; it does not prove what is painted.
QColor textColor(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}
QColor backColor(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Whether the cell of a footswitch is drawn as the selected one: its border in yellow.
bool drawnSelected(MainWindow& window, int slot) {
    // grab() renders the cell whether or not its tab is in front, so cells of page B can be
    // checked from page A. Pixel (0, 0) is the corner of the border. The cell must exist, because
    // the pointer is used without a check.
    auto* cell = window.findChild<QFrame*>(QStringLiteral("frame_knop_%1").arg(slot));
    return QColor(cell->grab().toImage().pixel(0, 0)) == window.profile().kleur_geel;
}

// The cell positions of a model as the device's layouts define them: rows from the bottom of the page up,
// footswitches left to right, before the profile's offset.
QList<QPoint> basePositions(int model, bool macos) {
    // The two lists are crossed row by row, so the index of a position is row * columns + column.
    // For model 34, index 11 is row 2, column 3, which gives (330, 90).
    QList<int> rows;
    QList<int> columns;
    const QList<int> six{10, 90, 170, 250, 330, 410};
    switch (model) {
    case 15:
        rows = {330};
        columns = {40, 120, 200, 280, 360};
        break;
    case 23:
        rows = {330, 210};
        columns = {120, 200, 280};
        break;
    case 33:
        rows = {330, 210, 90};
        columns = {120, 200, 280};
        break;
    case 34:
        rows = {330, 210, 90};
        columns = {90, 170, 250, 330};
        break;
    case 26:
        rows = {330, 210};
        columns = six;
        break;
    case 36:
        rows = {330, 210, 90};
        columns = six;
        break;
    case 22:
        // The macOS offset lifts every cell by 25, so the rows of this model start 30 lower there.
        // The top row then lands at 120 - 25 = 95, below the A-D frame, which covers y 3 to 82; a
        // base of 90 would land at 65 and overlap it.
        rows = macos ? QList<int>{360, 240, 120} : QList<int>{330, 210, 90};
        columns = six;
        break;
    // An unlisted model leaves both lists empty, so the result is empty too.
    default:
        break;
    }
    QList<QPoint> positions;
    for (int y : rows) {
        for (int x : columns) {
            positions << QPoint(x, y);
        }
    }
    return positions;
}

} // namespace

class ButtonGridTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test finds the tests as private slots and pairs a slot ending in _data with the test of
    // the same name, so both must be renamed together.
    void changeModelPlacesTheCells_data();
    void changeModelPlacesTheCells();
    void modelMenuButtonsChangeTheModel();
    void unknownModelKeepsThePositions();
    void kq22ThenAnotherModelHidesTheAbcdFrame();
    void hiddenFootswitchesKeepTheirSettings();
    void cellsShowNumbersNamesAndMarks();
    void labelRuleAfterDecode_data();
    void labelRuleAfterDecode();
    void decodeSelectsFootswitch1WithoutCommitting();
    void pageBLooksLikePageA();
    void leftClickSelectsAFootswitch();
    void selectedFootswitchIsDrawnHighlighted();
};

void ButtonGridTest::changeModelPlacesTheCells_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("model");
    for (const auto profile : {Profile::Windows, Profile::MacOS}) {
        for (int model : {15, 23, 33, 26, 34, 36, 22}) {
            // The row name is printf-formatted, such as "macos 22", and identifies the failing
            // combination. The profile travels as an int because the type in QFETCH must match the
            // type of the column.
            QTest::addRow("%s %d", profile == Profile::Windows ? "windows" : "macos", model)
                << int(profile) << model;
        }
    }
}

void ButtonGridTest::changeModelPlacesTheCells() {
    QFETCH(int, profile);
    QFETCH(int, model);
    const bool macos = Profile(profile) == Profile::MacOS;
    test::WindowFixture window(Profile(profile), {.v4 = true});
    // With 15 as the start only five cells per page are placed, so a larger model has to bring the
    // others back from their parked position; 36 as the start makes model 15 park them.
    window->change_model(model == 15 ? 36 : 15); // start from another layout
    window->change_model(model);

    const QPoint offset = macos ? QPoint(10, -25) : QPoint(-5, 0);
    const QList<QPoint> used = basePositions(model, macos);
    for (int p = 0; p < 18; ++p) {
        // Positions past the end of the model's list are parked. A cell of 75 by 95 at (-100,
        // -100) ends at x -26 and y -6, so nothing of it remains on the page.
        const QPoint at = p < used.size() ? used[p] + offset : QPoint(-100, -100);
        // Both pages must use the same layout, so position p is checked for slot p and for slot 36
        // + p.
        for (int slot : {p, 36 + p}) {
            auto* cell = window->findChild<QFrame*>(QStringLiteral("frame_knop_%1").arg(slot));
            QVERIFY(cell);
            QCOMPARE(cell->geometry(), QRect(at, QSize(75, 95)));
            auto* button = window->findChild<QPushButton*>(QStringLiteral("button_knop_%1").arg(slot));
            // The button is placed in page coordinates and has to follow its cell by a fixed (20,
            // 45), also when the cell is parked.
            QCOMPARE(button->geometry(), QRect(at + QPoint(20, 45), QSize(42, 42)));
        }
    }
    auto* abcd = window->findChild<QFrame*>(QStringLiteral("frame_knop_abcd"));
    const QRect abcdShown(macos ? 180 : 165, 3, 315, 80);
    // For the other models the frame keeps its y and size and only moves left; at x -1650 with a
    // width of 315 it is far outside the page.
    QCOMPARE(abcd->geometry(), model == 22 ? abcdShown : QRect(-1650, 3, 315, 80));
    QCOMPARE(window->context().doc.model, model);
    for (int code : {15, 23, 33, 26, 34, 36, 22}) {
        auto* menu = window->findChild<QPushButton*>(QStringLiteral("button_model_%1").arg(code));
        // Exactly the button of the current model carries the "selected" property, so a model
        // change must also clear the previous one.
        QCOMPARE(menu->property("selected").toBool(), code == model);
    }
}

void ButtonGridTest::modelMenuButtonsChangeTheModel() {
    test::WindowFixture window(Profile::Windows, {.v4 = true});
    auto* cell5 = window->findChild<QFrame*>(QStringLiteral("frame_knop_5"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("button_model_15")), Qt::LeftButton);
    QCOMPARE(window->context().doc.model, 15);
    // Model 15 has five footswitches, slots 0 to 4, which makes slot 5 the first parked one. Slot
    // 4 stands at 360 - 5 = 355.
    QCOMPARE(cell5->pos(), QPoint(-100, -100));
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("frame_knop_4"))->pos(), QPoint(355, 330));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("button_model_22")), Qt::LeftButton);
    QCOMPARE(window->context().doc.model, 22);
    // In model 22 the sixth column is at 410, so slot 5 returns at 410 - 5 = 405 in the bottom
    // row.
    QCOMPARE(cell5->pos(), QPoint(405, 330));
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("frame_knop_abcd"))->x(), 165);
}

void ButtonGridTest::unknownModelKeepsThePositions() {
    test::WindowFixture window(Profile::MacOS);
    window->change_model(34);
    auto* cell = window->findChild<QFrame*>(QStringLiteral("frame_knop_11"));
    const QRect before = cell->geometry();
    // Slot 11 is the last cell of model 34: base (330, 90) plus the macOS offset (10, -25).
    QCOMPARE(before, QRect(340, 65, 75, 95));
    window->change_model(22);
    // An unknown code is still stored in the document, but it has no layout to apply, so the cells
    // stay where the previous model put them.
    window->change_model(99);
    QCOMPARE(window->context().doc.model, 99);
    // The KQ-22+ positions stay; the A-D frame goes; no menu button is marked.
    QCOMPARE(cell->geometry(), QRect(420, 215, 75, 95));
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("frame_knop_abcd"))->x(), -1650);
    for (int code : {15, 23, 33, 26, 34, 36, 22}) {
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("button_model_%1").arg(code))
                     ->property("selected")
                     .toBool());
    }

    // Before the first model is applied the cells stand at the KQ-18 table without offset.
    test::WindowFixture fresh(Profile::MacOS, {.loadTemplate = false});
    QCOMPARE(fresh->findChild<QFrame*>(QStringLiteral("frame_knop_11"))->geometry(), QRect(410, 210, 75, 95));
    fresh->change_model(7);
    QCOMPARE(fresh->findChild<QFrame*>(QStringLiteral("frame_knop_11"))->geometry(), QRect(410, 210, 75, 95));
    // Slot 47 is position 11 on page B, so its button stands at (410 + 20, 210 + 45), again
    // without the profile's offset.
    QCOMPARE(fresh->findChild<QPushButton*>(QStringLiteral("button_knop_47"))->geometry(),
             QRect(430, 255, 42, 42));
}

void ButtonGridTest::kq22ThenAnotherModelHidesTheAbcdFrame() {
    test::WindowFixture window(Profile::Windows);
    auto* abcd = window->findChild<QFrame*>(QStringLiteral("frame_knop_abcd"));
    window->change_model(22);
    QCOMPARE(abcd->pos(), QPoint(165, 3));
    // Choosing the same model twice must leave the frame in place, so showing it may not work as a
    // toggle.
    window->change_model(22);
    QCOMPARE(abcd->pos(), QPoint(165, 3));
    window->change_model(26);
    QCOMPARE(abcd->pos(), QPoint(-1650, 3));
    // The frame lies on page A and holds the letters and buttons of A to D.
    QCOMPARE(abcd->parentWidget()->objectName(), QStringLiteral("page_a"));
    for (int i = 0; i < 4; ++i) {
        auto* letter = abcd->findChild<QLabel*>(QStringLiteral("label_knop_abcd_%1").arg(i));
        QCOMPARE(letter->text(), QString(QChar('A' + i)));
        // Each letter and button pair takes 80 pixels: for C, i is 2, so the letter starts at x
        // 185 and the button at 180.
        QCOMPARE(letter->geometry(), QRect(80 * i + 25, 0, 30, 30));
        QCOMPARE(abcd->findChild<QPushButton*>(QStringLiteral("button_knop_abcd_%1").arg(i))->geometry(),
                 QRect(80 * i + 20, 30, 42, 42));
    }
}

void ButtonGridTest::hiddenFootswitchesKeepTheirSettings() {
    test::WindowFixture window(Profile::Windows);
    // This is a reference to the window's live document, so the edits below bypass the editing
    // panes.
    EditorDocument& doc = window->context().doc;
    doc.ias[10].name = "Keep";
    doc.ias[10].cmd[2] = Cmd{TYPE_CCONOFF, 5, 6};
    // The copy is taken after the edits and before the model changes, so it holds the settings
    // that must survive.
    const EditorDocument before = doc;
    // Slot 10 is parked under model 15 and placed again under model 36. Hiding a footswitch may
    // only move widgets, never clear its settings or change the selection.
    window->change_model(15);
    window->change_model(36);
    QVERIFY(doc.ias == before.ias);
    QCOMPARE(doc.knop, before.knop);
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("frame_knop_10"))->pos(), QPoint(325, 210));
}

void ButtonGridTest::cellsShowNumbersNamesAndMarks() {
    test::WindowFixture window(Profile::Windows);
    const UiProfile& p = window->profile();
    // The first and last footswitch of each page, to catch an error at either end of a range.
    for (int slot : {0, 17, 36, 53}) {
        auto* cell = window->findChild<QFrame*>(QStringLiteral("frame_knop_%1").arg(slot));
        auto* nr = cell->findChild<QLabel*>(QStringLiteral("label_knop_nr_%1").arg(slot));
        // Slots count from 0 and the numbers shown from 1, running on across the pages: slot 36
        // shows 37.
        QCOMPARE(nr->text(), QString::number(slot + 1));
        QCOMPARE(nr->geometry(), QRect(0, 35, 20, 20));
        QCOMPARE(nr->font().bold(), true);
        auto* normal = cell->findChild<QLabel*>(QStringLiteral("label_knop_name_%1").arg(slot));
        QCOMPARE(normal->geometry(), QRect(2, 0, 65, 20));
        QVERIFY(!normal->font().italic());
        // The long-press name is searched inside the cell of the normal slot, which also proves
        // that it belongs there. Italics tell the two names apart.
        auto* longPress = cell->findChild<QLabel*>(QStringLiteral("label_knop_name_%1").arg(slot + 18));
        QCOMPARE(longPress->geometry(), QRect(2, 18, 65, 20));
        QVERIFY(longPress->font().italic());
        auto* mark = cell->findChild<QLabel*>(QStringLiteral("label_knop_holdtype_%1").arg(slot + 18));
        // Right of the footswitch, its bottom edge at 85, and tall enough for a line of its font.
        QCOMPARE(mark->x(), 60);
        QCOMPARE(mark->width(), 10);
        // QRect::bottom() is top + height - 1, so a mark ending at 85 reports 84.
        QCOMPARE(mark->geometry().bottom(), 84);
        // The height depends on the font of the platform, so only a minimum is fixed, while the
        // bottom edge is exact.
        QVERIFY(mark->height() >= std::max(10, QFontMetrics(mark->font()).height()));
        QCOMPARE(textColor(mark), p.kleur_geel);
        // The button lies on the page, not in the cell.
        auto* button = window->findChild<QPushButton*>(QStringLiteral("button_knop_%1").arg(slot));
        QCOMPARE(button->parentWidget(), cell->parentWidget());
    }
    auto* hint = window->findChild<QLabel*>(QStringLiteral("label_dragdrop"));
    QCOMPARE(
        hint->text(),
        QStringLiteral("Drag&Drop: Right click=Swap   Right click+CTRL=Copy   Right click+SHIFT=Copy color"));
    QCOMPARE(hint->geometry(), QRect(-8, 440, 500, 20));
    QCOMPARE(hint->parentWidget()->objectName(), QStringLiteral("page_a"));
    auto* notebook = window->findChild<QTabWidget*>(QStringLiteral("notebook_tabsAB"));
    QCOMPARE(notebook->geometry(), QRect(3, 10, 495, 493));
    QCOMPARE(notebook->tabText(0), QStringLiteral(" Page A  "));
    QCOMPARE(notebook->tabText(1), QStringLiteral(" Page B  "));
}

void ButtonGridTest::labelRuleAfterDecode_data() {
    QTest::addColumn<int>("profile");
    QTest::newRow("windows") << int(Profile::Windows);
    QTest::newRow("macos") << int(Profile::MacOS);
}

// Takes a document through the whole path: updatedata writes it into an erased image, loadImage
// decodes that into the window, and the labels must show the result.
void ButtonGridTest::labelRuleAfterDecode() {
    QFETCH(int, profile);
    test::WindowFixture window{Profile(profile)};
    const UiProfile& p = window->profile();

    EditorDocument source;
    for (int s = 0; s < 72; ++s) {
        source.ias[s].name = "n" + std::to_string(s);
        // Cycles through the eight colours, so slot 9 gets colour 1 and every colour occurs on
        // both pages and for both kinds of press.
        source.ias[s].color = s % 8;
    }
    source.ias[5].name = "Clean";
    source.ias[18].holdtype = 0;
    source.ias[19].holdtype = 1;
    source.ias[20].holdtype = 2;
    source.ias[21].holdtype = 3;
    source.ias[54].holdtype = 3;
    source.ias[55].holdtype = 7; // a value the device does not know
    source.model = 22;
    HexImage image = HexImage::erased();
    updatedata(source, image, Profile(profile));
    QVERIFY(window->settings().loadImage(image));

    for (int s = 0; s < 72; ++s) {
        auto* label = window->findChild<QLabel*>(QStringLiteral("label_knop_name_%1").arg(s));
        QCOMPARE(label->text(), s == 5 ? QStringLiteral("Clean") : QStringLiteral("n%1").arg(s));
        QCOMPARE(textColor(label), test::nameColour(p, s % 8));
        QCOMPARE(backColor(label), p.kleur_back);
        // Only these slots have a cell of their own; the long-press slots are labels inside them.
        // After a decode, slot 0 is the one drawn as selected.
        if (s < 18 || (s >= 36 && s < 54)) {
            QCOMPARE(drawnSelected(*window, s), s == 0);
        }
    }
    const QStringList marks{"", "1", "T", "H"};
    for (int s : {18, 19, 20, 21}) {
        // The index s - 18 equals the holdtype set above, so 0 shows nothing, 1 shows "1", 2 shows
        // "T" and 3 shows "H".
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_knop_holdtype_%1").arg(s))->text(),
                 marks[s - 18]);
    }
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_knop_holdtype_54"))->text(),
             QStringLiteral("H"));
    // An unknown holdtype shows no mark, but the document keeps the value 7 instead of resetting
    // it.
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_knop_holdtype_55"))->text(), QString());
    QCOMPARE(window->context().doc.ias[55].holdtype, 7);
    // Colour 0 paints the near-black of the colour table, colour 7 the profile's white.
    QCOMPARE(p.color(0), QColor("#160900"));
    QCOMPARE(p.color(7), QColor(p.windows ? "#DDDDDD" : "#999999"));
    // The image's model took the grid.
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("frame_knop_abcd"))->x(), p.windows ? 165 : 180);
}

void ButtonGridTest::decodeSelectsFootswitch1WithoutCommitting() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument& doc = window->context().doc;

    EditorDocument source;
    source.ias[0].name = "First";
    source.ias[0].cmd[0] = Cmd{TYPE_CCONOFF, 64, 1};
    source.ias[18].name = "FirstLP";
    source.ias[4].name = "Fifth";
    source.ias[4].cmd[1] = Cmd{TYPE_PC, 3, 2};
    HexImage image = HexImage::erased();
    updatedata(source, image, Profile::Windows);
    // The same image is decoded into a copy of the document, taken before anything is typed. This
    // gives the settings a load must produce when the panes add nothing to them.
    EditorDocument expected = doc;
    QVERIFY(loaddata(image, expected).messages.empty());

    // Footswitch 5 selected, with edits typed into both panes and not yet committed.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("button_knop_4")), Qt::LeftButton);
    QCOMPARE(doc.knop, 4);
    test::typeText(window->findChild<QLineEdit*>(QStringLiteral("entry_name_np")), QStringLiteral("Typed"));
    test::typeText(window->findChild<QLineEdit*>(QStringLiteral("entry_name_lp")), QStringLiteral("TypedLP"));
    test::typeText(window->findChild<KqSpinBox*>(QStringLiteral("spinbox_cc_1")), QStringLiteral("99"));

    QVERIFY(window->settings().loadImage(image));
    QCOMPARE(doc.knop, 0);
    QCOMPARE(doc.knoplp, 18);
    QVERIFY(!doc.blocksavecurrentsettings);
    QVERIFY(doc.ias == expected.ias); // nothing the panes showed reached the new settings
    // The pane titles count from 1: slot 0 is IA 1 and its long press, slot 18, is IA 19.
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_ia_np"))->text(), QStringLiteral("IA 1"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_ia_lp"))->text(), QStringLiteral("IA 19"));
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("entry_name_np"))->text(), QStringLiteral("First"));
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("entry_name_lp"))->text(),
             QStringLiteral("FirstLP"));
    // The panes must be refilled from the decoded slot 0: its first command has TYPE_CCONOFF with
    // 64 as first value, which appear in the type box and the spin box of row 0.
    QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("combobox_cmd_0"))->currentText(),
             QStringLiteral("CC On/Off"));
    QCOMPARE(window->findChild<KqSpinBox*>(QStringLiteral("spinbox_cc_0"))->text(), QStringLiteral("64"));
    // The old selection lost its highlight.
    const UiProfile& p = window->profile();
    QVERIFY(!drawnSelected(*window, 4));
    QVERIFY(drawnSelected(*window, 0));
    QCOMPARE(backColor(window->findChild<QLabel*>(QStringLiteral("label_knop_name_0"))), p.kleur_back);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_knop_name_4"))->text(),
             QStringLiteral("Fifth"));
}

void ButtonGridTest::pageBLooksLikePageA() {
    test::WindowFixture window(Profile::Windows);
    // Fetched as ButtonGrid to reach page(), cell() and button(), which take a page index or a
    // slot instead of an object name.
    auto* grid = window->findChild<ButtonGrid*>(QStringLiteral("notebook_tabsAB"));
    // Page B in the grey of the window's panels.
    QCOMPARE(backColor(grid->page(1)), window->profile().kleur_grijs);
    QCOMPARE(backColor(grid->page(0)), window->profile().kleur_back);
    // Model 33 uses nine positions per page, so the loop compares nine placed and nine parked
    // cells.
    window->change_model(33);
    for (int p = 0; p < 18; ++p) {
        // geometry() is relative to the parent, so equal values mean the same place on each page;
        // the parent check shows that the cell really lies on page B.
        QCOMPARE(grid->cell(36 + p)->geometry(), grid->cell(p)->geometry());
        QCOMPARE(grid->button(36 + p)->geometry(), grid->button(p)->geometry());
        QCOMPARE(grid->cell(36 + p)->parentWidget(), grid->page(1));
    }
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_knop_nr_40"))->text(), QStringLiteral("41"));
}

void ButtonGridTest::leftClickSelectsAFootswitch() {
    test::WindowFixture window(Profile::Windows);
    auto* grid = window->findChild<ButtonGrid*>(QStringLiteral("notebook_tabsAB"));
    // Page B must be in front before the click, since its buttons are not visible while page A is
    // shown.
    QVERIFY(test::openTab(grid, 1));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("button_knop_39")), Qt::LeftButton);
    QCOMPARE(window->context().doc.knop, 39);
    // The long-press slot follows the selection: 39 + 18 = 57, shown as IA 58.
    QCOMPARE(window->context().doc.knoplp, 57);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_ia_np"))->text(), QStringLiteral("IA 40"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_ia_lp"))->text(), QStringLiteral("IA 58"));
    const UiProfile& p = window->profile();
    QVERIFY(drawnSelected(*window, 39));
    // Slot 0 is the selection a new window starts with, so the click also has to remove its
    // highlight.
    QVERIFY(!drawnSelected(*window, 0));
    QCOMPARE(backColor(window->findChild<QLabel*>(QStringLiteral("label_knop_name_39"))), p.kleur_back);
    // The right mouse button does not select.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("button_knop_40")), Qt::RightButton);
    // A right click belongs to the drag and drop actions named in the hint, so the selection stays
    // on slot 39.
    QCOMPARE(window->context().doc.knop, 39);
}

// What the screen shows, not only what the palette holds: the selected footswitch's cell has a yellow
// border, and its names keep the black background every name is drawn on.
void ButtonGridTest::selectedFootswitchIsDrawnHighlighted() {
    for (const Profile profile : {Profile::Windows, Profile::MacOS}) {
        test::WindowFixture window(profile);
        const UiProfile& p = window->profile();
        // Samples the rendered label one pixel in from its corner, so a background painted
        // differently from the palette is noticed.
        const auto pixel = [&](const char* name) {
            auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
            return QColor(label->grab().toImage().pixel(1, 1));
        };
        QVERIFY(drawnSelected(*window, 0));
        QVERIFY(!drawnSelected(*window, 1));
        QCOMPARE(pixel("label_knop_name_0"), p.kleur_back);
        // Slot 18 is the long-press name in the cell of slot 0, so both names of the selected
        // footswitch are checked.
        QCOMPARE(pixel("label_knop_name_18"), p.kleur_back);
    }
}

// Supplies main() with a QApplication, which widgets need, and runs the slots of the class. The
// .moc include below is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(ButtonGridTest)
#include "ButtonGridTest.moc"
