#include "WholeMatch.h"

namespace kq {

WholeMatch::WholeMatch(const char* pattern)
    : m_expression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern))) {}

std::optional<std::vector<std::string>> WholeMatch::groups(const std::string& text) const {
    const QRegularExpressionMatch m =
        m_expression.match(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    std::vector<std::string> groups;
    for (int i = 0; i <= m_expression.captureCount(); ++i) {
        groups.push_back(m.captured(i).toLatin1().toStdString());
    }
    return groups;
}

} // namespace kq
