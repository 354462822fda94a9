#include "GuiTestSupport.h"

#include "editor/DeviceProgressDialog.h"
#include "link/LinkSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

namespace {

// Points the window's device link at the stand-in avrdude, whose emulated unit lives in dir.
void useStandIn(MainWindow& window, const QTemporaryDir& dir) {
    qputenv("FAKE_AVRDUDE_DIR", dir.path().toLocal8Bit());
    window.setLinkSettings(test::linkSettingsIn(dir.path(), KQ_FAKE_AVRDUDE));
}

// qWaitFor keeps processing events, which lets the transfer advance, and gives up with false after
// 20 seconds.
bool waitUntilIdle(MainWindow& window) {
    return QTest::qWaitFor([&] { return !window.deviceLink().isBusy(); }, 20000);
}

} // namespace

class DeviceGuiTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after every test function and data row, even a failed one, so a simulated
    // failure cannot leak into the next.
    void cleanup() { qunsetenv("FAKE_AVRDUDE_FAIL"); }
    void sendThenReadBack();
    void failedReadKeepsSettings_data();
    void failedReadKeepsSettings();
};

void DeviceGuiTest::sendThenReadBack() {
    test::MessageLog log;
    QTemporaryDir dir;
    auto window = test::makeWindow(Profile::Windows);
    useStandIn(*window, dir);
    log.messages.clear();
    window->context().doc.ias[2].name = "Sent";
    window->press_save_to_kq();
    QVERIFY(window->progressDialog()->isVisible());
    QVERIFY(waitUntilIdle(*window));
    QVERIFY(!window->progressDialog()->isVisible());
    QCOMPARE(log.messages.size(), 1);

    // Overwritten locally so that only a real read from the unit can bring "Sent" back.
    window->context().doc.ias[2].name = "changed";
    log.messages.clear();
    window->press_load_from_kq();
    QVERIFY(waitUntilIdle(*window));
    QCOMPARE(window->context().doc.ias[2].name, std::string("Sent"));
}

void DeviceGuiTest::failedReadKeepsSettings_data() {
    QTest::addColumn<QByteArray>("failure");
    QTest::newRow("no USB device") << QByteArray("no-usb");
    QTest::newRow("target does not answer") << QByteArray("no-target");
}

void DeviceGuiTest::failedReadKeepsSettings() {
    QFETCH(QByteArray, failure);
    test::MessageLog log;
    QTemporaryDir dir;
    auto window = test::makeWindow(Profile::Windows);
    useStandIn(*window, dir);
    window->context().doc.ias[0].name = "edited";
    // A copy, so it still holds the old lines if the read alters the image.
    const std::vector<std::string> imageBefore = window->context().image.newLines;
    log.messages.clear();
    qputenv("FAKE_AVRDUDE_FAIL", failure);
    window->press_load_from_kq();
    QVERIFY(waitUntilIdle(*window));
    QCOMPARE(window->context().doc.ias[0].name, std::string("edited"));
    QVERIFY(window->context().image.newLines == imageBefore);
    // Ends the test on an empty log before front() is reached.
    QCOMPARE(log.messages.size(), 1);
    QVERIFY(!log.messages.front().isEmpty());
}

QTEST_MAIN(DeviceGuiTest)
#include "DeviceGuiTest.moc"
