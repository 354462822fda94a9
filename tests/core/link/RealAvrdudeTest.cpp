// The direct device link with the real avrdude, driving an emulated STK500v1 programmer and ATmega1284P
// on a pseudo-terminal: what the editor sends and reads travels through avrdude's own code.

#include "DocumentDump.h"
#include "LinkTestSupport.h"
#include "Stk500Emulator.h"
#include "TestSupport.h"

#include "image/SettingsLoader.h"
#include "link/DirectDeviceLink.h"
#include "link/ProgrammerSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace kq;
using namespace kq::test;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The whole phase text has to match, not a part of it.
bool hasPhase(const ProgressLog& log, const char* phase) {
    return std::find(log.phases.begin(), log.phases.end(), QString::fromLatin1(phase)) != log.phases.end();
}

// A firmware file of `size` bytes in 16-byte records, and the bytes it holds.
struct Firmware {
    // The Intel Hex text goes into the file given to avrdude; the raw bytes are what the flash
    // must hold afterwards.
    QByteArray hex;
    QByteArray bytes;
};

// The size should be a multiple of 16, as the loop emits whole records, and at most 65536, because
// the four address digits are used without an extended address record.
Firmware firmware(int size) {
    Firmware f;
    for (int address = 0; address < size; address += 16) {
        QByteArray record = "10" + QByteArray::number(address, 16).rightJustified(4, '0') + "00";
        // The checksum covers the count, both address bytes, the record type (0, so it adds
        // nothing) and the data. For the first record that is 16 + 1560 = 1576, or 0x628, and
        // 0x100 - 0x28 gives D8.
        unsigned sum = 16 + ((address >> 8) & 0xFF) + (address & 0xFF);
        for (int i = 0; i < 16; ++i) {
            // The factor 13 is odd, so the 256 bytes of a block all differ, and the added block
            // number keeps the blocks apart: address 0 holds 00 and address 0x100 holds 01. Data
            // written to the wrong place therefore shows in a comparison.
            const auto b = static_cast<unsigned char>((address + i) * 13 + (address >> 8));
            record += QByteArray::number(b, 16).rightJustified(2, '0');
            f.bytes.append(static_cast<char>(b));
            sum += b;
        }
        // The outer mask matters when the low byte of the sum is 0: 0x100 would otherwise give
        // three digits instead of 00.
        record += QByteArray::number((0x100 - (sum & 0xFF)) & 0xFF, 16).rightJustified(2, '0');
        f.hex += ":" + record.toUpper() + "\n";
    }
    f.hex += ":00000001FF\n";
    return f;
}

// Gives each test a temporary folder, an emulated unit filled with known settings, and an editor.
// SetUp fills the unit but does not start it, so that a test can first change its EEPROM or choose
// emulator options. The order is then startUnit, which puts the port into m_settings, and
// makeLink, which hands m_settings to the link; changes to m_settings belong before makeLink.
class RealAvrdudeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureCoreApplication();
#ifndef KQ_STK500_EMULATOR
        GTEST_SKIP() << "the emulated programmer needs POSIX pseudo-terminals";
#endif
        // A machine without avrdude reports these tests as skipped, not failed. The skip leaves
        // m_emulator null and returns from this function alone, so a derived SetUp must ask
        // IsSkipped before it goes on.
        if (Stk500Emulator::avrdude().isEmpty()) {
            GTEST_SKIP() << "avrdude is not installed (scripts/install-deps.sh installs it)";
        }
        ASSERT_TRUE(m_dir.isValid());
        // The emulator, avrdude's transfer file, the backups and the program folder are kept
        // apart, so that a test can look into one of them without finding files of another.
        for (const char* folder : {"unit", "transfer", "backups", "program"}) {
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(folder));
        }
#ifdef KQ_STK500_EMULATOR
        // The macro is also the constructor's argument, so this statement can be compiled only
        // where the macro is defined.
        m_emulator = std::make_unique<Stk500Emulator>(KQ_STK500_EMULATOR, path("unit"));
#endif

        // The unit holds an image from the independent fixture generator: every byte of it differs from
        // its neighbours' positions, so a shifted or partial transfer shows.
        const LoadOutcome unit = loadSettingsFile(dataPath("realistic.hex"), m_unitImage, m_unitDocument);
        ASSERT_TRUE(unit.status.ok()) << unit.status.message();
        // The unit gets the bytes of m_unitImage, which stays unchanged afterwards and serves the
        // tests as the record of what the unit held at the start.
        ASSERT_TRUE(m_emulator->setEeprom(eepromBytes(m_unitImage)));

        // avrdude with its own configuration, through the emulated programmer.
        m_settings.avrdudeProgram = Stk500Emulator::avrdude().toStdString();
        m_settings.programDir = path("program").toStdString();
        m_settings.transferFolder = path("transfer").toStdString();
        m_settings.backupFolder = path("backups").toStdString();
        m_settings.programmer = "stk500v1";
        // Tests with parameters append further avrdude options behind these two.
        m_settings.programmerOptions = {"-b", "115200"};
    }

    // A new emulated unit that holds the same settings, not started yet.
    void replaceUnit() {
#ifdef KQ_STK500_EMULATOR
        // The new emulator is built before the assignment destroys the old one, and both use the
        // same folder. Tests that want the old one gone first call m_emulator.reset() before this.
        m_emulator = std::make_unique<Stk500Emulator>(KQ_STK500_EMULATOR, path("unit"));
#endif
        // Earlier rounds of a test may have written into the unit, so the EEPROM is filled again
        // from the untouched image.
        ASSERT_TRUE(m_emulator->setEeprom(eepromBytes(m_unitImage)));
    }

    // Starts the emulator and points the link at its port.
    void startUnit(const QStringList& options = {}) {
        // The options go to the emulator, not to avrdude; they choose its faults, its speed and
        // its fuse.
        ASSERT_TRUE(m_emulator->start(options)) << m_emulator->error().toStdString();
        // The port is known only once the emulator runs, so a link made before this would be given
        // an old port or none.
        m_settings.port = m_emulator->port().toStdString();
    }

    QString path(const QString& name) const {
        return m_dir.filePath(name);
    }
    QString transferFile() const {
        return path("transfer/temp.hex");
    }

    // The link works on m_editor's own document and image, which is why the tests look there for
    // what a read or a send did. The settings are those of this moment in the test, including the
    // port from startUnit.
    std::unique_ptr<DirectDeviceLink> makeLink() {
        return std::make_unique<DirectDeviceLink>(m_editor.document, m_editor.image, Profile::Windows,
                                                  m_settings);
    }

    // Also used as the message of assertions that fail because there is no result at all, so the
    // empty case must not be dereferenced.
    static std::string describe(const std::optional<LinkResult>& result) {
        return result ? result->message + "\n--- avrdude:\n" + result->avrdudeOutput : "no result";
    }

    // Declared first and therefore destroyed last: the emulator keeps its files in this folder and
    // has to be gone before the folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<Stk500Emulator> m_emulator;
    LinkSettings m_settings;
    // The unit's settings as an image and as the document decoded from it, both loaded in SetUp
    // and only read or copied by the tests.
    HexImage m_unitImage;
    EditorDocument m_unitDocument;
    EditorUnderTest m_editor;
};

