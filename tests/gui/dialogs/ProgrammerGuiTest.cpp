/*
 * Drives the programmer dialog and the operations that talk to the unit (read, send, compare)
 * through a real window, with a fake avrdude in place of the tool. The tests that reach the unit
 * give the window a temporary folder, start an operation, wait for its end and then check the
 * messages the window logged or the calls the fake tool logged in that folder. The accepted choice
 * of programmer goes into a settings store that outlives a window and is shared by the tests, so a
 * test that stores a choice has to put the defaults back.
 */
#include "GuiTestSupport.h"
#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/dialogs/ProgrammerDialog.h"
#include "link/ProgrammerSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;

namespace {

// The calls of the stand-in avrdude that reached the unit (not the listing of its programmers, which the
// dialog asks for at the same time), one argument list each.
QList<QStringList> unitCalls(const QTemporaryDir& dir) {
    // The log holds one call per line with its arguments separated by tabs. A call counts as one
    // to the unit when one of its arguments is exactly -p. A log that cannot be opened gives an
    // empty list, the same as one without such calls.
    QFile log(QDir(dir.path()).filePath(QStringLiteral("calls.log")));
    QList<QStringList> calls;
    if (log.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromLocal8Bit(log.readAll()).split('\n', Qt::SkipEmptyParts)) {
            if (line.split('\t').contains(QStringLiteral("-p"))) {
                calls << line.split('\t');
            }
        }
    }
    return calls;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and runs a slot named after a test
// plus _data first to fill that test's table.
class ProgrammerGuiTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test. Qt applies a new path only to QSettings objects created
    // after the call, so it has to come before the first window.
    void initTestCase() {
        // The program's settings file goes into a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }
    void newButtonsFitTheirPlaces_data();
    void newButtonsFitTheirPlaces();
    void choiceIsUsedAndKept();
    void connectionTestUsesTheValuesShown();
    void runningConnectionTestRefusesASecondOperation();
    void compareListsTheDifferences();
    void sendSaysHowManyBytesChanged();

  private:
    // Lives as long as the test object, so the folder is there until the last test has ended, and
    // is then removed with its content.
    QTemporaryDir m_config;
};

void ProgrammerGuiTest::newButtonsFitTheirPlaces_data() {
    test::addProfileRows();
}

// The new buttons sit in free space: none overlaps an element that was there before, and each caption
// fits.
void ProgrammerGuiTest::newButtonsFitTheirPlaces() {
    QFETCH(Profile, profile);
    test::WindowFixture window(profile);
    auto* controls = window->findChild<QFrame*>(QStringLiteral("frame_controls"));
    auto* info = window->findChild<QFrame*>(QStringLiteral("frame_info"));
    QVERIFY(controls != nullptr && info != nullptr);
    // Each button is searched for inside the frame that should hold it, so one placed in another
    // frame counts as missing.
    const struct {
        QFrame* frame;
        const char* name;
    } added[] = {{controls, "button_compare_with_kq"}, {info, "button_programmer"}};
    for (const auto& a : added) {
        auto* button = a.frame->findChild<QPushButton*>(QString::fromLatin1(a.name));
        QVERIFY2(button != nullptr, a.name);
        // The frame's widgets are placed inside its border, on one area.
        QWidget* area = button->parentWidget();
        // The area is the frame itself or a direct child of it. Geometry is relative to the
        // parent, so only the button's siblings in this area can be compared with it.
        QVERIFY(area == a.frame || area->parentWidget() == a.frame);
        QVERIFY(area->rect().contains(button->geometry()));
        for (QWidget* other : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A widget with a negative x is taken as parked out of sight and left out of the
            // check.
            if (other != button && other->x() >= 0) {
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
            }
        }
        const QStringList lines = button->text().split('\n');
        for (const QString& line : lines) {
            // A caption can have several lines, so each is measured alone, and the strict
            // comparison leaves at least one pixel spare.
            QVERIFY(button->fontMetrics().horizontalAdvance(line) < button->width());
        }
    }
    QCOMPARE(controls->findChild<QPushButton*>(QStringLiteral("button_compare_with_kq"))->geometry(),
             QRect(435, 15, 110, 50));
}

void ProgrammerGuiTest::choiceIsUsedAndKept() {
    test::WindowFixture window(Profile::Windows);
    window->press_programmer();
    ProgrammerDialog* dialog = window->programmerDialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // With nothing stored yet, the dialog starts with the default settings, whose programmer is
    // usbasp.
    QCOMPARE(dialog->choice(), ProgrammerSettings());
    // Hands the dialog a listing as text, so the result does not depend on an installed tool. Each
    // line reads "id = description" and gives one entry with the id as its data. usbasp is the
    // second of the three and must stay chosen while the list is filled.
    dialog->setProgrammerList("  arduino = Arduino for bootloader using STK500 v1 protocol\n"
                              "  usbasp = USBasp, http://www.fischl.de/usbasp/\n"
                              "  usbtiny = USBtiny simple USB programmer\n");
    auto* programmer = dialog->findChild<QComboBox*>(QStringLiteral("combobox_programmer"));
    auto* port = dialog->findChild<QComboBox*>(QStringLiteral("combobox_port"));
    auto* baud = dialog->findChild<QComboBox*>(QStringLiteral("combobox_baud"));
    QCOMPARE(programmer->count(), 3);
    QCOMPARE(programmer->currentData().toString(), QStringLiteral("usbasp"));
    QVERIFY(!baud->isEnabled()); // a USB programmer runs at no baud rate

    // arduino works over a serial port, so the baud box has to become usable before a rate can be
    // chosen in it.
    QVERIFY(test::choose(programmer, programmer->findData(QStringLiteral("arduino"))));
    test::typeText(port->lineEdit(), QStringLiteral("/dev/ttyACM0"));
    QVERIFY(baud->isEnabled());
    QVERIFY(test::choose(baud, baud->findData(19200)));
    test::tick(dialog, QStringLiteral("checkbutton_write_all"));
    dialog->accept();

    // The link and the store are compared separately, because a choice could be used without being
    // kept, or kept without being used.
    const ProgrammerSettings expected{"arduino", "/dev/ttyACM0", 19200, true};
    QCOMPARE(ProgrammerSettings::of(window->device().linkSettings()), expected);
    QCOMPARE(ProgrammerSettings::load(*ProgrammerSettings::openStore()), expected);
    QVERIFY(window.log.messages.isEmpty());

    // A value avrdude cannot take keeps the dialog open and the choice as it was.
    window->press_programmer();
    // As a port name this text would reach avrdude's command line as its option for a memory
    // operation, so accept() has to refuse it with one message.
    test::typeText(port->lineEdit(), QStringLiteral("-U flash:w:x.hex"));
    dialog->accept();
    QVERIFY(dialog->isVisible());
    QCOMPARE(window.log.messages.size(), 1);
    dialog->reject();
    QCOMPARE(ProgrammerSettings::of(window->device().linkSettings()), expected);

    // A new window starts with the stored choice.
    test::WindowFixture next(Profile::Windows);
    QCOMPARE(ProgrammerSettings::of(next->device().linkSettings()), expected);
    // Without this, connectionTestUsesTheValuesShown would start with arduino from the store and
    // not with usbasp.
    ProgrammerSettings().save(*ProgrammerSettings::openStore());
}

void ProgrammerGuiTest::connectionTestUsesTheValuesShown() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    window->press_programmer();
    ProgrammerDialog* dialog = window->programmerDialog();
    test::typeText(dialog->findChild<QComboBox*>(QStringLiteral("combobox_programmer"))->lineEdit(),
                   QStringLiteral("usbtiny"));
    // The spy has to exist before the test starts, or a signal could be missed. wait() runs the
    // event loop until the signal comes and gives up after 20 s.
    QSignalSpy finished(dialog, &ProgrammerDialog::testFinished);
    dialog->testConnection();
    QVERIFY(finished.wait(20000));
    QCOMPARE(dialog->testOutcome(), QStringLiteral("The programmer reaches the KQ."));
    // One call with the typed programmer. It has no -U, so avrdude is asked for no memory
    // operation.
    QCOMPARE(unitCalls(dir), (QList<QStringList>{{"-p", "m1284p", "-P", "usb", "-c", "usbtiny"}}));
    // Only tested: the window's link keeps its programmer until the dialog is accepted.
    QCOMPARE(window->device().linkSettings().programmer, std::string("usbasp"));
    dialog->reject();
}

