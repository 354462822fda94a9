#include "link/DirectDeviceLink.h"
#include "LinkTestSupport.h"
#include "ScriptedRunner.h"
#include "TestSupport.h"
#include "image/SettingsLoader.h"
#include "link/ProgrammerSettings.h"
#include "model/CommandTypes.h"
#include "model/Identity.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace kq;
using namespace kq::test;

namespace {

const char* const kFakeVariables[] = {
    "FAKE_AVRDUDE_FAIL",      "FAKE_AVRDUDE_FAIL_FROM", "FAKE_AVRDUDE_DELAY_MS", "FAKE_AVRDUDE_TRUNCATE",
    "FAKE_AVRDUDE_NO_OUTPUT", "FAKE_AVRDUDE_NOISE",     "FAKE_AVRDUDE_EESAVE",   "FAKE_AVRDUDE_HOLD_OUTPUT"};

// The -U operations of a send's one avrdude session: read onto standard output, write what standard input
// gives, read back onto standard output.
const QStringList kSessionOperations{"eeprom:r:-:i", "eeprom:w:-:i", "eeprom:r:-:i"};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A firmware image in 16-byte records, as compilers write it.
QByteArray firmwareHex(int size, unsigned char seed) {
    // Each record is a colon, the byte count, a four-digit address, type 00, the data and a
    // checksum. The size has to be a multiple of 16, since the last record is always full, and no
    // address may pass 0xFFFF, which would need a fifth digit.
    QByteArray text;
    for (int address = 0; address < size; address += 16) {
        QByteArray record = QByteArray::number(16, 16).rightJustified(2, '0') +
                            QByteArray::number(address, 16).rightJustified(4, '0') + "00";
        // The checksum covers the count and both address bytes as well as the data; the record
        // type adds nothing because it is 0.
        unsigned sum = 16 + ((address >> 8) & 0xFF) + (address & 0xFF);
        for (int i = 0; i < 16; ++i) {
            // The data counts upwards from the seed and wraps at 256, so a test can work out any
            // byte of the flash: with seed 0x21, byte 8191 is 0x21 + 8191 = 0x2020, cut to 0x20.
            const unsigned char b = static_cast<unsigned char>(seed + address + i);
            record += QByteArray::number(b, 16).rightJustified(2, '0');
            sum += b;
        }
        // Two's complement of the sum's low byte. For seed 0x21 at address 0 the sum is 16 + 648 =
        // 664 = 0x298, so the checksum is 0x100 - 0x98 = 0x68. The outer mask turns 0x100 into
        // 0x00 when the low byte is 0; without it the record would get three digits.
        record += QByteArray::number((0x100 - (sum & 0xFF)) & 0xFF, 16).rightJustified(2, '0');
        text += ":" + record.toUpper() + "\n";
    }
    return text + ":00000001FF\n";
}

class DirectDeviceLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureCoreApplication();
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"unit", "transfer", "backups", "program"}) {
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(folder));
        }
        qputenv("FAKE_AVRDUDE_DIR", path("unit").toLocal8Bit());
        for (const char* name : kFakeVariables) {
            qunsetenv(name);
        }
        m_settings.avrdudeProgram = KQ_FAKE_AVRDUDE;
        m_settings.programDir = path("program").toStdString();
        m_settings.transferFolder = path("transfer").toStdString();
        m_settings.backupFolder = path("backups").toStdString();

        // Kept as a member so that tests can compare a read with it, alter it, or put the unit
        // back to it between the cases of a loop.
        m_unitImage = settingsImageNamed("ONSTAGE");
        setUnitEeprom(m_unitImage);
    }

    void TearDown() override {
        for (const char* name : kFakeVariables) {
            qunsetenv(name);
        }
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString transferFile() const { return path("transfer/temp.hex"); }

    void setUnitEeprom(const HexImage& image) {
        // A failed assertion here returns from this helper alone, not from the test that called
        // it, though the test is still marked as failed.
        ASSERT_TRUE(writeAll(path("unit/eeprom.bin"), eepromBytes(image)));
    }
    QByteArray unitEeprom() const { return QByteArray::fromStdString(readAll(path("unit/eeprom.bin"))); }
    QByteArray unitFlash() const { return QByteArray::fromStdString(readAll(path("unit/flash.bin"))); }

    // The argument lists avrdude was started with, one per call.
    std::vector<QStringList> calls() const {
        // The log has one line per call with tabs between the arguments, so file names with spaces
        // stay whole. The newline that ends the log leaves an empty last piece, which is skipped;
        // a call without arguments would be skipped in the same way.
        std::vector<QStringList> result;
        for (const QString& line : QString::fromStdString(readAll(path("unit/calls.log"))).split('\n')) {
            if (!line.isEmpty()) {
                result.push_back(line.split('\t'));
            }
        }
        return result;
    }

    std::unique_ptr<DirectDeviceLink> makeLink() {
        // The link works on the fixture's editor, so a read shows up in m_editor.document and
        // m_editor.image. Change m_settings before calling this, as the tests here do.
        return std::make_unique<DirectDeviceLink>(m_editor.document, m_editor.image, Profile::Windows,
                                                  m_settings);
    }

    // A send of a slow unit, cancelled as soon as the progress shows the phase.
    std::optional<LinkResult> sendCancelledAt(const QString& phase) {
        // The delay stretches each phase so that the cancel arrives while avrdude is still in it;
        // at full speed the phase could be over first.
        qputenv("FAKE_AVRDUDE_DELAY_MS", "40");
        auto link = makeLink();
        // The link is also the context object, so the connection ends with it and the captured
        // reference is not used after the link is gone. Cancelling from inside the progress signal
        // ties the moment to the phase itself instead of to a timer.
        QObject::connect(link.get(), &DeviceLink::progress, link.get(),
                         [&link, phase](int, const QString& now) {
                             if (now == phase) {
                                 link->cancel();
                             }
                         });
        link->startSend();
        return waitForFinished(*link, 20000);
    }

    QTemporaryDir m_dir;
    LinkSettings m_settings;
    HexImage m_unitImage;
    EditorUnderTest m_editor;
};

TEST_F(DirectDeviceLinkTest, ReadDecodesTheUnitsSettingsAndShowsItsFirmware) {
    auto link = makeLink();
    // The log has to be attached before the start, or the first progress steps would be missed.
    ProgressLog progress(*link);
    ASSERT_TRUE(link->startRead());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->outcome, LinkOutcome::Succeeded) << result->message;
    EXPECT_TRUE(result->imageChanged());

    EXPECT_EQ(m_editor.document.presets[0].name, "ONSTAGE");
    EXPECT_EQ(m_editor.document.presets[1].name, "Preset 2");
    // Comparing the whole image as text shows that each byte was taken over, not just the few
    // names checked above.
    EXPECT_EQ(m_editor.image.toChecksummedText(), m_unitImage.toChecksummedText());
    EXPECT_EQ(m_editor.document.FIRMWARE, "v 3.24");
    EXPECT_EQ(result->versionText,
              "Editor: v 3.24\n(Build: 240306)\n\nFirmware: v 3.24\n\nLatest software and firmware on");
    EXPECT_TRUE(result->messages.empty());

    ASSERT_EQ(calls().size(), 1u);
    // The list is compared in full, so an extra argument fails the test too. There is no -C here
    // because the program folder holds no avr/bin/avrdude.conf.
    EXPECT_EQ(calls()[0], (QStringList{"-p", "m1284p", "-P", "usb", "-c", "usbasp", "-U",
                                       "eeprom:r:" + transferFile() + ":i"}));
    ASSERT_FALSE(progress.percents.empty());
    EXPECT_TRUE(progress.monotonic());
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_TRUE(progress.phases.back() == "Reading from the KQ");
}