// Follows the bytes along the whole way: the emulator's EEPROM, avrdude's transfer file, the
// editor's image and the decoded document must all agree. A mistake in one step then shows at that
// step.
TEST_F(RealAvrdudeTest, ReadBringsEveryByteOfTheUnitIntoTheEditor) {
    startUnit();
    auto link = makeLink();
    ProgressLog progress(*link);
    ASSERT_TRUE(link->startRead());
    const auto result = waitForFinished(*link, 60000);
    ASSERT_TRUE(result && result->succeeded()) << describe(result);
    EXPECT_TRUE(result->imageChanged());

    // avrdude's file holds the whole EEPROM, and the editor decoded exactly that.
    const HexReadResult transfer = read_hex(transferFile().toStdString());
    // The file is checked on its own first; if it were wrong, the image comparison below could not
    // tell whether avrdude or the decoding was at fault.
    ASSERT_TRUE(transfer.status.ok()) << transfer.status.message();
    EXPECT_EQ(eepromBytes(transfer.image), m_emulator->eeprom());
    EXPECT_EQ(eepromBytes(m_editor.image), m_emulator->eeprom());
    EXPECT_EQ(dumpDocument(m_editor.document), dumpDocument(m_unitDocument));
    EXPECT_EQ(m_editor.document.FIRMWARE, firmwareVersion(m_unitImage));
    // The comparison above would also hold if both sides were unknown; this makes sure that a real
    // version was decoded from the unit's bytes.
    EXPECT_NE(m_editor.document.FIRMWARE, "unknown");

    // avrdude's own progress bars drive the editor's progress.
    EXPECT_TRUE(progress.monotonic());
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(progress.percents.empty());
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_TRUE(hasPhase(progress, "Reading from the KQ"));
}

TEST_F(RealAvrdudeTest, CancelledReadStopsAvrdudeAndChangesNothing) {
    // The delay stretches the read, so that it is still running when the progress reaches 10
    // percent and the cancel arrives.
    startUnit({QStringLiteral("--delay-ms"), QStringLiteral("1")});
    auto link = makeLink();
    // The cancel comes from inside the link's own progress signal, so the link must bear being
    // cancelled while it is reporting. Waiting for 10 percent makes sure that avrdude is really
    // transferring and not just starting.
    QObject::connect(link.get(), &DeviceLink::progress, link.get(),
                     [&link](int percent, const QString& phase) {
                         if (phase == "Reading from the KQ" && percent >= 10) {
                             link->cancel();
                         }
                     });
    ASSERT_TRUE(link->startRead());
    const auto result = waitForFinished(*link, 60000);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Cancelled) << describe(result);
    EXPECT_EQ(result->message, "Reading from the KQ was cancelled. Nothing was changed in the editor.");
    m_editor.expectUnchanged();
    EXPECT_FALSE(link->isBusy());

    // avrdude is gone and the port is free: the next read goes through.
    auto again = makeLink();
    // The emulator was not restarted, so this read uses the same port; an avrdude left over from
    // the cancelled read would still be holding it.
    ASSERT_TRUE(again->startRead());
    const auto next = waitForFinished(*again, 60000);
    ASSERT_TRUE(next && next->succeeded()) << describe(next);
    EXPECT_EQ(eepromBytes(m_editor.image), m_emulator->eeprom());
}

TEST_F(RealAvrdudeTest, SendWritesTheEncodedSettingsIntoTheUnit) {
    m_settings.writeAllSettings = true;
    startUnit();
    // Only the document is edited here. The send itself encodes it into m_editor.image, so the
    // image is a valid yardstick only after the send has finished.
    m_editor.document.presets[0].name = "NEW SONG";
    m_editor.document.ias[2].name = "Sent";
    auto link = makeLink();
    ProgressLog progress(*link);
    ASSERT_TRUE(link->startSend());
    const auto result = waitForFinished(*link, 60000);
    ASSERT_TRUE(result && result->succeeded()) << describe(result);
    EXPECT_EQ(result->message, "The settings were written into the KQ and checked.");

    // The unit holds, byte for byte, the image the editor encoded.
    EXPECT_EQ(m_emulator->eeprom(), eepromBytes(m_editor.image));
    // The unit's bytes are decoded again from an erased image, independently of the editor's
    // image. If both sides shared an encoding that lost the edits, the byte comparison above would
    // still pass, but the names below would not.
    HexImage unitImage = HexImage::erased();
    const QByteArray unit = m_emulator->eeprom();
    for (int i = 0; i < unit.size(); ++i) {
        setByte(unitImage, i / HexImage::kBytesPerLine, i % HexImage::kBytesPerLine,
                static_cast<unsigned char>(unit[i]));
    }
    EditorDocument decoded;
    loaddata(unitImage, decoded);
    EXPECT_EQ(decoded.presets[0].name, "NEW SONG");
    EXPECT_EQ(decoded.ias[2].name, "Sent");

    EXPECT_TRUE(progress.monotonic());
    EXPECT_TRUE(hasPhase(progress, "Writing to the KQ"));
    EXPECT_TRUE(hasPhase(progress, "Checking the KQ"));
    EXPECT_EQ(progress.percents.back(), 100);
}

// A file whose records do not stand at the addresses they name loads by the records' places: a whole
// write and a send of changes both leave the unit holding exactly what the editor shows, and a whole write
// is checked against the editor's image, not against the file avrdude was given.
TEST_F(RealAvrdudeTest, DamagedFilesSendWhatTheEditorShowsInBothModes) {
    // The offsets rely on lines of 76 characters: a colon, 8 digits of count, address and type, 64
    // digits for 32 bytes, 2 of checksum and the line end. Line index 19 starts at 19 * 32 = 608,
    // or 0260. The address digits stand at positions 3 to 6, so putting a 3 at position 4 turns
    // 0260 into 0360.
    const struct {
        const char* what;
        std::function<void(std::string&)> damage; // the file's text, lines of 76 bytes
    } damages[] = {
        {"one address digit", [](std::string& t) { t[19 * 76 + 4] = '3'; }}, // line 20 says 0360
        {"two records swapped",
         [](std::string& t) { std::swap_ranges(t.begin(), t.begin() + 76, t.begin() + 76); }},
    };
    const std::string templateText = readAll(QStringLiteral(KQ_SOURCE_DIR "/templates/18360101.hex"));
    // 128 lines of 76 characters and the 12 of the end record make 9740. A template with CR LF or
    // another record length would put the damage in the wrong place, so the test stops here.
    ASSERT_EQ(templateText.size(), 128u * 76 + 12);
    for (const auto& d : damages) {
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(std::string(d.what) + (whole ? ", whole write" : ", changes only"));
            // Each round damages a fresh copy; otherwise the second swap would put the two records
            // back in order.
            std::string text = templateText;
            d.damage(text);
            const QString file = path("damaged.hex");
            ASSERT_TRUE(writeAll(file, QByteArray::fromStdString(text)));
            const LoadOutcome loaded =
                loadSettingsFile(file.toStdString(), m_editor.image, m_editor.document);
            ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
            // The load succeeds in spite of the damage, but it must report it. Without a finding
            // the damage would have missed, and the rest would test an ordinary file.
            ASSERT_FALSE(loaded.findings.empty());

            // Both modes start from the same unit. Otherwise the send of changes would find the
            // unit already filled by the whole write before it.
            replaceUnit();
            startUnit();
            const QByteArray unitBefore = m_emulator->eeprom();
            m_settings.writeAllSettings = whole;
            auto link = makeLink();
            ASSERT_TRUE(link->startSend());
            const auto result = waitForFinished(*link, 60000);
            ASSERT_TRUE(result && result->succeeded()) << describe(result);
            // The expected EEPROM is worked out from the old contents as well as the editor's
            // image, because a send leaves the firmware version bytes to the unit.
            EXPECT_EQ(m_emulator->eeprom(), sentInto(unitBefore, m_editor.image));
        }
    }
}

