#pragma once

#include "model/Profile.h"

#include <QString>

#include <functional>

namespace kq {

// Hands a file or web address to the system to be shown, without waiting. Tests install a recorder.
class DesktopLauncher {
  public:
    // A text file: on macOS with "open -a Textedit", elsewhere with the application the system associates.
    static void openTextFile(const QString& path, Profile profile);
    static void openUrl(const QString& url);

    // While set, receives every request ("file" or "url", the path or address) instead of the system.
    using Recorder = std::function<void(const QString& kind, const QString& target)>;
    static void setRecorder(Recorder recorder);

  private:
    static Recorder& recorder();
};

} // namespace kq
