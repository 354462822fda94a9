#include "link/AvrdudeSession.h"
#include "LinkTestSupport.h"
#include "ScriptedRunner.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kq;
using namespace kq::test;

namespace {

using Way = AvrdudeRunEnd::Way;

// avrdude's messages up to its read of the EEPROM onto its standard output.
const QByteArray kReadDone = "avrdude: reading eeprom memory ...\n\nReading | " + QByteArray(50, '#') +
                             " | 100% 0.26s\n\navrdude: writing output file <stdout>\n";

// The session with avrdude played by the test through a ScriptedRunner.
class AvrdudeSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureCoreApplication();
        m_runner = new ScriptedRunner;
        m_session = std::make_unique<AvrdudeSession>(m_runner);
        QObject::connect(m_session.get(), &AvrdudeSession::ended, m_session.get(),
                         [this](const AvrdudeRunEnd& end) { m_ends.push_back(end); });
        QObject::connect(m_session.get(), &AvrdudeSession::outputReceived, m_session.get(),
                         [this](const QString& text) { m_messages += text; });
        QObject::connect(m_session.get(), &AvrdudeSession::readArrived, m_session.get(),
                         [this] { ++m_readsArrived; });
        QObject::connect(m_session.get(), &AvrdudeSession::readLate, m_session.get(),
                         [this] { ++m_readsLate; });
    }

    // A run of avrdude that reads the EEPROM, onto its standard output where it keeps its input open.
    void start(const AvrdudeSession::Limits& limits, bool keepInputOpen = false) {
        AvrdudeCommand command;
        command.program = "avrdude";
        m_session->start(command, {AvrdudeCommand::readEeprom(keepInputOpen ? "-" : "temp.hex")}, limits,
                         keepInputOpen);
    }

    // Runs the event loop until `done` holds, for at most ms; whether it holds.
    static bool runUntil(const std::function<bool()>& done, int ms) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) {
                loop.quit();
            }
        });
        poll.start(5);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return done();
    }
    bool waitForEnd() {
        return runUntil([this] { return !m_ends.empty(); }, 10'000);
    }
    static void wait(int ms) {
        runUntil([] { return false; }, ms);
    }

    ScriptedRunner* m_runner = nullptr;
    std::unique_ptr<AvrdudeSession> m_session;
    std::vector<AvrdudeRunEnd> m_ends;
    QString m_messages;
    int m_readsArrived = 0;
    int m_readsLate = 0;
};

struct EndCase {
    const char* name;
    const char* messages;
    int exitCode;
    bool crashed;
    Way way;
    AvrdudeFailure failure;
};

class AvrdudeSessionEnd : public AvrdudeSessionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AvrdudeSessionEnd, TellsHowAvrdudeEnded) {
    start({});
    m_runner->messages(GetParam().messages);
    m_runner->end(GetParam().exitCode, GetParam().crashed);
    ASSERT_EQ(m_ends.size(), 1u);
    EXPECT_EQ(m_ends[0].way, GetParam().way);
    EXPECT_EQ(m_ends[0].failure, GetParam().failure);
    EXPECT_EQ(m_ends[0].exitCode, GetParam().exitCode);
    EXPECT_EQ(m_session->output().text(), GetParam().messages);

