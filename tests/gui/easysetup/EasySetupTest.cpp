/*
 * Checks the wizard on the Easy Setup tab, which turns three clicks into the name of a template
 * file and loads it. A model button gives four digits, a device button adds two and a template
 * button two more, so 0933, 08 and 03 lead to 09330803.hex. The frame of the current step stands
 * in view while others are parked far outside, so the tests read the step from frame positions as
 * well as from step() and the code. Each test builds its own window, and those that expect a
 * certain template result work in a scratch folder.
 */
#include "UserActions.h"
#include "WindowFixture.h"

#include "easysetup/EasySetupTab.h"
#include "easysetup/core/WizardChoices.h"
#include "editor/editing/EditorContext.h"
#include "image/HexFile.h"
#include "image/SettingsCodec.h"

#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kq;

namespace {

// Gives null for a name the window does not have. modelsOfferedByV4 uses that to see whether a
// model is offered, while the other callers use the result at once and need a button that exists.
QPushButton* button(MainWindow& window, const QString& name) {
    return window.findChild<QPushButton*>(name);
}

// Steps count from 1, and the position is relative to the frame's parent. The frame of the step
// has to exist.
QPoint framePos(MainWindow& window, int step) {
    return window.findChild<QFrame*>(QStringLiteral("frame_easysetup%1").arg(step))->pos();
}

} // namespace

class EasySetupTest : public QObject {
    Q_OBJECT

  private slots:
    void modelsOfferedByV4_data();
    void modelsOfferedByV4();
    void stepsAndCodes();
    void captionsFollowTheDevice();
    void everyTemplateCaptionFitsItsButton_data();
    void everyTemplateCaptionFitsItsButton();
    void templateLoadsNotesThenImage();
    void missingTemplateKeepsEdits();
    void visitingTheTabRestartsTheWizard();
};

void EasySetupTest::modelsOfferedByV4_data() {
    QTest::addColumn<bool>("v4");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QPoint>("kq18");
    QTest::addColumn<QPoint>("frame");
    QTest::addColumn<QPoint>("tile6");
    // The macOS rows are the Windows rows moved 10 pixels to the right. Turning v4 on moves only
    // the 1836 button, by 135 pixels to the left and 10 down, for example from (760, 290) to (625,
    // 300).
    QTest::newRow("v4 off") << false << int(Profile::Windows) << QPoint(760, 290) << QPoint(5, 5)
                            << QPoint(120, 235);
    QTest::newRow("v4 on") << true << int(Profile::Windows) << QPoint(625, 300) << QPoint(5, 5)
                           << QPoint(120, 235);
    QTest::newRow("v4 off macos") << false << int(Profile::MacOS) << QPoint(770, 290) << QPoint(15, 5)
                                  << QPoint(130, 235);
    QTest::newRow("v4 on macos") << true << int(Profile::MacOS) << QPoint(635, 300) << QPoint(15, 5)
                                 << QPoint(130, 235);
}

void EasySetupTest::modelsOfferedByV4() {
    QFETCH(bool, v4);
    QFETCH(int, profile);
    QFETCH(QPoint, kq18);
    QFETCH(QPoint, frame);
    QFETCH(QPoint, tile6);
    test::WindowFixture window(Profile(profile), {.v4 = v4});
    // Without v4 the 2236 button is not merely hidden but absent from the window, so the search
    // itself is the check.
    QCOMPARE(button(*window, QStringLiteral("button_easysetup1_2236")) != nullptr, v4);
    QCOMPARE(button(*window, QStringLiteral("button_easysetup1_1836"))->pos(), kq18);
    QCOMPARE(framePos(*window, 1), frame);
    // (-1000, -1000) is where a frame waits while its step is not the current one.
    QCOMPARE(framePos(*window, 2), QPoint(-1000, -1000));
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("frame_easysetup2_06"))->pos(), tile6);
}

void EasySetupTest::stepsAndCodes() {
    test::WindowFixture window(Profile::Windows);
    EasySetupTab* wizard = window->easySetupTab();
    // The tab is opened before the first model click, because a visit to it resets the wizard and
    // would throw away a code begun earlier.
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabEasySetup));
    test::click(window.get(), QStringLiteral("button_easysetup1_0933"));
    QCOMPARE(wizard->easysetup(), QStringLiteral("0933"));
    QCOMPARE(framePos(*window, 2), QPoint(5, 5));
    test::click(window.get(), QStringLiteral("button_easysetup2_08"));
    QCOMPARE(wizard->easysetup(), QStringLiteral("093308"));
    QCOMPARE(framePos(*window, 3), QPoint(5, 5));
    QCOMPARE(framePos(*window, 2), QPoint(-1000, -1000));
    // Back to step 2 keeps the model.
    test::click(window.get(), QStringLiteral("button_back_step2"));
    // Going back cuts the code to the digits of the steps before, so 093308 becomes 0933 and then
    // an empty string. The model's digits therefore need not be chosen again for another device.
    QCOMPARE(wizard->easysetup(), QStringLiteral("0933"));
    QCOMPARE(wizard->step(), 2);
    test::click(window.get(), QStringLiteral("button_back_step1"));
    QCOMPARE(wizard->easysetup(), QString());
    QCOMPARE(wizard->step(), 1);
}

