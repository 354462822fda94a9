/*
 * Checks the state the editor reaches on start-up, before its window is shown, and the loading of
 * the pictures it draws with. The window tests build a WindowFixture, in several cases feed it an
 * image through loadImage, and then read the widgets back against the values that went in. The
 * picture tests use Pictures alone: load comes first and refuses a folder in which a required file
 * is unusable, and get then hands out pixmaps by name. Tests that damage a picture do so in a
 * temporary copy, so the source tree stays as it is.
 */
#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/buttons/ButtonGrid.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/look/Pictures.h"
#include "editor/widgets/FootswitchButton.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace kq;

namespace {

// Fills sysex entries 0 and 1 and the far entry 159, so a decode that stops early or shifts the
// entries by one shows up in the matching widgets.
EditorDocument documentWithSysex() {
    EditorDocument doc;
    doc.sysex[0] = "F0";
    doc.sysex[1] = "7E";
    doc.sysex[159] = "F7";
    return doc;
}

// Copies every picture the editor needs from the source tree into the folder bin (ending in "/"), and with
// withDoubleSize their double-size drawings too.
bool copyPictures(const QString& bin, bool withDoubleSize) {
    const QString source = test::sourceDir() + QStringLiteral("/bin/");
    for (const QString& name : Pictures::requiredFiles()) {
        // QFile::copy never overwrites, so bin must not hold these files yet. The first copy that
        // fails ends the work and leaves the folder partly filled.
        if (!QFile::copy(source + name, bin + name) ||
            (withDoubleSize &&
             !QFile::copy(source + Pictures::doubleSizeFile(name), bin + Pictures::doubleSizeFile(name)))) {
            return false;
        }
    }
    return true;
}

} // namespace

// QTest runs the private slots one by one; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once for each row. The tests build their own windows and
// Pictures, so none needs another to have run first.
class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void everyTabExistsBeforeTheWindowShows();
    void choosingATabShowsItsWidgets();
    void pageBShowsTheDecodedImageBeforeItIsShown();
    void everyTabShowsADecodeAtOnce();
    void encodeRightAfterADecodeWritesTheSameImage();
    void presetScrollBarArrowsAreDark_data();
    void presetScrollBarArrowsAreDark();
    void picturesRefuseMissingOrBrokenFiles_data();
    void picturesRefuseMissingOrBrokenFiles();
    void picturesAreDecodedOnDemand();
    void doubleSizePicturesServeDenserScreens();
    void unusableDoubleSizePictureFallsBackToThePicture_data();
    void unusableDoubleSizePictureFallsBackToThePicture();
    void missingDefaultTemplateOpensTheStartValues();
};

void StartupTest::everyTabExistsBeforeTheWindowShows() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->buttonsTab() != nullptr);
    QVERIFY(window->presetsTab() != nullptr);
    QVERIFY(window->expInputTab() != nullptr);
    QVERIFY(window->sysexTab() != nullptr);
    QVERIFY(window->globalTab() != nullptr);
    QVERIFY(window->easySetupTab() != nullptr);
    QCOMPARE(window->notebook()->count(), 6);
    QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("entry_sysex_0")) != nullptr);
    QVERIFY(window->buttonsTab()->grid()->button(MAX2) != nullptr);
    // The decoded template is shown in every tab's widgets before the first paint.
    const EditorDocument& doc = window->context().doc;
    // The expected text comes from the document itself, so the test holds whatever the default
    // template contains.
    QCOMPARE(test::widget<QLineEdit>(window.get(), QStringLiteral("entry_sysex_0"))->text(),
             QString::fromStdString(doc.sysex[0]));
    QCOMPARE(window->buttonsTab()->grid()->nameLabel(MAX2)->text(),
             QString::fromStdString(doc.ias[MAX2].name));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->notebook()->currentIndex(), int(MainWindow::TabButtons));
    // A default template that cannot be found logs a message, as
    // missingDefaultTemplateOpensTheStartValues shows, so an empty log also means that the
    // template was read.
    QVERIFY(window.log.messages.isEmpty());
}

void StartupTest::choosingATabShowsItsWidgets() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabSysex));
    QVERIFY(window->notebook()->currentWidget()->findChild<QLineEdit*>(QStringLiteral("entry_sysex_0")) !=
            nullptr);
}

// Slot 40 is on page B at the place slot 4 has on page A (40 - 36), and slot 58 is its long press
// (40 + 18). The labels are read before the window is shown and again with page B open, so opening
// the page must neither be needed to fill them nor change them.
void StartupTest::pageBShowsTheDecodedImageBeforeItIsShown() {
    EditorDocument doc;
    doc.model = 33;
    doc.ias[40].name = "Page B 5";
    doc.ias[58].holdtype = 1;
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    auto* grid = window->buttonsTab()->grid();
    QVERIFY(grid->button(40) != nullptr);
    QVERIFY(grid->button(4) != nullptr);
    QCOMPARE(grid->nameLabel(40)->text(), QStringLiteral("Page B 5"));
    QVERIFY(!grid->holdtypeLabel(58)->text().isEmpty());
    window->show();
    QVERIFY(test::openTab(grid, 1));
    QVERIFY(grid->button(40)->isVisible());
    QVERIFY(grid->cell(40)->isVisible());
    QCOMPARE(grid->cell(40)->geometry(), grid->cell(4)->geometry());
    QCOMPARE(grid->nameLabel(40)->text(), QStringLiteral("Page B 5"));
    QVERIFY(!grid->holdtypeLabel(58)->text().isEmpty());
    // The click goes to the real button, which shows that page B's buttons select their own slot,
    // 40, and not the slot 4 they share a place with.
    QTest::mouseClick(grid->button(40), Qt::LeftButton);
    QCOMPARE(window->context().doc.knop, 40);
}

