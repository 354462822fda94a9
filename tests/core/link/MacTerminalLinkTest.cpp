/*
 * Runs MacTerminalLink against a bridge that records AppleScript calls, so no Terminal opens and
 * no device is touched. A typical test adjusts the settings or the document, builds a link with
 * makeLink(), starts an operation and waits for its result. It then compares the recorded calls,
 * as text and in order, because quoting and sequence are what is being tested. Transfer files go
 * into a temporary folder that belongs to the fixture.
 */
#include "link/MacTerminalLink.h"
#include "LinkTestSupport.h"
#include "link/OsascriptBridge.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

namespace {

struct BridgeCall {
    std::string application;
    std::string script;
    bool operator==(const BridgeCall&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show readable scripts
// when a comparison of call lists fails.
void PrintTo(const BridgeCall& c, std::ostream* os) {
    *os << c.application << ": " << c.script;
}

// Records the AppleScript calls; "do script" can act as Terminal running avrdude would.
class RecordingBridge : public AppleScriptBridge {
  public:
    // Not owned. It must be set before run(), which uses it unchecked, and the vector must outlive
    // the bridge; makeLink() points it at the fixture's m_calls.
    std::vector<BridgeCall>* calls = nullptr;
    std::function<void(const std::string&)> onDoScript;
    // A call to this application is still recorded and still runs onDoScript, but then reports an
    // error.
    std::string failApplication;

    void run(const std::string& application, const std::string& script,
             std::function<void(Status)> done) override {
        calls->push_back({application, script});
        // rfind with position 0 is a prefix test: it matches scripts that begin with "do script",
        // not ones that merely contain it.
        if (script.rfind("do script", 0) == 0 && onDoScript) {
            onDoScript(script);
        }
        const Status status =
            application == failApplication ? Status::error("execution error") : Status::success();
        // Completion comes from the event loop after run() has returned, as it would from a real
        // process. Whatever onDoScript wrote is therefore on disk before the link hears that the
        // call is done.
        QTimer::singleShot(0, [done, status] { done(status); });
    }
};

const std::string kCloseWindow = "tell process \"Terminal\" to keystroke \"w\" using command down";

class MacTerminalLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The bridge's timers fire from Qt's event loop, which needs an application object, so
        // this comes before any link is made.
        ensureCoreApplication();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("Documents"));
        // The blank in this path makes a missing quote show up in the expected command lines.
        m_settings.programDir = "/Applications/KQ Editor.app/Contents/MacOS";
        m_settings.transferFolder = m_dir.filePath("Documents").toStdString();
    }

    // Builds a link whose bridge reports into m_calls. The bridge is filled in before ownership
    // moves to the link, as the test cannot reach it afterwards. Tests that need other settings
    // change m_settings before calling this.
    std::unique_ptr<MacTerminalLink> makeLink(std::function<void(const std::string&)> onDoScript = {},
                                              std::string failApplication = {}) {
        auto bridge = std::make_unique<RecordingBridge>();
        bridge->calls = &m_calls;
        bridge->onDoScript = std::move(onDoScript);
        bridge->failApplication = std::move(failApplication);
        return std::make_unique<MacTerminalLink>(m_editor.document, m_editor.image, Profile::MacOS,
                                                 m_settings, std::move(bridge));
    }

    std::string transferFile() const { return m_settings.transferFolder + "/temp.hex"; }
    // Leaves the single quote open: the caller adds the file name and the closing quote, so avr()
    // + "avrdude'" is one quoted shell word.
    std::string avr() const { return "'/Applications/KQ Editor.app/Contents/MacOS/avr/bin/"; }
    // The part shared by the command lines that use the default programmer and port. The two paths
    // are quoted, while the plain words after them stay bare.
    std::string commonPart() const {
        return avr() + "avrdude' -C " + avr() + "avrdude.conf' -p m1284p -P usb -c usbasp";
    }

