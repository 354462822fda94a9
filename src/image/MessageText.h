#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kq {

// Text from outside (a value, a key, a word of the command line) as a message quotes it: cut after `most`
// characters, with "..." and the whole length, so that no input makes a message long. A UTF-8 character
// is never cut in two.
std::string cutForMessage(std::string_view text, std::size_t most = 40);

} // namespace kq