TEST_F(DirectDeviceLinkTest, ReadOfOtherFirmwareAsksForAnUpdate) {
    // The last two arguments give the unit firmware 3.23 while the editor is 3.24. The read itself
    // must still succeed: the difference is reported in the result's messages and does not fail
    // the operation.
    setUnitEeprom(settingsImageNamed("ONSTAGE", "03", "23"));
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    EXPECT_EQ(m_editor.document.FIRMWARE, "v 3.23");
    ASSERT_EQ(result->messages.size(), 1u);
    EXPECT_EQ(result->messages[0],
              "Editor (v 3.24) and Firmware (v 3.23) versions are not identical.\n\nPlease update!");
}

TEST_F(DirectDeviceLinkTest, SendWritesTheEncodedSettingsIntoTheUnit) {
    // Makes the send hand over all 4096 bytes whether they differ or not, which the count in
    // avrdude's output confirms below.
    m_settings.writeAllSettings = true;
    m_editor.document.presets[0].name = "NEW SONG";
    auto link = makeLink();
    ProgressLog progress(*link);
    ASSERT_TRUE(link->startSend());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    EXPECT_FALSE(result->imageChanged());

    // The editor's image now holds the encoded document, and exactly that is in the unit.
    EditorDocument decoded;
    // Decoding the editor's image again shows that the send encoded the changed document into it
    // before writing. Without this check, a send of the old image would still match the unit.
    loaddata(m_editor.image, decoded);
    EXPECT_EQ(decoded.presets[0].name, "NEW SONG");
    EXPECT_EQ(unitEeprom(), eepromBytes(m_editor.image));
    // avrdude reads the unit, writes every page handed to it and reads the whole unit back for the
    // editor to compare, in one session.
    ASSERT_EQ(calls().size(), 1u);
    // The last six arguments are the three -U pairs. Their order is what makes the session work:
    // the first read gives the data to compare with, and the last one shows what the write left
    // behind.
    EXPECT_EQ(calls()[0].mid(calls()[0].size() - 6),
              (QStringList{"-U", "eeprom:r:-:i", "-U", "eeprom:w:-:i", "-U", "eeprom:r:-:i"}));
    EXPECT_TRUE(contains(result->avrdudeOutput, "4096 bytes of eeprom written")) << result->avrdudeOutput;

    EXPECT_TRUE(progress.monotonic());
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_NE(std::find(progress.phases.begin(), progress.phases.end(), "Writing to the KQ"),
              progress.phases.end());
    EXPECT_NE(std::find(progress.phases.begin(), progress.phases.end(), "Checking the KQ"),
              progress.phases.end());
}

// One way for avrdude to fail at connecting: the value for FAKE_AVRDUDE_FAIL, the advice the user
// must get for it, and the piece of avrdude's own error that must be quoted along with it.
struct FailureCase {
    const char* fail;
    const char* advice;
    const char* avrdudeLine;
};

// The -U operations of one avrdude call.
QStringList operationsOf(const QStringList& call) {
    QStringList operations;
    // Stops one short of the end, so a -U without a value after it is ignored instead of reading
    // past the list.
    for (qsizetype i = 0; i + 1 < call.size(); ++i) {
        if (call[i] == "-U") {
            operations << call[i + 1];
        }
    }
    return operations;
}

// The EEPROM pages of `after` that differ from `before`, by address.
std::vector<int> changedPages(const QByteArray& before, const QByteArray& after) {
    std::vector<int> pages;
    // Works in pages of 8 bytes and gives the address of each page's first byte: a change at byte
    // 1234 falls in page 154 and is listed as 1232. Both arrays should have the same length, in
    // whole pages. The addresses come out in ascending order, so tests can compare the list
    // directly with the order of the records avrdude was given.
    for (int page = 0; page < before.size() / 8; ++page) {
        if (before.mid(page * 8, 8) != after.mid(page * 8, 8)) {
            pages.push_back(page * 8);
        }
    }
    return pages;
}

// The addresses of the data records of a HEX file, and the bytes they give.
std::vector<std::pair<int, int>> recordsOf(const std::string& text) {
    std::vector<std::pair<int, int>> records;
    for (const QString& line : QString::fromStdString(text).split('\n', Qt::SkipEmptyParts)) {
        // In ":10002000..." characters 1-2 are the count (0x10 = 16), 3-6 the address (0x0020 =
        // 32) and 7-8 the type. Only type 00 carries data, so the end record is left out.
        // Checksums are not looked at.
        if (line.mid(7, 2) == "00") {
            records.emplace_back(line.mid(3, 4).toInt(nullptr, 16), line.mid(1, 2).toInt(nullptr, 16));
        }
    }
    return records;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.fail;
}

// Adds a parameter to the base fixture, so each TEST_P below runs once for each FailureCase, with
// a fresh unit and editor each time.
class DirectLinkFailure : public DirectDeviceLinkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DirectLinkFailure, ReadChangesNothingAndExplains) {
    qputenv("FAKE_AVRDUDE_FAIL", GetParam().fail);
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "Reading from the KQ failed.")) << result->message;
    EXPECT_TRUE(contains(result->message, GetParam().advice)) << result->message;
    EXPECT_TRUE(contains(result->message, GetParam().avrdudeLine)) << result->message;
    m_editor.expectUnchanged();
}

TEST_P(DirectLinkFailure, SendReportsTheFailureAndLeavesTheUnitAlone) {
    qputenv("FAKE_AVRDUDE_FAIL", GetParam().fail);
    // Taken before the send so that the EEPROM can be compared byte for byte afterwards; a message
    // saying nothing was written is not enough proof.
    const QByteArray before = unitEeprom();
    auto link = makeLink();
    link->startSend();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "Nothing was written into the KQ.")) << result->message;
    EXPECT_TRUE(contains(result->message, GetParam().advice)) << result->message;
    EXPECT_TRUE(contains(result->message, GetParam().avrdudeLine)) << result->message;
    EXPECT_EQ(unitEeprom(), before);
}

// Two tests times four cases give eight runs. Further connection errors can be added as one more
// FailureCase, as long as the name stays unique once its hyphens are removed.
INSTANTIATE_TEST_SUITE_P(
    Modes, DirectLinkFailure,
    ::testing::Values(
        FailureCase{"no-usb", "No USBasp programmer was found.", "cannot find USB device with vid=0x16c0"},
        FailureCase{"usb-access", "udev rule", "cannot open USB device: Permission denied"},
        FailureCase{"no-target",
                    "Check the cable between the programmer and the KQ, and that the KQ is powered.",
                    "program enable: target does not answer"},
        FailureCase{"signature", "is not the KQ's ATmega1284P", "expected signature for ATmega1284P"}),
    [](const auto& info) {
        std::string name = info.param.fail;
        // GoogleTest allows only letters, digits and underscores in these names, so "no-usb"
        // becomes "nousb".
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST_F(DirectDeviceLinkTest, FailedVerificationWarnsThatTheUnitMayHoldPartOfTheSettings) {
    // A failed verification comes after bytes have gone into the unit. The message therefore must
    // not claim that nothing was written, as it does for the connection failures above.
    m_settings.writeAllSettings = true;
    qputenv("FAKE_AVRDUDE_FAIL", "verify");
    auto link = makeLink();
    link->startSend();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "may now hold only part of the new settings")) << result->message;
    EXPECT_TRUE(contains(result->message, "What the KQ holds differs from what was written."))
        << result->message;
    EXPECT_TRUE(contains(result->message,
                         "avrdude error: verification mismatch, first mismatch at byte 0x0000\n"
                         "        0x"))
        << result->message;
}

