// Unsaved changes survive an editor that is killed: the real editor window in a child process edits and
// is killed with SIGKILL after its recovery copy is written; the next window asks, and Restore brings the
// edited settings back byte for byte, still unsaved.

#include "GuiTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "editor/editing/EditorContext.h"
#include "editor/history/RecoveryKeeper.h"
#include "image/HexFile.h"
#include "link/EepromChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;

namespace {

QStringList copiesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.kqrecovery")}, QDir::Files);
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void killedEditorsChangesAreOfferedBack_data();
    void killedEditorsChangesAreOfferedBack();
    void twoEditorsKeepSeparateCopies();
    void aSaveOrTheEndOfTheEditorRemovesTheCopy();
    void restoredChangesKeepTheirFileForTheNextSave();
    void anUnwritableCachePlaceIsToldOnceAndEditingGoesOn();

  private:
    QString recoveryFolder() const { return m_dir->filePath(QStringLiteral("cache/kq-editor/recovery")); }
    // Starts the editor in a child process, has it type `name` and waits until its copy is written; the
    // image a save would have written then is in `expected`.
    bool startAndEditChild(QProcess& child, const QString& name, const QString& expected);

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_cacheBefore;
};

void RecoveryTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QCoreApplication::setApplicationName(QStringLiteral("kq-editor"));
    m_cacheBefore = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", m_dir->filePath(QStringLiteral("cache")).toLocal8Bit());
}

void RecoveryTest::cleanup() {
    qputenv("XDG_CACHE_HOME", m_cacheBefore);
}

bool RecoveryTest::startAndEditChild(QProcess& child, const QString& name, const QString& expected) {
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(KQ_RECOVERY_CHILD), {expected, name});
    if (!QTest::qWaitFor([&] { return child.canReadLine() || child.state() == QProcess::NotRunning; },
                         60000) ||
        child.readLine().trimmed() != "edited") {
        qWarning() << "the child editor did not edit";
        return false;
    }
    // The copy is written the recovery delay after the edit.
    return QTest::qWaitFor([&] { return !copiesIn(recoveryFolder()).isEmpty(); },
                           10 * RecoveryKeeper::kDelayMs);
}

void RecoveryTest::killedEditorsChangesAreOfferedBack_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("restore") << true;
    QTest::newRow("discard") << false;
}

void RecoveryTest::killedEditorsChangesAreOfferedBack() {
#ifndef Q_OS_UNIX
    QSKIP("SIGKILL is a POSIX signal");
#endif
    QFETCH(bool, restore);
    const QString expectedPath = m_dir->filePath(QStringLiteral("expected.hex"));
    QProcess child;
    QVERIFY(startAndEditChild(child, QStringLiteral("Crash"), expectedPath));
    child.kill(); // SIGKILL: nothing of the editor runs after it
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(copiesIn(recoveryFolder()).size(), 1);

    test::WindowFixture window(Profile::Windows);
    QVERIFY(!test::showsUnsaved(window.get()));
    window.log.answer = restore;
    window->offerRecovery();
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY2(
        QRegularExpression(QStringLiteral(R"(^KQ Editor was closed without saving the changes to untitled )"
                                          R"(\(\d{4}-\d\d-\d\d \d\d:\d\d\)\. Restore them\?$)"))
            .match(window.log.messages.front())
            .hasMatch(),
        qPrintable(window.log.messages.front()));

    const HexReadResult expected = read_hex(expectedPath.toStdString());
    QVERIFY(expected.status.ok());
    auto* name = test::widget<QLineEdit>(window.get(), QStringLiteral("entry_name_np"));
    if (restore) {
        // The edited settings, byte for byte, as unsaved changes.
        QVERIFY(eepromOf(window->context().editor.saveImage()) == eepromOf(expected.image));
        QCOMPARE(name->text(), QStringLiteral("Crash"));
        QVERIFY(test::showsUnsaved(window.get()));
        QVERIFY(window->context().editor.isModified());
        // The copy is this editor's now: no other one is offered it.
        QCOMPARE(copiesIn(recoveryFolder()).size(), 1);
        test::WindowFixture other(Profile::Windows);
        other->offerRecovery();
        QVERIFY(other.log.messages.isEmpty());
        // Undo gives the settings from before the restore.
        window->context().editor.undoStack().undo();
        QVERIFY(name->text() != QStringLiteral("Crash"));
    } else {
        QVERIFY(copiesIn(recoveryFolder()).isEmpty());
        QVERIFY(!test::showsUnsaved(window.get()));
        QVERIFY(name->text() != QStringLiteral("Crash"));
    }
}

