/*
 * Feeds avrdude messages to AvrdudeOutput and checks what it makes of them: which progress bar is
 * being drawn and how far it is, which lines tell of an error, and what caused a failure. Text
 * handed to feed() adds up, so each test begins with an AvrdudeOutput of its own. The steps of a
 * bar reach the caller through the callback given to feed(); the other results are asked for once
 * the text is in.
 */
#include "link/AvrdudeOutput.h"

#include <gtest/gtest.h>

using namespace kq;
using Bar = AvrdudeOutput::Bar;

namespace {

// One '#' stands for 2 %, so 50 of them make a full bar and 20 leave it at 40 %. n must not be
// negative, as the cast would turn it into a huge length.
std::string hashes(int n) {
    return std::string(static_cast<std::size_t>(n), '#');
}

// What avrdude 7.1 prints for a send when its error output is a pipe.
const std::string kSendOutput = "avrdude: AVR device initialized and ready to accept instructions\n"
                                "\nReading | " +
                                hashes(50) +
                                " | 100% 0.00s\n\n"
                                "avrdude: device signature = 0x1e9705 (probably m1284p)\n"
                                "avrdude: reading input file temp.hex for eeprom\n"
                                "avrdude: writing 4096 bytes eeprom ...\n"
                                "\nWriting | " +
                                hashes(50) +
                                " | 100% 13.45s\n\n"
                                "avrdude: 4096 bytes of eeprom written\n"
                                "avrdude: verifying eeprom memory against temp.hex\n"
                                "\nReading | " +
                                hashes(50) +
                                " | 100% 0.27s\n\n"
                                "avrdude: 4096 bytes of eeprom verified\n\navrdude done.  Thank you.\n\n";

// A pipe may cut the text at any place. Single characters are the hardest case: no word, bar head
// or line end arrives in one piece, so the parser has to carry its state from one feed() to the
// next.
TEST(AvrdudeOutput, FollowsTheBarsOfASendOneCharacterAtATime) {
    AvrdudeOutput output;
    std::vector<std::pair<Bar, int>> steps;
    for (char c : kSendOutput) {
        // The view points at the loop variable, which is gone after this pass, so feed() has to
        // take the character over before it returns.
        output.feed(std::string_view(&c, 1), [&](Bar bar, int percent) { steps.emplace_back(bar, percent); });
    }
    // Each bar: its start, 50 steps of 2 %, and the closing "100%".
    ASSERT_EQ(steps.size(), 3u * 52u);
    // With 52 steps to a bar, the bars begin at entries 0, 52 and 104. The first and the last are
    // both headed "Reading": the one before the signature line is the signature's, the one after
    // the "verifying" line is the read-back.
    EXPECT_EQ(steps[0], std::make_pair(Bar::Signature, 0));
    EXPECT_EQ(steps[52], std::make_pair(Bar::Writing, 0));
    // Entry 52 is the 0 % step and each '#' adds one entry, so 25 entries further on the bar is at
    // 25 * 2 = 50 %.
    EXPECT_EQ(steps[52 + 25], std::make_pair(Bar::Writing, 50));
    EXPECT_EQ(steps[104], std::make_pair(Bar::Verifying, 0));
    EXPECT_EQ(steps.back(), std::make_pair(Bar::Verifying, 100));
    // A send that went well has no error line, so the last lines are given in their place, and
    // these must stay a short excerpt.
    EXPECT_TRUE(output.errorLines().size() <= 5u);
}

// The signature line between two "Reading" bars is what makes the second one the memory read. It
// is spelled "Device signature" here and "device signature" in the send above, and both have to be
// understood.
TEST(AvrdudeOutput, ReadAfterTheSignatureIsTheMemoryRead) {
    AvrdudeOutput output;
    output.feed("\nReading | " + hashes(50) +
                " | 100% 0.00s\n\navrdude: Device signature = 0x1e9705\n"
                "avrdude: reading eeprom memory ...\n\nReading | " +
                hashes(20));
    // The second bar stops after 20 hashes with no closing "100%", so the state is that of a bar
    // still running: 20 * 2 = 40.
    EXPECT_EQ(output.bar(), Bar::Reading);
    EXPECT_EQ(output.barPercent(), 40);
}

// The indented line has no avrdude prefix and belongs to the error above it, so it is kept with
// its leading spaces. The ordinary message before, the blank line and the closing thanks are left
// out.
TEST(AvrdudeOutput, ErrorLinesKeepTheirContinuationLines) {
    AvrdudeOutput output;
    output.feed("avrdude: AVR device initialized\n"
                "avrdude error: verification mismatch, first mismatch at byte 0x0000\n"
                "        0x3a != 0x60\n"
                "avrdude error: verification mismatch\n\n"
                "avrdude done.  Thank you.\n");
    EXPECT_EQ(output.errorLines(),
              (std::vector<std::string>{"avrdude error: verification mismatch, first mismatch at byte 0x0000",
                                        "        0x3a != 0x60", "avrdude error: verification mismatch"}));
}

// Neither message is marked as an error, yet they are all there is to explain the failure. The
// blank line and the "avrdude done" line are dropped, as they explain nothing.
TEST(AvrdudeOutput, WithoutErrorLinesTheLastLinesAreGiven) {
    AvrdudeOutput output;
    output.feed(
        "avrdude: stk500_recv(): programmer is not responding\navrdude: stk500_getsync() attempt 10 of 10: "
        "not in sync: resp=0x00\n\navrdude done.  Thank you.\n\n");
    EXPECT_EQ(
        output.errorLines(),
        (std::vector<std::string>{"avrdude: stk500_recv(): programmer is not responding",
                                  "avrdude: stk500_getsync() attempt 10 of 10: not in sync: resp=0x00"}));
}

// An output that goes on and on (a broken programmer repeating itself, one endless line) keeps its last
// part only, and still tells what went wrong at its end.
TEST(AvrdudeOutput, EndlessOutputKeepsItsLastPart) {
    AvrdudeOutput output;
    const std::string noise = "avrdude: stk500_recv(): programmer is not responding\n";
    // At 53 bytes a message this comes to about 10 MB, far over the 256 KiB that may be kept.
    for (int i = 0; i < 200000; ++i) {
        output.feed(noise);
    }
    // 1 MiB without a line end, four times what may be kept, so the trimming cannot rely on
    // finding a line break. The next text starts with a line end to close this line; otherwise the
    // error would be a part of it.
    output.feed(std::string(1 << 20, '.'));
    output.feed("\navrdude: error: cannot find USB device with vid=0x16c0 pid=0x5dc\n");
    EXPECT_LE(output.text().size(), 256u * 1024);
    // The repeated message by itself would give ProgrammerNoAnswer, so this result also shows that
    // the cause is taken from what was kept.
    EXPECT_EQ(output.diagnose(), AvrdudeFailure::NoUsbDevice);
    EXPECT_EQ(output.errorLines(),
              std::vector<std::string>{"avrdude: error: cannot find USB device with vid=0x16c0 pid=0x5dc"});
}

// A text as avrdude prints it and the cause it has to be read as.
struct DiagnoseCase {
    const char* text;
    AvrdudeFailure failure;
};

class Diagnose : public ::testing::TestWithParam<DiagnoseCase> {};

// A text may fit more than one cause, and then the more telling one has to win: "Permission
// denied" followed by "cannot find USB device" is UsbAccess, not NoUsbDevice. A warning that names
// no cause, such as the one on the sck period, stays Unknown.
TEST_P(Diagnose, NamesTheCause) {
    AvrdudeOutput output;
    output.feed(GetParam().text);
    // The cases are only numbered in the test names, so the text is printed to show which one
    // failed.
    EXPECT_EQ(output.diagnose(), GetParam().failure) << GetParam().text;
}

// The wordings of avrdude 7.1 and of the 6.x versions still found beside older editors.
INSTANTIATE_TEST_SUITE_P(
    Texts, Diagnose,
    ::testing::Values(
        DiagnoseCase{"avrdude error: cannot find USB device with vid=0x16c0 pid=0x5dc vendor='www.fischl.de' "
                     "product='USBasp'\n",
                     AvrdudeFailure::NoUsbDevice},
        DiagnoseCase{
            "avrdude: error: could not find USB device with vid=0x16c0 pid=0x5dc vendor='www.fischl.de' "
            "product='USBasp'\n",
            AvrdudeFailure::NoUsbDevice},
        DiagnoseCase{
            "avrdude warning: cannot open USB device: Permission denied\navrdude error: cannot find USB "
            "device with vid=0x16c0 pid=0x5dc\n",
            AvrdudeFailure::UsbAccess},
        DiagnoseCase{"avrdude error: program enable: target does not answer (0x01)\n",
                     AvrdudeFailure::TargetNoAnswer},
        DiagnoseCase{"avrdude: error: program enable: target doesn't answer. 1\n",
                     AvrdudeFailure::TargetNoAnswer},
        // A serial (STK500) programmer whose chip does not enter programming mode.
        DiagnoseCase{"avrdude error: no device\navrdude error: initialization failed, rc=-1\n",
                     AvrdudeFailure::TargetNoAnswer},
        DiagnoseCase{"avrdude error: verification mismatch, first mismatch at byte 0x0000\n",
                     AvrdudeFailure::Verification},
        DiagnoseCase{"avrdude: verification error, first mismatch at byte 0x0000\n",
                     AvrdudeFailure::Verification},
        DiagnoseCase{"avrdude error: expected signature for ATmega1284P is 1E 97 05\n",
                     AvrdudeFailure::WrongChip},
        DiagnoseCase{"avrdude: stk500_recv(): programmer is not responding\n",
                     AvrdudeFailure::ProgrammerNoAnswer},
        DiagnoseCase{"avrdude warning: cannot set sck period; please check for usbasp firmware update\n",
                     AvrdudeFailure::Unknown}));

} // namespace