// avrdude says the whole write was written and verified against its file, yet the unit does not hold the
// editor's image: the read-back tells, and the send fails.
TEST_F(DirectDeviceLinkTest, WholeWriteIsCheckedAgainstTheEditorsImageNotAgainstTheFile) {
    m_settings.writeAllSettings = true;
    // The byte whose write gets lost must differ between the unit and the settings sent, or losing
    // it would leave no trace. The unit's first byte is therefore set to 0x07 and the editor's
    // first command is changed, and the message is expected to name address 0x0000.
    setByte(m_unitImage, 0, 0, 0x07);
    setUnitEeprom(m_unitImage);
    m_editor.document.ias[0].cmd[0] = Cmd{TYPE_CCONOFF, 64, 1};
    qputenv("FAKE_AVRDUDE_FAIL", "lose-write");
    auto link = makeLink();
    link->startSend();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message,
                         "after writing, 1 byte of the KQ differ from the settings sent (the "
                         "first at address 0x0000)"))
        << result->message;
    // avrdude's own verification passed, so the failure above can only come from the link's
    // comparison of the read-back.
    EXPECT_TRUE(contains(result->avrdudeOutput, "4096 bytes of eeprom verified")) << result->avrdudeOutput;
}

TEST_F(DirectDeviceLinkTest, MissingAvrdudeIsExplained) {
    // The folder exists but the program does not, so the process never starts and there is no
    // avrdude output to explain the failure; the message has to name the cause and the remedy by
    // itself.
    m_settings.avrdudeProgram = path("program/no-such-avrdude").toStdString();
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "could not be started")) << result->message;
    EXPECT_TRUE(contains(result->message, "sudo apt-get install avrdude")) << result->message;
    m_editor.expectUnchanged();
}

TEST_F(DirectDeviceLinkTest, HarmlessErrorLinesDoNotFailATransfer) {
    // Adds an "avrdude error:" line to a run that works. Success must not be judged by searching
    // the output for such lines, though they are still kept in avrdudeOutput for the user.
    qputenv("FAKE_AVRDUDE_NOISE", "1");
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Succeeded) << result->message;
    EXPECT_TRUE(contains(result->avrdudeOutput, "avrdude error: cannot set sck period"));
}

TEST_F(DirectDeviceLinkTest, TruncatedTransferFileIsRefused) {
    // avrdude reports no failure here; it is the content of the file that is incomplete. It has to
    // be refused before decoding, so the editor keeps its settings.
    qputenv("FAKE_AVRDUDE_TRUNCATE", "1");
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "is not a KQ settings image")) << result->message;
    m_editor.expectUnchanged();
}

TEST_F(DirectDeviceLinkTest, EarlierTransferFileIsNeverDecoded) {
    // This is a complete and valid settings image, so no check of its content would reject it.
    // Only moving it out of the way before avrdude starts keeps it from being taken for the unit's
    // settings.
    const std::string stale = settingsImageNamed("STALE").toChecksummedText();
    for (const char* variable : {"FAKE_AVRDUDE_NO_OUTPUT", "FAKE_AVRDUDE_FAIL"}) {
        ASSERT_TRUE(writeAll(transferFile(), QByteArray::fromStdString(stale)));
        // The two variables take different values: the failure needs the name of a mode, the other
        // is a plain switch. In one round avrdude ends well without a file, in the other it fails
        // to connect.
        qputenv(variable, std::strcmp(variable, "FAKE_AVRDUDE_FAIL") == 0 ? "no-target" : "1");
        auto link = makeLink();
        link->startRead();
        const auto result = waitForFinished(*link);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, LinkOutcome::Failed) << variable;
        m_editor.expectUnchanged();
        // The earlier file was kept aside, not lost.
        EXPECT_EQ(readAll(path("transfer/temp-previous.hex")), stale);
        // Cleared so that the next round has just one fault; the two together would not show which
        // one the link handled.
        qunsetenv(variable);
    }
}

TEST_F(DirectDeviceLinkTest, ReadIsRefusedWhenTheTransferFolderCannotBeWritten) {
    m_settings.transferFolder = path("missing folder").toStdString();
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "cannot be written")) << result->message;
    // The folder is tested before avrdude is started, so the user does not wait for a read that
    // has nowhere to go.
    EXPECT_TRUE(calls().empty());
}

TEST_F(DirectDeviceLinkTest, CancelStopsAvrdudeAndChangesNothing) {
    qputenv("FAKE_AVRDUDE_DELAY_MS", "40"); // two seconds per progress bar
    auto link = makeLink();
    QObject::connect(link.get(), &DeviceLink::progress, link.get(), [&link](int percent, const QString&) {
        // Waits for some progress so that avrdude is known to be running and reading when the
        // cancel comes. Later progress steps may call cancel again, which has to do no harm.
        if (percent >= 10) {
            link->cancel();
        }
    });
    link->startRead();
    const auto result = waitForFinished(*link, 10000);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Cancelled);
    EXPECT_EQ(result->message, "Reading from the KQ was cancelled. Nothing was changed in the editor.");
    m_editor.expectUnchanged();
    // A cancelled link must be free again, or the program would refuse later operations.
    EXPECT_FALSE(link->isBusy());
}

// avrdude ends well but writes no file: the message says so plainly.
TEST_F(DirectDeviceLinkTest, ReadThatWritesNoFileSaysSo) {
    qputenv("FAKE_AVRDUDE_NO_OUTPUT", "1");
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    // Compared in full, because the path is shown with the platform's own separators and the user
    // needs to know which file was expected.
    EXPECT_EQ(result->message, "Reading from the KQ failed: avrdude ended without an error, but it wrote no "
                               "settings file (" +
                                   QDir::toNativeSeparators(transferFile()).toStdString() +
                                   "). Nothing was changed in the editor.");
    m_editor.expectUnchanged();
}

// Cancelled while avrdude reads the unit back after writing: the write is done, only its check is not.
TEST_F(DirectDeviceLinkTest, CancelWhileCheckingSaysTheSettingsWereWrittenButNotChecked) {
    const auto result = sendCancelledAt("Checking the KQ");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Cancelled);
    EXPECT_TRUE(contains(result->message, "The new settings were written, but not checked"))
        << result->message;
    // The warning about a partly written unit belongs to a cancel during the write. At this point
    // the write has ended, so showing it here would alarm the user for nothing.
    EXPECT_FALSE(contains(result->message, "only part")) << result->message;
}

TEST_F(DirectDeviceLinkTest, CancelWhileWritingWarnsAboutAPartlyWrittenUnit) {
    const auto result = sendCancelledAt("Writing to the KQ");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Cancelled);
    EXPECT_TRUE(contains(result->message, "may now hold only part of the new settings")) << result->message;
}

TEST_F(DirectDeviceLinkTest, HungAvrdudeIsStoppedAfterTheTimeLimit) {
    // At 40 ms a progress bar takes two seconds, so at 200 ms it takes about ten, far beyond the
    // 300 ms limit set below. The link has to stop avrdude itself for this test to end in time.
    qputenv("FAKE_AVRDUDE_DELAY_MS", "200");
    m_settings.readTimeoutMs = 300;
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link, 10000);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "did not finish in time")) << result->message;
    m_editor.expectUnchanged();
}