// The three fields are read while the Sysex tab has not been opened, so the load itself has to
// fill them. Opening the tab afterwards must leave the text alone.
void StartupTest::everyTabShowsADecodeAtOnce() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().loadImage(test::imageOf(documentWithSysex())));
    QCOMPARE(test::widget<QLineEdit>(window.get(), QStringLiteral("entry_sysex_0"))->text(),
             QStringLiteral("F0"));
    QCOMPARE(test::widget<QLineEdit>(window.get(), QStringLiteral("entry_sysex_1"))->text(),
             QStringLiteral("7E"));
    QCOMPARE(test::widget<QLineEdit>(window.get(), QStringLiteral("entry_sysex_159"))->text(),
             QStringLiteral("F7"));
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabSysex));
    QCOMPARE(test::widget<QLineEdit>(window.get(), QStringLiteral("entry_sysex_0"))->text(),
             QStringLiteral("F0"));
}

// Load and encode follow each other with the window never shown, and the result must match the
// image that went in. Comparing the checksummed text covers the data and its checksums together.
void StartupTest::encodeRightAfterADecodeWritesTheSameImage() {
    const HexImage image = test::imageOf(documentWithSysex());
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().loadImage(image));
    window->settings().encodeDocument();
    QCOMPARE(window->context().image.toChecksummedText(), image.toChecksummedText());
}

void StartupTest::presetScrollBarArrowsAreDark_data() {
    test::addProfileRows();
}

// The Presets tab is built inside the window, whose text is light; the scroll bar's light groove still
// gets dark arrows.
void StartupTest::presetScrollBarArrowsAreDark() {
    QFETCH(Profile, profile);
    test::WindowFixture window(profile);
    const auto* bar = test::widget<QScrollBar>(window.get(), QStringLiteral("scrollbar_presets"));
    QCOMPARE(bar->palette().color(QPalette::ButtonText), window->profile().kleur_back);
}

void StartupTest::picturesRefuseMissingOrBrokenFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents"); // empty: the file is removed
    QTest::newRow("missing") << "pijl.png" << QByteArray();
    QTest::newRow("not a picture") << "titel.png" << QByteArray("this is text, not a PNG");
    QTest::newRow("empty file") << "3.png" << QByteArray("");
    // Only the eight bytes of the PNG signature, with no chunk after them: the file passes for a
    // PNG at first sight but has no size to read.
    QTest::newRow("cut-off header") << "logo.png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
}

