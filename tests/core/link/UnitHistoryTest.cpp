/*
 * Checks how UnitHistory keeps the states read from a unit as HEX files and how
 * UnitHistoryDescriber puts their differences into words. The time, zone and reason of an entry
 * are held in its file name, which parseFileName reads back. The tests add images with fixed
 * times, so names and order can be predicted, and then look at entries(), which lists the newest
 * first. The describer walks that list and compares each entry with the next older one.
 */
#include "TestSupport.h"

#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "image/SettingsLoader.h"
#include "link/EepromChanges.h"
#include "link/UnitHistory.h"
#include "link/UnitHistoryDescriber.h"
#include "model/EditorDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kq;

namespace {

// The realistic image with footswitch 1 named `name`, as the unit would hold it after a send.
HexImage unitNamed(const std::string& name) {
    HexImage image;
    EditorDocument doc;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns an image.
    EXPECT_TRUE(loadSettingsFile(test::dataPath("realistic.hex"), image, doc).status.ok());
    doc.ias[0].name = name;
    EXPECT_TRUE(updatedata(doc, image, Profile::Windows).ok());
    return image;
}

// A fixed zone of 3600 seconds keeps the file names independent of the machine's own zone: at(2)
// is 21:02:00.000 and is written with +0100.
QDateTime at(int minute, int second = 0, int msec = 0) {
    return QDateTime(QDate(2024, 3, 6), QTime(21, minute, second, msec), QTimeZone(3600));
}

class UnitHistoryTest : public ::testing::Test {
  protected:
    // Declared before the history, which takes its folder from it; members are built in this order
    // and destroyed in reverse.
    QTemporaryDir dir;
    UnitHistory history{dir.filePath(QStringLiteral("history"))};
};

} // namespace

TEST_F(UnitHistoryTest, KeepsEachDifferentStateNewestFirstAsPlainHexFiles) {
    const HexImage first = unitNamed("One");
    const HexImage second = unitNamed("Two");
    ASSERT_TRUE(history.add(first, UnitReadReason::LoadFromKq, at(1)).kept);
    ASSERT_TRUE(history.add(second, UnitReadReason::BeforeSend, at(2)).kept);

    const std::vector<UnitHistoryEntry> entries = history.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("2024-03-06_21-02-00.000+0100_before-send.hex"));
    EXPECT_EQ(entries[0].reason, UnitReadReason::BeforeSend);
    EXPECT_EQ(entries[0].time, at(2));
    EXPECT_EQ(entries[1].reason, UnitReadReason::LoadFromKq);
    // Any HEX reader gets the unit's bytes back.
    const HexReadResult read = read_hex(entries[1].path.toStdString());
    ASSERT_TRUE(read.status.ok()) << read.status.message();
    EXPECT_EQ(eepromOf(read.image), eepromOf(first));
}

TEST_F(UnitHistoryTest, TheSameBytesAsTheNewestEntryAndAnErasedUnitAreNoEntry) {
    ASSERT_TRUE(history.add(unitNamed("One"), UnitReadReason::BeforeSend, at(1)).kept);
    // The image is built anew with equal bytes, so neither the later time nor the other reason
    // makes it an entry. Being left out is no error: the status stays ok and only kept is false.
    const UnitHistory::Added again = history.add(unitNamed("One"), UnitReadReason::Compare, at(2));
    EXPECT_TRUE(again.status.ok());
    EXPECT_FALSE(again.kept);
    EXPECT_FALSE(history.add(HexImage::erased(), UnitReadReason::BeforeFirmwareUpdate, at(3)).kept);
    EXPECT_EQ(history.entries().size(), 1u);
    // Back to an older state is a new entry: it differs from the newest.
    ASSERT_TRUE(history.add(unitNamed("Two"), UnitReadReason::BeforeSend, at(4)).kept);
    EXPECT_TRUE(history.add(unitNamed("One"), UnitReadReason::BeforeSend, at(5)).kept);
    EXPECT_EQ(history.entries().size(), 3u);
}

TEST(UnitHistoryBounds, KeepsFiveHundredEntriesByDefault) {
    EXPECT_EQ(UnitHistory::Bounds{}.entries, 500);
    EXPECT_EQ(UnitHistory::Bounds{}.bytes, 20LL * 1024 * 1024);
}

