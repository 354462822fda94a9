#pragma once

#include "Status.h"

#include <string>
#include <string_view>

namespace kq {

// Writes a whole file safely: the data goes to a temporary file in the same folder, which then replaces
// the target, so a failed write never leaves a half-written file in place of the old one.
class SaveFile {
  public:
    static Status write(const std::string& path, std::string_view data);
};

} // namespace kq
