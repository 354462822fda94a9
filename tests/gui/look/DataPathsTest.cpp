/*
 * Builds small data folders in a temporary place and checks which one DataPaths::locate settles on
 * and what it reports when none is complete. The first two tests hand their places to the search
 * through Layout, so where the test program really lies does not affect them. The last one asks
 * for the places of the running process instead, and therefore changes the current folder and
 * KQ_DATA_DIR, which are shared by the whole process. No test needs another to have run before it.
 */
#include "editor/look/DataPaths.h"
#include "editor/look/Pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;

namespace {

// The folders of one search, laid out in a temporary folder: an installed copy (prefix/bin beside
// prefix/share/kq-editor) and a current folder.
struct Layout {
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // A data folder whose bin/ holds every picture, only the first one, or nothing.
    enum class Pictures { All, One, None };
    // The bin/ folder is made even for None, since an empty bin/ is a case of its own, distinct
    // from a missing data folder. Calls only add files: None after All on the same name would
    // leave the folder complete.
    void makeData(const QString& name, Pictures pictures) const {
        const QString bin = path(name) + QStringLiteral("/bin/");
        QDir().mkpath(bin);
        // The enum above hides the class of the same name inside Layout, hence the kq:: qualifier.
        QStringList files = kq::Pictures::requiredFiles();
        if (pictures == Pictures::One) {
            files = files.mid(0, 1);
        } else if (pictures == Pictures::None) {
            files.clear();
        }
        for (const QString& file : files) {
            // Opening for writing creates an empty file, which the temporary QFile closes at once;
            // the rows that expect found to be true show that empty files are enough.
            QFile(bin + file).open(QIODevice::WriteOnly);
        }
    }

    // The order is override, folder of the program, current folder. With the default empty
    // override all three folders are searched.
    DataPaths::Places places(const QString& overrideDir = {}) const {
        QDir().mkpath(path(QStringLiteral("prefix/bin")));
        QDir().mkpath(path(QStringLiteral("home")));
        return {overrideDir, path(QStringLiteral("prefix/bin")), path(QStringLiteral("home"))};
    }
};

// Names relative to the temporary folder, in the order of the search. The installed one is reached
// from the program's folder: prefix/bin/../share/kq-editor is prefix/share/kq-editor.
const QString kInstalled = QStringLiteral("prefix/share/kq-editor");
const QString kBeside = QStringLiteral("prefix/bin");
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
    QTest::addColumn<QStringList>("partial");  // folders whose bin/ holds one picture
    QTest::addColumn<QStringList>("emptyBin"); // folders with an empty bin/
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("found");
    QTest::newRow("installed copy, ~/bin in the current folder")
        << QStringList{kInstalled} << QStringList{} << QStringList{kCurrent} << kInstalled << true;
    QTest::newRow("installed copy before a complete current folder")
        << QStringList{kInstalled, kCurrent} << QStringList{} << QStringList{} << kInstalled << true;
    QTest::newRow("unpacked beside the program")
        << QStringList{kBeside, kCurrent} << QStringList{} << QStringList{} << kBeside << true;
    QTest::newRow("current folder last")
        << QStringList{kCurrent} << QStringList{} << QStringList{kInstalled} << kCurrent << true;
    // One picture outranks an earlier folder with an empty bin/: the installed folder is searched
    // first but holds nothing, so the one beside the program is named.
    QTest::newRow("none complete: the incomplete one for the message")
        << QStringList{} << QStringList{kBeside} << QStringList{kInstalled, kCurrent} << kBeside << false;
    // An empty bin/ does not count as incomplete data, so the choice falls back to the first
    // folder searched.
    QTest::newRow("data folder missing, ~/bin: the installed folder for the message")
        << QStringList{} << QStringList{} << QStringList{kCurrent} << kInstalled << false;
    QTest::newRow("nothing at all: the installed folder for the message")
        << QStringList{} << QStringList{} << QStringList{} << kInstalled << false;
}

void DataPathsTest::firstFolderHoldingThePicturesWins() {
    QFETCH(QStringList, complete);
    QFETCH(QStringList, partial);
    QFETCH(QStringList, emptyBin);
    QFETCH(QString, expected);
    QFETCH(bool, found);
    Layout layout;
    for (const QString& name : complete) {
        layout.makeData(name, Layout::Pictures::All);
    }
    for (const QString& name : partial) {
        layout.makeData(name, Layout::Pictures::One);
    }
    for (const QString& name : emptyBin) {
        layout.makeData(name, Layout::Pictures::None);
    }
    const DataPaths paths = DataPaths::locate(layout.places());
    QCOMPARE(paths.root(), layout.path(expected) + QLatin1Char('/'));
    QCOMPARE(paths.binDir(), layout.path(expected) + QStringLiteral("/bin/"));
    QCOMPARE(paths.templatesDir(), layout.path(expected) + QStringLiteral("/templates/"));
    QCOMPARE(paths.found(), found);
    // All three folders are listed even when the first one wins. The extra parentheses keep the
    // commas of the list from splitting the macro's arguments.
    QCOMPARE(paths.searched(), (QStringList{layout.path(kInstalled) + '/', layout.path(kBeside) + '/',
                                            layout.path(kCurrent) + '/'}));
    // avrdude of the macOS profile stays beside the program.
    QCOMPARE(paths.avrDir(), layout.path(kBeside) + QStringLiteral("/avr/bin/"));
}

void DataPathsTest::overrideIsTheOnlyFolder() {
    Layout layout;
    layout.makeData(kInstalled, Layout::Pictures::All);
    // The override has no pictures while the installed folder is complete, so a search that fell
    // through to the installed folder would show here.
    layout.makeData(QStringLiteral("mine"), Layout::Pictures::None);
    const DataPaths paths = DataPaths::locate(layout.places(layout.path(QStringLiteral("mine"))));
    QCOMPARE(paths.root(), layout.path(QStringLiteral("mine/")));
    QCOMPARE(paths.searched(), QStringList{layout.path(QStringLiteral("mine/"))});
    QVERIFY(!paths.found());
}

// The search of the running program: beside it, then the current folder, and nothing else; in particular
// not the folders of the machine it was built on.
void DataPathsTest::runningPlacesStartBesideTheProgram() {
    QTemporaryDir elsewhere;
    // Kept so that the process can leave the temporary folder before it is deleted at the end of
    // the function.
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    qunsetenv("KQ_DATA_DIR");
    const QString program = QCoreApplication::applicationDirPath();
    // The current folder is asked for again rather than taken from elsewhere, as the system may
    // spell the path differently where it leads through a symbolic link.
    QCOMPARE(DataPaths::candidates(DataPaths::runningPlaces()),
             (QStringList{QDir::cleanPath(program + QStringLiteral("/../share/kq-editor")) + '/',
                          program + '/', QDir::currentPath() + '/'}));
    // A relative override is resolved against the current folder and replaces all three candidates
    // with one.
    qputenv("KQ_DATA_DIR", "relative/data");
    QCOMPARE(DataPaths::candidates(DataPaths::runningPlaces()),
             QStringList{QDir::currentPath() + QStringLiteral("/relative/data/")});
    qunsetenv("KQ_DATA_DIR");
    QDir::setCurrent(started);
}

// The macro creates the application object that applicationDirPath needs.
QTEST_MAIN(DataPathsTest)
#include "DataPathsTest.moc"