void EasySetupTest::captionsFollowTheDevice() {
    test::WindowFixture window(Profile::Windows);
    // The step 3 buttons are the same widgets for each device and get their captions when a device
    // is chosen, here 13 and then 01 for one model.
    test::click(window.get(), QStringLiteral("button_easysetup1_0515"));
    test::click(window.get(), QStringLiteral("button_easysetup2_13"));
    QCOMPARE(button(*window, QStringLiteral("button_easysetup3_04"))->text(), QStringLiteral("Looper"));
    test::click(window.get(), QStringLiteral("button_back_step2"));
    test::click(window.get(), QStringLiteral("button_easysetup2_01"));
    QCOMPARE(button(*window, QStringLiteral("button_easysetup3_01"))->text(), QStringLiteral("BLANK"));
    QCOMPARE(button(*window, QStringLiteral("button_easysetup3_02"))->text(),
             QStringLiteral("5 Presets\nBank Up/Down"));
    QCOMPARE(button(*window, QStringLiteral("button_easysetup3_09"))->text(), QStringLiteral("Diezel VHX"));
    // A device without a tenth caption leaves that button empty. It stays clickable, which
    // missingTemplateKeepsEdits makes use of.
    QCOMPARE(button(*window, QStringLiteral("button_easysetup3_10"))->text(), QString());
}

void EasySetupTest::everyTemplateCaptionFitsItsButton_data() {
    QTest::addColumn<int>("profile");
    QTest::newRow("windows") << int(Profile::Windows);
    QTest::newRow("macos") << int(Profile::MacOS);
}

// Every caption of every model and device is shown whole: no line is cut at the button's edges. The captions
// of one page share one size, which is the template font unless a caption of the page does not fit it.
void EasySetupTest::everyTemplateCaptionFitsItsButton() {
    QFETCH(int, profile);
    // v4 is on so that the model buttons which exist only then are in the window too.
    test::WindowFixture window(Profile(profile), {.v4 = true});
    EasySetupTab* tab = window->easySetupTab();
    const QFont templateFont = window->context().profile.FONT_TMPL;
    int shrunk = 0;
    for (const easysetup::WizardModel& model : easysetup::kWizardModels) {
        for (int device = 1; device <= easysetup::kWizardDeviceCount; ++device) {
            // Each round goes back before it chooses a model, so that its code does not build on
            // the round before. The handlers are called directly, without clicks.
            tab->press_easysetup_return(0);
            tab->press_easysetup1(QString::fromLatin1(model.code.data(), model.code.size()));
            // The code needs two digits for a device, so 7 is passed as 07.
            tab->press_easysetup2(QStringLiteral("%1").arg(device, 2, 10, QLatin1Char('0')));
            const QString page = QStringLiteral("%1 %2")
                                     .arg(QString::fromLatin1(model.code.data(), model.code.size()))
                                     .arg(device);
            double size = 0;
            bool oneNeedsLess = false;
            for (int t = 1; t <= 10; ++t) {
                QPushButton* b =
                    button(*window, QStringLiteral("button_easysetup3_%1").arg(t, 2, 10, QLatin1Char('0')));
                // Qt applies a style's or style sheet's font when a widget is polished, normally
                // at its first showing. These buttons may not have been shown yet, and font()
                // could give another size without this call.
                b->ensurePolished();
                const QRect inside = b->rect().adjusted(1, 1, -1, -1);
                // The text is measured with its line breaks and centred in the button less one
                // pixel per side. A caption that is too wide or too high reaches past that area
                // and fails.
                const QRect needed = QFontMetrics(b->font()).boundingRect(inside, Qt::AlignCenter, b->text());
                QVERIFY2(inside.contains(needed),
                         qPrintable(QStringLiteral("%1 %2: %3").arg(page).arg(t).arg(b->text())));
                // The first button sets the size of the page, and each later one must match the
                // one before it, so all ten are equal.
                QVERIFY2(t == 1 || b->font().pointSizeF() == size, qPrintable(page));
                size = b->font().pointSizeF();
                // Two pixels per side are kept free here, against one above. One caption that
                // misses this margin in the template font is reason enough to shrink the whole
                // page.
                const QRect room = b->rect().adjusted(2, 2, -2, -2);
                oneNeedsLess =
                    oneNeedsLess ||
                    !room.contains(QFontMetrics(templateFont).boundingRect(room, Qt::AlignCenter, b->text()));
            }
            // Smaller only where the template font would not fit one of the page's captions.
            QCOMPARE(size < templateFont.pointSizeF(), oneNeedsLess);
            // Counts the shrunk pages. Were there none, the comparison above would hold with false
            // on both sides throughout and would prove nothing about shrinking.
            shrunk += size < templateFont.pointSizeF() ? 1 : 0;
        }
    }
    QVERIFY(shrunk > 0); // the pages with five-line captions
}

