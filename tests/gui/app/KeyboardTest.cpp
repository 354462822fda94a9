/*
 * Tests using the main window by keyboard alone: the order in which Tab moves the focus, and the
 * shortcuts. The editor hides widgets by moving them to negative positions, where Qt would still
 * give them the focus, so the tests walk the real chain with key presses and check where each stop
 * lies. tabChain does the walk, namesOf turns it into readable names and movedAway judges the
 * position. Focus needs an active window, so each test calls showActive first and opens the right
 * tab before it walks or sets the focus.
 */
#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/buttons/ButtonsTab.h"
#include "editor/dialogs/FileDialogs.h"
#include "editor/widgets/SettingCheckBox.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace kq;
using test::widget;

namespace {

// Whether the widget or a parent of it stands out of sight (moved to a negative place, the way the editor
// hides widgets).
bool movedAway(const QWidget* w, const QWidget* window) {
    // Positions are relative to the parent, so a widget at a normal place inside a panel that was
    // moved away is out of sight too. The window itself is left out, since its place on the screen
    // says nothing.
    for (; w != nullptr && w != window; w = w->parentWidget()) {
        if (w->x() < 0 || w->y() < 0) {
            return true;
        }
    }
    return false;
}

// The widgets Tab walks onto from `start`, in order, until the chain comes back or `limit` steps.
QList<QWidget*> tabChain(QWidget* start, int limit = 600) {
    QList<QWidget*> chain;
    start->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < limit; ++i) {
        // The key goes to the widget that has the focus now, not to start, as a user's key press
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Stops when the focus is lost, is back at start, or reaches a widget seen before. The
        // last case catches a loop that leaves start out, which would otherwise run up to the
        // limit.
        if (now == nullptr || now == start || chain.contains(now)) {
            break;
        }
        chain << now;
    }
    return chain;
}

QStringList namesOf(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets) {
        // Widgets without an object name appear under their class name, so a failed comparison
        // still says what was reached.
        names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                            : w->objectName());
    }
    return names;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void tabSkipsHiddenWidgets_data();
    void tabSkipsHiddenWidgets();
    void tabGoesFromRowToRow();
    void tabSkipsCoveredRows();
    void shortcuts();
};

void KeyboardTest::tabSkipsHiddenWidgets_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("start");
    QTest::newRow("Buttons") << int(MainWindow::TabButtons) << QStringLiteral("combobox_cmd_0");
    QTest::newRow("Presets") << int(MainWindow::TabPresets) << QStringLiteral("entry_preset_name");
    QTest::newRow("Exp. Input") << int(MainWindow::TabExpInput) << QStringLiteral("spinbox_exp2_cc");
    QTest::newRow("SysEx") << int(MainWindow::TabSysex) << QStringLiteral("spinbox_prefix");
    QTest::newRow("Global") << int(MainWindow::TabGlobal) << QStringLiteral("spinbox_global_midi_channel");
}

void KeyboardTest::tabSkipsHiddenWidgets() {
    QFETCH(int, tab);
    QFETCH(QString, start);
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window.showActive());
    QVERIFY(test::openTab(window->notebook(), tab));
    const QList<QWidget*> chain = tabChain(widget<QWidget>(window.get(), start));
    // Guards the loop below, which would pass without checking anything if the chain were empty.
    QVERIFY(chain.size() > 5);
    for (QWidget* w : chain) {
        QVERIFY2(!movedAway(w, window.get()), qPrintable(w->objectName()));
    }
    // And every input in sight on the tab is reached (the per-preset rows lie under their cover here).
    QWidget* page = window->notebook()->currentWidget();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // A widget with a focus proxy is left out because the proxy takes the focus in its place;
        // unnamed ones could not be told apart in a failure message.
        const bool input = (w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisible() && w->isEnabled() &&
                           w->focusProxy() == nullptr && !w->objectName().isEmpty();
        const bool covered = w->objectName().startsWith(QStringLiteral("spinbox_presets_add_")) ||
                             w->objectName().startsWith(QStringLiteral("checkbutton_presets_add_pc")) ||
                             w->objectName().startsWith(QStringLiteral("checkbutton_presets_add_cc"));
        if (input && !covered && !movedAway(w, window.get())) {
            // start is never part of its own chain, so it is allowed by name.
            QVERIFY2(chain.contains(w) || w->objectName() == start, qPrintable(w->objectName()));
        }
    }
    if (tab == MainWindow::TabSysex) {
        // Prefix count 1 of the default template: one prefix entry in sight, the others out of it.
        QVERIFY(namesOf(chain).contains(QStringLiteral("entry_sysex_160")));
        QVERIFY(!namesOf(chain).contains(QStringLiteral("entry_sysex_161")));
        // This field does not depend on the prefix count and must stay reachable.
        QVERIFY(namesOf(chain).contains(QStringLiteral("entry_sysex_159")));
    }
}

