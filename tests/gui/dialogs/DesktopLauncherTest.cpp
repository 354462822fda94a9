// A web page or a template's notes that no program can show is reported, not silently dropped.
#include "UserActions.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace kq;

namespace {

// PATH holding only a stand-in xdg-open (or none) that records what it was asked to open and ends with
// the given status, for as long as it lives; BROWSER is unset, so Qt knows no browser either.
class StandInDesktop {
  public:
    // The old PATH and BROWSER are read in the initializer list, before the body replaces them, so
    // that the destructor can put them back.
    explicit StandInDesktop(std::optional<int> xdgOpenStatus)
        : m_path(qgetenv("PATH")), m_browser(qgetenv("BROWSER")) {
        if (xdgOpenStatus) {
            QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
            script.open(QIODevice::WriteOnly);
            // The script writes its first argument to the file named by asked() and then exits
            // with the chosen status. Its interpreter is given by absolute path because PATH no
            // longer leads to the system's programs.
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                             .arg(asked(), QString::number(*xdgOpenStatus))
                             .toUtf8());
            // Closing flushes the text to disk; the execute permission is needed for the script to
            // be found through PATH and started.
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toUtf8());
        qunsetenv("BROWSER");
        DesktopLauncher::setRecorder({});
    }
    ~StandInDesktop() {
        qputenv("PATH", m_path);
        // qgetenv gives an empty value for a variable that was not set, so BROWSER is written back
        // only if it held something.
        if (!m_browser.isEmpty()) {
            qputenv("BROWSER", m_browser);
        }
    }
    // A copy would restore the environment a second time when it is destroyed.
    StandInDesktop(const StandInDesktop&) = delete;
    StandInDesktop& operator=(const StandInDesktop&) = delete;

    // The file the stand-in writes the address or path it was given into.
    QString asked() const { return m_dir.filePath(QStringLiteral("asked")); }
    QString askedFor() const {
        // Returns an empty string while the script has not written its file yet, which lets the
        // tests poll until the address arrives.
        QFile file(asked());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

  private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    QByteArray m_browser;
};

const QString kDownloads = QStringLiteral("https://www.plimo.nl/downloads");

} // namespace

class DesktopLauncherTest : public QObject {
    Q_OBJECT

  private slots:
    void webPage_data();
    void webPage();
    void templateNotes();
};

void DesktopLauncherTest::webPage_data() {
    QTest::addColumn<int>("xdgOpenStatus"); // -1: no xdg-open
    QTest::addColumn<bool>("told");
    QTest::newRow("neither xdg-open nor a browser") << -1 << true;
    QTest::newRow("xdg-open finds no program") << 3 << true;
    QTest::newRow("xdg-open opens it") << 0 << false;
}

void DesktopLauncherTest::webPage() {
    QFETCH(int, xdgOpenStatus);
    QFETCH(bool, told);
    test::WindowFixture window;
    // Created after the window and destroyed before it, so the changed environment covers only the
    // clicks and checks. A negative status means that no script is written at all.
    StandInDesktop desktop(xdgOpenStatus < 0 ? std::nullopt : std::optional<int>(xdgOpenStatus));
    // Messages from opening the window are dropped, so that the whole list can be compared.
    window.log.messages.clear();
    test::click(window.get(), QStringLiteral("button_logo"));
    test::click(window.get(), QStringLiteral("button_web"));
    if (xdgOpenStatus >= 0) {
        QTRY_COMPARE(desktop.askedFor(), kDownloads);
    }
    const QStringList expected{
        QStringLiteral(
            "No program was found to open %1. Install a web browser and the xdg-utils package, or type "
            "the address into a browser yourself.")
            .arg(kDownloads)};
    if (told) {
        // The script runs as its own process, so the report can arrive some time after the click
        // and has to be polled for.
        QTRY_COMPARE(window.log.messages, expected);
    } else {
        // That no message comes cannot be polled for, so the test waits a fixed time before it
        // checks that the list is still empty.
        QTest::qWait(200); // time for the stand-in's exit to arrive
        QCOMPARE(window.log.messages, QStringList());
    }
}

void DesktopLauncherTest::templateNotes() {
    test::WindowFixture window(Profile::Windows, {.scratchTemplates = true});
    const QDir dir(window.templatesFolder());
    // The template and its notes share the base name 09330803, which is put together from the
    // three choices clicked below: 0933, 08 and 03. Both files have to exist before those clicks.
    QVERIFY(
        write_hex_checksummed(HexImage::erased(), dir.filePath(QStringLiteral("09330803.hex")).toStdString())
            .ok());
    QFile notes(dir.filePath(QStringLiteral("09330803.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("notes\n");
    notes.close();
    StandInDesktop desktop(4);
    window.log.messages.clear();
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabEasySetup));
    test::click(window.get(), QStringLiteral("button_easysetup1_0933"));
    test::click(window.get(), QStringLiteral("button_easysetup2_08"));
    test::click(window.get(), QStringLiteral("button_easysetup3_03"));
    QTRY_COMPARE(desktop.askedFor(), notes.fileName());
    // Looks for the one message among others, as choosing a template may report more than this.
    // Status 4 counts as a failure just as 3 does for a web page.
    QTRY_VERIFY(window.log.messages.contains(
        QStringLiteral(
            "No program was found to show %1. Install a text editor and the xdg-utils package, or open "
            "the file yourself.")
            .arg(notes.fileName())));
}

QTEST_MAIN(DesktopLauncherTest)
#include "DesktopLauncherTest.moc"
