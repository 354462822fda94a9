/*
 * Splits HEX text from memory or a device into numbered lines within a size limit. next() searches
 * data() for a line end and calls fill() for another block when the line may go on; m_pos marks
 * the first byte not yet given out. Running out of text and failing both make next() return
 * nothing, so callers ask failed() afterwards to tell them apart.
 */
#include "HexLineReader.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <algorithm>
#include <cctype>

namespace kq {

namespace {

constexpr std::int64_t kBlock = 64 * 1024;

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// A larger unit is used only when it divides evenly: 131072 gives "128 KiB", 1536 stays "1536
// bytes".
std::string sizeText(std::int64_t bytes) {
    constexpr std::int64_t kKiB = 1024;
    constexpr std::int64_t kMiB = 1024 * kKiB;
    if (bytes >= kMiB && bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    if (bytes >= kKiB && bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

HexLineReader::HexLineReader(std::string_view text, HexTextLimits limits) : m_limits(limits), m_text(text) {
    // Text in memory is all there from the start, so fill() has nothing to fetch.
    m_atEnd = true;
    if (static_cast<std::int64_t>(text.size()) > limits.maxBytes) {
        refuseSize();
        return;
    }
    m_bytesRead = static_cast<std::int64_t>(text.size());
}

HexLineReader::HexLineReader(QIODevice& device, HexTextLimits limits) : m_limits(limits), m_device(&device) {
    // A sequential device cannot tell its size in advance; for it the limit is enforced in fill().
    if (!device.isSequential() && device.size() > limits.maxBytes) {
        refuseSize();
    }
}

void HexLineReader::refuseSize() {
    m_tooLarge = true;
    m_atEnd = true;
    m_failure = "holds more than " + sizeText(m_limits.maxBytes) + " (" + m_limits.usualSize + ")";
}

void HexLineReader::hashInto(QCryptographicHash* hash) {
    m_hash = hash;
    // Text is hashed here in one go, a device block by block in fill().
    if (m_hash != nullptr && m_device == nullptr && !m_tooLarge) {
        m_hash->addData(QByteArrayView(m_text.data(), static_cast<qsizetype>(m_text.size())));
    }
}

std::string_view HexLineReader::data() const {
    return m_device != nullptr ? std::string_view(m_buffer) : m_text;
}

bool HexLineReader::fill() {
    if (m_atEnd || m_device == nullptr) {
        return false;
    }
    // What was given is dropped, so that the buffer holds one line and a block at most.
    m_buffer.erase(0, m_pos);
    m_pos = 0;
    // One byte beyond the limit tells a text that is too large.
    const std::int64_t room = m_limits.maxBytes + 1 - m_bytesRead;
    const std::size_t old = m_buffer.size();
    m_buffer.resize(old + static_cast<std::size_t>(std::min(kBlock, room)));
    const qint64 n = m_device->read(m_buffer.data() + old, static_cast<qint64>(m_buffer.size() - old));
    // Cuts the buffer back to what arrived; a failed read returns -1 and adds nothing.
    m_buffer.resize(old + static_cast<std::size_t>(std::max<qint64>(n, 0)));
    if (n < 0) {
        m_atEnd = true;
        const std::string reason = m_device->errorString().toStdString();
        m_failure = reason.empty() ? std::string("it could not be read") : reason;
        return false;
    }
    if (n == 0) {
        m_atEnd = true;
        return false;
    }
    if (m_hash != nullptr) {
        m_hash->addData(QByteArrayView(m_buffer.data() + old, static_cast<qsizetype>(n)));
    }
    m_bytesRead += n;
    if (m_bytesRead > m_limits.maxBytes) {
        m_buffer.clear();
        m_pos = 0;
        refuseSize();
        return false;
    }
    return true;
}

std::optional<HexLineReader::Line> HexLineReader::next() {
    std::size_t scanned = m_pos; // where the search for a line end goes on after more was read
    while (!failed()) {
        std::string_view all = data();
        const std::size_t end = all.find_first_of("\r\n", scanned);
        // A CR at the end of what was read may be the first half of CR LF.
        const bool mayGoOn = end == std::string_view::npos || (all[end] == '\r' && end + 1 == all.size());
        if (mayGoOn && !m_atEnd) {
            // Resumes at the CR itself, not behind it, so that the pair is seen whole once the
            // next block is there.
            scanned = end == std::string_view::npos ? all.size() : end;
            const std::size_t start = m_pos;
            fill();
            // If the line starts at 65500 and the buffer ended at 65536, the search goes on at 36.
            scanned -= start; // the buffer now starts where the line does
            continue;
        }
        all = data();
        // A terminator at the very end of the text does not give another, empty line.
        if (m_pos >= all.size()) {
            return std::nullopt;
        }
        const std::size_t stop = end == std::string_view::npos ? all.size() : std::min(end, all.size());
        std::string_view text = all.substr(m_pos, stop - m_pos);
        std::size_t after = stop;
        if (after < all.size()) {
            // CR LF is passed as one line end; a lone CR or LF counts as one as well.
            after += all[after] == '\r' && after + 1 < all.size() && all[after + 1] == '\n' ? 2 : 1;
        }
        m_pos = after;
        scanned = after;
        // Blank lines are counted though not returned, so numbers match the file as an editor
        // shows it.
        ++m_number;
        while (!text.empty() && isSpace(text.back())) {
            text.remove_suffix(1);
        }
        // The text is a view into data(), and for a device the next fill() shifts that buffer.
        if (!text.empty()) {
            return Line{text, m_number};
        }
    }
    return std::nullopt;
}

} // namespace kq
