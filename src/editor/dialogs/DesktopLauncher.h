#pragma once

#include "model/Profile.h"

#include <QString>

#include <functional>

class QUrl;

namespace kq {

// Hands a file or web address to the system to be shown, without waiting. Where no program can show it
// (no xdg-open and no web browser, or xdg-open finds no program for it) the user is told so, with the file
// or address to open by hand, instead of nothing happening. Tests install a recorder.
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
    // Opens url with the program the desktop associates; failure tells the user failureText.
    static void open(const QUrl& url, const QString& failureText);
};

} // namespace kq
