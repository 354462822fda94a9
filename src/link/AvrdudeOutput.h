#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Why avrdude failed, as far as its output (or the way it ended) tells.
enum class AvrdudeFailure {
    Unknown,
    NotInstalled,       // the program could not be started
    NoUsbDevice,        // no USBasp on the USB bus
    UsbAccess,          // a USBasp is there but this user may not open it
    TargetNoAnswer,     // the programmer does not reach the chip (cable, power)
    ProgrammerNoAnswer, // a serial programmer does not answer on its port
    WrongChip,          // the chip's signature is not the ATmega1284P's
    Verification,       // what was read back differs from what was written
    TimedOut,           // stopped by the editor after the operation's time limit
    Stalled,            // stopped by the editor after it printed nothing new for the stall limit
    Crashed,            // avrdude ended abnormally
};

// Follows avrdude's output as it arrives: the progress bars it prints when its error output is not a
// terminal ("Reading | " or "Writing | ", one "#" per 2 %, then " | 100% 0.27s"), and the lines that
// explain a failure. Bounded: of an output that goes on and on, only the last part is kept.
class AvrdudeOutput {
  public:
    // Signature: the short read of the chip's signature at the start; Reading: a memory read;
    // Writing: a memory write; Verifying: the read-back after a write.
    enum class Bar { None, Signature, Reading, Writing, Verifying };

    // Takes the next piece of output. True when a bar began or moved; onProgress, when given, is called
    // with the bar and its percentage at every such step, so no bar of a piece is missed.
    bool feed(std::string_view data, const std::function<void(Bar, int)>& onProgress = {});

    Bar bar() const { return m_bar; }
    int barPercent() const { return m_percent; }
    // How many read-back bars have begun (a write's verification, then any read after it in the same run).
    int verifyingBars() const { return m_verifyingBars; }
    const std::string& text() const { return m_text; }

    // avrdude's own lines about what went wrong: its error and warning lines with their indented
    // continuation lines, or, when it printed none, its last lines.
    std::vector<std::string> errorLines() const;
    AvrdudeFailure diagnose() const;

    // What the user can do about a failure; empty for Unknown.
    static std::string advice(AvrdudeFailure failure);

  private:
    bool step(char c);
    void endLine();

    std::string m_text;
    std::string m_line;
    std::vector<std::string> m_lines;
    Bar m_bar = Bar::None;
    int m_percent = 0;
    int m_hashes = 0;
    bool m_barOpen = false;
    bool m_hashesOpen = false;
    bool m_seenSignature = false;
    bool m_seenWriting = false;
    bool m_afterCr = false;
    int m_verifyingBars = 0;
};

} // namespace kq