void EasySetupTest::templateLoadsNotesThenImage() {
    test::WindowFixture window(Profile::Windows, {.scratchTemplates = true});
    const QDir dir(window.templatesFolder());
    // The template is made with the program's own encoder: the document goes into an erased image,
    // which is then written under the code that the three clicks produce. The name and the model
    // number are the marks by which the loaded settings are recognised.
    EditorDocument doc;
    doc.ias[0].name = "Kemper";
    doc.model = 33;
    HexImage image = HexImage::erased();
    updatedata(doc, image, Profile::Windows);
    QVERIFY(write_hex_checksummed(image, dir.filePath(QStringLiteral("09330803.hex")).toStdString()).ok());
    // The notes share the code with the image and differ only in the ending, which is how the
    // wizard can find them.
    QFile notes(dir.filePath(QStringLiteral("09330803.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("notes\n");
    notes.close();

    QVERIFY(test::openTab(window->notebook(), MainWindow::TabEasySetup));
    test::click(window.get(), QStringLiteral("button_easysetup1_0933"));
    test::click(window.get(), QStringLiteral("button_easysetup2_08"));
    test::click(window.get(), QStringLiteral("button_easysetup3_03"));
    // Exactly one launch is expected, for the notes. The image is loaded into the editor and not
    // opened outside it.
    QCOMPARE(window.launches.opened,
             QStringList{QStringLiteral("file:") + dir.filePath(QStringLiteral("09330803.txt"))});
    QCOMPARE(window->context().doc.ias[0].name, std::string("Kemper"));
    QCOMPARE(window->context().doc.model, 33);
    // A finished load leaves the wizard: the Buttons tab shows the result, and the wizard is back
    // at its first step for the next visit.
    QCOMPARE(window->notebook()->currentIndex(), int(MainWindow::TabButtons));
    QCOMPARE(window->easySetupTab()->step(), 1);
    QCOMPARE(window->easySetupTab()->easysetup(), QString());
}

void EasySetupTest::missingTemplateKeepsEdits() {
    test::WindowFixture window(Profile::Windows, {.scratchTemplates = true});
    // This unsaved edit is the mark. A load that cleared or replaced the document before it found
    // the file missing would lose it.
    window->context().doc.ias[4].name = "edited";
    window.log.messages.clear();
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabEasySetup));
    test::click(window.get(), QStringLiteral("button_easysetup1_0515"));
    test::click(window.get(), QStringLiteral("button_easysetup2_01"));
    test::click(window.get(), QStringLiteral("button_easysetup3_10")); // an empty caption loads its code too
    QCOMPARE(window.log.messages, QStringList{QStringLiteral("File does not exist!")});
    QVERIFY(window.launches.opened.isEmpty());
    QCOMPARE(window->context().doc.ias[4].name, std::string("edited"));
    // A failed load leaves the wizard just as a successful one does, with the Buttons tab in front
    // and step 1 waiting.
    QCOMPARE(window->notebook()->currentIndex(), int(MainWindow::TabButtons));
    QCOMPARE(window->easySetupTab()->step(), 1);
}

void EasySetupTest::visitingTheTabRestartsTheWizard() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabEasySetup));
    test::click(window.get(), QStringLiteral("button_easysetup1_1836"));
    test::click(window.get(), QStringLiteral("button_easysetup2_07"));
    // The tab is left at step 3 with the code 183607. This half-made choice must be gone after the
    // return.
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabGlobal));
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabEasySetup));
    QCOMPARE(window->easySetupTab()->step(), 1);
    QCOMPARE(window->easySetupTab()->easysetup(), QString());
}

QTEST_MAIN(EasySetupTest)
#include "EasySetupTest.moc"