void StartupTest::picturesRefuseMissingOrBrokenFiles() {
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString bin = dir.path() + QStringLiteral("/");
    QVERIFY(copyPictures(bin, false));
    QFile::remove(bin + file);
    // The row is recognised by its tag because QByteArray() and QByteArray("") are both empty, and
    // "empty file" must still create a file of no bytes. The inner scope closes out, and so
    // flushes it, before load reads the folder.
    if (QTest::currentDataTag() != QByteArray("missing")) {
        QFile out(bin + file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    Pictures pictures;
    QString error;
    QVERIFY(!pictures.load(bin, &error));
    QVERIFY2(error.contains(QDir(bin).absoluteFilePath(file)), qPrintable(error));
    // One bad file makes the whole load fail: even button.png, whose copy is sound, is not handed
    // out afterwards.
    QVERIFY(pictures.get(QStringLiteral("button.png")).isNull());
}

void StartupTest::picturesAreDecodedOnDemand() {
    Pictures pictures;
    QVERIFY(pictures.load(test::sourceDir() + QStringLiteral("/bin/"), nullptr));
    const QPixmap panel = pictures.get(QStringLiteral("rc600x400.png"));
    QCOMPARE(panel.size(), QSize(600, 400));
    // Equal cache keys mean that both calls share one pixmap, so the second request does not
    // decode the file again.
    QCOMPARE(pictures.get(QStringLiteral("rc600x400.png")).cacheKey(), panel.cacheKey());
    QVERIFY(pictures.get(QStringLiteral("not-listed.png")).isNull());
}

// On a screen with more device pixels to a pixel of the window a picture comes from its double-size
// drawing: at 2 as it is, in between made smaller to the screen's pixels once, above 2 as at 2. Each covers
// the picture's size in the window.
void StartupTest::doubleSizePicturesServeDenserScreens() {
    const QString bin = test::sourceDir() + QStringLiteral("/bin/");
    Pictures pictures;
    QVERIFY(pictures.load(bin, nullptr));
    const QString name = QStringLiteral("rc280x190.png");
    QVERIFY(pictures.hasDoubleSize(name));
    QCOMPARE(pictures.size(name), QSize(280, 190));
    struct Case {
        qreal screen;
        qreal ratio;
        QSize pixels;
    };
    // Sizes are the picture's times the ratio, rounded to whole pixels: at 1.25 the height is 190
    // * 1.25 = 237.5, which becomes 238. A screen at 3 gets the pixmap for 2, as there is no
    // denser drawing to take it from.
    for (const Case& c :
         {Case{1.0, 1.0, {280, 190}}, Case{1.25, 1.25, {350, 238}}, Case{1.5, 1.5, {420, 285}},
          Case{2.0, 2.0, {560, 380}}, Case{3.0, 2.0, {560, 380}}}) {
        const QPixmap pixmap = pictures.get(name, c.screen);
        QCOMPARE(pixmap.size(), c.pixels);
        QCOMPARE(pixmap.devicePixelRatio(), c.ratio);
        // The pixel size is rounded, so the size in the window may be off by a fraction; less than
        // one pixel is accepted.
        QVERIFY(std::abs(pixmap.deviceIndependentSize().width() - 280) < 1);
        QCOMPARE(pictures.get(name, c.screen).cacheKey(), pixmap.cacheKey());
    }
    const QImage drawn(bin + Pictures::doubleSizeFile(name));
    // Images in different formats do not compare equal, so both sides are brought to RGB32 before
    // their pixels are compared.
    QCOMPARE(pictures.get(name, 2.0).toImage().convertToFormat(QImage::Format_RGB32),
             drawn.convertToFormat(QImage::Format_RGB32));
}

void StartupTest::unusableDoubleSizePictureFallsBackToThePicture_data() {
    QTest::addColumn<QByteArray>("contents"); // empty: the file is removed
    QTest::addColumn<bool>("headerSound");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not a picture") << QByteArray("this is text, not a PNG") << false;
    QFile picture(test::sourceDir() + QStringLiteral("/bin/button.png"));
    QFile doubleSize(test::sourceDir() + QStringLiteral("/bin/button@2x.png"));
    // Without this check an unreadable file would yield an empty array, and the rows below would
    // quietly repeat the "missing" case.
    if (!picture.open(QIODevice::ReadOnly) || !doubleSize.open(QIODevice::ReadOnly)) {
        QFAIL("cannot read the footswitch picture");
    }
    // A sound PNG of the wrong size is turned down by load already, hence false. The cut-off one
    // keeps a readable header in its first 100 bytes, so load accepts it and the damage is only
    // met when get decodes the pixels.
    QTest::newRow("the picture's own size") << picture.readAll() << false;
    QTest::newRow("pixels cut off") << doubleSize.read(100) << true;
}

// A double-size picture that is missing or cannot be used does not stop start-up: the picture itself is
// shown, enlarged by the screen.
void StartupTest::unusableDoubleSizePictureFallsBackToThePicture() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, headerSound);
    QTemporaryDir dir;
    const QString bin = dir.path() + QStringLiteral("/");
    QVERIFY(copyPictures(bin, true));
    const QString name = QStringLiteral("button.png");
    QFile::remove(bin + Pictures::doubleSizeFile(name));
    if (!contents.isEmpty()) {
        QFile out(bin + Pictures::doubleSizeFile(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    Pictures pictures;
    QString error;
    QVERIFY2(pictures.load(bin, &error), qPrintable(error));
    QCOMPARE(pictures.hasDoubleSize(name), headerSound);
    const QPixmap shown = pictures.get(name, 2.0);
    QCOMPARE(shown.size(), QSize(42, 42));
    QCOMPARE(shown.devicePixelRatio(), 1.0);
    // The fallback is the very pixmap that a plain screen gets, not a second decode or an enlarged
    // copy.
    QCOMPARE(shown.cacheKey(), pictures.get(name, 1.0).cacheKey());
    // The fallback is made per picture: titel.png still comes from its own double-size drawing.
    QVERIFY(pictures.hasDoubleSize(QStringLiteral("titel.png")));
    QCOMPARE(pictures.get(QStringLiteral("titel.png"), 2.0).size(), QSize(1002, 110));
}

// Without the default template the editor works on its start values over an erased EEPROM, which a save
// then fills in whole.
void StartupTest::missingDefaultTemplateOpensTheStartValues() {
    test::WindowFixture window(Profile::Windows, {.scratchTemplates = true});
    QCOMPARE(window.log.messages, QStringList{QStringLiteral("File does not exist!")});
    QVERIFY(window->context().image.newLines == HexImage::erased().newLines);
    // A default-constructed document holds the start values, so the expectation follows them when
    // they change.
    const EditorDocument start;
    QCOMPARE(window->context().doc.ias, start.ias);
    QCOMPARE(window->context().doc.presets, start.presets);
    QCOMPARE(window->context().doc.knop, 0);
}

// Creates the application object that widgets and pixmaps need and runs the slots. The .moc file
// is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