TEST_F(DirectDeviceLinkTest, OnlyOneOperationAtATime) {
    // Slow enough that the read is still running while the refused starts below are tried.
    qputenv("FAKE_AVRDUDE_DELAY_MS", "5");
    auto link = makeLink();
    ASSERT_TRUE(link->startRead());
    EXPECT_TRUE(link->isBusy());
    EXPECT_FALSE(link->startSend());
    EXPECT_FALSE(link->startTestConnection());
    // Another link of the program (the Programmer dialog's test) is refused as well.
    auto other = makeLink();
    // The busy state is shared by the links of the program, not kept for each link, because they
    // all talk to the same unit.
    EXPECT_TRUE(DeviceLink::anyBusy());
    EXPECT_FALSE(other->startTestConnection());
    EXPECT_EQ(DeviceLink::busyMessage(),
              "Reading from the KQ is still running, and the KQ takes one operation "
              "at a time. Wait for it to end, or cancel it, then try again.");
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->operation, DeviceOperation::Read);
    // The refused starts launched no avrdude: the log still shows the read alone. Once the read
    // has ended, the second link is allowed to start.
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_FALSE(DeviceLink::anyBusy());
    EXPECT_TRUE(other->startTestConnection());
    ASSERT_TRUE(waitForFinished(*other).has_value());
}

TEST_F(DirectDeviceLinkTest, UsesConfigurationAndSettingsBesideTheProgram) {
    ASSERT_TRUE(QDir(path("program")).mkpath("avr/bin"));
    // The presence of this file below the program folder is what makes the link pass -C with its
    // path.
    ASSERT_TRUE(writeAll(path("program/avr/bin/avrdude.conf"), "# configuration\n"));
    m_settings.programmer = "stk500v1";
    m_settings.port = "/dev/pts/7";
    m_settings.programmerOptions = {"-b", "19200"};
    auto link = makeLink();
    link->startTestConnection();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    // The programmer's extra options follow its name, and no -U comes after them: testing the
    // connection reads and writes no memory.
    EXPECT_EQ(calls()[0], (QStringList{"-C", path("program/avr/bin/avrdude.conf"), "-p", "m1284p", "-P",
                                       "/dev/pts/7", "-c", "stk500v1", "-b", "19200"}));
}

TEST_F(DirectDeviceLinkTest, FirmwareUpdateSavesTheSettingsFirstThenFlashes) {
    const QByteArray firmware = firmwareHex(8192, 0x21);
    const QString firmwareFile = path("KQ firmware v3.25.hex");
    ASSERT_TRUE(writeAll(firmwareFile, firmware));
    const QByteArray settingsBefore = unitEeprom();

    auto link = makeLink();
    ProgressLog progress(*link);
    ASSERT_TRUE(link->startUpdateFirmware(firmwareFile.toStdString()));
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");

    // The backup lies in the backup folder and holds the settings the unit had before.
    const QFileInfo backup(QString::fromStdString(result->backupPath));
    // The backup's name is chosen by the link, so the test takes the path from the result and
    // checks the folder and the start of the name.
    EXPECT_EQ(backup.absolutePath(), QFileInfo(path("backups")).absoluteFilePath());
    EXPECT_TRUE(backup.fileName().startsWith("KQ settings ")) << backup.fileName().toStdString();
    const HexReadResult saved = read_hex(result->backupPath);
    ASSERT_TRUE(saved.status.ok()) << saved.status.message();
    EXPECT_EQ(eepromBytes(saved.image), settingsBefore);
    EXPECT_TRUE(contains(result->message, result->backupPath)) << result->message;

    // The firmware is in the flash; the editor's image is untouched.
    EXPECT_EQ(static_cast<unsigned char>(unitFlash()[0]), 0x21);
    // The last byte shows that the whole image arrived: 0x21 + 8191 is 0x2020, which is 0x20 after
    // the cast.
    EXPECT_EQ(static_cast<unsigned char>(unitFlash()[8191]), static_cast<unsigned char>(0x21 + 8191));
    m_editor.expectUnchanged();
    ASSERT_GE(calls().size(), 2u);
    // The settings are read into the transfer file first and flashing is the second call. This
    // order matters because flashing can erase the EEPROM, after which there would be nothing left
    // to save.
    EXPECT_EQ(calls()[0].last(), "eeprom:r:" + transferFile() + ":i");
    EXPECT_EQ(calls()[1].last(), "flash:w:" + firmwareFile + ":i");
    EXPECT_TRUE(progress.monotonic());
}

// The flash erased the EEPROM (no EESAVE fuse): the settings are read, found gone, written back from the
// backup and verified.
TEST_F(DirectDeviceLinkTest, FirmwareUpdateWritesErasedSettingsBackFromTheBackup) {
    const QString firmwareFile = path("firmware.hex");
    ASSERT_TRUE(writeAll(firmwareFile, firmwareHex(4096, 0x42)));
    const QByteArray settingsBefore = unitEeprom();

    auto link = makeLink();
    ProgressLog progress(*link);
    link->startUpdateFirmware(firmwareFile.toStdString());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    EXPECT_EQ(unitEeprom(), settingsBefore);
    EXPECT_TRUE(contains(result->message,
                         "they were written back from the backup " + result->backupPath + " and checked"))
        << result->message;
    // The four calls are the backup read, the flash, the read that finds the settings gone, and
    // the write from the backup file.
    ASSERT_EQ(calls().size(), 4u);
    EXPECT_EQ(calls()[2].last(), "eeprom:r:" + transferFile() + ":i");
    EXPECT_EQ(calls()[3].last(), "eeprom:w:" + QString::fromStdString(result->backupPath) + ":i");
    EXPECT_TRUE(std::find(progress.phases.begin(), progress.phases.end(), "Writing the KQ's settings back") !=
                progress.phases.end());
    EXPECT_TRUE(progress.monotonic());
}

TEST_F(DirectDeviceLinkTest, FirmwareUpdateOfAUnitThatKeepsItsEepromWritesNothingBack) {
    qputenv("FAKE_AVRDUDE_EESAVE", "1");
    const QString firmwareFile = path("firmware.hex");
    ASSERT_TRUE(writeAll(firmwareFile, firmwareHex(4096, 0x42)));
    const QByteArray settingsBefore = unitEeprom();

    auto link = makeLink();
    link->startUpdateFirmware(firmwareFile.toStdString());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    EXPECT_TRUE(contains(result->message, "The KQ kept its settings.")) << result->message;
    EXPECT_EQ(unitEeprom(), settingsBefore);
    EXPECT_EQ(calls().size(), 3u); // backup, flash, check
}

// What the user is told when a step after the flash fails: the firmware is in, and where the settings are.
TEST_F(DirectDeviceLinkTest, FirmwareUpdateSaysWhereTheSettingsAreWhenTheyCannotBeCheckedOrRestored) {
    // The update makes four calls: backup, flash, check and write-back. Failing from call 3 hits
    // the check, failing from call 4 hits the write-back, and in both cases the flash in call 2
    // has already succeeded.
    const struct {
        const char* failure;
        const char* fromCall;
        const char* says;
    } cases[] = {
        {"no-target", "3", "The KQ's settings could not be read back to see whether the update kept them"},
        {"verify", "4", "The update erased the KQ's settings and writing them back failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        // The update of the previous case erased the EEPROM and filled the log, so both are
        // removed and the unit is set up again before the next failure.
        QFile::remove(path("unit/calls.log"));
        QFile::remove(path("unit/eeprom.bin"));
        setUnitEeprom(m_unitImage);
        qputenv("FAKE_AVRDUDE_FAIL", c.failure);
        qputenv("FAKE_AVRDUDE_FAIL_FROM", c.fromCall);
        const QString firmwareFile = path("firmware.hex");
        ASSERT_TRUE(writeAll(firmwareFile, firmwareHex(4096, 0x42)));

        auto link = makeLink();
        link->startUpdateFirmware(firmwareFile.toStdString());
        const auto result = waitForFinished(*link);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, LinkOutcome::Failed);
        EXPECT_TRUE(contains(result->message, "The firmware was flashed and checked")) << result->message;
        EXPECT_TRUE(contains(result->message, c.says)) << result->message;
        EXPECT_TRUE(contains(result->message, result->backupPath)) << result->message;
        // The full count of lines shows that the backup the user is pointed to is complete, since
        // it is now the one good copy of the settings.
        EXPECT_EQ(read_hex(result->backupPath).image.newLines.size(), 129u);
    }
}