TEST_F(RealAvrdudeTest, ConnectionTestReachesTheUnit) {
    startUnit();
    auto link = makeLink();
    ASSERT_TRUE(link->startTestConnection());
    const auto result = waitForFinished(*link, 60000);
    ASSERT_TRUE(result && result->succeeded()) << describe(result);
    // These are the ATmega1284P's signature bytes, 1E 97 05, as avrdude prints them. They prove
    // that the answer came from the chip and not just from the programmer.
    EXPECT_TRUE(contains(result->avrdudeOutput, "0x1e9705")) << result->avrdudeOutput;
}

// One way for the connection to fail, and what the user has to be told about it. The emulator
// options cause the fault; the programmer options are added to avrdude's command line.
struct FailureCase {
    const char* name;
    QStringList emulatorOptions;
    std::vector<std::string> programmerOptions;
    const char* advice;      // the editor's advice for the cause
    const char* avrdudeLine; // one of avrdude's own lines that must reach the user
};

// GoogleTest finds this function through the argument's namespace and prints the case by name,
// instead of dumping the bytes of the structure.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class RealAvrdudeFailure : public RealAvrdudeTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    void SetUp() override {
        RealAvrdudeTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check, startUnit
        // would run on a null emulator.
        if (IsSkipped()) {
            return;
        }
        startUnit(GetParam().emulatorOptions);
        // Appended, not assigned, so that the baud rate set by the base fixture stays in front.
        m_settings.programmerOptions.insert(m_settings.programmerOptions.end(),
                                            GetParam().programmerOptions.begin(),
                                            GetParam().programmerOptions.end());
    }

    // The message has to carry four things: the headline that says what was changed, the advice
    // for the cause, the heading of avrdude's report and one of avrdude's own lines.
    void expectExplained(const LinkResult& result, const std::string& headline) const {
        EXPECT_EQ(result.outcome, LinkOutcome::Failed);
        // Looking backwards from position 0 can match only there, so a result of 0 means that the
        // message begins with the headline.
        EXPECT_EQ(result.message.rfind(headline, 0), 0u) << result.message;
        EXPECT_TRUE(contains(result.message, GetParam().advice)) << result.message;
        EXPECT_TRUE(contains(result.message, "avrdude reported:\n")) << result.message;
        EXPECT_TRUE(contains(result.message, GetParam().avrdudeLine)) << result.message;
    }
};

// Runs once for each failure case. The transfer file is filled beforehand with a valid image named
// STALE: if the link read the file without regard to avrdude's failure, that name would end up in
// the editor and expectUnchanged would notice.
TEST_P(RealAvrdudeFailure, ReadChangesNothingAndShowsAvrdudesErrors) {
    // An earlier transfer file must not be taken for the unit's settings.
    ASSERT_TRUE(
        writeAll(transferFile(), QByteArray::fromStdString(settingsImageNamed("STALE").toChecksummedText())));
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link, 60000);
    ASSERT_TRUE(result.has_value());
    expectExplained(*result, "Reading from the KQ failed. Nothing was changed in the editor.");
    m_editor.expectUnchanged();
}

// In these cases avrdude fails before it can write, so the message may promise that nothing was
// written, and the EEPROM is compared to hold it to that.
TEST_P(RealAvrdudeFailure, SendLeavesTheUnitAsItWas) {
    const QByteArray before = m_emulator->eeprom();
    m_editor.document.presets[0].name = "NEW SONG";
    auto link = makeLink();
    link->startSend();
    const auto result = waitForFinished(*link, 60000);
    ASSERT_TRUE(result.has_value());
    expectExplained(*result, "Sending to the KQ failed. Nothing was written into the KQ.");
    EXPECT_EQ(m_emulator->eeprom(), before);
}

// Both tests run with each of the three cases. The last argument supplies the end of the test
// name, as in Modes/RealAvrdudeFailure.SendLeavesTheUnitAsItWas/NoTarget, so a case name must
// consist of letters, digits or underscores. OtherChip differs from the expected signature in its
// last byte alone, 06 instead of 05.
INSTANTIATE_TEST_SUITE_P(
    Modes, RealAvrdudeFailure,
    ::testing::Values(
        // A programmer that never answers: one attempt to get in sync keeps the run short.
        FailureCase{"SilentProgrammer",
                    {"--fail", "silent"},
                    {"-x", "attempts=1"},
                    "The programmer does not answer.",
                    "programmer is not responding"},
        FailureCase{"NoTarget",
                    {"--fail", "no-target"},
                    {},
                    "The programmer does not reach the KQ.",
                    "avrdude error: initialization failed, rc=-1"},
        FailureCase{"OtherChip",
                    {"--signature", "1E9706"},
                    {},
                    "is not the KQ's ATmega1284P",
                    "expected signature for ATmega1284P is 1E 97 05"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealAvrdudeTest, FailedVerificationWarnsThatTheUnitMayHoldPartOfTheSettings) {
    // A whole write leads avrdude straight to writing and verifying. The emulator then holds
    // something other than what was sent, and the mismatch is found only after the unit has
    // changed, so the message must not claim that nothing was written.
    m_settings.writeAllSettings = true;
    startUnit({"--fail", "corrupt-eeprom"});
    auto link = makeLink();
    link->startSend();
    const auto result = waitForFinished(*link, 60000);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "may now hold only part of the new settings")) << result->message;
    EXPECT_TRUE(contains(result->message, "What the KQ holds differs from what was written."))
        << result->message;
    EXPECT_TRUE(contains(result->message, "avrdude error: verification mismatch")) << result->message;
}

