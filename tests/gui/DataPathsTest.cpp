/*
 * Runs the search for the program's data folder against small folder trees built in a temporary
 * directory. Each data row names the folders that get a full or an empty bin/, then Layout creates
 * them and hands the places to DataPaths::locate, whose root, derived folders and search list are
 * compared. The folders must exist before locate is called, since the outcome depends on what is
 * on disk. The last test uses the real process instead, so it changes the current folder and
 * KQ_DATA_DIR, which are state shared by the whole process.
 */
#include "editor/DataPaths.h"
#include "editor/Pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

namespace {

// The folders of one search, laid out in a temporary folder: an installed copy (prefix/bin beside
// prefix/share/kq-editor), a source tree and a current folder.
struct Layout {
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // A data folder whose bin/ holds every picture, or only an empty bin/.
    void makeData(const QString& name, bool complete) const {
        // The pictures are zero-byte files: opening for writing creates each one, and the
        // temporary QFile closes it at once. Only their presence can therefore decide a row.
        const QString bin = path(name) + QStringLiteral("/bin/");
        QDir().mkpath(bin);
        if (complete) {
            for (const QString& file : Pictures::requiredFiles()) {
                QFile(bin + file).open(QIODevice::WriteOnly);
            }
        }
    }

    DataPaths::Places places(const QString& overrideDir = {}) const {
        // These three exist in every row, but without a bin/ unless makeData added one, so a
        // folder that merely exists must not win.
        QDir().mkpath(path(QStringLiteral("prefix/bin")));
        QDir().mkpath(path(QStringLiteral("source")));
        QDir().mkpath(path(QStringLiteral("home")));
        return {overrideDir, path(QStringLiteral("prefix/bin")), path(QStringLiteral("source")),
                path(QStringLiteral("home"))};
    }
};

// Relative to the layout's root and listed in the order the search is expected to try them;
// kInstalled is what ../share/kq-editor gives from prefix/bin.
const QString kInstalled = QStringLiteral("prefix/share/kq-editor");
const QString kBeside = QStringLiteral("prefix/bin");
const QString kSource = QStringLiteral("source");
const QString kCurrent = QStringLiteral("home");

} // namespace

class DataPathsTest : public QObject {
    Q_OBJECT

  private slots:
    void firstFolderHoldingThePicturesWins_data();
    void firstFolderHoldingThePicturesWins();
    void overrideIsTheOnlyFolder();
    void runningPlacesStartBesideTheProgram();
};

void DataPathsTest::firstFolderHoldingThePicturesWins_data() {
    QTest::addColumn<QStringList>("complete"); // folders whose bin/ holds every picture
    QTest::addColumn<QStringList>("emptyBin"); // folders with an empty bin/
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("found");
    QTest::newRow("installed copy, ~/bin in the current folder")
        << QStringList{kInstalled, kSource} << QStringList{kCurrent} << kInstalled << true;
    QTest::newRow("installed copy before a complete current folder")
        << QStringList{kInstalled, kCurrent} << QStringList{} << kInstalled << true;
    QTest::newRow("unpacked beside the program")
        << QStringList{kBeside, kSource, kCurrent} << QStringList{} << kBeside << true;
    // The installed folder comes first but its bin/ is empty, so the search has to go on to the
    // source tree.
    QTest::newRow("uninstalled build: the source tree")
        << QStringList{kSource, kCurrent} << QStringList{kInstalled} << kSource << true;
    QTest::newRow("current folder last") << QStringList{kCurrent} << QStringList{} << kCurrent << true;
    // With bin/ empty in both source and home, source is reported because it comes earlier, and
    // found stays false.
    QTest::newRow("none complete: the first bin/ for the message")
        << QStringList{} << QStringList{kSource, kCurrent} << kSource << false;
    QTest::newRow("nothing at all: the installed folder for the message")
        << QStringList{} << QStringList{} << kInstalled << false;
}

void DataPathsTest::firstFolderHoldingThePicturesWins() {
    QFETCH(QStringList, complete);
    QFETCH(QStringList, emptyBin);
    QFETCH(QString, expected);
    QFETCH(bool, found);
    Layout layout;
    for (const QString& name : complete) {
        layout.makeData(name, true);
    }
    for (const QString& name : emptyBin) {
        layout.makeData(name, false);
    }
    const DataPaths paths = DataPaths::locate(layout.places());
    QCOMPARE(paths.root(), layout.path(expected) + QLatin1Char('/'));
    QCOMPARE(paths.binDir(), layout.path(expected) + QStringLiteral("/bin/"));
    QCOMPARE(paths.templatesDir(), layout.path(expected) + QStringLiteral("/templates/"));
    QCOMPARE(paths.found(), found);
    // All four candidates are listed in order even when the first one already matched.
    QCOMPARE(paths.searched(), (QStringList{layout.path(kInstalled) + '/', layout.path(kBeside) + '/',
                                            layout.path(kSource) + '/', layout.path(kCurrent) + '/'}));
    // avrdude of the macOS profile stays beside the program.
    QCOMPARE(paths.avrDir(), layout.path(kBeside) + QStringLiteral("/avr/bin/"));
}

void DataPathsTest::overrideIsTheOnlyFolder() {
    Layout layout;
    layout.makeData(kInstalled, true);
    layout.makeData(QStringLiteral("mine"), false);
    // The complete installed copy is there as bait: an incomplete override must not fall back to
    // it.
    const DataPaths paths = DataPaths::locate(layout.places(layout.path(QStringLiteral("mine"))));
    QCOMPARE(paths.root(), layout.path(QStringLiteral("mine/")));
    QCOMPARE(paths.searched(), QStringList{layout.path(QStringLiteral("mine/"))});
    QVERIFY(!paths.found());
}

void DataPathsTest::runningPlacesStartBesideTheProgram() {
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // An inherited value would replace the whole candidate list with one folder.
    qunsetenv("KQ_DATA_DIR");
    const QStringList dirs = DataPaths::candidates(DataPaths::runningPlaces());
    // Guards the indexing below; what lies between the second and the last entry is left open.
    QVERIFY(dirs.size() >= 3);
    const QString program = QCoreApplication::applicationDirPath();
    QCOMPARE(dirs[0], QDir::cleanPath(program + QStringLiteral("/../share/kq-editor")) + '/');
    QCOMPARE(dirs[1], program + '/');
    // Read back from QDir::currentPath() because the system may spell the temporary folder
    // differently, for example when its path contains a symbolic link.
    QCOMPARE(dirs.last(), QDir::currentPath() + '/');
    // A relative override is resolved against the current folder, so relative/data becomes
    // <current>/relative/data/.
    qputenv("KQ_DATA_DIR", "relative/data");
    QCOMPARE(DataPaths::candidates(DataPaths::runningPlaces()),
             QStringList{QDir::currentPath() + QStringLiteral("/relative/data/")});
    qunsetenv("KQ_DATA_DIR");
    QDir::setCurrent(started);
}

QTEST_MAIN(DataPathsTest)
#include "DataPathsTest.moc"