TEST_F(DirectDeviceLinkTest, FirmwareUpdateAsksBeforeFlashingWithoutABackup) {
    ASSERT_TRUE(writeAll(path("a file"), "x"));
    // "a file" is an ordinary file, so no folder can be created below it and the backup must fail.
    // This works on each platform without changing permissions.
    m_settings.backupFolder = path("a file/backups").toStdString();
    const QString firmwareFile = path("firmware.hex");
    ASSERT_TRUE(writeAll(firmwareFile, firmwareHex(4096, 0x42)));

    auto link = makeLink();
    link->startUpdateFirmware(firmwareFile.toStdString());
    auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->outcome, LinkOutcome::NeedsConfirmation);
    EXPECT_TRUE(contains(result->message, "Update the firmware anyway?")) << result->message;
    // The question comes before avrdude is started at all, so a user who declines leaves the unit
    // exactly as it was.
    EXPECT_TRUE(calls().empty());

    // The same link goes on from where it stopped and sends finished a second time, so the answer
    // has to go to the link that asked.
    ASSERT_TRUE(link->continueFirmwareUpdateWithoutBackup());
    result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    EXPECT_TRUE(result->backupPath.empty());
    EXPECT_EQ(static_cast<unsigned char>(unitFlash()[0]), 0x42);
    // Without a backup nothing can be written back, and the user is told that the settings are gone.
    EXPECT_EQ(unitEeprom(), QByteArray(4096, char(0xFF)));
    EXPECT_TRUE(contains(result->message, "The KQ's settings are now erased")) << result->message;
}

TEST_F(DirectDeviceLinkTest, FailedBackupReadFlashesNothing) {
    qputenv("FAKE_AVRDUDE_FAIL", "no-target");
    const QString firmwareFile = path("firmware.hex");
    ASSERT_TRUE(writeAll(firmwareFile, firmwareHex(4096, 0x42)));
    auto link = makeLink();
    link->startUpdateFirmware(firmwareFile.toStdString());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    // A failed backup asks the user instead of ending the update, and the message carries
    // avrdude's error so that the choice can be made knowingly.
    EXPECT_EQ(result->outcome, LinkOutcome::NeedsConfirmation);
    EXPECT_TRUE(contains(result->message, "target does not answer")) << result->message;
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_TRUE(unitFlash().isEmpty());
    // No empty or partial backup may stay behind, since it could later be taken for a good one.
    EXPECT_TRUE(QDir(path("backups")).isEmpty());
}

// The stand-in reads -U as avrdude 7.1 does: the format is the text after the last colon.
TEST_F(DirectDeviceLinkTest, StandInAvrdudeReadsOperationsAsAvrdudeDoes) {
    ASSERT_TRUE(writeAll(path("a"), firmwareHex(64, 0x11)));
    const auto run = [](const QString& operation) {
        QProcess avrdude;
        avrdude.start(KQ_FAKE_AVRDUDE, {"-p", "m1284p", "-c", "usbasp", "-P", "usb", "-U", operation});
        avrdude.waitForFinished(10000);
        return std::make_pair(avrdude.exitCode(), avrdude.readAllStandardError().toStdString());
    };
    // The last colon is the one after the drive letter, so the rest of the path is taken as the
    // format and refused. This is why the link ends its file operations with ":i".
    const auto windowsPath = run("flash:w:C:\\KQ\\fw.hex");
    EXPECT_EQ(windowsPath.first, 1);
    EXPECT_TRUE(contains(windowsPath.second, "invalid file format '\\KQ\\fw.hex' in update specifier"))
        << windowsPath.second;
    EXPECT_EQ(run("flash:x:" + path("a")).first, 1);
    EXPECT_EQ(run("flash:w" + path("a")).first, 1);

    const auto cutAtTheLastColon = run("flash:w:" + path("a") + ":i");
    EXPECT_EQ(cutAtTheLastColon.first, 0) << cutAtTheLastColon.second;
    EXPECT_EQ(static_cast<unsigned char>(unitFlash()[0]), 0x11);
}

TEST_F(DirectDeviceLinkTest, SettingsFileIsNotFlashedAsFirmware) {
    // Both kinds of file are Intel HEX, so the extension and the record format cannot tell them
    // apart; the link has to look at the content. The empty call log shows that this happens even
    // before the backup read.
    const QString settingsFile = path("live set.hex");
    ASSERT_TRUE(writeAll(settingsFile, QByteArray::fromStdString(m_unitImage.toChecksummedText())));
    auto link = makeLink();
    link->startUpdateFirmware(settingsFile.toStdString());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "holds the settings of a KQ, not its firmware")) << result->message;
    EXPECT_TRUE(calls().empty());
}

} // namespace

namespace {

// A send of changes only: the unit holds ONSTAGE, the editor EDITOR with an unsaved edit.
class ChangesOnlySendTest : public DirectDeviceLinkTest {
  protected:
    void SetUp() override {
        DirectDeviceLinkTest::SetUp();
        // The time the link waits for the read to arrive after avrdude said it wrote it. A short
        // value keeps the tests with held-back output quick.
        m_settings.outputGraceMs = 300;
    }

