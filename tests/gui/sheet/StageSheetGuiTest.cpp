/*
 * Drives a real editor window through Qt Test to check the print sheet button, the print preview
 * it opens and the text that says where the settings come from. Each test builds its own window
 * fixture, so no document or preview count carries over from one test to the next. User actions go
 * in through helpers and key clicks, and results are read back from the widgets, the document and
 * the fixture's record of previews. The printing test also runs pdftotext, so that program must be
 * installed.
 */
#include "GuiTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/dialogs/FileDialogs.h"
#include "editor/editing/EditorContext.h"

#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;

class StageSheetGuiTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each test row. The default locale belongs to the whole process, so
    // without the reset the paper chosen for one row would leak into later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void buttonStandsBetweenSendAndFirmwareLikeItsNeighbours_data();
    void buttonStandsBetweenSendAndFirmwareLikeItsNeighbours();
    void buttonAndCtrlPOpenThePreview_data();
    void buttonAndCtrlPOpenThePreview();
    void previewPrintsWhatTheWindowShows();
    void headerNamesWhereTheSettingsComeFrom();
};

// The rows must supply a column called "profile" of type Profile, since the test fetches it under
// that name.
void StageSheetGuiTest::buttonStandsBetweenSendAndFirmwareLikeItsNeighbours_data() {
    test::addProfileRows();
}

// "print sheet" fills the free room between "send to KQ" and "update firmware" in the neighbours' size,
// font and look, overlapping nothing, its caption whole.
void StageSheetGuiTest::buttonStandsBetweenSendAndFirmwareLikeItsNeighbours() {
    QFETCH(Profile, profile);
    test::WindowFixture window(profile);
    auto* controls = test::widget<QFrame>(window.get(), QStringLiteral("frame_controls"));
    auto* print = test::widget<QPushButton>(controls, QStringLiteral("button_print_sheet"));
    auto* send = test::widget<QPushButton>(controls, QStringLiteral("button_save_to_kq"));
    auto* firmware = test::widget<QPushButton>(controls, QStringLiteral("button_update_firmware"));
    QCOMPARE(print->text(), QStringLiteral("print\n sheet"));
    // The button spans x 830 up to 940, so the two checks below need the left neighbour to end
    // before 830 and the right one to start after 940.
    QCOMPARE(print->geometry(), QRect(830, 15, 110, 50));
    QVERIFY(print->x() > send->x() + send->width());
    QVERIFY(print->x() + print->width() < firmware->x());
    QCOMPARE(print->font(), send->font());
    QCOMPARE(print->styleSheet(), send->styleSheet());
    QCOMPARE(print->palette(), send->palette());
    QWidget* area = print->parentWidget();
    QVERIFY(area->rect().contains(print->geometry()));
    // geometry() is relative to the parent, so only direct children share the button's coordinates
    // and can be compared with it. Children at a negative x are left out.
    for (QWidget* other : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != print && other->x() >= 0) {
            QVERIFY2(!other->geometry().intersects(print->geometry()), qPrintable(other->objectName()));
        }
    }
    // The caption has a hard line break, so each line is measured alone; the second one counts its
    // leading space.
    for (const QString& line : print->text().split(QLatin1Char('\n'))) {
        QVERIFY(print->fontMetrics().horizontalAdvance(line) < print->width());
    }
}

void StageSheetGuiTest::buttonAndCtrlPOpenThePreview_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    // The two rows expect different paper, so a fixed page size would fail one of them.
    QTest::newRow("Germany: A4") << QLocale(QLocale::German, QLocale::Germany) << QPageSize::A4;
    QTest::newRow("United States: Letter")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QPageSize::Letter;
}