    // What the runner reports after the end belongs to no run.
    m_runner->running = true;
    m_runner->messages("avrdude: late\n");
    m_runner->end(0);
    EXPECT_EQ(m_ends.size(), 1u);
    EXPECT_FALSE(m_messages.contains("late"));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AvrdudeSessionEnd,
    ::testing::Values(EndCase{"done", "avrdude done.  Thank you.\n", 0, false, Way::Succeeded,
                              AvrdudeFailure::Unknown},
                      EndCase{"diagnosed", "avrdude: verification error, first mismatch at byte 0x0000\n", 1,
                              false, Way::Failed, AvrdudeFailure::Verification},
                      EndCase{"unexplained", "", 3, false, Way::Failed, AvrdudeFailure::Unknown},
                      EndCase{"crashed", "", 0, true, Way::Failed, AvrdudeFailure::Crashed}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(AvrdudeSessionTest, ProgramThatCannotBeStartedEndsTheRunOnce) {
    start({});
    emit m_runner->failedToStart("No such file or directory");
    ASSERT_EQ(m_ends.size(), 1u);
    EXPECT_EQ(m_ends[0].way, Way::NotStarted);
    EXPECT_EQ(m_ends[0].failure, AvrdudeFailure::NotInstalled);
    EXPECT_EQ(m_ends[0].startError, "No such file or directory");
    m_session->cancel();
    EXPECT_FALSE(m_runner->killed);
    m_runner->end(1);
    EXPECT_EQ(m_ends.size(), 1u);
}

// avrdude that stops printing is stopped after the stall limit. Once it says it erases the chip, a flash
// waits for the erase stall limit instead, until avrdude writes.
TEST_F(AvrdudeSessionTest, QuietAvrdudeIsStoppedAsStalledAndAChipEraseMayTakeLonger) {
    AvrdudeSession::Limits flash;
    flash.stallMs = 50;
    flash.eraseStallMs = 60'000;
    start(flash);
    m_runner->messages("avrdude: erasing chip\n");
    wait(400);
    EXPECT_FALSE(m_runner->killed);
    EXPECT_TRUE(m_ends.empty());
    m_runner->messages("avrdude: writing flash (1024 bytes):\n\nWriting | ");
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(m_runner->killed);
    EXPECT_EQ(m_ends[0].way, Way::Failed);
    EXPECT_EQ(m_ends[0].failure, AvrdudeFailure::Stalled);

    // A run without an erase limit of its own: the erase is stopped at the stall limit.
    m_ends.clear();
    m_runner->killed = false;
    AvrdudeSession::Limits read;
    read.stallMs = 50;
    start(read);
    m_runner->messages("avrdude: erasing chip\n");
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(m_runner->killed);
    EXPECT_EQ(m_ends[0].failure, AvrdudeFailure::Stalled);
}

TEST_F(AvrdudeSessionTest, RunOverItsTimeLimitIsStoppedAsTimedOut) {
    AvrdudeSession::Limits limits;
    limits.timeoutMs = 50;
    start(limits);
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(m_runner->killed);
    EXPECT_EQ(m_ends[0].way, Way::Failed);
    EXPECT_EQ(m_ends[0].failure, AvrdudeFailure::TimedOut);
}

// A cancel kills avrdude, except where avrdude ends by itself without writing: its input was closed empty,
// or it waits on its input for what to write (which closes it empty).
struct CancelCase {
    const char* name;
    bool keepInputOpen;
    bool readWritten;                        // avrdude said it wrote its read onto its output
    enum { Open, ClosedEmpty, Given } input; // where the input was kept open
    bool killed;
    bool inputOpenAfter;
};

class AvrdudeSessionCancel : public AvrdudeSessionTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(AvrdudeSessionCancel, KillsAvrdudeOnlyWhereItWouldWrite) {
    const CancelCase& c = GetParam();
    start({}, c.keepInputOpen);
    if (c.readWritten) {
        m_runner->messages(kReadDone);
    }
    if (c.input == CancelCase::Given) {
        m_session->writeInput(":00000001FF\n");
    }
    if (c.keepInputOpen && c.input != CancelCase::Open) {
        m_session->closeInput();
    }
    m_session->cancel();
    EXPECT_EQ(m_runner->killed, c.killed);
    EXPECT_EQ(m_runner->inputOpen, c.inputOpenAfter);
    m_runner->end(1);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(m_ends[0].way, Way::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(
    Cancels, AvrdudeSessionCancel,
    ::testing::Values(CancelCase{"inputNotKept", false, true, CancelCase::Open, true, false},
                      CancelCase{"stillReading", true, false, CancelCase::Open, true, true},
                      CancelCase{"waitingForInput", true, true, CancelCase::Open, false, false},
                      CancelCase{"inputClosedEmpty", true, true, CancelCase::ClosedEmpty, false, false},
                      CancelCase{"inputGiven", true, true, CancelCase::Given, true, false}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// Where avrdude's input stays open, its first read is reported once, as it arrives whole; the read-back
// after the input was answered is only collected.
TEST_F(AvrdudeSessionTest, FirstReadOnTheOutputIsReportedOnceWhileTheInputIsOpen) {
    AvrdudeSession::Limits limits;
    limits.readGraceMs = 60'000;
    start(limits, true);
    const std::string read = settingsImage().toChecksummedText();
    m_runner->messages(kReadDone);
    m_runner->data(QByteArray::fromStdString(read.substr(0, 100)));
    EXPECT_EQ(m_readsArrived, 0);
    m_runner->data(QByteArray::fromStdString(read.substr(100)));
    EXPECT_EQ(m_readsArrived, 1);
    m_session->writeInput(":00000001FF\n");
    m_session->closeInput();
    m_runner->data(QByteArray::fromStdString(read));
    EXPECT_EQ(m_readsArrived, 1);
    EXPECT_EQ(m_session->reads().wholeReads(), 2);
    EXPECT_EQ(m_readsLate, 0);
    EXPECT_EQ(m_runner->input, ":00000001FF\n");
}

// avrdude said it wrote its read, and the read does not come: it is late once the grace is over, and the
// input is left for the caller to close.
TEST_F(AvrdudeSessionTest, ReadThatDoesNotComeWithinTheGraceIsLate) {
    AvrdudeSession::Limits limits;
    limits.readGraceMs = 50;
    start(limits, true);
    m_runner->messages(kReadDone);
    wait(400);
    EXPECT_EQ(m_readsLate, 1);
    EXPECT_TRUE(m_runner->inputOpen);
    EXPECT_FALSE(m_runner->killed);
    m_runner->end(1);

    // A run whose input is not kept open takes no reads from its output.
    start(limits);
    m_runner->messages(kReadDone);
    m_runner->data(QByteArray::fromStdString(settingsImage().toChecksummedText()));
    wait(400);
    EXPECT_EQ(m_readsLate, 1);
    EXPECT_EQ(m_readsArrived, 0);
    EXPECT_EQ(m_session->reads().wholeReads(), 0);
}

} // namespace