    // Each call builds a new link, so nothing is carried from one send to the next except the
    // editor's document and image and what the unit holds.
    std::optional<LinkResult> send() {
        auto link = makeLink();
        link->startSend();
        return waitForFinished(*link);
    }
};

TEST_F(ChangesOnlySendTest, WritesOnlyThePagesThatDifferAndChecksTheWholeUnit) {
    const QByteArray before = unitEeprom();
    auto link = makeLink();
    ProgressLog progress(*link);
    ASSERT_TRUE(link->startSend());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");

    // The unit holds exactly the image the editor encoded.
    const QByteArray wanted = eepromBytes(m_editor.image);
    EXPECT_EQ(unitEeprom(), wanted);
    // Counted independently of the link, byte by byte. The result reports changed bytes while
    // avrdude reports whole pages: a single changed byte counts as 1 here and as 8 bytes written.
    int changed = 0;
    for (int i = 0; i < wanted.size(); ++i) {
        changed += before[i] != wanted[i] ? 1 : 0;
    }
    ASSERT_GT(changed, 0);
    EXPECT_EQ(result->changedBytes, changed);
    EXPECT_EQ(result->message, "The settings were written into the KQ and checked (" +
                                   std::to_string(changed) + " bytes changed).");

    // One avrdude run reads the unit, writes the changed pages it was given, and reads the whole unit back;
    // only whole pages that differ were written.
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(operationsOf(calls()[0]), kSessionOperations);
    const int pagesWritten = static_cast<int>(changedPages(before, wanted).size());
    EXPECT_TRUE(
        contains(result->avrdudeOutput, std::to_string(8 * pagesWritten) + " bytes of eeprom written"))
        << result->avrdudeOutput;
    // The changes went to avrdude through its standard input; the file is used just when a second
    // run is needed.
    EXPECT_FALSE(QFileInfo::exists(path("transfer/temp-changes.hex")));

    EXPECT_TRUE(progress.monotonic());
    EXPECT_EQ(progress.percents.back(), 100);
    for (const char* phase : {"Comparing with the KQ", "Writing to the KQ", "Checking the KQ"}) {
        EXPECT_NE(std::find(progress.phases.begin(), progress.phases.end(), phase), progress.phases.end())
            << phase;
    }
}

TEST_F(ChangesOnlySendTest, UnitThatHoldsTheSettingsAlreadyIsOnlyRead) {
    // Encodes the document first, exactly as the send will, so the unit and the image to send are
    // equal from the start.
    updatedata(m_editor.document, m_editor.image, Profile::Windows);
    setUnitEeprom(m_editor.image);
    const auto result = send();
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    EXPECT_EQ(result->message, "The KQ already holds these settings.");
    EXPECT_EQ(result->changedBytes, 0);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(operationsOf(calls()[0]), kSessionOperations);
    // Its input closed empty, avrdude wrote nothing and ended by itself.
    EXPECT_FALSE(contains(result->avrdudeOutput, "Writing")) << result->avrdudeOutput;
    // avrdude treats the empty input as an error, yet the send succeeds: the link has to expect
    // this error when it had nothing to write.
    EXPECT_TRUE(contains(result->avrdudeOutput, "no valid record found in Intel Hex file <stdin>"));
}

// Each send compares afresh: a byte changed in the unit since the last send is found and written back.
TEST_F(ChangesOnlySendTest, UnitChangedBehindTheEditorsBackIsMendedByTheNextSend) {
    auto first = send();
    ASSERT_TRUE(first && first->succeeded()) << (first ? first->message : "no result");
    QByteArray unit = unitEeprom();
    // XOR with a value other than zero always gives a different byte, so exactly one byte is out
    // of step. It lies in the page from 1232 to 1239, and all 8 bytes of that page are written.
    unit[1234] = static_cast<char>(unit[1234] ^ 0x21);
    ASSERT_TRUE(writeAll(path("unit/eeprom.bin"), unit));

    const auto second = send();
    ASSERT_TRUE(second && second->succeeded()) << (second ? second->message : "no result");
    EXPECT_EQ(second->message, "The settings were written into the KQ and checked (1 byte changed).");
    EXPECT_EQ(unitEeprom(), eepromBytes(m_editor.image));
    EXPECT_TRUE(contains(second->avrdudeOutput, "8 bytes of eeprom written")) << second->avrdudeOutput;
}

// An erased unit or one of another layout cannot be decoded, but it is compared and written like any other.
TEST_F(ChangesOnlySendTest, UnitTheEditorCouldNotLoadIsOverwritten) {
    HexImage marker12 = m_unitImage;
    // Changes two characters of one line in a copy of a good image; the rest stays readable.
    marker12.writeChars(51, HexImage::byteStart(21), "12");
    for (const HexImage& unit : {HexImage::erased(), marker12}) {
        setUnitEeprom(unit);
        const auto result = send();
        ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
        // The expected content is worked out from the unit's former bytes together with the
        // editor's image, not from the image alone.
        EXPECT_EQ(unitEeprom(), sentInto(eepromBytes(unit), m_editor.image));
        EXPECT_EQ(m_editor.document.presets[0].name, "EDITOR");
        // The firmware version would be set by decoding the unit. That it is still unknown shows
        // that the send compares bytes without loading the unit into the editor.
        EXPECT_EQ(m_editor.document.FIRMWARE, "unknown");
    }
}

// avrdude says the write was verified, yet the unit does not hold it: only the whole read-back tells.
TEST_F(ChangesOnlySendTest, ReadBackThatDiffersIsAFailure) {
    qputenv("FAKE_AVRDUDE_FAIL", "lose-write");
    const auto result = send();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(result->message, "after writing, 1 byte of the KQ differ")) << result->message;
    EXPECT_TRUE(contains(result->message, "send them again before playing")) << result->message;
    // The next send completes what is missing.
    qunsetenv("FAKE_AVRDUDE_FAIL");
    // A new send compares with what the unit really holds, so it finds the one lost byte and
    // writes that page again, without any memory of the failed send.
    const auto again = send();
    ASSERT_TRUE(again && again->succeeded()) << (again ? again->message : "no result");
    EXPECT_EQ(again->message, "The settings were written into the KQ and checked (1 byte changed).");
    EXPECT_EQ(unitEeprom(), eepromBytes(m_editor.image));
}

TEST_F(ChangesOnlySendTest, FailuresKeepTheEditorsSettingsAndSayWhatTheUnitHolds) {
    // Each case sets one variable to one value. An empty failFrom sets no first failing call, and
    // unitUnchanged is false where the failure comes after writing has begun, so the EEPROM cannot
    // be expected to match.
    const struct {
        const char* variable;
        const char* value;
        const char* failFrom;
        const char* says;
        bool unitUnchanged;
    } cases[] = {
        {"FAKE_AVRDUDE_FAIL", "no-target", "1", "Sending to the KQ failed. Nothing was written into the KQ.",
         true},
        {"FAKE_AVRDUDE_TRUNCATE", "1", "", "is not a KQ settings image", true},
        {"FAKE_AVRDUDE_NO_OUTPUT", "1", "", "avrdude gave no read of the KQ on its output.", true},
        {"FAKE_AVRDUDE_FAIL", "verify", "", "The KQ may now hold only part of the new settings", false},
        // An avrdude that gives its read only at its end: the second run, which writes, cannot connect.
        {"FAKE_AVRDUDE_FAIL", "no-target", "2", "Sending to the KQ failed. Nothing was written into the KQ.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value + " from " + c.failFrom);
        setUnitEeprom(m_unitImage);
        ASSERT_TRUE(writeAll(path("unit/calls.log"), ""));
        qputenv(c.variable, c.value);
        qputenv("FAKE_AVRDUDE_FAIL_FROM", c.failFrom);
        // A normal send needs just one avrdude run, so a failure from call 2 would never happen.
        // Holding the output back is what forces the second run.
        if (std::strcmp(c.failFrom, "2") == 0) {
            qputenv("FAKE_AVRDUDE_HOLD_OUTPUT", "1");
        }
        const QByteArray before = unitEeprom();
        const auto result = send();
        // Cleared before the assertions, so that the next case starts with its own settings alone.
        qunsetenv(c.variable);
        qunsetenv("FAKE_AVRDUDE_FAIL_FROM");
        qunsetenv("FAKE_AVRDUDE_HOLD_OUTPUT");
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, LinkOutcome::Failed);
        EXPECT_TRUE(contains(result->message, c.says)) << result->message;
        if (c.unitUnchanged) {
            EXPECT_EQ(unitEeprom(), before);
        }
        EXPECT_EQ(m_editor.document.presets[0].name, "EDITOR");
        EXPECT_EQ(m_editor.document.presets[1].name, "UNSAVED");
        EXPECT_EQ(m_editor.document.FIRMWARE, "unknown");
    }
}

