/*
 * Drives loading and saving of settings files through a test window and checks the document, the
 * remembered file name and the logged messages afterwards. Most tests build a real hex file in
 * their own temporary folder, hand its path to FileDialogs::setNextFileName in place of a user's
 * choice, and then press the load or save button. That order matters, because the button press is
 * what uses the prepared name. One test lets the real save dialog open and operates it from a
 * timer, and another delivers a file by drag and drop.
 */
#include "GuiTestSupport.h"
#include "WindowFixture.h"
#include "core/FailDevice.h"

#include "editor/FileDialogs.h"
#include "image/HexFile.h"
#include "image/SettingsCodec.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

namespace {

// Writes an image whose slot 0 is named `name` into dir and returns its path.
QString writeImage(const QTemporaryDir& dir, const QString& file, const std::string& name, int marker = 11) {
    // Encodes a fresh document into an erased image, then writes it with checksums. The marker is
    // patched in after updatedata, which could otherwise overwrite it, and before the write, so
    // the checksums cover it. With the default of 11 the image stays as updatedata made it; 12
    // makes a well-formed file that the loader refuses as 6x6.
    EditorDocument doc;
    doc.ias[0].name = name;
    HexImage image = HexImage::erased();
    updatedata(doc, image, Profile::Windows);
    if (marker != 11) {
        image.change_value_to_int(53, HexImage::byteStart(22), HexImage::byteEnd(22), marker);
    }
    const QString path = dir.filePath(file);
    write_hex_checksummed(image, path.toStdString());
    return path;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data isn't a test itself: it supplies
// the rows for the slot of the same name without that ending, which then runs once per row.
class ComputerFilesGuiTest : public QObject {
    Q_OBJECT

  private slots:
    void loadRemembersNameByProfile_data();
    void loadRemembersNameByProfile();
    void cancelledLoadChangesNothing();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void saveAppliesSuffixRuleAndOffersName();
    void failedSaveReportsAndKeepsName();
    void saveOnAFullDiskKeepsTheFileAndSaysWhy();
    void saveDialogKeepsALoadedNameWithQuotes();
    void droppedFileLoads();
};

// The profile travels as an int, a type QFETCH already knows, and is cast back in the test. For
// live.hex, the Windows row expects the full path to be remembered, the macOS row just "live.hex".
void ComputerFilesGuiTest::loadRemembersNameByProfile_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("wholePath");
    QTest::newRow("windows") << int(Profile::Windows) << true;
    QTest::newRow("macos") << int(Profile::MacOS) << false;
}

void ComputerFilesGuiTest::loadRemembersNameByProfile() {
    QFETCH(int, profile);
    QFETCH(bool, wholePath);
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("live.hex"), "Clean");
    // The braces are needed: with round brackets this line would declare a function taking a
    // Profile instead of creating a window.
    test::WindowFixture window{Profile(profile)};
    FileDialogs::setNextFileName(path);
    window->press_load_from_computer();
    QCOMPARE(window->context().doc.ias[0].name, std::string("Clean"));
    QCOMPARE(QString::fromStdString(window->context().doc.loaded_filename),
             wholePath ? path : QStringLiteral("live.hex"));
}

void ComputerFilesGuiTest::cancelledLoadChangesNothing() {
    test::WindowFixture window(Profile::Windows);
    window.log.messages.clear();
    window->context().doc.ias[0].name = "edited";
    // A null name plays the part of a dialog the user cancelled.
    FileDialogs::setNextFileName(QString());
    window->press_load_from_computer();
    QCOMPARE(window->context().doc.ias[0].name, std::string("edited"));
    QVERIFY(window.log.messages.isEmpty());
}

void ComputerFilesGuiTest::refusedFilesChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("six by six") << QStringLiteral("marker12");
    QTest::newRow("truncated") << QStringLiteral("truncated");
}

// Each row yields a path that must be refused: one never created, one with marker 12, and one
// valid file cut to half its size. The document, the remembered name and the image lines must all
// survive, so a load that fails halfway must not leave partial data behind.
void ComputerFilesGuiTest::refusedFilesChangeNothing() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("missing.hex"));
    if (kind == QStringLiteral("marker12")) {
        path = writeImage(dir, QStringLiteral("sixbysix.hex"), "Other", 12);
    } else if (kind == QStringLiteral("truncated")) {
        path = writeImage(dir, QStringLiteral("short.hex"), "Other");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The QFile closes at the end of this block, so the shortened file is complete on disk
        // before the window reads it.
        file.resize(file.size() / 2);
    }
    test::WindowFixture window(Profile::Windows);
    window->context().doc.ias[0].name = "edited";
    window->context().doc.loaded_filename = "before.hex";
    // A copy, not a reference, or the later comparison would compare the image with itself.
    const std::vector<std::string> imageBefore = window->context().image.newLines;
    window.log.messages.clear();
    FileDialogs::setNextFileName(path);
    window->press_load_from_computer();
    QCOMPARE(window->context().doc.ias[0].name, std::string("edited"));
    QCOMPARE(window->context().doc.loaded_filename, std::string("before.hex"));
    QVERIFY(window->context().image.newLines == imageBefore);
    // Checked before front() is used, since a failed QCOMPARE leaves the test and front() on an
    // empty list is undefined.
    QCOMPARE(window.log.messages.size(), 1);
    if (kind == QStringLiteral("missing")) {
        QCOMPARE(window.log.messages.front(), QStringLiteral("File does not exist!"));
    } else if (kind == QStringLiteral("marker12")) {
        QCOMPARE(window.log.messages.front(), QStringLiteral("This is a 6x6 file. Can't load data!"));
    } else {
        QVERIFY(window.log.messages.front().contains(QStringLiteral("short.hex")));
    }
}