TEST_F(UnitHistoryTest, TheOldestGoFirstBeyondEitherBoundAndOtherFilesStay) {
    // The size of one entry as HEX text with the platform's line ends, from which the byte bounds
    // below are worked out.
    const qint64 entryBytes =
        static_cast<qint64>(unitNamed("Base").toChecksummedText(nativeLineEnd()).size());
    struct Case {
        UnitHistory::Bounds bounds;
        int kept;
    };
    // In each case only one bound can take effect. The first has room for the bytes of 1000
    // entries, so the count of 4 decides; the second allows 100 entries but only 10 bytes more
    // than three of them need, so a fourth does not fit.
    for (const Case& c : {Case{{4, 1000 * entryBytes}, 4}, Case{{100, 3 * entryBytes + 10}, 3}}) {
        QTemporaryDir scratch;
        UnitHistory bounded(scratch.filePath(QStringLiteral("history")), c.bounds);
        // Made here because the user's own file must lie in the folder before the first entry is
        // added.
        QDir().mkpath(bounded.folder());
        const QString ownFile = QDir(bounded.folder()).filePath(QStringLiteral("my settings.hex"));
        test::writeBytes(ownFile.toStdString(), "mine");
        HexImage image = unitNamed("Base");
        // One byte of an unused area differs from entry to entry.
        for (int n = 0; n < 7; ++n) {
            // Without this change each image would equal the newest entry and add would not keep
            // it.
            test::setByte(image, 127, 31, n);
            ASSERT_TRUE(bounded.add(image, UnitReadReason::BeforeSend, at(0).addSecs(n)).kept) << n;
        }
        const std::vector<UnitHistoryEntry> entries = bounded.entries();
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(c.kept));
        EXPECT_EQ(entries.front().time, at(0).addSecs(6));
        // The entries are one second apart, from n = 0 to 6. With 4 kept the oldest left is n = 3,
        // with 3 kept it is n = 4.
        EXPECT_EQ(entries.back().time, at(0).addSecs(7 - c.kept));
        EXPECT_TRUE(QFileInfo::exists(ownFile));
    }
}

TEST_F(UnitHistoryTest, ReadsOfTheSameMillisecondKeepTheirOrder) {
    // Both entries carry the same time, so the time alone cannot order them; the one added last
    // must still come first.
    ASSERT_TRUE(history.add(unitNamed("One"), UnitReadReason::Compare, at(1)).kept);
    ASSERT_TRUE(history.add(unitNamed("Two"), UnitReadReason::BeforeSend, at(1)).kept);
    const std::vector<UnitHistoryEntry> entries = history.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].reason, UnitReadReason::BeforeSend);
}

TEST_F(UnitHistoryTest, AFolderThatCannotBeMadeSaysSoAndKeepsNothing) {
    test::writeBytes(history.folder().toStdString(), "a file in the folder's place");
    const UnitHistory::Added added = history.add(unitNamed("One"), UnitReadReason::LoadFromKq, at(1));
    EXPECT_FALSE(added.status.ok());
    EXPECT_FALSE(added.kept);
    EXPECT_NE(added.status.message().find("cannot be made"), std::string::npos) << added.status.message();
}

TEST(UnitHistoryNames, FileNamesRoundTripAndOthersAreNoEntries) {
    // The offset is -18000 - 1800 = -19800 seconds, written as -0530. A zone with half an hour,
    // the last millisecond of a year and a negative sign test every part of the name.
    const QDateTime west(QDate(2023, 12, 31), QTime(23, 59, 59, 999), QTimeZone(-5 * 3600 - 1800));
    const QString name = UnitHistory::fileNameFor(west, UnitReadReason::BeforeFirmwareUpdate);
    EXPECT_EQ(name, QStringLiteral("2023-12-31_23-59-59.999-0530_before-firmware-update.hex"));
    const std::optional<UnitHistoryEntry> parsed = UnitHistory::parseFileName(name);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->time, west);
    EXPECT_EQ(parsed->reason, UnitReadReason::BeforeFirmwareUpdate);
    // In turn: a user's own file, a reason that does not exist, a day that is not in the calendar,
    // and a valid name with something after its ending.
    for (const char* other : {"my settings.hex", "2023-12-31_23-59-59.999-0530_before-lunch.hex",
                              "2023-02-30_23-59-59.999+0000_before-send.hex",
                              "2023-12-31_23-59-59.999+0000_before-send.hex.part"}) {
        EXPECT_FALSE(UnitHistory::parseFileName(QString::fromLatin1(other)).has_value()) << other;
    }
}

