/*
 * Checks the main window from the outside: title and fixed size, place on the screen, icon, fonts,
 * tab captions, and the menu frame and info panel, which are moved out of view by position. The
 * tests share no state. Those that need a window build one for a given profile and find its
 * widgets by object name, while the placement and font tests work without a window. The test with
 * an unreadable icon prepares its own folder of pictures instead of using the fixture.
 */
#include "GuiTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "easysetup/EasySetupTab.h"

#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void titleAndSize_data();
    void titleAndSize();
    void placementTruncates();
    void placementKeepsTheTitleBarOnScreen_data();
    void placementKeepsTheTitleBarOnScreen();
    void windowIconHasEverySize();
    void unreadableIconIsReportedAndTheWindowStillOpens();
    void fontsShowTheFaceAskedForAsHelvetica();
    void tabCaptions();
    void tabChangeRuleHidesMenuOnEasySetup_data();
    void tabChangeRuleHidesMenuOnEasySetup();
    void infoPanelShowsAndHides();
    void testConnectionOnlyOnMacos();
};

// The profile travels as an int column and is turned back into the enum in the test.
void MainWindowTest::titleAndSize_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<QSize>("size");
    QTest::newRow("windows") << int(Profile::Windows) << QSize(1230, 700);
    QTest::newRow("macos") << int(Profile::MacOS) << QSize(1300, 730);
}

void MainWindowTest::titleAndSize() {
    QFETCH(int, profile);
    QFETCH(QSize, size);
    test::WindowFixture window{Profile(profile)};
    QCOMPARE(window->windowTitle(), QStringLiteral("untitled \u2014 Plimo KQ Editor v 3.24 - build 240306"));
    QCOMPARE(window->size(), size);
    // Minimum and maximum both equal the size, so the user cannot resize the window.
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
}

void MainWindowTest::placementTruncates() {
    // The window is centred and then raised by 40: x is (1920 - 1230) / 2 = 345, y is (1080 - 700)
    // / 2 - 40 = 150.
    QCOMPARE(MainWindow::placement(QSize(1920, 1080), QSize(1230, 700)), QPoint(345, 150));
    // Negative fractions truncate towards zero.
    QCOMPARE(MainWindow::placement(QSize(1229, 700), QSize(1230, 700)), QPoint(0, -40));
}

// The position is computed from the whole screen and then kept from starting left of or above the
// available area.
void MainWindowTest::placementKeepsTheTitleBarOnScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");
    const QSize windows(1230, 700);
    // The available height of 1040 does not count towards the centring; with it, y would be 130
    // instead of 150.
    QTest::newRow("full HD, as computed")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1040) << windows << QPoint(345, 150);
    QTest::newRow("1366 x 768 would be at y -6")
        << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 768) << windows << QPoint(68, 0);
    // The computed y of -6 is moved down to 32, where the available area begins below the panel.
    QTest::newRow("1366 x 768 with a top panel")
        << QRect(0, 0, 1366, 768) << QRect(0, 32, 1366, 736) << windows << QPoint(68, 32);
    // The window is wider than the screen: x would be (1024 - 1300) / 2 = -138 and y would be -21,
    // so both move to the corner of the available area and the right side runs over the edge.
    QTest::newRow("narrow screen with a left dock")
        << QRect(0, 0, 1024, 768) << QRect(70, 0, 954, 768) << QSize(1300, 730) << QPoint(70, 0);
    // The screen's own origin is added: 1920 + 345 = 2265.
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1920, 1080) << QRect(1920, 0, 1920, 1080) << windows << QPoint(2265, 150);
}

void MainWindowTest::placementKeepsTheTitleBarOnScreen() {
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    QCOMPARE(MainWindow::placementOnScreen(screen, available, window), expected);
}

void MainWindowTest::windowIconHasEverySize() {
    test::WindowFixture window(Profile::Windows);
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    for (const int side : {16, 32, 48, 256}) {
        // The side is printed on failure, which tells which size the icon lacks.
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }
    QVERIFY(window.log.messages.isEmpty());
}

void MainWindowTest::unreadableIconIsReportedAndTheWindowStillOpens() {
    QTemporaryDir dir;
    // File names are appended directly to this path, so it needs the slash at its end.
    const QString bin = dir.path() + QStringLiteral("/");
    // The other pictures are copied intact, so the icon is the one thing that can be reported.
    for (const QString& name : Pictures::requiredFiles()) {
        QVERIFY(QFile::copy(test::sourceDir() + QStringLiteral("/bin/") + name, bin + name));
    }
    QFile icon(bin + QStringLiteral("logo.ico"));
    // Opening for writing empties the file, so the icon exists but holds only the filler bytes
    // written next.
    QVERIFY(icon.open(QIODevice::WriteOnly));
    icon.write(QByteArray(64, '\x7f'));
    icon.close();
    UiProfile p = test::testProfile(Profile::Windows);
    p.path_bin = bin;
    // The log must exist before the window is made, because the message comes while the window is
    // being built.
    test::MessageLog log;
    const std::unique_ptr<MainWindow> window = test::makeWindow(p);
    QCOMPARE(log.messages.size(), 1);
    QVERIFY2(log.messages.front().startsWith(QStringLiteral("GUI\n\n")), qPrintable(log.messages.front()));
    QVERIFY(log.messages.front().endsWith(bin + QStringLiteral("logo.ico")));
    QVERIFY(window->windowIcon().isNull());
    QCOMPARE(window->notebook()->count(), 6);
}

