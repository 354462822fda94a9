/*
 * Tests loading and saving settings files through the main window, from the file dialog down to
 * the bytes on disk. A typical test writes an image with writeImage, queues the dialog's answer
 * with FileDialogs::setNextFileName, calls loadFromComputer or saveToComputer, and then compares
 * the document, the remembered file name and the message log. The name must be queued before the
 * call that opens the dialog. Where messages are counted, the log is cleared shortly before the
 * step under test, so that the count covers that step alone.
 */
#include "GuiTestSupport.h"
#include "WindowFixture.h"
#include "core/FailDevice.h"

#include "editor/dialogs/FileDialogs.h"
#include "editor/editing/EditorContext.h"
#include "image/HexFile.h"
#include "image/SettingsCodec.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kq;

namespace {

// Writes an image whose slot 0 is named `name` into dir and returns its path.
QString writeImage(const QTemporaryDir& dir, const QString& file, const std::string& name, int marker = 11) {
    EditorDocument doc;
    doc.ias[0].name = name;
    HexImage image = HexImage::erased();
    updatedata(doc, image, Profile::Windows);
    // The default 11 leaves the layout marker as updatedata wrote it. Another value is written
    // over it as two decimal digits, so 5 becomes "05" and 12 stays "12".
    if (marker != 11) {
        image.writeChars(53, HexImage::byteStart(22),
                         QStringLiteral("%1").arg(marker, 2, 10, QLatin1Char('0')).toStdString());
    }
    const QString path = dir.filePath(file);
    // Comes after the marker is patched, so that the record checksums fit the patched text and the
    // marker is the only odd thing in the file.
    write_hex_checksummed(image, path.toStdString());
    return path;
}

// The name of slot 0 in the file at path, as the editor reads it.
std::string slotZeroName(const QString& path) {
    const HexReadResult read = read_hex(path.toStdString());
    EditorDocument decoded;
    // A file that cannot be read leaves the document as constructed, so the caller gets the
    // default name of slot 0, which then fails the comparison with the expected one.
    if (read.status.ok()) {
        loaddata(read.image, decoded);
    }
    return decoded.ias[0].name;
}

// The most memory this process has held so far, in KiB (0 where the system does not tell).
long peakMemoryKiB() {
    // Linux only: elsewhere the file cannot be opened and the function returns 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // VmHWM is the peak resident size. From "VmHWM:   12345 kB", mid(6) drops the label,
            // trimmed() the padding, and the part before the next space gives 12345.
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return 0;
}

} // namespace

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
    void loadSaysOnceWhatItFoundInTheFile();
    void largeFileIsRefusedWithoutBeingRead();
    void saveOverAFileChangedOnDiskAsks_data();
    void saveOverAFileChangedOnDiskAsks();
    void saveOverAnUnchangedOrRemovedFileDoesNotAsk();
};

void ComputerFilesGuiTest::loadRemembersNameByProfile_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("wholePath");
    // The profile travels as an int, which needs no metatype declaration; the test casts it back.
    QTest::newRow("windows") << int(Profile::Windows) << true;
    QTest::newRow("macos") << int(Profile::MacOS) << false;
}

void ComputerFilesGuiTest::loadRemembersNameByProfile() {
    QFETCH(int, profile);
    QFETCH(bool, wholePath);
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("live.hex"), "Clean");
    test::WindowFixture window{Profile(profile)};
    FileDialogs::setNextFileName(path);
    window->settings().loadFromComputer();
    QCOMPARE(window->context().doc.ias[0].name, std::string("Clean"));
    // On the Windows profile the document remembers the whole path after a load, on the macOS
    // profile only the file name.
    QCOMPARE(QString::fromStdString(window->context().doc.loaded_filename),
             wholePath ? path : QStringLiteral("live.hex"));
}

