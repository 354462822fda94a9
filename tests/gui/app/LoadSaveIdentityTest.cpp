/*
 * Runs the editor window through a load of one hex file and a save to another, and compares the
 * bytes written. The first test builds its input from a document with one command at edge values;
 * the second takes stored files and works out the expected text with the core's decode and encode
 * alone. Both name the file before the load and again before the save, and open tabs in between,
 * so that showing and leaving the panes is part of the check.
 */
#include "GuiTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/dialogs/FileDialogs.h"
#include "editor/editing/EditorContext.h"
#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "model/CommandTypes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;

namespace {

// A file that cannot be opened reads as empty, so comparing it with a non-empty text fails in the
// calling test.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Loading a file and saving it at once writes the same file: the editor stores nothing nobody edited, also
// where the shown footswitch holds values beyond what a commit of its panes would allow.
class LoadSaveIdentityTest : public QObject {
    Q_OBJECT

  private slots:
    void loadThenSaveIsByteIdentical_data();
    void loadThenSaveIsByteIdentical();
    void fixturesLoadThenSaveIdentical_data();
    void fixturesLoadThenSaveIdentical();
};

// Slot is the index in ias, command the index in cmd, and the last three columns fill the Cmd.
// Slot 0 is the footswitch the panes show after the load, while slot 18 stays out of them, so both
// a shown and an unshown footswitch are covered.
void LoadSaveIdentityTest::loadThenSaveIsByteIdentical_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cc");
    QTest::addColumn<int>("ch");
    QTest::newRow("scenes 9/12 in slot 0") << 0 << 0 << TYPE_SCENES << 9 << 12;
    QTest::newRow("scene A/B 200/200 in slot 0") << 0 << 5 << TYPE_SCENE_AB << 200 << 200;
    QTest::newRow("CC 200 in slot 0") << 0 << 1 << TYPE_CCONOFF << 200 << 20;
    QTest::newRow("PC 130/17 in slot 18") << 18 << 0 << TYPE_PC << 130 << 17;
    QTest::newRow("CC value 255/255 in slot 18") << 18 << 3 << TYPE_CCVALUE << 255 << 255;
    QTest::newRow("Kemper rig 9 in slot 18") << 18 << 2 << TYPE_KMPR_RIG << 9 << 3;
    QTest::newRow("SysEx 25 in slot 0") << 0 << 4 << TYPE_SYSEX << 25 << 0;
    QTest::newRow("IA on/off 50 in slot 18") << 18 << 5 << TYPE_IAONOFF << 50 << 0;
}

void LoadSaveIdentityTest::loadThenSaveIsByteIdentical() {
    QFETCH(int, slot);
    QFETCH(int, command);
    QFETCH(int, type);
    QFETCH(int, cc);
    QFETCH(int, ch);
    QTemporaryDir dir;
    EditorDocument doc;
    doc.ias[static_cast<std::size_t>(slot)].name = "Edge";
    doc.ias[static_cast<std::size_t>(slot)].cmd[static_cast<std::size_t>(command)] = Cmd{type, cc, ch};
    HexImage image = HexImage::erased();
    QVERIFY(updatedata(doc, image, Profile::Windows).ok());
    const QString loaded = dir.filePath(QStringLiteral("loaded.hex"));
    QVERIFY(write_hex_checksummed(image, loaded.toStdString()).ok());

    test::WindowFixture window(Profile::Windows);
    // The name must be set before the load, which takes it from the file dialog.
    FileDialogs::setNextFileName(loaded);
    window->settings().loadFromComputer();
    // The loaded footswitch 1 is shown in the panes; the user looks at another tab and back.
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabGlobal));
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabButtons));
    const QString saved = dir.filePath(QStringLiteral("saved.hex"));
    FileDialogs::setNextFileName(saved);
    window->settings().saveToComputer();
    // Checked before the files are compared, so that a save that failed shows its own message
    // here.
    QCOMPARE(window.log.messages.last(), QStringLiteral("Saved to computer"));
    QCOMPARE(contents(saved), contents(loaded));
    // Sending encodes the same way.
    window->settings().encodeDocument();
    QCOMPARE(window->context().image.toChecksummedText(), image.toChecksummedText());
}

void LoadSaveIdentityTest::fixturesLoadThenSaveIdentical_data() {
    QTest::addColumn<QString>("file");
    for (const char* file : {"realistic.hex", "realistic-100.hex", "random-unused-1.hex",
                             "random-unused-2.hex", "random-unused-3.hex", "lowercase.hex", "crlf.hex"}) {
        // The file name also serves as the row name.
        QTest::newRow(file) << QString::fromLatin1(file);
    }
}

// Images as they come (decoded by the core alone): the editor's load and save add nothing to what the
// core's decode and encode give.
void LoadSaveIdentityTest::fixturesLoadThenSaveIdentical() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString loaded = test::dataPath(file);
    HexReadResult read = read_hex(loaded.toStdString());
    QVERIFY(read.status.ok());
    EditorDocument doc;
    loaddata(read.image, doc);
    // The encode writes over a copy of the image that was read, so bytes it leaves alone keep the
    // file's values.
    HexImage expected = read.image;
    QVERIFY(updatedata(doc, expected, Profile::Windows).ok());

    test::WindowFixture window(Profile::Windows);
    FileDialogs::setNextFileName(loaded);
    window->settings().loadFromComputer();
    for (int tab = MainWindow::TabButtons; tab <= MainWindow::TabGlobal; ++tab) {
        QVERIFY(test::openTab(window->notebook(), tab));
    }
    const QString saved = dir.filePath(QStringLiteral("saved.hex"));
    FileDialogs::setNextFileName(saved);
    window->settings().saveToComputer();
    // The saved file is compared with the re-encoded text and this platform's line ends, not with
    // the loaded bytes: an input such as crlf.hex may be written differently from what the editor
    // writes.
    QCOMPARE(contents(saved), QByteArray::fromStdString(expected.toChecksummedText(nativeLineEnd())));
    // Neither the load, the tab visits nor the save may count as an edit.
    QVERIFY(!window->context().editor.isModified());
}

QTEST_MAIN(LoadSaveIdentityTest)
#include "LoadSaveIdentityTest.moc"
