#pragma once

#include "image/Status.h"

#include <functional>
#include <string>

namespace kq {

// Runs one line of AppleScript as a command to a named application, as
//   tell application "<application>" to <script>
// and calls `done` from the event loop once the script has run ("delay 4" returns after four seconds).
// The macOS device link drives Terminal and System Events through it.
class AppleScriptBridge {
  public:
    virtual ~AppleScriptBridge() = default;
    virtual void run(const std::string& application, const std::string& script,
                     std::function<void(Status)> done) = 0;
};

} // namespace kq
