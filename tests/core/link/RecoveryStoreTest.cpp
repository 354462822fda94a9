/*
 * Runs RecoveryStore against real files in a temporary folder and checks what survives writes,
 * crashes, damage and failed disks. Each store writes a RecoveryCopy to its own copyPath, and a
 * copy whose store has ended is offered as an orphan by takeOrphans of another store on the same
 * folder. The taker then discards the orphan, adopts it or sets it aside. Writes finish later than
 * the call, so the tests call waitForWrites or run the event loop before they look at a file or at
 * the signals.
 */
#include "FailDevice.h"
#include "LinkTestSupport.h"
#include "TestSupport.h"

#include "image/HexFile.h"
#include "link/EepromChanges.h"
#include "link/RecoveryStore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kq;

namespace {

// The name goes into the first bytes of a blank image, so two copies with different names differ
// in their EEPROM bytes and a test can tell which one reached the disk.
RecoveryCopy copyNamed(const std::string& name, const QDateTime& time = QDateTime::currentDateTime()) {
    HexImage image = test::blankImage();
    image.change_value(0, HexImage::byteStart(0), HexImage::byteStart(8), name);
    return RecoveryCopy{image, QStringLiteral("live.hex"), QStringLiteral("/music/live.hex"), time};
}

// Runs the event loop until `done` or 5 seconds have passed.
template <class Done> bool waitFor(Done done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asked once more after the loop, so a result that came in during the last pass still counts
    // although the deadline has expired.
    return done();
}

// The texts of the store's writeFailed signals and the count of its written signals.
struct StoreSignals {
    // The lambdas hold this object's address, so a copy of it would not receive the signals.
    explicit StoreSignals(RecoveryStore& store) {
        QObject::connect(&store, &RecoveryStore::writeFailed,
                         [this](const QString& reason) { failures << reason; });
        QObject::connect(&store, &RecoveryStore::written, [this] { ++written; });
    }
    QStringList failures;
    int written = 0;
};

class RecoveryStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ensureCoreApplication(); }

    // Nothing exists at this path when a test starts: a store has to make the folder itself, and
    // one test puts a file there to stop it.
    QString folder() const { return dir.filePath(QStringLiteral("recovery")); }

    QTemporaryDir dir;
};

} // namespace

TEST(RecoveryCopyText, KeepsImageNamesAndTimeAndRefusesWhatIsNoCopy) {
    // The 512 ms are there so that a text form which drops the milliseconds fails the time check
    // below.
    const RecoveryCopy copy = copyNamed("Lead", QDateTime(QDate(2024, 3, 6), QTime(21, 14, 3, 512)));
    const RecoveryCopyRead parsed = RecoveryCopy::fromText(copy.toText());
    ASSERT_TRUE(parsed.status.ok()) << parsed.status.message();
    // The expected lines also go through the checksummed text and the parser, so both sides are
    // compared in the same parsed form.
    EXPECT_EQ(parsed.copy.image.newLines,
              parseHexText(copy.image.toChecksummedText(), "copy").image.newLines);
    EXPECT_EQ(parsed.copy.origin, copy.origin);
    EXPECT_EQ(parsed.copy.savePath, copy.savePath);
    EXPECT_EQ(parsed.copy.time, copy.time);

    QByteArray cut = copy.toText();
    cut.chop(cut.size() / 2);
    // Three ways to be no copy: text that ends halfway, an object without any field, and an image
    // whose only HEX record breaks off after its length.
    for (const QByteArray& bad : {cut, QByteArray("{}"), QByteArray("{\"format\": 1, \"image\": \":00\"}")}) {
        EXPECT_FALSE(RecoveryCopy::fromText(bad).status.ok()) << bad.toStdString();
    }
}