void ComputerFilesGuiTest::cancelledLoadChangesNothing() {
    test::WindowFixture window(Profile::Windows);
    // Drops whatever was logged while the window was set up, so that the empty log at the end
    // speaks for the load alone.
    window.log.messages.clear();
    window->context().doc.ias[0].name = "edited";
    // A null name stands for a dialog that was cancelled.
    FileDialogs::setNextFileName(QString());
    window->settings().loadFromComputer();
    QCOMPARE(window->context().doc.ias[0].name, std::string("edited"));
    QVERIFY(window.log.messages.isEmpty());
}

void ComputerFilesGuiTest::refusedFilesChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("six by six") << QStringLiteral("marker12");
    QTest::newRow("truncated") << QStringLiteral("truncated");
}

void ComputerFilesGuiTest::refusedFilesChangeNothing() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // Nothing creates this file, so the "missing" row keeps the path as it is; the other two rows
    // replace it.
    QString path = dir.filePath(QStringLiteral("missing.hex"));
    if (kind == QStringLiteral("marker12")) {
        // Marker 12 is what makes the editor take the file for a 6x6 one.
        path = writeImage(dir, QStringLiteral("sixbysix.hex"), "Other", 12);
    } else if (kind == QStringLiteral("truncated")) {
        path = writeImage(dir, QStringLiteral("short.hex"), "Other");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Cuts the second half off a good file. The QFile closes at the end of this block, before
        // the editor opens the path.
        file.resize(file.size() / 2);
    }
    test::WindowFixture window(Profile::Windows);
    window->context().doc.ias[0].name = "edited";
    window->context().doc.loaded_filename = "before.hex";
    // A copy, because a refused load must leave the raw image alone as well as the decoded
    // document; a later save could otherwise mix the two.
    const std::vector<std::string> imageBefore = window->context().image.newLines;
    window.log.messages.clear();
    FileDialogs::setNextFileName(path);
    window->settings().loadFromComputer();
    QCOMPARE(window->context().doc.ias[0].name, std::string("edited"));
    QCOMPARE(window->context().doc.loaded_filename, std::string("before.hex"));
    QVERIFY(window->context().image.newLines == imageBefore);
    QCOMPARE(window.log.messages.size(), 1);
    if (kind == QStringLiteral("missing")) {
        QCOMPARE(window.log.messages.front(), QStringLiteral("File does not exist!"));
    } else if (kind == QStringLiteral("marker12")) {
        QCOMPARE(window.log.messages.front(), QStringLiteral("This is a 6x6 file. Can't load data!"));
    } else {
        // For the truncated file only the file name is required in the message; its wording is
        // left free.
        QVERIFY(window.log.messages.front().contains(QStringLiteral("short.hex")));
    }
}

void ComputerFilesGuiTest::saveAppliesSuffixRuleAndOffersName() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::MacOS);
    window.log.messages.clear();
    window->context().doc.ias[3].name = "Lead";
    // The name has no suffix on purpose: the save must add .hex, as the path read back below
    // shows.
    FileDialogs::setNextFileName(dir.filePath(QStringLiteral("settings")));
    window->settings().saveToComputer();
    // Nothing was loaded or saved before, so the first dialog had no name to offer.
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
    window->settings().saveToComputer();
    // The second dialog was cancelled, but the name it offered is still recorded.
    QCOMPARE(FileDialogs::lastProposedName(), written);
}

void ComputerFilesGuiTest::failedSaveReportsAndKeepsName() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.log.messages.clear();
    window->context().doc.loaded_filename = "before.hex";
    // The folders do not exist, so the file cannot be created, whatever rights the user running
    // the tests has.
    FileDialogs::setNextFileName(dir.filePath(QStringLiteral("no/such/folder/out.hex")));
    window->settings().saveToComputer();
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY(window.log.messages.front() != QStringLiteral("Saved to computer"));
    QVERIFY(window.log.messages.front().contains(QStringLiteral("out.hex")));
    // The remembered name changes only after a successful save; otherwise the next dialog would
    // offer a path that was never written.
    QCOMPARE(window->context().doc.loaded_filename, std::string("before.hex"));
}