// Flashing erases the chip, and with it the EEPROM of a unit without the EESAVE fuse: the update saves
// the settings first, finds them gone after the flash and writes them back.
TEST_F(RealAvrdudeTest, FirmwareUpdateWritesTheSettingsBackAfterTheFlashErasedThem) {
    // Started without --eesave, so the chip erase takes the EEPROM with it.
    startUnit();
    const Firmware fw = firmware(8192);
    const QString firmwareFile = path("KQ firmware v3.25.hex");
    ASSERT_TRUE(writeAll(firmwareFile, fw.hex));
    const QByteArray settingsBefore = m_emulator->eeprom();

    auto link = makeLink();
    ProgressLog progress(*link);
    ASSERT_TRUE(link->startUpdateFirmware(firmwareFile.toStdString()));
    // Twice the time of a plain transfer, because the update runs through several: saving the
    // settings, flashing, reading them again and writing them back.
    const auto result = waitForFinished(*link, 120000);
    ASSERT_TRUE(result && result->succeeded()) << describe(result);

    // The backup is read from disk, as a user would need it, and compared with what the unit held
    // before the update.
    const HexReadResult saved = read_hex(result->backupPath);
    ASSERT_TRUE(saved.status.ok()) << saved.status.message();
    EXPECT_EQ(eepromBytes(saved.image), settingsBefore);
    EXPECT_EQ(QFileInfo(QString::fromStdString(result->backupPath)).absolutePath(),
              QFileInfo(path("backups")).absoluteFilePath());
    EXPECT_EQ(m_emulator->eeprom(), settingsBefore);
    EXPECT_TRUE(contains(result->message, "they were written back from the backup")) << result->message;

    const QByteArray flash = m_emulator->flash();
    // Fatal, because the two comparisons below cut the flash at the firmware's length.
    ASSERT_GE(flash.size(), fw.bytes.size());
    EXPECT_EQ(flash.left(fw.bytes.size()), fw.bytes);
    // Above the firmware's 8192 bytes the flash must read FF to its end, which shows that the chip
    // was erased and nothing was written past the file's data.
    EXPECT_EQ(flash.mid(fw.bytes.size()), QByteArray(flash.size() - fw.bytes.size(), char(0xFF)));
    EXPECT_TRUE(hasPhase(progress, "Flashing the firmware"));
    EXPECT_TRUE(hasPhase(progress, "Writing the KQ's settings back"));
    EXPECT_TRUE(progress.monotonic());
    // The update moves the unit's settings, not the editor's: reading the backup must not load it
    // into the open document.
    m_editor.expectUnchanged();
}

TEST_F(RealAvrdudeTest, FirmwareUpdateOfAUnitWithEesaveKeepsTheSettings) {
    startUnit({"--eesave"});
    const Firmware fw = firmware(4096);
    const QString firmwareFile = path("firmware.hex");
    ASSERT_TRUE(writeAll(firmwareFile, fw.hex));
    const QByteArray settingsBefore = m_emulator->eeprom();

    auto link = makeLink();
    ProgressLog progress(*link);
    link->startUpdateFirmware(firmwareFile.toStdString());
    const auto result = waitForFinished(*link, 120000);
    ASSERT_TRUE(result && result->succeeded()) << describe(result);
    EXPECT_TRUE(contains(result->message, "The KQ kept its settings.")) << result->message;
    EXPECT_EQ(m_emulator->eeprom(), settingsBefore);
    EXPECT_EQ(m_emulator->flash().left(fw.bytes.size()), fw.bytes);
    // The settings survived the erase, so writing them back would be needless work and needless
    // risk; the phase must not appear at all.
    EXPECT_FALSE(hasPhase(progress, "Writing the KQ's settings back"));
}

// The backup could not be made and the user chose to flash anyway: the result says what became of the
// settings, read from the unit after the flash.
TEST_F(RealAvrdudeTest, FirmwareUpdateWithoutBackupSaysWhetherTheSettingsSurvived) {
    const struct {
        QStringList options;
        bool kept;
    } units[] = {{{}, false}, {{"--eesave"}, true}};
    for (const auto& unit : units) {
        SCOPED_TRACE(unit.kept ? "EESAVE" : "no EESAVE");
        replaceUnit();
        startUnit(unit.options);
        // A plain file stands where the parent of the backup folder should be, so creating the
        // folder fails whatever rights the user running the test has.
        ASSERT_TRUE(writeAll(path("not a folder"), "x"));
        m_settings.backupFolder = path("not a folder/backups").toStdString();
        const Firmware fw = firmware(2048);
        const QString firmwareFile = path("firmware.hex");
        ASSERT_TRUE(writeAll(firmwareFile, fw.hex));

        auto link = makeLink();
        link->startUpdateFirmware(firmwareFile.toStdString());
        // Not const: the same variable takes the question first and the final result afterwards.
        auto result = waitForFinished(*link, 60000);
        ASSERT_TRUE(result.has_value());
        // The update stops here and waits for the user. It has to be continued on the same link,
        // and nothing may be flashed without that call.
        ASSERT_EQ(result->outcome, LinkOutcome::NeedsConfirmation) << describe(result);
        ASSERT_TRUE(link->continueFirmwareUpdateWithoutBackup());
        result = waitForFinished(*link, 120000);
        ASSERT_TRUE(result && result->succeeded()) << describe(result);
        EXPECT_EQ(m_emulator->flash().left(fw.bytes.size()), fw.bytes);
        if (unit.kept) {
            EXPECT_EQ(m_emulator->eeprom(), eepromBytes(m_unitImage));
            EXPECT_TRUE(contains(result->message, "The KQ kept its settings.")) << result->message;
        } else {
            // All 4096 bytes of the EEPROM read FF after the erase, and without a backup there is
            // nothing to write back. The message has to say so plainly.
            EXPECT_EQ(m_emulator->eeprom(), QByteArray(4096, char(0xFF)));
            EXPECT_TRUE(contains(result->message, "The KQ's settings are now erased")) << result->message;
        }
    }
}

TEST_F(RealAvrdudeTest, FirmwareUpdateSaysWhereTheSettingsAreWhenWritingThemBackFails) {
    // The erase clears the settings and the fault then spoils the attempt to write them back. The
    // backup file is all that is left of them.
    startUnit({"--fail", "corrupt-eeprom"});
    const QString firmwareFile = path("firmware.hex");
    ASSERT_TRUE(writeAll(firmwareFile, firmware(2048).hex));
    auto link = makeLink();
    link->startUpdateFirmware(firmwareFile.toStdString());
    const auto result = waitForFinished(*link, 120000);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed) << describe(result);
    // The path is taken from the result, so the message and the result must name the same file.
    EXPECT_TRUE(contains(result->message,
                         "writing them back failed. Your settings are saved in " + result->backupPath))
        << result->message;
    EXPECT_TRUE(contains(result->message, "verification mismatch")) << result->message;
    // The message sends the user to this file, so it must be readable and hold the complete
    // settings.
    const HexReadResult saved = read_hex(result->backupPath);
    ASSERT_TRUE(saved.status.ok()) << saved.status.message();
    EXPECT_EQ(eepromBytes(saved.image), eepromBytes(m_unitImage));
}