TEST_F(ChangesOnlySendTest, CancelWhileComparingWritesNothing) {
    const QByteArray before = unitEeprom();
    const auto result = sendCancelledAt("Comparing with the KQ");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Cancelled);
    // During the comparison avrdude has been handed no data, so the message can say for certain
    // that the unit is unchanged.
    EXPECT_EQ(result->message, "Sending to the KQ was cancelled before anything was written.");
    EXPECT_EQ(unitEeprom(), before);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(ChangesOnlySendTest, CompareListsTheDifferencesAndChangesNothing) {
    // The indexes count from 0 while the list shown to the user counts from 1: ias[2] appears as
    // Footswitch 3 and presets[0] as Preset 1.
    m_editor.document.ias[2].name = "Solo";
    m_editor.document.var_global_midi_channel = 7;
    const QByteArray before = unitEeprom();
    auto link = makeLink();
    ASSERT_TRUE(link->startCompare());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    EXPECT_EQ(result->operation, DeviceOperation::Compare);
    EXPECT_EQ(
        result->differences,
        (std::vector<std::string>{"Footswitch 3 name: ia3 -> Solo", "Preset 1 name: ONSTAGE -> EDITOR",
                                  "Preset 2 name: Preset 2 -> UNSAVED", "Global: Midi Channel: 1 -> 7"}));
    EXPECT_EQ(result->message,
              "4 settings differ between the KQ and the editor (in the KQ -> in the editor):");
    EXPECT_EQ(unitEeprom(), before);
    ASSERT_EQ(calls().size(), 1u);
    // A compare uses a single read into the transfer file, not the session of a send, so avrdude
    // is given no write operation at all.
    EXPECT_EQ(operationsOf(calls()[0]), QStringList{"eeprom:r:" + transferFile() + ":i"});
    // The edited document must not be encoded into the editor's image either, since a compare may
    // change neither side.
    EXPECT_EQ(m_editor.image.newLines, m_editor.imageBefore.newLines);
    EXPECT_EQ(m_editor.document.FIRMWARE, "unknown");
}

// The user's choice of programmer is what avrdude is started with, in every operation.
TEST_F(ChangesOnlySendTest, ProgrammerChoiceReachesAvrdudesArguments) {
    // The baud rate becomes the -b option. In the second choice below it is 0, and then no -b is
    // passed, which also shows that the options of the first choice were replaced.
    ProgrammerSettings{"arduino", "/dev/ttyACM0", 19200, false}.applyTo(m_settings);
    const auto result = send();
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    ASSERT_EQ(calls().size(), 1u);
    for (const QStringList& call : calls()) {
        EXPECT_EQ(call.mid(0, 8),
                  (QStringList{"-p", "m1284p", "-P", "/dev/ttyACM0", "-c", "arduino", "-b", "19200"}));
    }
    // "write all settings": the same session, which writes every page.
    ProgrammerSettings{"usbtiny", "usb", 0, true}.applyTo(m_settings);
    ASSERT_TRUE(writeAll(path("unit/calls.log"), ""));
    m_editor.document.presets[5].name = "Whole";
    const auto whole = send();
    ASSERT_TRUE(whole && whole->succeeded()) << (whole ? whole->message : "no result");
    // A whole write gives no count of changed bytes, unlike the sends of changes.
    EXPECT_EQ(whole->message, "The settings were written into the KQ and checked.");
    EXPECT_TRUE(contains(whole->avrdudeOutput, "4096 bytes of eeprom written")) << whole->avrdudeOutput;
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], (QStringList{"-p", "m1284p", "-P", "usb", "-c", "usbtiny", "-U", "eeprom:r:-:i",
                                       "-U", "eeprom:w:-:i", "-U", "eeprom:r:-:i"}));
}

// An avrdude that keeps its standard output back until it ends (older versions): its input is closed
// empty once its read is late, and a second run writes the changes from a file and reads the unit back.
TEST_F(ChangesOnlySendTest, AvrdudeThatHoldsItsOutputBackGetsASecondRun) {
    // The link gets no read to compare in the first run until avrdude ends, by which time avrdude
    // can no longer be given data. What the late read shows is written by the second run.
    qputenv("FAKE_AVRDUDE_HOLD_OUTPUT", "1");
    const QByteArray before = unitEeprom();
    auto link = makeLink();
    ProgressLog progress(*link);
    link->startSend();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");
    const QByteArray wanted = eepromBytes(m_editor.image);
    EXPECT_EQ(unitEeprom(), wanted);
    // Counts the positions where the two arrays differ: the pairwise function gives 1 for a
    // difference and plus adds them up. The second array must be at least as long as the first.
    EXPECT_EQ(result->changedBytes, static_cast<int>(std::inner_product(
                                        before.begin(), before.end(), wanted.begin(), 0, std::plus<>(),
                                        [](char a, char b) { return a != b ? 1 : 0; })));
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(operationsOf(calls()[0]), kSessionOperations);
    const QString changes = path("transfer/temp-changes.hex");
    EXPECT_EQ(operationsOf(calls()[1]),
              (QStringList{"eeprom:w:" + changes + ":i", "eeprom:r:" + transferFile() + ":i"}));
    // The file holds whole pages, only those that differ, in records that do not cross a 32-byte line.
    std::vector<int> pagesWritten;
    for (const auto& [address, count] : recordsOf(readAll(changes))) {
        EXPECT_EQ(address % 8, 0);
        EXPECT_EQ(count % 8, 0);
        EXPECT_LE(address % 32 + count, 32);
        // A record may hold several neighbouring pages, so it is split into page addresses:
        // address 72 with 24 bytes gives 72, 80 and 88. It ends exactly at the line's limit, as 72
        // % 32 + 24 = 32.
        for (int page = address; page < address + count; page += 8) {
            pagesWritten.push_back(page);
        }
    }
    EXPECT_EQ(pagesWritten, changedPages(before, wanted));
    EXPECT_TRUE(progress.monotonic());
    EXPECT_EQ(progress.percents.back(), 100);

    // Nothing differs now: the session alone, nothing written.
    ASSERT_TRUE(writeAll(path("unit/calls.log"), ""));
    const auto again = send();
    ASSERT_TRUE(again && again->succeeded()) << (again ? again->message : "no result");
    EXPECT_EQ(again->message, "The KQ already holds these settings.");
    // Even with its output held back, a unit that already matches needs no second run, because the
    // late read shows nothing to write.
    EXPECT_EQ(calls().size(), 1u);
}

// Cancelled while avrdude waits for what to write: its input is closed empty and avrdude ends by itself
// without writing.
TEST_F(ChangesOnlySendTest, CancelWhileAvrdudeWaitsForWhatToWriteWritesNothing) {
    qputenv("FAKE_AVRDUDE_HOLD_OUTPUT", "1");
    // The long grace time keeps the link waiting, so the input is closed by the cancel and not by
    // the time running out.
    m_settings.outputGraceMs = 10'000;
    const QByteArray before = unitEeprom();
    auto link = makeLink();
    QObject::connect(link.get(), &DeviceLink::outputReceived, link.get(), [&link](const QString& text) {
        // avrdude says this once it has read the unit, and its next step is to wait for its input.
        // Cancelling on this line hits exactly that moment.
        if (text.contains("writing output file")) {
            link->cancel();
        }
    });
    link->startSend();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Cancelled);
    EXPECT_EQ(result->message, "Sending to the KQ was cancelled before anything was written.");
    EXPECT_EQ(unitEeprom(), before);
    EXPECT_TRUE(contains(result->avrdudeOutput, "no valid record found in Intel Hex file <stdin>"))
        << result->avrdudeOutput;
    EXPECT_EQ(calls().size(), 1u);
}

// The link with avrdude played by the test, step by step.
class ScriptedSessionTest : public ChangesOnlySendTest {
  protected:
    void SetUp() override {
        ChangesOnlySendTest::SetUp();
        // The fixture deletes no runner itself; the pointer serves to drive the runner while the
        // link it was handed to is alive.
        m_runner = new ScriptedRunner;
        m_link = std::make_unique<DirectDeviceLink>(m_editor.document, m_editor.image, Profile::Windows,
                                                    m_settings, m_runner);
        QObject::connect(m_link.get(), &DeviceLink::finished, m_link.get(),
                         [this](const LinkResult& r) { m_result = r; });
    }

