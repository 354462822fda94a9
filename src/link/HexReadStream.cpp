/*
 * Cuts a stream that arrives in arbitrary pieces into whole Intel HEX texts. feed() gathers bytes
 * in m_pending and moves them to m_reads at each end-of-file record; read() parses a stored text
 * or explains why there is none. An overflow is final: feed() ignores everything after it, while
 * the reads already cut stay usable.
 */
#include "HexReadStream.h"

#include <algorithm>
#include <cctype>

namespace kq {

namespace {

constexpr const char* kReadName = "avrdude's read of the KQ";

} // namespace

void HexReadStream::feed(std::string_view data) {
    const std::size_t most = static_cast<std::size_t>(kSettingsTextLimits.maxBytes);
    // m_pending never exceeds the limit at the top of this loop, so the piece taken below holds at
    // least one byte and the loop advances.
    while (!data.empty() && !m_overflow && static_cast<int>(m_reads.size()) < kMostReads) {
        // One byte more than a read may hold tells that it is too large.
        const std::string_view piece = data.substr(0, most + 1 - m_pending.size());
        data.remove_prefix(piece.size());
        m_pending.append(piece);
        // Only ended lines are examined; a record split between two calls waits in m_pending until
        // its newline comes.
        for (std::size_t end = m_pending.find('\n', m_lineStart);
             end != std::string::npos && static_cast<int>(m_reads.size()) < kMostReads;
             end = m_pending.find('\n', m_lineStart)) {
            const std::string_view line = std::string_view(m_pending).substr(m_lineStart, end - m_lineStart);
            m_lineStart = end + 1;
            if (isEndOfFileRecord(line)) {
                m_reads.push_back(m_pending.substr(0, m_lineStart));
                m_pending.erase(0, m_lineStart);
                m_lineStart = 0;
            }
        }
        if (m_pending.size() > most) {
            m_overflow = true; // nothing more is kept
            m_pending.clear();
            m_lineStart = 0;
        }
    }
}

HexReadResult HexReadStream::read(int index) const {
    if (index >= 0 && index < wholeReads()) {
        return parseHexText(m_reads[static_cast<std::size_t>(index)], kReadName);
    }
    HexReadResult missing;
    // Only the index just after the whole reads can be the one that overflowed or broke off; a
    // later one never began.
    if (index == wholeReads() && m_overflow) {
        missing.status = Status::error(std::string(kReadName) + " holds more than " +
                                       sizeText(kSettingsTextLimits.maxBytes) + " (" +
                                       kSettingsTextLimits.usualSize + "), so it was not read.");
        return missing;
    }
    const bool begun = index == wholeReads() && m_pending.find_first_not_of(" \t\r\n") != std::string::npos;
    missing.status =
        Status::error(begun ? std::string(kReadName) + " broke off before its end-of-file record."
                            : std::string("avrdude gave no read of the KQ on its output."));
    return missing;
}

} // namespace kq