// avrdude takes the text after the last colon of -U as the file format: a firmware path with colons and
// spaces reaches it whole only with the format named.
TEST_F(RealAvrdudeTest, FirmwarePathWithColonsAndSpacesIsFlashedWhole) {
    // With the fuse set, the settings outlast the erase, so the path is the only thing that can
    // make this update fail.
    startUnit({"--eesave"});
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("KQ: firmware 2024"));
    const Firmware fw = firmware(1024);
    // The name ends in :i, which is also avrdude's letter for Intel Hex. Without a format of its
    // own behind the path, avrdude would take that i as the format and look for a file ending in
    // 25 a.
    const QString firmwareFile = path("KQ: firmware 2024/fw v3:25 a:i");
    ASSERT_TRUE(writeAll(firmwareFile, fw.hex));
    ASSERT_TRUE(writeAll(path("KQ: firmware 2024/fw v3"), firmware(512).hex)); // what a cut path would name

    auto link = makeLink();
    link->startUpdateFirmware(firmwareFile.toStdString());
    const auto result = waitForFinished(*link, 120000);
    ASSERT_TRUE(result && result->succeeded()) << describe(result);
    // The decoy holds the same pattern but only 512 bytes, so it matches the first half. Comparing
    // all 1024 bytes tells the two files apart.
    EXPECT_EQ(m_emulator->flash().left(fw.bytes.size()), fw.bytes);
}

// Sends of changes only: the editor starts from exactly what the unit holds, so each edit is all that
// differs.
class RealChangesOnlySend : public RealAvrdudeTest {
  protected:
    // Puts the editor in the state it has after loading this unit. The mode stays at the default
    // of the link settings, so these sends compare first and write only what differs.
    void SetUp() override {
        RealAvrdudeTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_editor.image = m_unitImage;
        m_editor.document = m_unitDocument;
        // The editor's record of its starting image has to move along with the image, or a later
        // check for changes would compare with the wrong one.
        m_editor.imageBefore = m_unitImage;
    }

    // For tests that connect to the link's signals or run several operations on one link.
    std::optional<LinkResult> send(DeviceLink& link) {
        link.startSend();
        return waitForFinished(link, 60000);
    }
    // For tests that need nothing from the link but the result; the link is gone when this
    // returns.
    std::optional<LinkResult> send() {
        auto link = makeLink();
        return send(*link);
    }

    // The unit's bytes that differ from what it held at the start.
    int bytesChangedInUnit() const {
        const QByteArray before = eepromBytes(m_unitImage);
        const QByteArray now = m_emulator->eeprom();
        int changed = 0;
        for (int i = 0; i < before.size(); ++i) {
            changed += before[i] != now[i] ? 1 : 0;
        }
        return changed;
    }
};

TEST_F(RealChangesOnlySend, WritesEachEditAndOnlyThat) {
    // The edits add up, since neither the editor nor the unit is reset between rounds. Each round
    // therefore compares with the unit's contents just before its own send.
    const struct {
        const char* name;
        std::function<void(EditorDocument&)> edit;
    } edits[] = {
        {"one footswitch name", [](EditorDocument& d) { d.ias[2].name = "Solo"; }},
        {"one preset",
         [](EditorDocument& d) {
             d.presets[11].name = "Chorus";
             // Flips between 0 and 1, so the value changes whatever the fixture holds.
             d.presets[11].ison[4] = d.presets[11].ison[4] != 0 ? 0 : 1;
             // Adding 5 and wrapping at 128 always gives a different value within 0 to 127: 126
             // becomes 3.
             d.presets[11].addpcnr[0] = (d.presets[11].addpcnr[0] + 5) % 128;
         }},
        {"every line",
         [](EditorDocument& d) {
             for (IA& ia : d.ias) {
                 ia.color = (ia.color + 1) % 8;
                 for (Cmd& c : ia.cmd) {
                     // Moves the channel on within 1 to 16: 1 becomes 2, and 16 becomes 0 + 1 = 1.
                     c.ch = c.ch % 16 + 1;
                 }
             }
             for (Preset& p : d.presets) {
                 // At most six characters of the old name are kept, so the new one has seven at
                 // the most: Chorus from the round before becomes PChorus.
                 p.name = "P" + p.name.substr(0, 6);
             }
             for (std::string& b : d.sysex) {
                 // Picks whichever of the two values the entry does not hold yet, so each entry
                 // changes.
                 b = b == "11" ? "22" : "11";
             }
             d.var_global_midi_channel = d.var_global_midi_channel % 16 + 1;
         }},
    };
    startUnit();
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        e.edit(m_editor.document);
        const QByteArray unitBefore = m_emulator->eeprom();
        const auto result = send();
        ASSERT_TRUE(result && result->succeeded()) << describe(result);
        const QByteArray wanted = eepromBytes(m_editor.image);
        EXPECT_EQ(m_emulator->eeprom(), wanted);
        // Counted from the unit's old bytes and the new image, independently of the link, and then
        // required in the message, with the singular for 1.
        int changed = 0;
        for (int i = 0; i < wanted.size(); ++i) {
            changed += unitBefore[i] != wanted[i] ? 1 : 0;
        }
        // An edit that left no trace in the encoded image would turn this round into a send with
        // nothing to write, and the checks below would mean nothing.
        ASSERT_GT(changed, 0);
        EXPECT_EQ(result->message, "The settings were written into the KQ and checked (" +
                                       std::to_string(changed) + (changed == 1 ? " byte" : " bytes") +
                                       " changed).");
        // avrdude wrote whole pages of 8 bytes, each holding a change.
        const QRegularExpressionMatch written = QRegularExpression(R"((\d+) bytes of eeprom written)")
                                                    .match(QString::fromStdString(result->avrdudeOutput));
        ASSERT_TRUE(written.hasMatch()) << result->avrdudeOutput;
        const int bytesWritten = written.captured(1).toInt();
        EXPECT_EQ(bytesWritten % 8, 0);
        // Each written page holds at least one changed byte, so 8 times the number of changes is
        // the limit. Three changes in one page make 8 bytes, in three pages 24; anything above 24
        // would mean that untouched pages were written.
        EXPECT_LE(bytesWritten, 8 * changed);
    }
}

TEST_F(RealChangesOnlySend, NothingChangedWritesNothing) {
    startUnit();
    const auto result = send();
    ASSERT_TRUE(result && result->succeeded()) << describe(result);
    EXPECT_EQ(result->message, "The KQ already holds these settings.");
    // The word stands in avrdude's progress line for a write, so its absence shows that no write
    // was begun.
    EXPECT_FALSE(contains(result->avrdudeOutput, "Writing")) << result->avrdudeOutput;
    EXPECT_EQ(m_emulator->eeprom(), eepromBytes(m_unitImage));
    // Given an empty input, avrdude stopped before writing and ended by itself: it was not killed.
    EXPECT_TRUE(contains(result->avrdudeOutput, "no valid record found in Intel Hex file <stdin>"))
        << result->avrdudeOutput;
    EXPECT_TRUE(contains(result->avrdudeOutput, "avrdude done.  Thank you.")) << result->avrdudeOutput;
}