void ComputerFilesGuiTest::saveOnAFullDiskKeepsTheFileAndSaysWhy() {
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("live.hex"), "Clean");
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().openSettingsFile(path));
    // The bytes are taken in a lambda so that the file is closed again before the save starts.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    window->context().doc.ias[0].name = "Edited";
    window.log.messages.clear();
    {
        // Stands in a block of its own so that the simulated full disk ends before the file is
        // read back and compared.
        test::ScopedFullDisk fullDisk(4096);
        FileDialogs::setNextFileName(path);
        window->settings().saveToComputer();
    }
    QCOMPARE(window.log.messages.size(), 1);
    // The system's own reason must reach the user, not just the fact that the save failed.
    QVERIFY2(window.log.messages.front().contains(QStringLiteral("No space left on device")),
             qPrintable(window.log.messages.front()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Hidden files are listed too, so that a temporary file left behind by the failed save would
    // be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("live.hex")});
}

// The real save dialog, accepted with Enter: a loaded file whose name holds double quotes (which Qt's
// dialog reads as a list of names) is saved under its own name, not under the part between the quotes.
void ComputerFilesGuiTest::saveDialogKeepsALoadedNameWithQuotes() {
    QTemporaryDir dir;
    // Quotes, a semicolon, spaces and shell signs are all legal in a Unix file name, and each
    // could be misread on the way from the dialog to the disk.
    const QString name = QStringLiteral("it's \"q\" ;$(x).hex");
    const QString path = writeImage(dir, name, "Clean");
    test::WindowFixture window(Profile::Windows);
    // Opens the path directly, without a dialog, so the first dialog in this test is the save
    // dialog below.
    QVERIFY(window->settings().openSettingsFile(path));
    window->context().doc.ias[5].name = "Edited";
    window.log.messages.clear();

    QString offered;
    QTimer user; // presses Enter in the save dialog and answers "replace?" with Yes
    // saveToComputer blocks in the dialog's own event loop, so the user's part has to come from a
    // timer that fires inside that loop.
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Looked for first: while the "replace?" question is open it is the active modal widget,
        // on top of the file dialog.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog != nullptr && offered.isNull()) {
            // Reached only while offered is null, so Enter is pressed once. fileNameEdit is the
            // object name of the line edit inside Qt's own, non-native dialog.
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // A field that is not on screen yet is left for the next tick, 50 ms later.
            if (field != nullptr && field->isVisible()) {
                offered = field->text();
                field->setFocus();
                // Later, so that this timer can answer the question the key may open.
                QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
            }
        }
    });
    user.start(50);
    // A watchdog: if a dialog is still open after 20 seconds, closing it lets saveToComputer
    // return and the checks below fail normally.
    QTimer::singleShot(20000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close(); // never hang the test run
        }
    });
    window->settings().saveToComputer();
    user.stop();

    QCOMPARE(offered, name);
    QCOMPARE(window.log.messages, QStringList{QStringLiteral("Saved to computer")});
    // One entry under the full name shows that the quoted part, q, was not used as a file name of
    // its own.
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
    // A local file URL is the form in which file managers hand over a dragged file.
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // In real use Qt delivers a drop only where the drag was accepted. The events are sent
    // directly here, so acceptance has to be checked on its own.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    QCOMPARE(window->context().doc.ias[0].name, std::string("Dropped"));
    QCOMPARE(QString::fromStdString(window->context().doc.loaded_filename), path);
}

