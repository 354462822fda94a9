// What keeping a recovery copy costs an edit on the GUI thread: a footswitch name on Enter and the event
// loop turn after it, once with the recovery copy written after every edit (its delay 0) and once with
// no copy written. The copy's encode and text are made on the GUI thread; its write and sync to the disk
// run on the recovery worker, so the two rows should differ by well under a frame (16 ms).
// Run: QT_QPA_PLATFORM=offscreen bench_RecoveryCopyBench [-iterations N] [-median N]
#include "gui/WindowFixture.h"

#include "editor/buttons/ButtonPane.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/history/RecoveryKeeper.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <QTest>

#include <limits>

using namespace kq;

class RecoveryCopyBench : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void editWhileTheCopyIsWritten_data();
    void editWhileTheCopyIsWritten();

  private:
    QTemporaryDir m_cache;
};

void RecoveryCopyBench::initTestCase() {
    QVERIFY(m_cache.isValid());
    qputenv("XDG_CACHE_HOME", m_cache.path().toLocal8Bit());
}

void RecoveryCopyBench::editWhileTheCopyIsWritten_data() {
    QTest::addColumn<bool>("keepCopies");
    QTest::newRow("no recovery copy") << false;
    QTest::newRow("recovery copy after every edit") << true;
}

void RecoveryCopyBench::editWhileTheCopyIsWritten() {
    QFETCH(bool, keepCopies);
    test::WindowFixture window(Profile::Windows);
    window->show();
    window->recovery().setDelay(keepCopies ? 0 : std::numeric_limits<int>::max());
    ButtonsTab* tab = window->buttonsTab();
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("entry_name_np"));
    int round = 0;
    QBENCHMARK {
        ++round;
        name->setText(QStringLiteral("Name%1").arg(round % 1000));
        tab->pane(true)->enter_name();
        // The copy's timer fires in this turn of the event loop, and the write goes to the worker.
        QCoreApplication::processEvents();
    }
    window->recovery().store().waitForWrites();
}

QTEST_MAIN(RecoveryCopyBench)
#include "RecoveryCopyBench.moc"
