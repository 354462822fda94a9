#include "GuiTestSupport.h"
#include "SettingsTestSupport.h"
#include "WindowFixture.h"

#include "editor/dialogs/DeviceProgressDialog.h"
#include "image/SettingsCodec.h"
#include "link/DeviceRead.h"
#include "link/LinkSettings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;

class DeviceGuiTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls cleanup after each test function and each data row. Without it, a failure
    // chosen in one row would also break the reads of the tests that follow.
    void cleanup() { qunsetenv("FAKE_AVRDUDE_FAIL"); }
    void sendThenReadBack();
    void failedReadKeepsSettings_data();
    void failedReadKeepsSettings();
    void readOfAnErasedUnitKeepsTheEdits();
    void readOfASixBySixUnitStillShowsItsFirmware();
    void sendAndReadLeaveNoUnsavedChanges();
};

void DeviceGuiTest::sendThenReadBack() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    window.log.messages.clear();
    window->context().doc.ias[2].name = "Sent";
    window->device().sendToKq();
    // The transfer is still running here: sendToKq only starts it, and the progress dialog stays
    // up until it ends.
    QVERIFY(window->progressDialog()->isVisible());
    QVERIFY(test::waitUntilIdle(*window));
    QVERIFY(!window->progressDialog()->isVisible());
    QCOMPARE(window.log.messages.size(), 1);

    // Overwritten on purpose, so that "Sent" can only come back from the unit.
    window->context().doc.ias[2].name = "changed";
    window.log.messages.clear();
    window->device().readFromKq();
    QVERIFY(test::waitUntilIdle(*window));
    QCOMPARE(window->context().doc.ias[2].name, std::string("Sent"));
    // The stage sheet's header says where the settings come from.
    QVERIFY2(window->settings().settingsSource().startsWith(QStringLiteral("settings read from the KQ, 20")),
             qPrintable(window->settings().settingsSource()));
}

void DeviceGuiTest::failedReadKeepsSettings_data() {
    QTest::addColumn<QByteArray>("failure");
    QTest::newRow("no USB device") << QByteArray("no-usb");
    QTest::newRow("target does not answer") << QByteArray("no-target");
}

void DeviceGuiTest::failedReadKeepsSettings() {
    QFETCH(QByteArray, failure);
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    window->context().doc.ias[0].name = "edited";
    const std::vector<std::string> imageBefore = window->context().image.newLines;
    window.log.messages.clear();
    // Set before the read starts, because a process takes over its environment when it is
    // launched.
    qputenv("FAKE_AVRDUDE_FAIL", failure);
    window->device().readFromKq();
    QVERIFY(test::waitUntilIdle(*window));
    QCOMPARE(window->context().doc.ias[0].name, std::string("edited"));
    QVERIFY(window->context().image.newLines == imageBefore);
    QCOMPARE(window.log.messages.size(), 1);
    // Each failure gives exactly one message, which must not be empty; the wording is not fixed
    // here.
    QVERIFY(!window.log.messages.front().isEmpty());
}

// A unit whose EEPROM is erased (as a firmware update may leave it) holds no settings: the editor says so
// and keeps what it shows, unsaved edits included.
void DeviceGuiTest::readOfAnErasedUnitKeepsTheEdits() {
    QTemporaryDir dir; // no eeprom.bin: the stand-in's unit is erased
    test::WindowFixture window(Profile::Windows);
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    window->context().doc.ias[5].name = "edited";
    const std::vector<std::string> imageBefore = window->context().image.newLines;
    window.log.messages.clear();
    window->device().readFromKq();
    QVERIFY(test::waitUntilIdle(*window));
    QCOMPARE(window.log.messages, QStringList{QString::fromLatin1(kErasedUnitMessage)});
    QCOMPARE(window->context().doc.ias[5].name, std::string("edited"));
    QVERIFY(window->context().image.newLines == imageBefore);
    // An erased unit holds no version either, so the firmware stays "unknown".
    QCOMPARE(window->context().doc.FIRMWARE, std::string("unknown"));
}

// A 6x6 image is refused, but the version check runs on what was read.
void DeviceGuiTest::readOfASixBySixUnitStillShowsItsFirmware() {
    QTemporaryDir dir;
    HexImage unit = test::imageOf(EditorDocument{});
    // The marker 12 goes where a usual image has 11, which makes the editor refuse the image as a
    // 6x6 one.
    unit.change_value_to_int(53, HexImage::byteStart(22), HexImage::byteEnd(22), 12);
    // The two fields form the version: "03" and "23" are shown as "v 3.23", without the leading
    // zero.
    unit.writeChars(51, HexImage::byteStart(22), "03");
    unit.writeChars(52, HexImage::byteStart(22), "23");
    const QByteArray bytes = test::eepromOf(unit);
    QFile eeprom(QDir(dir.path()).filePath(QStringLiteral("eeprom.bin")));
    QVERIFY(eeprom.open(QIODevice::WriteOnly) && eeprom.write(bytes) == bytes.size());
    eeprom.close();

    test::WindowFixture window(Profile::Windows);
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    window->context().doc.ias[5].name = "edited";
    window.log.messages.clear();
    window->device().readFromKq();
    QVERIFY(test::waitUntilIdle(*window));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments. The
    // order counts: first the refusal, then the version mismatch.
    QCOMPARE(window.log.messages, (QStringList{QStringLiteral("This is a 6x6 file. Can't load data!"),
                                               QString::fromStdString(versionMismatchMessage("v 3.23"))}));
    QCOMPARE(window->context().doc.ias[5].name, std::string("edited"));
    QCOMPARE(window->context().doc.FIRMWARE, std::string("v 3.23"));
    auto* label = window->findChild<QLabel*>(QStringLiteral("label_firmware"));
    QVERIFY(label != nullptr);
    QVERIFY2(label->text().contains(QStringLiteral("Firmware: v 3.23")), qPrintable(label->text()));
}

void DeviceGuiTest::sendAndReadLeaveNoUnsavedChanges() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.useStandIn(dir.path(), KQ_FAKE_AVRDUDE);
    // An edit, then a send: the unit holds the settings, nothing is unsaved.
    window->change_model(15);
    QVERIFY(test::showsUnsaved(window.get()));
    window->device().sendToKq();
    QVERIFY(test::waitUntilIdle(*window));
    QVERIFY(!test::showsUnsaved(window.get()));

    // Another edit; reading the unit asks first, then replaces the settings as one undoable step.
    window->change_model(33);
    // Sets the answer in advance: the read asks about the unsaved model 33, and Discard lets it go
    // on.
    window.log.saveChoice = MessageBoxes::SaveChoice::Discard;
    window->device().readFromKq();
    QVERIFY(test::waitUntilIdle(*window));
    QCOMPARE(window.log.saveQuestions, 1);
    QCOMPARE(window->context().doc.model, 15);
    QVERIFY(!test::showsUnsaved(window.get()));
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("read from the KQ \u2014 ")));
    // One undo takes back the whole read. Model 33 was never sent or saved, so the unsaved mark
    // returns; redo leads back to the unit's 15 and clears it.
    window->context().editor.undoStack().undo();
    QCOMPARE(window->context().doc.model, 33);
    QVERIFY(test::showsUnsaved(window.get()));
    window->context().editor.undoStack().redo();
    QCOMPARE(window->context().doc.model, 15);
    QVERIFY(!test::showsUnsaved(window.get()));
}

QTEST_MAIN(DeviceGuiTest)
#include "DeviceGuiTest.moc"
