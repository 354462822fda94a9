#include "AvrdudeOutput.h"

#include <algorithm>
#include <cctype>

namespace kq {

namespace {

constexpr std::size_t kMaxErrorLines = 12;
// avrdude writes a few KB; an output that goes on and on keeps its last part only.
constexpr std::size_t kMostText = 256 * 1024;
constexpr std::size_t kMostLines = 2000;
constexpr std::size_t kMostLineChars = 4096;
constexpr std::size_t kFallbackLines = 5;

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool contains(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

bool isNoise(const std::string& line) {
    const std::string l = lowered(line);
    return l.empty() || contains(l, "thank you") || l.rfind("reading |", 0) == 0 ||
           l.rfind("writing |", 0) == 0;
}

} // namespace

bool AvrdudeOutput::feed(std::string_view data, const std::function<void(Bar, int)>& onProgress) {
    bool moved = false;
    m_text.append(data);
    if (m_text.size() > kMostText) {
        m_text.erase(0, m_text.size() - kMostText / 2);
    }
    for (char c : data) {
        if (step(c)) {
            moved = true;
            if (onProgress) {
                onProgress(m_bar, m_percent);
            }
        }
    }
    return moved;
}

bool AvrdudeOutput::step(char c) {
    if (c == '\n' && m_afterCr) {
        m_afterCr = false;
        return false;
    }
    m_afterCr = c == '\r';
    if (c == '\n' || c == '\r') {
        endLine();
        return false;
    }
    if (m_line.size() < kMostLineChars) {
        m_line.push_back(c);
    }
    if (m_barOpen) {
        if (m_hashesOpen && c == '#') {
            ++m_hashes;
            m_percent = std::min(100, 2 * m_hashes);
            return true;
        }
        m_hashesOpen = false;
        if (m_line.size() >= 4 && m_line.compare(m_line.size() - 4, 4, "100%") == 0) {
            m_percent = 100;
            return true;
        }
        return false;
    }
    if (m_line != "Reading | " && m_line != "Writing | ") {
        return false;
    }
    if (m_line[0] == 'W') {
        m_bar = Bar::Writing;
        m_seenWriting = true;
    } else if (m_seenWriting) {
        m_bar = Bar::Verifying;
        ++m_verifyingBars;
    } else {
        m_bar = m_seenSignature ? Bar::Reading : Bar::Signature;
    }
    m_barOpen = true;
    m_hashesOpen = true;
    m_hashes = 0;
    m_percent = 0;
    return true;
}

void AvrdudeOutput::endLine() {
    if (contains(lowered(m_line), "signature =")) {
        m_seenSignature = true;
    }
    m_lines.push_back(std::move(m_line));
    m_line.clear();
    if (m_lines.size() > kMostLines) {
        m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(kMostLines / 2));
    }
    m_barOpen = false;
    m_hashesOpen = false;
}

std::vector<std::string> AvrdudeOutput::errorLines() const {
    std::vector<std::string> all = m_lines;
    if (!m_line.empty()) {
        all.push_back(m_line);
    }
    std::vector<std::string> found;
    bool continuing = false;
    for (const std::string& line : all) {
        const std::string l = lowered(line);
        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        if (contains(l, "error") || contains(l, "warning")) {
            found.push_back(line);
            continuing = true;
        } else if (continuing && indented && line.find_first_not_of(" \t") != std::string::npos) {
            found.push_back(line);
        } else {
            continuing = false;
        }
    }
    if (found.size() > kMaxErrorLines) {
        found.resize(kMaxErrorLines);
        found.push_back("...");
    }
    if (!found.empty()) {
        return found;
    }
    for (auto it = all.rbegin(); it != all.rend() && found.size() < kFallbackLines; ++it) {
        if (!isNoise(*it)) {
            found.insert(found.begin(), *it);
        }
    }
    return found;
}

AvrdudeFailure AvrdudeOutput::diagnose() const {
    const std::string l = lowered(m_text);
    if (contains(l, "cannot open usb device") || contains(l, "permission denied") ||
        contains(l, "libusb_error_access") || contains(l, "access denied")) {
        return AvrdudeFailure::UsbAccess;
    }
    if (contains(l, "cannot find usb device") || contains(l, "could not find usb device")) {
        return AvrdudeFailure::NoUsbDevice;
    }
    if (contains(l, "target doesn't answer") || contains(l, "target does not answer") ||
        contains(l, "not responding to program enable") || contains(l, "initialization failed")) {
        return AvrdudeFailure::TargetNoAnswer;
    }
    if (contains(l, "verification mismatch") || contains(l, "verification error")) {
        return AvrdudeFailure::Verification;
    }
    if (contains(l, "expected signature") || contains(l, "invalid device signature")) {
        return AvrdudeFailure::WrongChip;
    }
    if (contains(l, "programmer is not responding") || contains(l, "not in sync") ||
        contains(l, "timeout communicating with programmer") || contains(l, "no response from programmer") ||
        contains(l, "can't open device") || contains(l, "cannot open port")) {
        return AvrdudeFailure::ProgrammerNoAnswer;
    }
    return AvrdudeFailure::Unknown;
}

std::string AvrdudeOutput::advice(AvrdudeFailure failure) {
    switch (failure) {
    case AvrdudeFailure::NotInstalled:
        return "avrdude could not be started. Install it (on Debian: sudo apt-get install avrdude), or place "
               "it "
               "in the avr/bin folder beside the editor.";
    case AvrdudeFailure::NoUsbDevice:
        return "No USBasp programmer was found. Check that it is plugged in, or try another USB port.";
    case AvrdudeFailure::UsbAccess:
        return "The USBasp programmer was found, but this user may not use it. On Debian the avrdude package "
               "installs a udev rule that gives the user at the desktop access to it: unplug the programmer "
               "and "
               "plug it in again. Elsewhere, allow access to the USB device 16c0:05dc.";
    case AvrdudeFailure::TargetNoAnswer:
        return "The programmer does not reach the KQ. Check the cable between the programmer and the KQ, and "
               "that the KQ is powered.";
    case AvrdudeFailure::ProgrammerNoAnswer:
        return "The programmer does not answer. Check that it is plugged in, that the right port is set, and "
               "that the programmer type is the one of your programmer (each type speaks its own language).";
    case AvrdudeFailure::WrongChip:
        return "The chip behind the programmer is not the KQ's ATmega1284P. Check that the programmer is "
               "connected to the KQ.";
    case AvrdudeFailure::Verification:
        return "What the KQ holds differs from what was written. Try again; if this happens again, check the "
               "cable and the KQ's power.";
    case AvrdudeFailure::TimedOut:
        return "avrdude did not finish in time and was stopped. Check the cable and the KQ's power, and try "
               "again.";
    case AvrdudeFailure::Stalled:
        return "The programmer stopped answering, so avrdude was stopped. Check that the programmer is still "
               "plugged in, the cable between the programmer and the KQ, and the KQ's power, then try again.";
    case AvrdudeFailure::Crashed:
        return "avrdude stopped unexpectedly.";
    case AvrdudeFailure::Unknown:
        break;
    }
    return {};
}

} // namespace kq