// The button and Ctrl+P open the print preview, on the locale's paper, in landscape for the KQ-18's six
// columns.
void StageSheetGuiTest::buttonAndCtrlPOpenThePreview() {
    QFETCH(QLocale, locale);
    QFETCH(QPageSize::PageSizeId, paper);
    // Set before the window is built, so that everything the window does runs under the row's
    // locale.
    QLocale::setDefault(locale);
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window.showActive());
    test::click(window.get(), QStringLiteral("button_print_sheet"));
    QCOMPARE(window.previews.opened, 1);
    QCOMPARE(window.previews.layout.pageSize().id(), paper);
    QCOMPARE(window.previews.layout.orientation(), QPageLayout::Landscape);

    // The count runs on from the click above: 2 means that the shortcut opened exactly one more
    // preview.
    QTest::keyClick(window->notebook(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(window.previews.opened, 2);
    QVERIFY(window.log.messages.isEmpty());
}

// The sheet printed from the preview shows the settings as the window holds them, and says where they
// come from.
void StageSheetGuiTest::previewPrintsWhatTheWindowShows() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::MacOS);
    QVERIFY(window.showActive());
    // Choosing this button first makes the name entry edit ias[2], which the check below confirms
    // before anything is printed.
    test::click(window.get(), QStringLiteral("button_knop_2"));
    auto* name = test::widget<QLineEdit>(window.get(), QStringLiteral("entry_name_np"));
    test::typeAndEnter(name, QStringLiteral("Lead"));
    QCOMPARE(window->context().doc.ias[2].name, std::string("Lead"));

    // The path has to be set before the key press, because the PDF is expected to exist as soon as
    // the key has been handled.
    window.previews.pdfPath = dir.filePath(QStringLiteral("sheet.pdf"));
    QTest::keyClick(window->notebook(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(window.previews.opened, 1);
    QVERIFY(QFile::exists(window.previews.pdfPath));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {window.previews.pdfPath, QStringLiteral("-")});
    // waitForFinished also returns false when the program cannot be started, so the failure
    // message names the tool and its package.
    QVERIFY2(pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0, "pdftotext (poppler-utils)");
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The window never loaded a file and its name entry was edited, hence "untitled" together with
    // the note about changes.
    for (const char* part :
         {"Page A", "KQ-18", "Lead", "untitled, with changes not saved", "Presets", "page 1 of"}) {
        QVERIFY2(text.contains(QString::fromLatin1(part)), part);
    }
}

// The header names the settings as the window title does, and says when they have changed since.
void StageSheetGuiTest::headerNamesWhereTheSettingsComeFrom() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    QCOMPARE(window->settings().settingsSource(), QStringLiteral("untitled"));

    const QString file = dir.filePath(QStringLiteral("gig.hex"));
    QVERIFY(QFile::copy(test::sourceDir() + QStringLiteral("/templates/09330101.hex"), file));
    // The answer of the file dialog is laid down before the click that asks for it, here and at
    // each load or save below.
    FileDialogs::setNextFileName(file);
    test::click(window.get(), QStringLiteral("button_load_from_computer"));
    QCOMPARE(window->settings().settingsSource(), QStringLiteral("gig.hex"));
    // The undo of a load takes the name back with the settings.
    window->context().editor.undoStack().undo();
    QCOMPARE(window->settings().settingsSource(), QStringLiteral("untitled"));
    window->context().editor.undoStack().redo();
    QCOMPARE(window->settings().settingsSource(), QStringLiteral("gig.hex"));

    // Changing the model adds the note about unsaved changes; saving under another name then
    // removes the note and takes over the new name.
    window->change_model(15);
    QCOMPARE(window->settings().settingsSource(), QStringLiteral("gig.hex, with changes not saved"));
    FileDialogs::setNextFileName(dir.filePath(QStringLiteral("gig-kq5.hex")));
    test::click(window.get(), QStringLiteral("button_save_to_computer"));
    QCOMPARE(window->settings().settingsSource(), QStringLiteral("gig-kq5.hex"));

    // A file that is refused leaves the settings, and the name of where they came from, as they were.
    const QString damaged = dir.filePath(QStringLiteral("damaged.hex"));
    QFile out(damaged);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The record announces 0x20 data bytes at address 0000 but holds a single one, 01, and no
    // checksum.
    out.write(":2000000001\n");
    out.close();
    FileDialogs::setNextFileName(damaged);
    test::click(window.get(), QStringLiteral("button_load_from_computer"));
    QCOMPARE(window->settings().settingsSource(), QStringLiteral("gig-kq5.hex"));
}

QTEST_MAIN(StageSheetGuiTest)
#include "StageSheetGuiTest.moc"