    QTemporaryDir m_dir;
    LinkSettings m_settings;
    EditorUnderTest m_editor;
    std::vector<BridgeCall> m_calls;
};

TEST_F(MacTerminalLinkTest, ReadRunsAvrdudeInTerminalThenDecodesTheNewFile) {
    const std::string unit = settingsImageNamed("ONSTAGE", "03", "23").toChecksummedText();
    // Writes the file while "do script" is being handled, so the link finds a transfer file that
    // is newer than the start of the read.
    auto link = makeLink([&](const std::string&) {
        writeAll(QString::fromStdString(transferFile()), QByteArray::fromStdString(unit));
    });
    ASSERT_TRUE(link->startRead());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "no result");

    // A read ends its shell line with "; exit" and waits 4 seconds before the keystroke closes the
    // window.
    const std::vector<BridgeCall> expected{
        {"Terminal", "do script \"" + commonPart() + " -U 'eeprom:r:" + transferFile() + ":i'; exit\""},
        {"Terminal", "activate"},
        {"System Events", "delay 4"},
        {"System Events", kCloseWindow}};
    EXPECT_EQ(m_calls, expected);
    EXPECT_EQ(m_editor.document.presets[0].name, "ONSTAGE");
    EXPECT_EQ(m_editor.document.FIRMWARE, "v 3.23");
    // The unit was built with "03" and "23" and so reports v 3.23, which differs from the editor's
    // v 3.24. The read still succeeds and the mismatch is given as its last message.
    EXPECT_EQ(result->messages.back(),
              "Editor (v 3.24) and Firmware (v 3.23) versions are not identical.\n\nPlease update!");
}

TEST_F(MacTerminalLinkTest, ReadWithoutANewFileChangesNothing) {
    // An earlier transfer file is there, but avrdude writes none this time.
    writeAll(QString::fromStdString(transferFile()),
             QByteArray::fromStdString(settingsImageNamed("STALE").toChecksummedText()));
    auto link = makeLink();
    link->startRead();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    // The old file is a valid image, so decoding it would succeed and show stale settings. The
    // message must treat the file as absent instead.
    EXPECT_NE(result->message.find("did not deliver the settings (File does not exist!)"), std::string::npos)
        << result->message;
    m_editor.expectUnchanged();
}

TEST_F(MacTerminalLinkTest, SendWritesTheTransferFileAndWaitsInTheBridge) {
    m_editor.document.presets[0].name = "NEW SONG";
    auto link = makeLink();
    link->startSend();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    // Launched, not succeeded: the link cannot tell how avrdude ended in the Terminal window,
    // which is also why reportsCompletion() is false for a send.
    EXPECT_EQ(result->outcome, LinkOutcome::Launched);
    EXPECT_FALSE(link->reportsCompletion(DeviceOperation::Send));

    // Unlike a read, the send has no "; exit", and the wait before the window is closed is 52
    // seconds instead of 4.
    const std::vector<BridgeCall> expected{
        {"Terminal", "do script \"" + commonPart() + " -U 'eeprom:w:" + transferFile() + ":i'\""},
        {"Terminal", "activate"},
        {"System Events", "delay 52"},
        {"System Events", kCloseWindow}};
    EXPECT_EQ(m_calls, expected);
    const HexReadResult sent = read_hex(transferFile());
    ASSERT_TRUE(sent.status.ok());
    // The edit was made in the document alone, so this and the decoded name below show that the
    // link carried it into the image before writing the file.
    EXPECT_EQ(readAll(QString::fromStdString(transferFile())),
              m_editor.image.toChecksummedText(nativeLineEnd()));
    EditorDocument decoded;
    loaddata(sent.image, decoded);
    EXPECT_EQ(decoded.presets[0].name, "NEW SONG");
}