TEST(UnitHistoryWords, ReasonsAndChangesInTheWordsOfCompare) {
    EXPECT_EQ(UnitHistory::reasonWords(UnitHistory::reasonOf(DeviceOperation::Send)),
              QStringLiteral("before send"));
    EXPECT_EQ(UnitHistory::reasonWords(UnitHistory::reasonOf(DeviceOperation::Read)),
              QStringLiteral("load from KQ"));
    EXPECT_EQ(UnitHistory::reasonWords(UnitHistory::reasonOf(DeviceOperation::UpdateFirmware)),
              QStringLiteral("before firmware update"));
    EXPECT_EQ(UnitHistory::reasonWords(UnitHistory::reasonOf(DeviceOperation::Compare)),
              QStringLiteral("compare with KQ"));

    // No older state is given, so there is nothing to compare and the text says that this is the
    // oldest entry.
    const UnitHistoryDescription oldest = UnitHistoryDescriber::describe(std::nullopt, unitNamed("Lead"));
    EXPECT_EQ(oldest.model, QStringLiteral("KQ-22+"));
    EXPECT_EQ(oldest.change, QStringLiteral("oldest entry"));
    EXPECT_EQ(UnitHistoryDescriber::describe(unitNamed("Lead"), unitNamed("Solo")).change,
              QStringLiteral("Footswitch 1 name: Lead -> Solo"));
    EXPECT_EQ(UnitHistoryDescriber::describe(unitNamed("Lead"), unitNamed("Lead")).change,
              QStringLiteral("no setting differs"));

    HexImage two = unitNamed("Solo");
    EditorDocument doc;
    HexImage loaded;
    // The document is loaded from the image it is written back to, so the preset name is the only
    // thing that changes in it.
    ASSERT_TRUE(loadSettingsImage(two, loaded, doc).status.ok());
    doc.presets[1].name = "Chorus";
    ASSERT_TRUE(updatedata(doc, loaded, Profile::Windows).ok());
    // Two settings differ from the older state: the first is spelled out and the other is only
    // counted, hence 1 more.
    EXPECT_EQ(UnitHistoryDescriber::describe(unitNamed("Lead"), loaded).change,
              QStringLiteral("Footswitch 1 name: Lead -> Solo, and 1 more"));
    EXPECT_TRUE(UnitHistoryDescriber::describe(std::nullopt, HexImage::erased())
                    .change.startsWith(QStringLiteral("cannot be loaded")));
}

TEST_F(UnitHistoryTest, EntriesAreDescribedNewestFirstEachAgainstTheOneBefore) {
    ASSERT_TRUE(history.add(unitNamed("Lead"), UnitReadReason::LoadFromKq, at(1)).kept);
    ASSERT_TRUE(history.add(unitNamed("Solo"), UnitReadReason::BeforeSend, at(2)).kept);
    ASSERT_TRUE(history.add(unitNamed("Fuzz"), UnitReadReason::BeforeSend, at(3)).kept);
    // Entries come newest first, so index 1 is the middle one, Solo. Its file name stays valid and
    // it is still listed; only its content can no longer be read.
    test::writeBytes(history.entries()[1].path.toStdString(), "damaged");
    UnitHistoryDescriber describer(history.entries());
    std::vector<QString> changes;
    while (!describer.done()) {
        changes.push_back(describer.next().change);
    }
    ASSERT_EQ(changes.size(), 3u);
    // The newest entry can be read, but the older one it would be compared with is the damaged
    // one. The damaged entry reports its own error, and the last one needs no older entry, so one
    // bad file does not stop the walk.
    EXPECT_EQ(changes[0], QStringLiteral("the entry before cannot be loaded"));
    EXPECT_TRUE(changes[1].startsWith(QStringLiteral("cannot be read: "))) << changes[1].toStdString();
    EXPECT_EQ(changes[2], QStringLiteral("oldest entry"));
}
