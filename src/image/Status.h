#pragma once

#include <string>
#include <utility>

namespace kq {

// The outcome of an operation that can fail: success, or an error with a text for the user.
class Status {
  public:
    static Status success() { return Status(); }
    static Status error(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !m_failed; }
    const std::string& message() const { return m_message; }

  private:
    Status() = default;
    explicit Status(std::string message) : m_failed(true), m_message(std::move(message)) {}

    bool m_failed = false;
    std::string m_message;
};

} // namespace kq