// The profile names Helvetica's stand-in itself where Helvetica is missing: each font still shows the face
// that asking for Helvetica gives, in every style.
void MainWindowTest::fontsShowTheFaceAskedForAsHelvetica() {
    for (const Profile profile : {Profile::Windows, Profile::MacOS}) {
        const UiProfile p = test::testProfile(profile);
        for (const QFont& font : {p.FONT, p.FONT_BIG, p.FONT_KNOP_ITALIC, p.FONT_MODEL_SELECTED}) {
            // Only the family changes in the copy; size, weight and slant stay as the profile set
            // them. QFontInfo then tells which font the system really picked, where QFont would
            // only repeat the request.
            QFont asked = font;
            asked.setFamily(QStringLiteral("Helvetica"));
            QCOMPARE(QFontInfo(font).family(), QFontInfo(asked).family());
            QCOMPARE(QFontInfo(font).styleName(), QFontInfo(asked).styleName());
            QCOMPARE(QFontInfo(font).pixelSize(), QFontInfo(asked).pixelSize());
        }
    }
}

void MainWindowTest::tabCaptions() {
    test::WindowFixture window(Profile::Windows);
    // The spaces around the captions are part of the text and are compared too.
    const QStringList expected{" Buttons  ", " Presets  ", " Exp. Input  ",
                               " SysEx  ",   " Global  ",  " Easy Setup  "};
    QCOMPARE(window->notebook()->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(window->notebook()->tabText(i), expected[i]);
    }
}

// The menu column is the frame's place on the tabs other than Easy Setup. The v4 layout starts
// further left and is wider, such as 560 instead of 480 on Windows.
void MainWindowTest::tabChangeRuleHidesMenuOnEasySetup_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("v4");
    QTest::addColumn<QRect>("menu");
    QTest::newRow("windows") << int(Profile::Windows) << false << QRect(745, 58, 480, 26);
    QTest::newRow("windows v4") << int(Profile::Windows) << true << QRect(660, 58, 560, 26);
    QTest::newRow("macos") << int(Profile::MacOS) << false << QRect(810, 70, 480, 26);
    QTest::newRow("macos v4") << int(Profile::MacOS) << true << QRect(725, 70, 570, 26);
}

void MainWindowTest::tabChangeRuleHidesMenuOnEasySetup() {
    QFETCH(int, profile);
    QFETCH(bool, v4);
    QFETCH(QRect, menu);
    test::WindowFixture window(Profile(profile), {.v4 = v4});
    auto* frameMenu = window->findChild<QFrame*>(QStringLiteral("frame_menu"));
    QVERIFY(frameMenu);
    QCOMPARE(frameMenu->geometry(), menu);
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabEasySetup));
    // The frame is moved rather than hidden: with x at -1745 and a width of 480 its right edge
    // lies far left of the window. This place is the same for both profiles and for v4, and the
    // next tab change must bring back the full geometry, width included.
    QCOMPARE(frameMenu->geometry(), QRect(-1745, 55, 480, 26));
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabGlobal));
    QCOMPARE(frameMenu->geometry(), menu);
}

void MainWindowTest::infoPanelShowsAndHides() {
    test::WindowFixture window(Profile::Windows);
    auto* info = window->findChild<QFrame*>(QStringLiteral("frame_info"));
    QVERIFY(info);
    QCOMPARE(info->pos(), QPoint(-1250, 220));
    test::click(window.get(), QStringLiteral("button_logo"));
    // The second click must not close the panel again: the logo only opens it, and the close
    // button puts it away.
    test::click(window.get(), QStringLiteral("button_logo"));
    QCOMPARE(info->pos(), QPoint(415, 220));
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabSysex));
    QCOMPARE(info->pos(), QPoint(415, 220));
    test::click(window.get(), QStringLiteral("button_close_info"));
    QCOMPARE(info->pos(), QPoint(-1250, 220));
    auto* label = window->findChild<QLabel*>(QStringLiteral("label_firmware"));
    QCOMPARE(label->text(),
             QStringLiteral(
                 "Editor: v 3.24\n(Build: 240306)\n\nFirmware: unknown\n\nLatest software and firmware on"));
}

// Both windows live in the same process, so it is the profile, not the platform the test runs on,
// that decides whether the button exists.
void MainWindowTest::testConnectionOnlyOnMacos() {
    test::WindowFixture windows(Profile::Windows);
    QVERIFY(!windows->findChild<QPushButton*>(QStringLiteral("button_test_connection")));
    test::WindowFixture mac(Profile::MacOS);
    auto* test = mac->findChild<QPushButton*>(QStringLiteral("button_test_connection"));
    QVERIFY(test);
    QCOMPARE(test->text(), QStringLiteral("Test Connection"));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
