#pragma once

#include "CommandLauncher.h"

namespace kq {

// The CommandLauncher of Windows: cmd.exe /c <command line>, started detached. The command line is given
// to cmd.exe as it stands; it must hold only fixed text (values go in through the environment).
class WindowsCommandLauncher : public CommandLauncher {
  public:
    Status launch(const std::string& commandLine, const Environment& environment,
                  const std::string& workingFolder) override;
};

} // namespace kq