// While the dialog's test runs, nothing else reaches the unit; its Cancel stops avrdude, and a closed
// dialog forgets the outcome and keeps its size.
void ProgrammerGuiTest::runningConnectionTestRefusesASecondOperation() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    // A child process inherits the variable, so it is set before avrdude starts and unset before
    // the read at the end.
    qputenv("FAKE_AVRDUDE_DELAY_MS", "200"); // a slow programmer: the test lasts about 10 s
    window->press_programmer();
    ProgrammerDialog* dialog = window->programmerDialog();
    const QSize size = dialog->size();
    QSignalSpy finished(dialog, &ProgrammerDialog::testFinished);
    test::click(dialog, QStringLiteral("button_test_connection"));
    QVERIFY(dialog->testRunning());

    window.log.messages.clear();
    window->device().readFromKq();
    QCOMPARE(window.log.messages, QStringList{QStringLiteral(
                                      "The connection test is still running, and the KQ takes one operation "
                                      "at a time. Wait for it to end, or cancel it, then try again.")});
    // A read started by mistake would log its call from another process a little later, so the log
    // gets 300 ms before it is checked.
    QTest::qWait(300);
    for (const QStringList& call : unitCalls(dir)) {
        QVERIFY2(!call.contains(QStringLiteral("-U")), qPrintable(call.join(' '))); // no read was started
    }

    test::click(dialog, QStringLiteral("button_cancel_test"));
    // A cancelled test also ends with testFinished. Five seconds are well below the length of the
    // full test, so the signal shows that avrdude was stopped.
    QVERIFY(finished.wait(5000));
    qunsetenv("FAKE_AVRDUDE_DELAY_MS");
    QCOMPARE(dialog->testOutcome(), QStringLiteral("The connection test was cancelled."));
    QVERIFY(!dialog->testRunning());
    QCOMPARE(dialog->size(), size);

    dialog->reject();
    window->press_programmer();
    QVERIFY(dialog->testOutcome().isEmpty());
    dialog->reject();
    window.log.messages.clear();
    // The same call that was refused above goes through now, so the refusal lasted only as long as
    // the test.
    window->device().readFromKq();
    QVERIFY(test::waitUntilIdle(*window));
    QVERIFY(unitCalls(dir).last().contains(QStringLiteral("-U")));
}