// A file the editor reads otherwise than it says (an address slip, which also breaks the checksum) and
// whose layout marker is odd: one box says all of it, the file's findings first.
void ComputerFilesGuiTest::loadSaysOnceWhatItFoundInTheFile() {
    QTemporaryDir dir;
    // Marker 5 is the second finding: the load goes through but reports it, unlike marker 12,
    // which is refused.
    const QString path = writeImage(dir, QStringLiteral("slip.hex"), "Slip", 5);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    const qsizetype line20 = 19 * 76; // the record of 0x0260
    // Makes sure the right record is hit before it is changed: length 20, address 0260, type 00.
    QCOMPARE(text.mid(line20, 9), QByteArray(":20026000"));
    // Index 4 is the second address digit, so 0260 becomes 0360. The checksum at the end of the
    // record is left alone and no longer fits.
    text[line20 + 4] = '3';
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    test::WindowFixture window(Profile::Windows);
    window.log.messages.clear();
    FileDialogs::setNextFileName(path);
    window->settings().loadFromComputer();
    // The findings do not stop the load: the settings are taken in spite of them.
    QCOMPARE(window->context().doc.ias[0].name, std::string("Slip"));
    QCOMPARE(window.log.messages,
             QStringList{QStringLiteral(
                 "slip.hex was loaded, with these findings:\n\n"
                 "Line 20: the record says address 0x0360; the editor reads it as 0x0260, its place in the "
                 "file, and will save it there.\n\n"
                 "1 record has a wrong checksum: the file may be damaged.\n\n"
                 "Checksum is 05. Should be 11!")});
}

// 128 good records followed by 50 MB of lines: refused at once, without reading the file, and the settings
// stay as they were.
void ComputerFilesGuiTest::largeFileIsRefusedWithoutBeingRead() {
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("huge.hex"), "Huge");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // Two bytes repeated 1 << 20 times make 2 MiB; 25 such blocks give 50 MiB, far above the
        // limit of 1 MiB.
        const QByteArray lines = QByteArray(":\n").repeated(1 << 20);
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(file.write(lines), lines.size());
        }
    }
    test::WindowFixture window(Profile::Windows);
    window->context().doc.ias[0].name = "edited";
    window.log.messages.clear();
    // The peak never falls, so the difference shows what the load needed even if the memory was
    // freed again. Without /proc both readings are 0 and the check below passes.
    const long before = peakMemoryKiB();
    FileDialogs::setNextFileName(path);
    window->settings().loadFromComputer();
    const long grown = peakMemoryKiB() - before;
    QCOMPARE(window->context().doc.ias[0].name, std::string("edited"));
    QCOMPARE(
        window.log.messages,
        QStringList{path + QStringLiteral(" holds more than 1 MiB (a KQ settings file is about 10 KB), so "
                                          "it was not read.")});
    // Both sides are in KiB, so the bound is 100 MiB, loose enough for the window's own needs.
    QVERIFY2(grown < 100 * 1024, qPrintable(QStringLiteral("the load took %1 KiB more").arg(grown)));
}

void ComputerFilesGuiTest::saveOverAFileChangedOnDiskAsks_data() {
    QTest::addColumn<MessageBoxes::ChangedFileChoice>("choice");
    QTest::addColumn<QString>("fileHolds");
    QTest::addColumn<QString>("elsewhereHolds");
    // Overwrite puts B's settings into the shared file and creates no second one; an empty last
    // column means that other.hex must not exist.
    QTest::newRow("overwrite") << MessageBoxes::ChangedFileChoice::Overwrite << QStringLiteral("BBBB")
                               << QString();
    QTest::newRow("save under another name")
        << MessageBoxes::ChangedFileChoice::SaveElsewhere << QStringLiteral("AAAA") << QStringLiteral("BBBB");
    QTest::newRow("cancel") << MessageBoxes::ChangedFileChoice::Cancel << QStringLiteral("AAAA") << QString();
}