TEST_F(RealChangesOnlySend, UnitChangedBetweenTwoSendsIsFoundByTheComparison) {
    m_editor.document.ias[0].name = "Clean";
    startUnit();
    auto first = send();
    ASSERT_TRUE(first && first->succeeded()) << describe(first);
    // Someone else writes into the unit: a different preset name, through avrdude too.
    m_emulator.reset();
    replaceUnit();
    // The other settings start from the original unit, not from the first send. The unit thus
    // loses Clean and gains Theirs, and the second send has to put both right.
    HexImage other = m_unitImage;
    EditorDocument otherDocument = m_unitDocument;
    otherDocument.presets[40].name = "Theirs";
    updatedata(otherDocument, other, Profile::Windows);
    // Replaces what replaceUnit has just put there, and comes before the start, while the emulator
    // is not yet running.
    ASSERT_TRUE(m_emulator->setEeprom(eepromBytes(other)));
    startUnit();
    const auto second = send();
    ASSERT_TRUE(second && second->succeeded()) << describe(second);
    EXPECT_EQ(m_emulator->eeprom(), eepromBytes(m_editor.image));
    // A link that relied on its last send instead of reading the unit again would answer with this
    // sentence.
    EXPECT_NE(second->message, "The KQ already holds these settings.");
}

TEST_F(RealChangesOnlySend, FailuresLeaveTheEditorAsItWasAndSayWhatTheUnitHolds) {
    // The two cases fail on either side of the first write: one while the unit is being read,
    // where the EEPROM must be untouched, the other at the check afterwards, where nothing can be
    // promised about it.
    const struct {
        const char* name;
        QStringList options;
        std::vector<std::string> programmerOptions;
        const char* says;
        bool unitUnchanged;
    } cases[] = {
        {"failing read",
         {"--fail", "no-target"},
         {},
         "Sending to the KQ failed. Nothing was written into the KQ.",
         true},
        {"verify failure",
         {"--fail", "corrupt-eeprom"},
         {},
         "may now hold only part of the new settings",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_emulator.reset();
        replaceUnit();
        startUnit(c.options);
        m_editor.document.ias[2].name = "Solo";
        const auto result = send();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, LinkOutcome::Failed);
        EXPECT_TRUE(contains(result->message, c.says)) << result->message;
        if (c.unitUnchanged) {
            EXPECT_EQ(m_emulator->eeprom(), eepromBytes(m_unitImage));
        }
        // The edit is still in the document, so the user can send it again once the cause is
        // removed.
        EXPECT_EQ(m_editor.document.ias[2].name, "Solo");
        // The bytes read for the comparison include a firmware version, but a failed send must not
        // carry it into the editor's document.
        EXPECT_EQ(m_editor.document.FIRMWARE, "unknown");
        EXPECT_EQ(dumpDocument(m_editor.document).size(), dumpDocument(m_unitDocument).size());
    }
}

TEST_F(RealChangesOnlySend, CancelInEachPhaseSaysWhatTheUnitHolds) {
    // What may be said depends on the phase: before writing the unit is as it was, during it the
    // contents are uncertain, and after it they are new but unchecked.
    const struct {
        const char* phase;
        const char* message;
    } phases[] = {
        {"Comparing with the KQ", "Sending to the KQ was cancelled before anything was written."},
        {"Writing to the KQ", "The KQ may now hold only part of the new settings"},
        {"Checking the KQ", "The new settings were written, but not checked"},
    };
    for (const auto& p : phases) {
        SCOPED_TRACE(p.phase);
        m_emulator.reset();
        replaceUnit();
        // A slow unit, so that each phase lasts long enough to be cancelled in.
        startUnit({"--timing", "usbasp"});
        // Enough changed pages that the write lasts a while.
        for (int i = 0; i < 40; ++i) {
            // The phase's first letter is added to the number, giving names such as Cancel 7W,
            // which differ from those the unit holds.
            m_editor.document.presets[i].name = "Cancel " + std::to_string(i) + p.phase[0];
        }
        auto link = makeLink();
        const QString phase = QString::fromLatin1(p.phase);
        QObject::connect(link.get(), &DeviceLink::progress, link.get(),
                         [&link, phase](int, const QString& now) {
                             // Cancels at the first progress report of the wanted phase. Later
                             // reports of the same phase may call it again, so a repeated cancel
                             // has to do no harm.
                             if (now == phase) {
                                 link->cancel();
                             }
                         });
        // The link is passed in because the connection above belongs to it; the other send would
        // make a link that nobody cancels.
        const auto result = send(*link);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, LinkOutcome::Cancelled) << describe(result);
        EXPECT_TRUE(contains(result->message, p.message)) << result->message;
        EXPECT_EQ(m_editor.document.presets[0].name.substr(0, 6), "Cancel");
        EXPECT_EQ(m_editor.document.FIRMWARE, "unknown");
        // Only a cancel during the comparison guarantees an untouched EEPROM; in the two other
        // phases writing has begun or is already done.
        if (std::string(p.phase) == "Comparing with the KQ") {
            EXPECT_EQ(m_emulator->eeprom(), eepromBytes(m_unitImage));
        }
    }
}

TEST_F(RealChangesOnlySend, CompareWithTheUnitListsExactlyTheDifferences) {
    m_editor.document.ias[2].name = "Solo";
    m_editor.document.presets[11].name = "Chorus";
    // Steps on within 1 to 16, so the channel differs from the unit's whatever that is.
    m_editor.document.var_global_midi_channel = m_unitDocument.var_global_midi_channel % 16 + 1;
    startUnit();
    auto link = makeLink();
    ASSERT_TRUE(link->startCompare());
    const auto result = waitForFinished(*link, 60000);
    ASSERT_TRUE(result && result->succeeded()) << describe(result);
    // Names may be padded with spaces in the document, while the list shows them without the
    // padding and puts (empty) for a name with nothing else in it.
    auto trimmed = [](std::string name) {
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        return name.empty() ? std::string("(empty)") : name;
    };
    // The unit's value stands on the left and the editor's on the right. Positions are counted
    // from 1, so ias[2] is Footswitch 3 and presets[11] is Preset 12. The order is fixed as well:
    // footswitches, presets, then global settings.
    EXPECT_EQ(result->differences,
              (std::vector<std::string>{
                  "Footswitch 3 name: " + trimmed(m_unitDocument.ias[2].name) + " -> Solo",
                  "Preset 12 name: " + trimmed(m_unitDocument.presets[11].name) + " -> Chorus",
                  "Global: Midi Channel: " + std::to_string(m_unitDocument.var_global_midi_channel) + " -> " +
                      std::to_string(m_editor.document.var_global_midi_channel)}));
    EXPECT_EQ(m_emulator->eeprom(), eepromBytes(m_unitImage));
    // Comparing needs the edits in encoded form, but they must not be put into the editor's own
    // image.
    EXPECT_EQ(m_editor.image.newLines, m_unitImage.newLines);
}