void RecoveryTest::twoEditorsKeepSeparateCopies() {
    test::WindowFixture first(Profile::Windows);
    test::WindowFixture second(Profile::Windows);
    first->recovery().setDelay(0);
    second->recovery().setDelay(0);
    test::typeAndEnter(test::widget<QLineEdit>(first.get(), QStringLiteral("entry_name_np")),
                       QStringLiteral("One"));
    test::typeAndEnter(test::widget<QLineEdit>(second.get(), QStringLiteral("entry_name_np")),
                       QStringLiteral("Two"));
    QVERIFY(QTest::qWaitFor([&] { return copiesIn(recoveryFolder()).size() == 2; }, 10000));
    QVERIFY(first->recovery().store().copyPath() != second->recovery().store().copyPath());
    // Both run: a third editor is offered neither.
    test::WindowFixture third(Profile::Windows);
    third->offerRecovery();
    QVERIFY(third.log.messages.isEmpty());
}

void RecoveryTest::aSaveOrTheEndOfTheEditorRemovesTheCopy() {
    {
        test::WindowFixture window(Profile::Windows);
        window->recovery().setDelay(0);
        test::typeAndEnter(test::widget<QLineEdit>(window.get(), QStringLiteral("entry_name_np")),
                           QStringLiteral("Saved"));
        QVERIFY(QTest::qWaitFor([&] { return copiesIn(recoveryFolder()).size() == 1; }, 10000));
        FileDialogs::setNextFileName(m_dir->filePath(QStringLiteral("saved.hex")));
        QVERIFY(window->settings().saveToComputer());
        window->recovery().store().waitForWrites();
        QVERIFY(copiesIn(recoveryFolder()).isEmpty());

        // Edited again and closed with Discard: the copy goes with the editor.
        test::typeAndEnter(test::widget<QLineEdit>(window.get(), QStringLiteral("entry_name_np")),
                           QStringLiteral("Again"));
        QVERIFY(QTest::qWaitFor([&] { return copiesIn(recoveryFolder()).size() == 1; }, 10000));
        window.log.saveChoice = MessageBoxes::SaveChoice::Cancel;
        QVERIFY(!window->close());
        QCOMPARE(copiesIn(recoveryFolder()).size(), 1);
        window.log.saveChoice = MessageBoxes::SaveChoice::Discard;
        QVERIFY(window->close());
        QVERIFY(copiesIn(recoveryFolder()).isEmpty());
    }
    {
        // A clean exit with unsaved changes (the window is destroyed) leaves no copy either.
        test::WindowFixture window(Profile::Windows);
        window->recovery().setDelay(0);
        test::typeAndEnter(test::widget<QLineEdit>(window.get(), QStringLiteral("entry_name_np")),
                           QStringLiteral("Exit"));
        QVERIFY(QTest::qWaitFor([&] { return copiesIn(recoveryFolder()).size() == 1; }, 10000));
    }
    QVERIFY(copiesIn(recoveryFolder()).isEmpty());
}

void RecoveryTest::restoredChangesKeepTheirFileForTheNextSave() {
    HexImage edited;
    {
        // An editor that worked on live.hex and ended without removing its copy (the store is left as a
        // crash leaves it).
        test::WindowFixture window(Profile::Windows);
        edited = window->context().editor.saveImage();
        RecoveryStore crashed(recoveryFolder());
        EditorDocument doc = window->context().doc;
        doc.ias[0].name = "Live";
        updatedata(doc, edited, Profile::Windows);
        crashed.write(RecoveryCopy{edited, QStringLiteral("live.hex"),
                                   m_dir->filePath(QStringLiteral("live.hex")),
                                   QDateTime(QDate(2024, 3, 6), QTime(21, 14))});
    }
    test::WindowFixture window(Profile::Windows);
    window->offerRecovery();
    QCOMPARE(
        window.log.messages,
        QStringList{QStringLiteral("KQ Editor was closed without saving the changes to live.hex (2024-03-06 "
                                   "21:14). Restore them?")});
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("live.hex* \u2014 ")));
    QCOMPARE(window->context().doc.ias[0].name, std::string("Live"));
    // The next save offers the file the changes belong to.
    FileDialogs::setNextFileName(QString());
    window->settings().saveToComputer();
    QCOMPARE(FileDialogs::lastProposedName(), m_dir->filePath(QStringLiteral("live.hex")));
}

void RecoveryTest::anUnwritableCachePlaceIsToldOnceAndEditingGoesOn() {
    QDir().mkpath(m_dir->filePath(QStringLiteral("cache/kq-editor")));
    QFile blocker(recoveryFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("a file where the folder should be");
    blocker.close();
    test::WindowFixture window(Profile::Windows);
    window->recovery().setDelay(0);
    auto* name = test::widget<QLineEdit>(window.get(), QStringLiteral("entry_name_np"));
    test::typeAndEnter(name, QStringLiteral("One"));
    QVERIFY(QTest::qWaitFor([&] { return !window.log.messages.isEmpty(); }, 10000));
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY2(window.log.messages.front().startsWith(
                 QStringLiteral("Unsaved changes cannot be kept for recovery after a crash")),
             qPrintable(window.log.messages.front()));
    test::typeAndEnter(name, QStringLiteral("Two"));
    QTest::qWait(200);
    QCOMPARE(window.log.messages.size(), 1);
    QCOMPARE(window->context().doc.ias[0].name, std::string("Two"));
}

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