void ProgrammerGuiTest::compareListsTheDifferences() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    // The fake unit is filled from the window's image before the name is edited, which makes that
    // name the one difference.
    const QByteArray unit = test::eepromOf(window->context().image);
    QFile eeprom(QDir(dir.path()).filePath(QStringLiteral("eeprom.bin")));
    QVERIFY(eeprom.open(QIODevice::WriteOnly) && eeprom.write(unit) == unit.size());
    // avrdude runs as another process, so the bytes have to be flushed to the file before it reads
    // them.
    eeprom.close();
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    const std::string before = window->context().doc.ias[2].name;
    window->context().doc.ias[2].name = "Solo";
    // A comparison reads the unit but must not load what it reads, so the image and the edited
    // name are checked again at the end.
    const std::vector<std::string> imageBefore = window->context().image.newLines;
    window.log.messages.clear();
    window->device().compareWithKq();
    QVERIFY(test::waitUntilIdle(*window));
    QCOMPARE(window.log.messages.size(), 1);
    QString trimmed = QString::fromStdString(before).trimmed();
    QCOMPARE(
        window.log.messages.front(),
        QStringLiteral("1 setting differs between the KQ and the editor (in the KQ -> in the editor):\n\n"
                       "Footswitch 3 name: %1 -> Solo")
            .arg(trimmed));
    QVERIFY(window->context().image.newLines == imageBefore);
    QCOMPARE(window->context().doc.ias[2].name, std::string("Solo"));
}

void ProgrammerGuiTest::sendSaysHowManyBytesChanged() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    // No eeprom.bin is prepared here, so the first send has something to write. The second finds
    // the unit equal, which also needs the fake unit to keep its content between calls.
    window->device().sendToKq();
    QVERIFY(test::waitUntilIdle(*window));
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY2(window.log.messages.front().startsWith(
                 QStringLiteral("The settings were written into the KQ and checked (")),
             qPrintable(window.log.messages.front()));
    window.log.messages.clear();
    window->device().sendToKq();
    QVERIFY(test::waitUntilIdle(*window));
    QCOMPARE(window.log.messages, QStringList{QStringLiteral("The KQ already holds these settings.")});
}

// Makes a main() with an application object for the widgets. The moc file is included because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(ProgrammerGuiTest)
#include "ProgrammerGuiTest.moc"