    // avrdude connected, read the unit and said it wrote the read onto its output.
    void avrdudeHasRead() {
        // The progress bar is cut in two, as it arrives from a running program, so the link has to
        // follow it across separate pieces. The data of the read is left out on purpose: each test
        // decides when it comes.
        m_runner->messages("avrdude: AVR device initialized and ready to accept instructions\n"
                           "avrdude: device signature = 0x1e9705 (probably m1284p)\n"
                           "avrdude: reading eeprom memory ...\n\nReading | ");
        m_runner->messages(QByteArray(50, '#') + " | 100% 0.26s\n\navrdude: writing output file <stdout>\n");
    }
    static QByteArray readOf(const QByteArray& eeprom) {
        // Turns raw EEPROM bytes into the HEX text avrdude would give. Byte i goes to line i /
        // kBytesPerLine at position i % kBytesPerLine, and positions that are not given stay
        // erased.
        HexImage image = HexImage::erased();
        for (int i = 0; i < eeprom.size(); ++i) {
            const int k = i % HexImage::kBytesPerLine;
            // The cast to unsigned char matters where char is signed: a byte of 0xFF would
            // otherwise be passed on as -1.
            image.change_value_to_hex(i / HexImage::kBytesPerLine, HexImage::byteStart(k),
                                      HexImage::byteEnd(k), static_cast<unsigned char>(eeprom[i]));
        }
        return QByteArray::fromStdString(image.toChecksummedText());
    }
    // Runs the event loop for a while.
    static void wait(int ms) {
        // A plain sleep would block the thread, and the link's timers and queued signals would not
        // run in the meantime.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    ScriptedRunner* m_runner = nullptr;
    std::unique_ptr<DirectDeviceLink> m_link;
    std::optional<LinkResult> m_result;
};

TEST_F(ScriptedSessionTest, HandsAvrdudeOnlyThePagesThatDifferOnItsInput) {
    ASSERT_TRUE(m_link->startSend());
    ASSERT_EQ(m_runner->starts.size(), 1u);
    EXPECT_EQ(operationsOf(m_runner->starts[0]), kSessionOperations);
    EXPECT_TRUE(m_runner->inputOpen);
    avrdudeHasRead();
    const QByteArray unit = unitEeprom();
    m_runner->data(readOf(unit));
    // The input is closed as soon as the changes have been handed over. avrdude reads until the
    // end of its input, so leaving it open would keep it waiting.
    EXPECT_FALSE(m_runner->inputOpen);
    const QByteArray wanted = eepromBytes(m_editor.image);
    std::vector<int> pagesGiven;
    for (const auto& [address, count] : recordsOf(m_runner->input.toStdString())) {
        EXPECT_LE(address % 32 + count, 32);
        for (int page = address; page < address + count; page += 8) {
            pagesGiven.push_back(page);
        }
    }
    EXPECT_EQ(pagesGiven, changedPages(unit, wanted));
    EXPECT_TRUE(m_runner->input.endsWith(":00000001FF\n"));

    // The read-back differs from what was sent in one byte: a failure that says so.
    QByteArray readBack = wanted;
    // Flips one bit of byte 100, which the message must give as address 0x0064.
    readBack[100] = static_cast<char>(readBack[100] ^ 1);
    // avrdude claims success and ends with 0, so the read-back is the only sign that something is
    // wrong.
    m_runner->messages("avrdude: 16 bytes of eeprom written\navrdude: 16 bytes of eeprom verified\n");
    m_runner->data(readOf(readBack));
    m_runner->end(0);
    wait(10);
    ASSERT_TRUE(m_result.has_value());
    EXPECT_EQ(m_result->outcome, LinkOutcome::Failed);
    EXPECT_TRUE(contains(m_result->message, "1 byte of the KQ differ from the settings sent (the first at "
                                            "address 0x0064)"))
        << m_result->message;
    EXPECT_FALSE(m_runner->killed);
}

// The read is late after avrdude said it wrote it: the input is closed empty, never avrdude killed; the
// read that comes at avrdude's end decides what a second run writes.
TEST_F(ScriptedSessionTest, LateReadClosesTheInputEmptyAndASecondRunWrites) {
    m_settings.outputGraceMs = 100;
    // SetUp built its link before the shorter grace time was set, so a new link and runner are
    // made. The old connection went with the old link and has to be made again, or m_result would
    // stay empty.
    m_link = std::make_unique<DirectDeviceLink>(m_editor.document, m_editor.image, Profile::Windows,
                                                m_settings, m_runner = new ScriptedRunner);
    QObject::connect(m_link.get(), &DeviceLink::finished, m_link.get(),
                     [this](const LinkResult& r) { m_result = r; });
    ASSERT_TRUE(m_link->startSend());
    avrdudeHasRead();
    // 20 ms is well within the 100 ms of grace and the input must still be open; the further 300
    // ms are well past it.
    wait(20);
    EXPECT_TRUE(m_runner->inputOpen);
    wait(300);
    EXPECT_FALSE(m_runner->inputOpen);
    EXPECT_TRUE(m_runner->input.isEmpty());
    EXPECT_FALSE(m_runner->killed);

    const QByteArray unit = unitEeprom();
    m_runner->data(readOf(unit));
    m_runner->messages("avrdude error: no valid record found in Intel Hex file <stdin>\n");
    // The exit code 1 comes from the empty input the link itself gave, so it must not be reported
    // as a failure. With the read at hand the link starts the second run, and there is no result
    // yet.
    m_runner->end(1);
    wait(10);
    ASSERT_FALSE(m_result.has_value());
    ASSERT_EQ(m_runner->starts.size(), 2u);
    const QString changes = path("transfer/temp-changes.hex");
    EXPECT_EQ(operationsOf(m_runner->starts[1]),
              (QStringList{"eeprom:w:" + changes + ":i", "eeprom:r:" + transferFile() + ":i"}));
    // The second run takes its changes from a file, so it needs no input.
    EXPECT_FALSE(m_runner->inputOpen);

    // The second run writes and reads the unit back into the transfer file.
    const QByteArray wanted = eepromBytes(m_editor.image);
    // The scripted runner writes no files, so the test puts the read-back into place itself while
    // the second run counts as running.
    ASSERT_TRUE(writeAll(transferFile(), readOf(wanted)));
    m_runner->end(0);
    wait(10);
    ASSERT_TRUE(m_result && m_result->succeeded()) << (m_result ? m_result->message : "no result");
    int changed = 0;
    for (int i = 0; i < wanted.size(); ++i) {
        changed += unit[i] != wanted[i] ? 1 : 0;
    }
    EXPECT_EQ(m_result->message, "The settings were written into the KQ and checked (" +
                                     std::to_string(changed) + " bytes changed).");
}

// Cancelled while avrdude waits for what to write: its input is closed empty, it ends by itself, and
// nothing is written.
TEST_F(ScriptedSessionTest, CancelWhileAvrdudeWaitsForWhatToWriteClosesItsInputEmpty) {
    ASSERT_TRUE(m_link->startSend());
    avrdudeHasRead();
    m_link->cancel();
    EXPECT_FALSE(m_runner->inputOpen);
    EXPECT_FALSE(m_runner->killed);
    // The read still arrives after the cancel. The link must not answer it with data or start a
    // second run, which the checks of the input and the starts below confirm.
    m_runner->data(readOf(unitEeprom()));
    m_runner->end(1);
    wait(10);
    ASSERT_TRUE(m_result.has_value());
    EXPECT_EQ(m_result->outcome, LinkOutcome::Cancelled);
    EXPECT_EQ(m_result->message, "Sending to the KQ was cancelled before anything was written.");
    EXPECT_TRUE(m_runner->input.isEmpty());
    EXPECT_FALSE(m_runner->killed);
    EXPECT_EQ(m_runner->starts.size(), 1u);
}

} // namespace
