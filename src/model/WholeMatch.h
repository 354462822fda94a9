#pragma once

#include <QRegularExpression>

#include <optional>
#include <string>
#include <vector>

namespace kq {

// A regular expression that has to match the whole of a text.
class WholeMatch {
  public:
    explicit WholeMatch(const char* pattern);

    // The captured groups when the whole of `text` matches (0 the whole text, an unmatched group empty).
    // The bytes are read as Latin-1, so they come back unchanged whatever they are.
    std::optional<std::vector<std::string>> groups(const std::string& text) const;

  private:
    QRegularExpression m_expression;
};

} // namespace kq
