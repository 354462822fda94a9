#include "CommandLine.h"

#include "model/Identity.h"

#include <QCommandLineParser>

namespace kq {

namespace {

// The toolkit's own options, which QApplication takes from the same command line.
const char* const kToolkitValueOptions[] = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "display",
    "geometry",        "style",
    "stylesheet",      "session",
};
const char* const kToolkitFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

} // namespace

StartOptions CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption profile(QStringLiteral("profile"), QString(), QStringLiteral("name"));
    const QCommandLineOption printSheet(QStringLiteral("print-sheet"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(profile);
    parser.addOption(printSheet);
    for (const char* name : kToolkitValueOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char* name : kToolkitFlagOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }

    StartOptions options;
    const bool parsed = parser.parse(arguments);
    // Help and version answer even beside a wrong option, as most programs do.
    if (parser.isSet(help)) {
        options.action = StartOptions::Action::ShowHelp;
        return options;
    }
    if (parser.isSet(version)) {
        options.action = StartOptions::Action::ShowVersion;
        return options;
    }
    options.action = StartOptions::Action::Refuse;
    if (!parsed) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(profile)) {
        const QString name = parser.value(profile);
        options.profile = profileFromName(name.toStdString());
        if (!options.profile) {
            options.error = QStringLiteral("Unknown profile '%1' (windows or macos).").arg(name);
            return options;
        }
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(printSheet)) {
        if (files.size() != 2) {
            options.error = QStringLiteral("--print-sheet needs a settings file and a PDF file to write: "
                                           "--print-sheet SETTINGS.hex OUT.pdf.");
            return options;
        }
        options.file = files[0];
        options.sheet = files[1];
        options.action = StartOptions::Action::PrintSheet;
        return options;
    }
    if (files.size() > 1) {
        options.error = QStringLiteral("One settings file at a time, not %1.").arg(files.size());
        return options;
    }
    if (!files.isEmpty()) {
        options.file = files.front();
    }
    options.action = StartOptions::Action::Start;
    return options;
}

QString CommandLine::helpText() {
    return QStringLiteral(
        "Usage: kq-editor [options] [FILE.hex]\n"
        "       kq-editor [--profile windows|macos] --print-sheet SETTINGS.hex OUT.pdf\n"
        "Edits the settings of a KQ MIDI foot controller: footswitches, presets, expression inputs,\n"
        "SysEx and global options, kept as a settings image (.hex) and sent to the unit through avrdude.\n"
        "\n"
        "Arguments:\n"
        "  FILE.hex                 A settings image to open, as \"load from computer\" does.\n"
        "\n"
        "Options:\n"
        "  --profile windows|macos  The look, sizes and folders of that system's editor;\n"
        "                           default: this system's (or the KQ_PROFILE variable).\n"
        "  --print-sheet SETTINGS.hex OUT.pdf\n"
        "                           Write the stage sheet of SETTINGS.hex (what every footswitch and\n"
        "                           preset does) as a PDF file, without opening the window; no display\n"
        "                           is needed. Exit status: 0 written, 1 the settings file refused or the\n"
        "                           PDF not written (one line on standard error), 2 wrong usage.\n"
        "  -h, --help               Print this text and quit.\n"
        "  -v, --version            Print the editor's version and quit.\n"
        "  Qt's own options (-platform, -style, ...) are taken as well.\n"
        "\n"
        "Environment:\n"
        "  KQ_DATA_DIR              The folder holding the editor's bin/ and templates/ folders, in place\n"
        "                           of the one installed with it.\n"
        "  KQ_PROFILE               windows or macos, as --profile.\n");
}

QString CommandLine::versionText() {
    const auto text = [](std::string_view part) {
        return QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size()));
    };
    return QStringLiteral("kq-editor %1 (build %2)\n").arg(text(VERSION), text(BUILD)) + text(LICENCE_NOTICE);
}

QString CommandLine::hint() {
    return QStringLiteral("Run 'kq-editor --help' for the options.\n");
}

} // namespace kq
