#include "NameImport.h"

#include "model/EditorDocument.h"

#include <QFile>
#include <QString>

#include <algorithm>

namespace kq {

namespace {

// UTF-8 needs at most 4 bytes per character, and an invalid byte decodes to one replacement character,
// so the characters of a name always lie within the first four bytes per character of a line.
constexpr std::size_t kBytesKept = 4 * kImportedNameLength;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits bytes into lines as they arrive, keeping only the start of each line.
class LineCollector {
  public:
    bool full() const { return m_lines.size() >= static_cast<std::size_t>(kMaxImportedNames); }

    void feed(std::string_view bytes) {
        if (!m_headDone) {
            const std::size_t n = std::min(bytes.size(), kByteOrderMark.size() - m_head.size());
            m_head.append(bytes.substr(0, n));
            bytes.remove_prefix(n);
            if (m_head.size() < kByteOrderMark.size()) {
                return;
            }
            flushHead();
        }
        for (char c : bytes) {
            take(c);
        }
    }

    std::vector<std::string> finish() {
        if (!m_headDone) {
            flushHead();
        }
        if (m_lineOpen && !full()) {
            m_lines.push_back(std::move(m_current));
        }
        return std::move(m_lines);
    }

  private:
    // The first bytes wait until it is known whether they are a byte order mark.
    void flushHead() {
        m_headDone = true;
        if (m_head != kByteOrderMark) {
            for (char c : m_head) {
                take(c);
            }
        }
        m_head.clear();
    }

    void take(char c) {
        if (full()) {
            return;
        }
        if (c == '\n' && m_afterCr) {
            m_afterCr = false; // the LF of a CR LF pair
            return;
        }
        m_afterCr = c == '\r';
        if (c == '\n' || c == '\r') {
            m_lines.push_back(std::move(m_current));
            m_current.clear();
            m_lineOpen = false;
            return;
        }
        m_lineOpen = true;
        if (m_current.size() < kBytesKept) {
            m_current.push_back(c);
        }
    }

    std::vector<std::string> m_lines;
    std::string m_current;
    bool m_lineOpen = false;
    bool m_afterCr = false;
    bool m_headDone = false;
    std::string m_head;
};

// The name of one line: its first kImportedNameLength characters, each outside printable ASCII replaced by
// "?".
std::string importedName(const std::string& lineStart, bool& changed) {
    const QString text = QString::fromUtf8(lineStart.data(), static_cast<qsizetype>(lineStart.size()));
    std::string name;
    changed = false;
    int count = 0;
    for (char32_t ch : text.toUcs4()) {
        if (count == kImportedNameLength) {
            break;
        }
        ++count;
        if (ch >= 0x20 && ch <= 0x7E) {
            name.push_back(static_cast<char>(ch));
        } else {
            name.push_back('?');
            changed = true;
        }
    }
    return name;
}

NameImportResult resultOf(std::vector<std::string> lines) {
    NameImportResult result;
    if (lines.empty()) {
        result.status = Status::error("The file holds no names, so no preset name was changed.");
        return result;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool changed = false;
        result.names.push_back(importedName(lines[i], changed));
        if (changed) {
            result.changedLines.push_back(static_cast<int>(i) + 1);
        }
    }
    return result;
}

} // namespace

std::string NameImportResult::notice() const {
    if (changedLines.empty()) {
        return {};
    }
    std::string list;
    for (std::size_t i = 0; i < changedLines.size(); ++i) {
        if (i > 0) {
            list += i + 1 == changedLines.size() ? " and " : ", ";
        }
        list += std::to_string(changedLines[i]);
    }
    const bool one = changedLines.size() == 1;
    return std::string(one ? "Line " : "Lines ") + list + (one ? " holds" : " hold") +
           " characters that a KQ cannot show; each of them was replaced by \"?\".";
}

NameImportResult parseNames(std::string_view bytes) {
    LineCollector collector;
    collector.feed(bytes);
    return resultOf(collector.finish());
}

NameImportResult importNames(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        NameImportResult result;
        result.status = Status::error("Cannot read " + path + ": " + file.errorString().toStdString());
        return result;
    }
    LineCollector collector;
    char buffer[16384];
    while (!collector.full()) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0) {
            NameImportResult result;
            result.status = Status::error("Cannot read " + path + ": " + file.errorString().toStdString());
            return result;
        }
        if (n == 0) {
            break;
        }
        collector.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    return resultOf(collector.finish());
}

void applyImportedNames(const NameImportResult& result, EditorDocument& document) {
    if (!result.status.ok()) {
        return;
    }
    const std::size_t count = std::min(result.names.size(), document.presets.size());
    for (std::size_t i = 0; i < count; ++i) {
        document.presets[i].name = result.names[i];
    }
}

} // namespace kq
