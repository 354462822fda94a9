#pragma once

#include "image/Status.h"

#include <string>
#include <utility>
#include <vector>

namespace kq {

// Runs one command line through the system's command interpreter, in the given folder and with extra
// environment variables, and returns as soon as it has started. The windows device link starts its batch
// scripts in console windows through it.
class CommandLauncher {
  public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    virtual ~CommandLauncher() = default;
    virtual Status launch(const std::string& commandLine, const Environment& environment,
                          const std::string& workingFolder) = 0;
};

} // namespace kq
