/*
 * Runs the batch-script link against a launcher that starts nothing and only records the request.
 * The fixture points the link at a temporary folder, where temp.hex is either the file a script
 * would leave after a read or the file that must be ready before a send. The link tests build
 * their link through makeLink, start one operation, wait for its result and then inspect the
 * recorded launches, the editor or the file. The last test needs no link: it compares the scripts
 * in bin with the arguments AvrdudeCommand builds.
 */
#include "link/WindowsBatchLink.h"
#include "LinkTestSupport.h"
#include "link/AvrdudeCommand.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

namespace {

struct Launch {
    std::string commandLine;
    CommandLauncher::Environment environment;
    std::string folder;
};

// Records what would be started; `onLaunch` can act as the batch script would.
class RecordingLauncher : public CommandLauncher {
  public:
    // Not owned, and dereferenced without a check, so it must be set before the first launch. It
    // points outside the launcher because the link takes the launcher over, while the test still
    // has to read the records afterwards.
    std::vector<Launch>* launches = nullptr;
    std::function<void()> onLaunch;

    Status launch(const std::string& commandLine, const Environment& environment,
                  const std::string& workingFolder) override {
        launches->push_back({commandLine, environment, workingFolder});
        // The callback runs inside launch, so what it sees or writes belongs to the very moment
        // the script would start.
        if (onLaunch) {
            onLaunch();
        }
        return Status::success();
    }
};

class WindowsBatchLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureCoreApplication();
        ASSERT_TRUE(m_dir.isValid());
        m_settings.transferFolder = m_dir.path().toStdString();
        // Polling every 20 ms leaves room for several looks at the half file during the 150 ms
        // delay in the read test, well within the 2000 ms limit.
        m_settings.transferPollMs = 20;
        m_settings.transferWaitMs = 2000;
    }

    // Tests that change m_settings do so before this call. The launcher is wired to m_launches
    // first, because after the move only the link can reach it.
    std::unique_ptr<WindowsBatchLink> makeLink(std::function<void()> onLaunch = {}) {
        auto launcher = std::make_unique<RecordingLauncher>();
        launcher->launches = &m_launches;
        launcher->onLaunch = std::move(onLaunch);
        return std::make_unique<WindowsBatchLink>(m_editor.document, m_editor.image, Profile::Windows,
                                                  m_settings, std::move(launcher));
    }

    QString transferFile() const { return m_dir.filePath("temp.hex"); }

    QTemporaryDir m_dir;
    LinkSettings m_settings;
    EditorUnderTest m_editor;
    std::vector<Launch> m_launches;
};

TEST_F(WindowsBatchLinkTest, ReadWaitsUntilTheScriptHasWrittenAWholeFile) {
    const std::string unit = settingsImageNamed("ONSTAGE").toChecksummedText("\r\n");
    // The script first leaves half a file, and the whole one a little later.
    auto link = makeLink([&] {
        // Cutting at half the size leaves a file that exists but lacks its closing records, so
        // mere existence cannot count as arrival.
        writeAll(transferFile(), QByteArray::fromStdString(unit.substr(0, unit.size() / 2)));
        QTimer::singleShot(150, [&] { writeAll(transferFile(), QByteArray::fromStdString(unit)); });
    });
    ProgressLog progress(*link);
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");

    ASSERT_EQ(m_launches.size(), 1u);
    EXPECT_EQ(m_launches[0].commandLine, "start cmd /k \"bin\\read_settings.bat\"");
    EXPECT_EQ(m_launches[0].folder, m_settings.transferFolder);
    EXPECT_TRUE(m_launches[0].environment.empty());
    EXPECT_EQ(m_editor.document.presets[0].name, "ONSTAGE");
    EXPECT_EQ(m_editor.document.FIRMWARE, "v 3.24");
    EXPECT_TRUE(result->messages.empty());
    EXPECT_EQ(progress.percents.back(), 100);
}

TEST_F(WindowsBatchLinkTest, ReadGivesUpWhenNoNewFileArrives) {
    m_settings.transferWaitMs = 300;
    // This file is complete and well formed but older than the read. Loading it would put STALE
    // into the editor, which expectUnchanged would catch.
    writeAll(transferFile(), QByteArray::fromStdString(settingsImageNamed("STALE").toChecksummedText()));
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_NE(result->message.find("did not arrive"), std::string::npos) << result->message;
    m_editor.expectUnchanged();
}

TEST_F(WindowsBatchLinkTest, CancelStopsWaiting) {
    auto link = makeLink();
    link->startRead();
    // Passing the link as context drops the call if the link is destroyed first. At 50 ms the wait
    // is still far from its limit, so the outcome is Cancelled, not Failed.
    QTimer::singleShot(50, link.get(), [&link] { link->cancel(); });
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Cancelled);
    m_editor.expectUnchanged();
}

