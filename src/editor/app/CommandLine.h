#pragma once

#include "model/Profile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kq {

// What the editor was asked to do on its command line.
struct StartOptions {
    enum class Action { Start, ShowHelp, ShowVersion, Refuse, PrintSheet };
    Action action = Action::Start;
    std::optional<Profile> profile; // --profile; else KQ_PROFILE or the system's
    QString file;  // a settings image to open after the default template; PrintSheet: its image
    QString sheet; // PrintSheet: the PDF file to write
    QString error; // Refuse: one line naming the fault
};

// The editor's command line. It is read before the window system is reached, so that --help, --version
// and a wrong option answer in a terminal without a display; the toolkit's own options (-platform,
// -style, ...) are recognised and left to it.
class CommandLine {
  public:
    // arguments: the program name first, as main() receives them.
    static StartOptions parse(const QStringList& arguments);

    static QString helpText();
    static QString versionText();
    // The line printed after a refusal.
    static QString hint();
};

} // namespace kq