TEST_F(MacTerminalLinkTest, HostilePathsStayOneArgumentEach) {
    m_settings.programDir = "/Users/o'neil/KQ \"live\"; $(rm -rf ~)";
    const QString firmware = m_dir.filePath("fw dir; $(reboot) it's \"new\".hex");
    // A small valid Intel HEX file: the first record's bytes 04, 01, 02, 03 and 04 add up to 0E,
    // and its checksum F2 brings the sum to 00 modulo 256.
    ASSERT_TRUE(writeAll(firmware, ":0400000001020304F2\n:00000001FF\n"));
    auto link = makeLink();
    link->startUpdateFirmware(firmware.toStdString());
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Launched) << result->message;

    // Shell: each path in single quotes, every ' as '\''. AppleScript string: every \ and " escaped.
    const std::string shellLine = "'/Users/o'\\''neil/KQ \"live\"; $(rm -rf ~)/avr/bin/avrdude' -C "
                                  "'/Users/o'\\''neil/KQ \"live\"; $(rm -rf ~)/avr/bin/avrdude.conf' "
                                  "-p m1284p -P usb -c usbasp -U 'flash:w:" +
                                  m_dir.filePath("fw dir; $(reboot) it'\\''s \"new\".hex").toStdString() +
                                  ":i'";
    EXPECT_EQ(link->commandLine(AvrdudeCommand::writeFlash(firmware.toStdString())), shellLine);
    // No delay and no keystroke follow, so the window stays open with avrdude's output.
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0].script, "do script \"" + appleScriptEscape(shellLine) + "\"");
    // Spelled out by hand, so that the escaping is not checked merely against appleScriptEscape()
    // itself. The shell's '\'' becomes '\\'' inside the AppleScript string, and " becomes \".
    const std::string expectedStart =
        R"(do script "'/Users/o'\\''neil/KQ \"live\"; $(rm -rf ~)/avr/bin/avrdude' -C )";
    EXPECT_EQ(m_calls[0].script.substr(0, expectedStart.size()), expectedStart);
    EXPECT_EQ(m_calls[1], (BridgeCall{"Terminal", "activate"}));
}

TEST_F(MacTerminalLinkTest, ProgrammerOptionsFollowTheProgrammerAsWholeWords) {
    m_settings.programmer = "arduino";
    m_settings.port = "/dev/cu.usbserial-1410";
    // The last option holds a blank and a semicolon, so it has to come out as one quoted word; the
    // others need no quotes.
    m_settings.programmerOptions = {"-b", "19200", "-x", "attempts=1; reboot"};
    auto link = makeLink();
    EXPECT_EQ(link->commandLine(""), avr() + "avrdude' -C " + avr() +
                                         "avrdude.conf' -p m1284p -P /dev/cu.usbserial-1410 -c arduino "
                                         "-b 19200 -x 'attempts=1; reboot'");
}

TEST_F(MacTerminalLinkTest, ConnectionTestRunsAvrdudeWithoutAnOperation) {
    auto link = makeLink();
    link->startTestConnection();
    ASSERT_TRUE(waitForFinished(*link).has_value());
    const std::vector<BridgeCall> expected{{"Terminal", "do script \"" + commonPart() + "\""},
                                           {"Terminal", "activate"}};
    EXPECT_EQ(m_calls, expected);
}

TEST_F(MacTerminalLinkTest, FailingBridgeStopsTheOperation) {
    auto link = makeLink({}, "Terminal");
    link->startSend();
    const auto result = waitForFinished(*link);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, LinkOutcome::Failed);
    EXPECT_NE(result->message.find("execution error"), std::string::npos) << result->message;
    // The failed "do script" is the one recorded call: "activate", the delay and the keystroke are
    // not sent.
    EXPECT_EQ(m_calls.size(), 1u);
}

// The quotes around the application name belong to AppleScript. The whole sentence is one list
// element after -e, so no shell quoting is added here.
TEST(OsascriptBridge, TellsTheApplicationInOneArgument) {
    EXPECT_EQ(OsascriptBridge::arguments("System Events", "delay 4"),
              (QStringList{"-e", "tell application \"System Events\" to delay 4"}));
}

} // namespace