void ComputerFilesGuiTest::saveAppliesSuffixRuleAndOffersName() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::MacOS);
    window.log.messages.clear();
    window->context().doc.ias[3].name = "Lead";
    // Given without a suffix, so the save has to add it: "settings" must end up as "settings.hex".
    FileDialogs::setNextFileName(dir.filePath(QStringLiteral("settings")));
    window->press_save_to_computer();
    QCOMPARE(FileDialogs::lastProposedName(), QString());
    QCOMPARE(window.log.messages, QStringList{QStringLiteral("Saved to computer")});
    const QString written = dir.filePath(QStringLiteral("settings.hex"));
    HexReadResult read = read_hex(written.toStdString());
    QVERIFY(read.status.ok());
    EditorDocument decoded;
    loaddata(read.image, decoded);
    QCOMPARE(decoded.ias[3].name, std::string("Lead"));
    // The next save offers the whole path of the file written, on the macOS profile too.
    FileDialogs::setNextFileName(QString());
    // This save is cancelled by the null name; it runs just to record which name would be offered.
    window->press_save_to_computer();
    QCOMPARE(FileDialogs::lastProposedName(), written);
}

void ComputerFilesGuiTest::failedSaveReportsAndKeepsName() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.log.messages.clear();
    window->context().doc.loaded_filename = "before.hex";
    // The parent folders don't exist, so the file can't be created.
    FileDialogs::setNextFileName(dir.filePath(QStringLiteral("no/such/folder/out.hex")));
    window->press_save_to_computer();
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY(window.log.messages.front() != QStringLiteral("Saved to computer"));
    QVERIFY(window.log.messages.front().contains(QStringLiteral("out.hex")));
    QCOMPARE(window->context().doc.loaded_filename, std::string("before.hex"));
}

void ComputerFilesGuiTest::saveOnAFullDiskKeepsTheFileAndSaysWhy() {
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("live.hex"), "Clean");
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->openSettingsFile(path));
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Makes the new content differ from the file on disk; without an edit, an overwritten file
    // could pass the byte comparison.
    window->context().doc.ias[0].name = "Edited";
    window.log.messages.clear();
    {
        // The block limits the simulated full disk to the save, so that the checks below run under
        // normal conditions.
        test::ScopedFullDisk fullDisk(4096);
        FileDialogs::setNextFileName(path);
        window->press_save_to_computer();
    }
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY2(window.log.messages.front().contains(QStringLiteral("No space left on device")),
             qPrintable(window.log.messages.front()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also be
    // caught.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("live.hex")});
}

// The real save dialog, accepted with Enter: a loaded file whose name holds double quotes (which Qt's
// dialog reads as a list of names) is saved under its own name, not under the part between the quotes.
void ComputerFilesGuiTest::saveDialogKeepsALoadedNameWithQuotes() {
    QTemporaryDir dir;
    // Double quotes are legal in file names on Linux and macOS but not on Windows file systems.
    const QString name = QStringLiteral("it's \"q\" ;$(x).hex");
    const QString path = writeImage(dir, name, "Clean");
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->openSettingsFile(path));
    window->context().doc.ias[5].name = "Edited";
    window.log.messages.clear();

    // Declared before the timer, so it outlives the lambda that refers to it. While it is null,
    // each tick looks for a visible name field; once filled, Enter isn't pressed again.
    QString offered;
    QTimer user; // presses Enter in the save dialog and answers "replace?" with Yes
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog != nullptr && offered.isNull()) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (field != nullptr && field->isVisible()) {
                offered = field->text();
                field->setFocus();
                // Later, so that this timer can answer the question the key may open.
                QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
            }
        }
    });
    // Must start before the save, which blocks while its dialog is open; the timer keeps firing in
    // the dialog's own event loop.
    user.start(50);
    QTimer::singleShot(20000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close(); // never hang the test run
        }
    });
    window->press_save_to_computer();
    user.stop();

    QCOMPARE(offered, name);
    QCOMPARE(window.log.messages, QStringList{QStringLiteral("Saved to computer")});
    // A save under the part between the quotes would show up here as a second file named q or
    // similar.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
    const HexReadResult saved = read_hex(path.toStdString());
    QVERIFY(saved.status.ok());
    EditorDocument decoded;
    loaddata(saved.image, decoded);
    QCOMPARE(decoded.ias[5].name, std::string("Edited"));
    QCOMPARE(QString::fromStdString(window->context().doc.loaded_filename), path);
}

void ComputerFilesGuiTest::droppedFileLoads() {
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("dropped.hex"), "Dropped");
    test::WindowFixture window(Profile::Windows);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so the events and the mime data can live
    // on the stack and the result can be checked right away.
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    QCOMPARE(window->context().doc.ias[0].name, std::string("Dropped"));
    QCOMPARE(QString::fromStdString(window->context().doc.loaded_filename), path);
}

// Supplies main() with the application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(ComputerFilesGuiTest)
#include "ComputerFilesGuiTest.moc"