// Two editors on one file: A saves "AAAA" over it after B opened it; B's save asks before it overwrites A's.
void ComputerFilesGuiTest::saveOverAFileChangedOnDiskAsks() {
    QFETCH(MessageBoxes::ChangedFileChoice, choice);
    QFETCH(QString, fileHolds);
    QFETCH(QString, elsewhereHolds);
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("live.hex"), "Start");
    const QString elsewhere = dir.filePath(QStringLiteral("other.hex"));
    test::WindowFixture editorA(Profile::Windows);
    test::WindowFixture editorB(Profile::Windows); // its log takes the boxes of both windows
    QVERIFY(editorA->settings().openSettingsFile(path));
    QVERIFY(editorB->settings().openSettingsFile(path));

    editorA->context().doc.ias[0].name = "AAAA";
    FileDialogs::setNextFileName(path);
    // From here on the file differs from what editor B loaded, which is what B's save has to
    // notice.
    QVERIFY(editorA->settings().saveToComputer());
    QCOMPARE(slotZeroName(path), std::string("AAAA"));

    // Needed after A's save: B's log also took A's "Saved to computer", which would spoil the
    // comparison at the end.
    editorB.log.messages.clear();
    editorB.log.changedFileChoice = choice;
    editorB->context().doc.ias[0].name = "BBBB";
    FileDialogs::setNextFileName(path);
    // Queued names are used in order. Only the "save under another name" row reaches this one,
    // since the other rows expect no other.hex.
    FileDialogs::setNextFileName(elsewhere); // the save dialog that "save under another name" opens
    const bool saved = editorB->settings().saveToComputer();
    QCOMPARE(editorB.log.changedFileQuestions.size(), 1);
    QVERIFY2(editorB.log.changedFileQuestions.front().startsWith(
                 QDir::toNativeSeparators(path) + QStringLiteral(" was changed by another program")),
             qPrintable(editorB.log.changedFileQuestions.front()));
    QCOMPARE(slotZeroName(path), fileHolds.toStdString());
    QCOMPARE(QFileInfo::exists(elsewhere), !elsewhereHolds.isEmpty());
    if (!elsewhereHolds.isEmpty()) {
        QCOMPARE(slotZeroName(elsewhere), elsewhereHolds.toStdString());
        // After saving elsewhere, editor B stays with the new file, so its next save is offered
        // there.
        QCOMPARE(QString::fromStdString(editorB->context().doc.loaded_filename), elsewhere);
    }
    // Only Cancel makes saveToComputer return false; a save under another name counts as saved.
    QCOMPARE(saved, choice != MessageBoxes::ChangedFileChoice::Cancel);
    QCOMPARE(editorB.log.messages, saved ? QStringList{QStringLiteral("Saved to computer")} : QStringList());
}

// A file only this editor wrote since it loaded it is saved over without a question, and so is one that
// was removed: there is nothing of another program's to lose.
void ComputerFilesGuiTest::saveOverAnUnchangedOrRemovedFileDoesNotAsk() {
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("live.hex"), "Start");
    test::WindowFixture window(Profile::Windows);
    QVERIFY(window->settings().openSettingsFile(path));
    // The second round matters most: after writing "One" the editor must take its own file as the
    // known state, or saving "Two" would raise the question.
    for (const char* name : {"One", "Two"}) {
        window->context().doc.ias[0].name = name;
        FileDialogs::setNextFileName(path);
        QVERIFY(window->settings().saveToComputer());
        QCOMPARE(slotZeroName(path), std::string(name));
    }
    // A missing file also differs from what was last written, but must not count as changed by
    // another program.
    QVERIFY(QFile::remove(path));
    window->context().doc.ias[0].name = "Three";
    FileDialogs::setNextFileName(path);
    QVERIFY(window->settings().saveToComputer());
    QCOMPARE(slotZeroName(path), std::string("Three"));
    // Checked once at the end, which covers all three saves, as the log is not cleared in between.
    QVERIFY(window.log.changedFileQuestions.isEmpty());
}

QTEST_MAIN(ComputerFilesGuiTest)
#include "ComputerFilesGuiTest.moc"