void KeyboardTest::tabGoesFromRowToRow() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window.showActive());
    EditorDocument& doc = window->context().doc;
    doc.ias[0].cmd[0] = Cmd{1, 5, 1}; // Preset (PC): cc and ch fields
    doc.ias[0].cmd[1] = Cmd{0, 1, 1}; // none: no value fields
    // The commands were written straight into the document; pressing the button makes the tab show
    // them.
    window->buttonsTab()->press_button(0);
    const QStringList chain = namesOf(tabChain(widget<QWidget>(window.get(), "combobox_cmd_0"), 8));
    // Row 0 offers its two value fields. Row 1 has none, so Tab goes from its combo box straight
    // to that of row 2. Only the first four of up to eight stops are compared.
    QCOMPARE(chain.mid(0, 4),
             (QStringList{"spinbox_cc_0", "spinbox_ch_0", "combobox_cmd_1", "combobox_cmd_2"}));
}

void KeyboardTest::tabSkipsCoveredRows() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window.showActive());
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabPresets));
    // The precondition: while this setting is off, the rows below it lie under their cover.
    QVERIFY(window->context().doc.var_presets_add_usethis == 0);
    const QStringList chain = namesOf(tabChain(widget<QWidget>(window.get(), "entry_preset_name")));
    QVERIFY(chain.contains(QStringLiteral("checkbutton_presets_add_usethis")));
    for (const QString& name : chain) {
        QVERIFY2(!name.startsWith(QStringLiteral("spinbox_presets_add_")), qPrintable(name));
    }
}

void KeyboardTest::shortcuts() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window.showActive());
    QWidget* w = window.get();
    auto* box = widget<SettingCheckBox>(w, "checkbutton_global_reset_steps");
    const int before = window->context().doc.var_global_reset_steps;
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabGlobal));
    test::tick(w, QStringLiteral("checkbutton_global_reset_steps"));
    // The tab was opened first, because a widget on a hidden page cannot take the focus.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->context().doc.var_global_reset_steps, before);
    // Ctrl+Shift+Z and, further down, Ctrl+Y both redo. The box was ticked once, so redo gives the
    // opposite of before: 1 if it was 0, else 0.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->context().doc.var_global_reset_steps, before == 0 ? 1 : 0);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->context().doc.var_global_reset_steps, before == 0 ? 1 : 0);

    // In a text field Ctrl+Z takes back its own typing first, then the edits of the settings.
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabButtons));
    auto* name = widget<QLineEdit>(w, "entry_name_np");
    const QString oldName = name->text();
    // Enter passes the typed name on to the document, so Ctrl+Z here undoes an edit of the
    // settings and the field has to follow.
    test::typeAndEnter(name, QStringLiteral("Rename"));
    QCOMPARE(window->context().doc.ias[0].name, std::string("Rename"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name->text(), oldName);
    QCOMPARE(window->context().doc.ias[0].name, oldName.toStdString());
    QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->context().doc.ias[0].name, std::string("Rename"));
    // No Enter this time: the text exists only in the field, so Ctrl+Z must stay there and leave
    // the document at "Rename".
    test::typeText(name, QStringLiteral("Typing"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(name->text() != QStringLiteral("Typing")); // the field's own undo
    QCOMPARE(window->context().doc.ias[0].name, std::string("Rename"));
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabGlobal));
    // Takes the focus off the text field, so that the next shortcuts are tried from a plain check
    // box.
    box->setFocus();

    // Ctrl+S saves, Ctrl+O loads.
    const QString saved = dir.filePath(QStringLiteral("keys.hex"));
    FileDialogs::setNextFileName(saved);
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(saved));
    QCOMPARE(window.log.messages.last(), QStringLiteral("Saved to computer"));
    // Changes the value after the save. This gives Ctrl+O something unsaved to ask about, and the
    // load something to bring back.
    test::tick(w, QStringLiteral("checkbutton_global_reset_steps"));
    FileDialogs::setNextFileName(saved);
    window.log.saveChoice = MessageBoxes::SaveChoice::Discard;
    QTest::keyClick(box, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window.log.saveQuestions, 1);
    QCOMPARE(window->context().doc.var_global_reset_steps, before == 0 ? 1 : 0);

    // F1 shows the info panel.
    QTest::keyClick(window->notebook(), Qt::Key_F1);
    QCOMPARE(widget<QFrame>(w, "frame_info")->pos(), QPoint(415, 220));

    // Ctrl+Q closes, asking first about unsaved changes.
    test::tick(w, QStringLiteral("checkbutton_global_reset_steps"));
    // Cancel must keep the window open. The counter runs on from the question Ctrl+O raised, hence
    // 2 below.
    window.log.saveChoice = MessageBoxes::SaveChoice::Cancel;
    QTest::keyClick(window->notebook(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(window.log.saveQuestions, 2);
    QVERIFY(window->isVisible());
    // The change is still unsaved, so the second Ctrl+Q asks again; with Discard the window
    // closes.
    window.log.saveChoice = MessageBoxes::SaveChoice::Discard;
    QTest::keyClick(window->notebook(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