TEST_F(WindowsBatchLinkTest, SendWritesTempHexWithCorrectChecksumsThenStartsTheScript) {
    m_editor.document.presets[0].name = "NEW SONG";
    bool fileReadyAtLaunch = false;
    // Reading the file inside the launch proves the order; a check after the send would also pass
    // if the file were written too late.
    auto link = makeLink([&] { fileReadyAtLaunch = read_hex(transferFile().toStdString()).status.ok(); });
    link->startSend();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Launched);
    EXPECT_TRUE(fileReadyAtLaunch);
    ASSERT_EQ(m_launches.size(), 1u);
    EXPECT_EQ(m_launches[0].commandLine, "start cmd /k \"bin\\write_settings.bat\"");

    const std::string written = readAll(transferFile());
    EXPECT_EQ(written, m_editor.image.toChecksummedText(nativeLineEnd()));
    const HexReadResult sent = read_hex(transferFile().toStdString());
    ASSERT_TRUE(sent.status.ok());
    for (const std::string& line : sent.image.newLines) {
        // Strips the leading colon and the line end: ":00000001FF\r\n" breaks at 11, so ten
        // characters from position 1 give "00000001FF". The last two digits are the checksum,
        // lowered in case for the comparison.
        const std::string record = line.substr(1, line.find_first_of("\r\n") - 1);
        EXPECT_EQ(HexImage::get_checksum(record),
                  QString::fromStdString(record.substr(record.size() - 2)).toLower().toStdString());
    }
    EditorDocument decoded;
    loaddata(sent.image, decoded);
    EXPECT_EQ(decoded.presets[0].name, "NEW SONG");
}

TEST_F(WindowsBatchLinkTest, FirmwareNameNeverEntersTheCommandLine) {
    // The name is full of characters cmd treats as syntax. They may appear only in the environment
    // values, while the command line stays fixed.
    const QString firmware = m_dir.filePath("v3.25 & del \"x\" %PATH% !x! ^ $(reboot).hex");
    // The first record's bytes add up to 0E hex (04+01+02+03+04), whose two's complement is the
    // checksum F2.
    ASSERT_TRUE(writeAll(firmware, ":0400000001020304F2\n:00000001FF\n"));
    auto link = makeLink();
    link->startUpdateFirmware(firmware.toStdString());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Launched) << result->message;
    ASSERT_EQ(m_launches.size(), 1u);
    EXPECT_EQ(m_launches[0].commandLine, "start cmd /k \"bin\\update_firmware.bat\"");
    const CommandLauncher::Environment expected{
        {"KQ_FIRMWARE_NAME", "v3.25 & del \"x\" %PATH% !x! ^ $(reboot)"},
        {"KQ_FIRMWARE_FILE", QDir::toNativeSeparators(firmware).toStdString()}};
    EXPECT_EQ(m_launches[0].environment, expected);
    m_editor.expectUnchanged();
}

TEST(BatchScripts, RunAvrdudeWithTheSameArgumentsAsTheOtherLinks) {
    AvrdudeCommand command;
    const auto joined = [](const std::vector<std::string>& args) {
        std::string text;
        for (const std::string& a : args) {
            text += (text.empty() ? "" : " ") + a;
        }
        return text;
    };
    // The firmware row adds its -U part here because the script takes the path from
    // KQ_FIRMWARE_FILE. The exclamation marks are cmd's delayed expansion, which inserts the value
    // after the line has been parsed.
    const struct {
        const char* script;
        std::string arguments;
    } scripts[] = {
        {"read_settings.bat", joined(command.arguments(AvrdudeCommand::readEeprom("temp.hex")))},
        {"write_settings.bat", joined(command.arguments(AvrdudeCommand::writeEeprom("temp.hex")))},
        {"update_firmware.bat", joined(command.arguments("")) + " -U \"flash:w:!KQ_FIRMWARE_FILE!:i\""}};
    for (const auto& s : scripts) {
        const std::string text = readAll(QString(KQ_SOURCE_DIR) + "/bin/" + s.script);
        ASSERT_FALSE(text.empty()) << s.script;
        // Once with the configuration beside the editor, once with avrdude's own.
        int count = 0;
        // Including the line end in the search means nothing may follow the arguments, and the
        // scripts must keep CRLF endings.
        for (std::size_t at = text.find(s.arguments + "\r\n"); at != std::string::npos;
             at = text.find(s.arguments + "\r\n", at + 1)) {
            ++count;
        }
        EXPECT_EQ(count, 2) << s.script << " should run avrdude " << s.arguments;
    }
}

} // namespace