TEST_F(RecoveryStoreTest, WritesOffTheCallersThreadAndRemovesTheCopy) {
    RecoveryStore store(folder());
    StoreSignals spy(store);
    store.write(copyNamed("One"));
    store.write(copyNamed("Two"));
    ASSERT_TRUE(waitFor([&] { return spy.written > 0; }));
    // The signal seen above may belong to the first write, so the second has to be finished before
    // the file is read.
    store.waitForWrites();
    QFile file(store.copyPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const RecoveryCopyRead parsed = RecoveryCopy::fromText(file.readAll());
    ASSERT_TRUE(parsed.status.ok());
    EXPECT_EQ(eepromOf(parsed.copy.image), eepromOf(copyNamed("Two").image));
    // An open file can block its own removal on Windows.
    file.close();

    store.removeCopy();
    store.waitForWrites();
    EXPECT_FALSE(QFileInfo::exists(store.copyPath()));
}

TEST_F(RecoveryStoreTest, EachEditorKeepsItsOwnCopyAndTakesOnlyThoseLeftBehind) {
    // Held by pointer so that this store can end in the middle of the test while the others keep
    // running.
    auto first = std::make_unique<RecoveryStore>(folder());
    RecoveryStore second(folder());
    first->write(copyNamed("First"));
    second.write(copyNamed("Second"));
    first->waitForWrites();
    second.waitForWrites();
    ASSERT_NE(first->copyPath(), second.copyPath());
    EXPECT_TRUE(QFileInfo::exists(first->copyPath()));
    EXPECT_TRUE(QFileInfo::exists(second.copyPath()));

    // Both run: neither copy is left behind.
    RecoveryStore third(folder());
    EXPECT_TRUE(third.takeOrphans().empty());

    // The first editor ends without removing its copy, as a crash leaves it.
    const QString leftBehind = first->copyPath();
    first.reset();
    std::vector<RecoveryStore::Orphan> orphans = third.takeOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].path, leftBehind);
    ASSERT_TRUE(orphans[0].read.status.ok());
    EXPECT_EQ(eepromOf(orphans[0].read.copy.image), eepromOf(copyNamed("First").image));
    // While this editor holds it, no other one is offered it.
    RecoveryStore fourth(folder());
    EXPECT_TRUE(fourth.takeOrphans().empty());

    // Discarding removes only the orphan's file; the copy of the second store, which still runs,
    // has to stay.
    RecoveryStore::discard(std::move(orphans[0]));
    EXPECT_FALSE(QFileInfo::exists(leftBehind));
    EXPECT_TRUE(QFileInfo::exists(second.copyPath()));
    EXPECT_TRUE(fourth.takeOrphans().empty());
}

TEST_F(RecoveryStoreTest, AnAdoptedCopyIsReplacedByTheNextWrite) {
    {
        // There is no waitForWrites in this block, so the test also relies on the destructor to
        // finish the write; otherwise no orphan would be found below.
        RecoveryStore crashed(folder());
        crashed.write(copyNamed("Old"));
    }
    RecoveryStore store(folder());
    std::vector<RecoveryStore::Orphan> orphans = store.takeOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    const QString path = orphans[0].path;
    // Adopting moves the orphan into the store, whose copyPath becomes the orphan's path. The next
    // write then replaces the old file instead of adding a second one, which the count of 1 below
    // proves.
    store.adopt(std::move(orphans[0]));
    EXPECT_EQ(store.copyPath(), path);
    store.write(copyNamed("New"));
    store.waitForWrites();
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.kqrecovery")}).size(), 1);
    RecoveryStore other(folder());
    EXPECT_TRUE(other.takeOrphans().empty());
}

TEST_F(RecoveryStoreTest, ADamagedCopyIsSetAsideNotLost) {
    {
        RecoveryStore crashed(folder());
        crashed.write(copyNamed("Old"));
        // The write must be finished first, or it could replace the damaged text put there next.
        crashed.waitForWrites();
        test::writeBytes(crashed.copyPath().toStdString(), "{\"format\": 1, \"image\": \":2000");
    }
    RecoveryStore store(folder());
    std::vector<RecoveryStore::Orphan> orphans = store.takeOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_FALSE(orphans[0].read.status.ok());
    // Read before the orphan is moved away, as the expected new name is built from it.
    const QString path = orphans[0].path;
    const QString aside = RecoveryStore::setAside(std::move(orphans[0]));
    EXPECT_EQ(aside, path + QStringLiteral(".damaged"));
    EXPECT_TRUE(QFileInfo::exists(aside));
    EXPECT_TRUE(store.takeOrphans().empty());
}

TEST_F(RecoveryStoreTest, AFolderThatCannotBeWrittenIsReported) {
    test::writeBytes(folder().toStdString(), "a file in the folder's place");
    RecoveryStore store(folder());
    StoreSignals spy(store);
    store.write(copyNamed("One"));
    // Checked without running the event loop: this failure has to be reported by the time write
    // returns.
    ASSERT_EQ(spy.failures.size(), 1);
    EXPECT_TRUE(spy.failures.front().contains(QStringLiteral("cannot be made")))
        << spy.failures.front().toStdString();
}

TEST_F(RecoveryStoreTest, AFullDiskIsReportedFromTheWorker) {
    SaveFile::setDeviceFilter([](QIODevice& file) -> std::unique_ptr<QIODevice> {
        return std::make_unique<test::FailDevice>(file, 100, test::FailDevice::Mode::Failing);
    });
    RecoveryStore store(folder());
    StoreSignals spy(store);
    store.write(copyNamed("One"));
    const bool reported = waitFor([&] { return !spy.failures.isEmpty(); });
    // The filter is static and would reach the stores of later tests. It is reset before the
    // assertion, which leaves the test at once when it fails.
    SaveFile::setDeviceFilter({});
    ASSERT_TRUE(reported);
    EXPECT_TRUE(spy.failures.front().contains(QStringLiteral("No space left on device")))
        << spy.failures.front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(store.copyPath()));
}
