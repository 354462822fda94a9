// How long "send to KQ" takes from the click until the window reports the result, beside how long the
// stand-in avrdude alone takes for the same write. The difference is what the editor adds: encoding, writing
// the transfer file, starting the process, reading its output, and the report.
// Run: QT_QPA_PLATFORM=offscreen bench_SendToKqBench
#include "gui/WindowFixture.h"

#include "image/SaveFile.h"
#include "link/AvrdudeCommand.h"
#include "link/LinkSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace kq;

namespace {

// Odd, so that the median is one measured run: index 15 / 2 = 7, the eighth smallest.
constexpr int kRuns = 15;

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; an even
// count gives the upper of the two middle values.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

#ifndef KQ_FAKE_AVRDUDE
#define KQ_FAKE_AVRDUDE "" // built without the tests: no stand-in avrdude
#endif

// Both measurements take their settings from here, so they run the same program and their medians
// can be compared.
LinkSettings standInSettings(const QTemporaryDir& dir) {
    return test::linkSettingsIn(dir.path(), KQ_FAKE_AVRDUDE);
}

} // namespace

class SendToKqBench : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (QString::fromUtf8(KQ_FAKE_AVRDUDE).isEmpty()) {
            // A skip in initTestCase skips the test functions of the class as well.
            QSKIP("the stand-in avrdude is built with the tests");
        }
        // Set before any process starts, because a child process inherits the environment as it is
        // at its start.
        qputenv("FAKE_AVRDUDE_DIR", m_dir.path().toLocal8Bit());
    }
    void sendFromClickUntilReported();
    void standInAvrdudeAlone();

  private:
    QTemporaryDir m_dir;
};

void SendToKqBench::sendFromClickUntilReported() {
    test::WindowFixture window(Profile::Windows);
    window->device().setLinkSettings(standInSettings(m_dir));
    window->show();
    auto* send = window->findChild<QPushButton*>(QStringLiteral("button_save_to_kq"));
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        // The wait below ends at the first message, so one left from the run before would end it
        // at once and give a time near zero.
        window.log.messages.clear();
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(send, Qt::LeftButton);
        // Waiting this way keeps the event loop turning, so the window can go on working. After 20
        // s without a message the test fails and returns without a median.
        QVERIFY(QTest::qWaitFor([&] { return !window.log.messages.isEmpty(); }, 20000));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Checked after the time is taken, so it adds nothing to it, and the next click finds the
        // link idle.
        QVERIFY2(!window->device().deviceLink().isBusy(), "the report came before the transfer ended");
    }
    qInfo("send to KQ, click until reported: median %.1f ms over %d runs (\"%s\")", median(ms), kRuns,
          qPrintable(window.log.messages.value(0).left(40)));
}

void SendToKqBench::standInAvrdudeAlone() {
    const LinkSettings settings = standInSettings(m_dir);
    const QString file = m_dir.filePath(QStringLiteral("image.hex"));
    // The image file and the arguments are made once, before the timer starts, so only the process
    // is measured.
    QVERIFY(SaveFile::write(file.toStdString(), HexImage::erased().toChecksummedText()).ok());
    AvrdudeCommand command;
    command.program = settings.avrdudeProgram;
    QStringList arguments;
    for (const std::string& a : command.arguments(AvrdudeCommand::writeEeprom(file.toStdString()))) {
        arguments << QString::fromStdString(a);
    }
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(QString::fromStdString(command.program), arguments);
        // Blocks without an event loop, and is also false when the program could not be started.
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    qInfo("stand-in avrdude alone, the same write: median %.1f ms over %d runs", median(ms), kRuns);
}

QTEST_MAIN(SendToKqBench)
#include "SendToKqBench.moc"