// Every operation that reads the unit before writing hands on what it found, for the unit's history:
// also a send that then fails or finds nothing to write.
TEST_F(RealChangesOnlySend, EveryReadHandsOnWhatTheUnitHeldBeforeAnythingWasWritten) {
    QByteArray held = eepromBytes(m_unitImage);
    startUnit();
    // Captures held by reference, so a later change to it applies to the next call. A fatal
    // assertion in here leaves only the lambda, and the test goes on with the next operation.
    const auto expectHeld = [&held](const std::optional<LinkResult>& result, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(result.has_value());
        ASSERT_TRUE(result->unitImage.has_value()) << result->message;
        EXPECT_EQ(eepromBytes(*result->unitImage), held);
    };
    // One link serves all the operations in turn; each is started after the result of the one
    // before has arrived.
    auto link = makeLink();
    link->startCompare();
    expectHeld(waitForFinished(*link, 60000), "compare");
    expectHeld(send(*link), "a send that finds nothing to write");
    m_editor.document.ias[2].name = "Solo";
    // held still has the contents from before this send: the result must carry what the unit held
    // before the write, not what it holds now.
    expectHeld(send(*link), "a send");
    // The send has changed the unit, so from here on the new contents are what a read has to find.
    held = m_emulator->eeprom();
    link->startRead();
    expectHeld(waitForFinished(*link, 60000), "load from KQ");
    link->startTestConnection();
    const auto test = waitForFinished(*link, 60000);
    ASSERT_TRUE(test && test->succeeded()) << describe(test);
    // A connection test does not read the settings, so there is nothing to hand on for the
    // history.
    EXPECT_FALSE(test->unitImage.has_value());
}

TEST_F(RealAvrdudeTest, FirmwareUpdateHandsOnTheSettingsItSavedFirst) {
    startUnit();
    const QString firmwareFile = path("firmware.hex");
    ASSERT_TRUE(writeAll(firmwareFile, firmware(1024).hex));
    const QByteArray held = m_emulator->eeprom();
    auto link = makeLink();
    ASSERT_TRUE(link->startUpdateFirmware(firmwareFile.toStdString()));
    const auto result = waitForFinished(*link, 120000);
    ASSERT_TRUE(result && result->succeeded()) << describe(result);
    ASSERT_TRUE(result->unitImage.has_value());
    // The flash erases the EEPROM of this unit, so the image in the result must date from the read
    // before it.
    EXPECT_EQ(eepromBytes(*result->unitImage), held);
}

} // namespace

namespace {

// Firmware files the user may choose, and whether the editor lets avrdude flash them.
struct FirmwareFileCase {
    // One file the user might pick. The text comes from a function because one case needs the
    // fixture's settings image, which is not loaded until SetUp runs.
    const char* what;
    std::function<QByteArray(const HexImage& settings)> text;
    bool flashable;
};

// The cases fail for different reasons: no valid record, no data, an address too high, and a valid
// file of the wrong kind. In the third, the type 04 record sets the upper address half to 0002, so
// the data starts at 0x20000 = 131072, the first byte past 128 KiB.
const FirmwareFileCase kFirmwareFiles[] = {
    {"an error page saved as .hex", [](const HexImage&) { return QByteArray("Not Found\n:zzzz\n"); }, false},
    {"the end record only", [](const HexImage&) { return QByteArray(":00000001FF\n"); }, false},
    {"data beyond 128 KiB", [](const HexImage&) { return ":020000040002F8\n" + firmware(16).hex; }, false},
    {"a settings image",
     [](const HexImage& settings) { return QByteArray::fromStdString(settings.toChecksummedText()); }, false},
    {"a good small firmware", [](const HexImage&) { return firmware(32768).hex; }, true},
};

} // namespace

// Every firmware file, with and without the EESAVE fuse, with and without a cancel once avrdude has
// erased the chip: a file avrdude would not flash whole starts no avrdude, and the unit ends with its old
// settings whatever happens; the message says what it holds.
TEST_F(RealAvrdudeTest, FirmwareUpdateNeverLeavesTheUnitWithoutItsSettingsUntold) {
    // Five files, two fuse settings and two ways of cancelling make 20 rounds, each with a new
    // link and a refilled unit.
    for (const FirmwareFileCase& file : kFirmwareFiles) {
        for (const bool eesave : {false, true}) {
            for (const bool cancelAfterErase : {false, true}) {
                SCOPED_TRACE(std::string(file.what) + (eesave ? ", EESAVE" : ", no EESAVE") +
                             (cancelAfterErase ? ", cancelled after the erase" : ""));
                m_emulator.reset();
                replaceUnit();
                // An older firmware in the flash makes an erase visible; a blank flash would look
                // the same before and after.
                ASSERT_TRUE(writeAll(m_emulator->flashPath(), firmware(4096).bytes));
                // With a cancel, each command is answered a little later, so that the cancel lands while
                // avrdude flashes.
                QStringList options;
                if (cancelAfterErase) {
                    options << "--delay-ms"
                            << "3";
                }
                if (eesave) {
                    options << "--eesave";
                }
                startUnit(options);
                const QByteArray settingsBefore = m_emulator->eeprom();
                const QByteArray flashBefore = m_emulator->flash();
                const QString firmwareFile = path("firmware.hex");
                ASSERT_TRUE(writeAll(firmwareFile, file.text(m_unitImage)));

                auto link = makeLink();
                bool cancelled = false;
                // The text is collected because the words looked for may be split, with erasing c
                // in one piece and hip in the next.
                QString output; // avrdude's output comes in pieces of any size
                if (cancelAfterErase) {
                    QObject::connect(link.get(), &DeviceLink::outputReceived, link.get(),
                                     [&link, &cancelled, &output](const QString& text) {
                                         output += text;
                                         // The collected text keeps containing the words, so
                                         // without the flag each further piece of output would
                                         // cancel again.
                                         if (!cancelled && output.contains("erasing chip")) {
                                             cancelled = true;
                                             link->cancel();
                                         }
                                     });
                }
                ASSERT_TRUE(link->startUpdateFirmware(firmwareFile.toStdString()));
                const auto result = waitForFinished(*link, 120000);
                ASSERT_TRUE(result.has_value());
                // Holds in all rounds, whether the file was refused, the update was cancelled or
                // it ran through.
                EXPECT_EQ(m_emulator->eeprom(), settingsBefore) << describe(result);
                if (!file.flashable) {
                    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
                    EXPECT_TRUE(contains(result->message, "Nothing was done to the KQ.")) << result->message;
                    // Without any output avrdude was not started, so the file was turned down
                    // before the unit was touched. The checks that follow are about an update that
                    // really ran.
                    EXPECT_TRUE(result->avrdudeOutput.empty()) << "avrdude was started";
                    EXPECT_EQ(m_emulator->flash(), flashBefore);
                    continue;
                }
                // The emulator's flash tells whether the erase came before the cancel.
                const bool erased = m_emulator->flash() != flashBefore;
                // The words about erasing may reach the link before the chip has carried out the
                // command, so a cancel can land on either side of the erase. With the fuse set or
                // no erase done, the settings were kept; otherwise they must have been written
                // back.
                const std::string settingsSentence =
                    eesave || !erased
                        ? "The KQ kept its settings."
                        : "The update had erased the KQ's settings; they were written back from the backup " +
                              result->backupPath + " and checked.";
                EXPECT_TRUE(contains(result->message, settingsSentence)) << result->message;
                if (cancelAfterErase) {
                    EXPECT_TRUE(cancelled);
                    EXPECT_EQ(result->outcome, LinkOutcome::Cancelled);
                    EXPECT_EQ(result->message.rfind("The firmware update was cancelled", 0), 0u)
                        << result->message;
                    EXPECT_TRUE(contains(result->message, erased
                                                              ? "no working firmware now: choose a firmware "
                                                                "file and update again."
                                                              : "The KQ may have no working firmware now"))
                        << result->message;
                    // The cancel has to have stopped the flashing: a complete new firmware in the
                    // unit would contradict the message.
                    EXPECT_NE(m_emulator->flash().left(32768), firmware(32768).bytes);
                } else {
                    EXPECT_EQ(result->outcome, LinkOutcome::Succeeded) << result->message;
                    EXPECT_EQ(result->message.rfind("The firmware was flashed and checked.", 0), 0u);
                    EXPECT_EQ(m_emulator->flash().left(32768), firmware(32768).bytes);
                }
            }
        }
    }
}

// A programmer unplugged in the middle of a transfer: avrdude waits for it for ever, printing nothing. The
// editor stops it once nothing new came for the stall limit, and says what the unit holds.
TEST_F(RealAvrdudeTest, LostProgrammerIsNoticedWithinTheStallLimit) {
    // The programmer disappears after the first read or the first write. In the send, part of the
    // settings may have arrived by then, so its headline has to warn.
    const struct {
        const char* what;
        QStringList options;
        bool send;
        const char* headline;
    } cases[] = {
        {"read",
         {"--vanish-after-reads", "1"},
         false,
         "Reading from the KQ failed. Nothing was changed in the editor."},
        {"send",
         {"--vanish-after-writes", "1"},
         true,
         "Sending to the KQ failed. The KQ may now hold only part of the new settings: send them again "
         "before "
         "playing."},
    };
    // Set before makeLink and kept short, so that the test need not sit through the limit's usual
    // length.
    m_settings.stallTimeoutMs = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_emulator.reset();
        replaceUnit();
        startUnit(c.options);
        if (c.send) {
            // Gives the send something to write; without a difference it would never reach the
            // write after which the programmer vanishes.
            m_editor.document.presets[0].name = "LOST";
        }
        auto link = makeLink();
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(c.send ? link->startSend() : link->startRead());
        const auto result = waitForFinished(*link, 60000);
        ASSERT_TRUE(result.has_value());
        // The limit of 2000 ms plus 5000 ms for starting and stopping avrdude allows 7 seconds in
        // all, well under the 60 of the wait, so a stall that goes unnoticed fails here.
        EXPECT_LT(clock.elapsed(), m_settings.stallTimeoutMs + 5000);
        EXPECT_EQ(result->outcome, LinkOutcome::Failed);
        EXPECT_EQ(result->message.rfind(c.headline, 0), 0u) << result->message;
        EXPECT_TRUE(contains(result->message, AvrdudeOutput::advice(AvrdudeFailure::Stalled)))
            << result->message;
        // The link must be free again, so that the user can plug the programmer in and try once
        // more.
        EXPECT_FALSE(link->isBusy());
        if (!c.send) {
            m_editor.expectUnchanged();
        }
    }
}

// The firmware version bytes belong to the unit's firmware: a send keeps them, so that the next read
// finds the firmware's own version, and compare lists what the send then writes.
TEST_F(RealChangesOnlySend, SendAndCompareAgreeAndKeepTheUnitsFirmwareVersion) {
    HexImage unit = m_unitImage;
    // The two halves of the version are stored on separate lines as the digits 03 and 24; the read
    // at the end must show them as v 3.24.
    unit.writeChars(51, HexImage::byteStart(22), "03");
    unit.writeChars(52, HexImage::byteStart(22), "24");
    ASSERT_TRUE(m_emulator->setEeprom(eepromBytes(unit)));
    // A template carries FF FF as its version.
    const LoadOutcome loaded =
        loadSettingsFile(KQ_SOURCE_DIR "/templates/18360101.hex", m_editor.image, m_editor.document);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
    // Makes sure that the two sides really carry different versions, FF.FF and 3.24; if they
    // agreed, nothing below would test that the unit's bytes are kept.
    ASSERT_EQ(firmwareVersion(m_editor.image), "v FF.FF");
    startUnit();

    auto compare = [this] {
        auto link = makeLink();
        link->startCompare();
        return waitForFinished(*link, 60000);
    };
    const auto before = compare();
    ASSERT_TRUE(before && before->succeeded()) << describe(before);
    // There must be differences before the send, or the empty list after it would prove nothing.
    ASSERT_FALSE(before->differences.empty());
    const auto sent = send();
    ASSERT_TRUE(sent && sent->succeeded()) << describe(sent);
    const auto after = compare();
    ASSERT_TRUE(after && after->succeeded()) << describe(after);
    // The version bytes still differ here, FF FF in the template and 03 24 in the unit. Compare
    // must leave them out, or it would go on listing something that no send ever writes.
    EXPECT_TRUE(after->differences.empty()) << after->message;

    EXPECT_EQ(m_emulator->eeprom(), sentInto(eepromBytes(unit), m_editor.image));

    auto read = makeLink();
    read->startRead();
    const auto readResult = waitForFinished(*read, 60000);
    ASSERT_TRUE(readResult && readResult->succeeded()) << describe(readResult);
    // Had the send written the template's FF FF, the read would show v FF.FF here.
    EXPECT_EQ(m_editor.document.FIRMWARE, "v 3.24");
    for (const std::string& message : readResult->messages) {
        EXPECT_FALSE(contains(message, "Please update!")) << message;
    }
}

// The Programmer dialog's list of programmer types comes from the installed avrdude's own list.
TEST(RealAvrdudeList, ProgrammerTypesAreReadFromAvrdudesList) {
    ensureCoreApplication();
    if (Stk500Emulator::avrdude().isEmpty()) {
        GTEST_SKIP() << "avrdude is not installed (scripts/install-deps.sh installs it)";
    }
    QProcess avrdude;
    // avrdude prints its messages on standard error; with the channels merged, the list is found
    // whichever one it uses.
    avrdude.setProcessChannelMode(QProcess::MergedChannels);
    // The question mark asks avrdude for its list of programmers. No shell is involved, so it
    // reaches avrdude as it stands.
    avrdude.start(Stk500Emulator::avrdude(), {QStringLiteral("-c"), QStringLiteral("?")});
    ASSERT_TRUE(avrdude.waitForFinished(30000));
    const std::vector<ProgrammerType> types = parseProgrammerList(avrdude.readAll().toStdString());
    // The exact number depends on the installed avrdude, so a lower limit is used; it catches a
    // parser that understands only a few of the lines.
    ASSERT_GT(types.size(), 20u);
    for (const char* id : {"arduino", "stk500v1", "usbasp"}) {
        const auto it =
            std::find_if(types.begin(), types.end(), [id](const ProgrammerType& t) { return t.id == id; });
        // Fatal, because the checks below dereference the iterator.
        ASSERT_NE(it, types.end()) << id;
        EXPECT_FALSE(it->description.empty()) << id;
        EXPECT_NE(it->description.back(), ' ') << id;
    }
}
