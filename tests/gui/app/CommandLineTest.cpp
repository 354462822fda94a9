/*
 * Checks how the command line is turned into StartOptions, without opening a window. The parse
 * test runs once per row of its data table: it puts a program name before the row's arguments,
 * calls CommandLine::parse and compares action, profile, file and error with the row. The
 * print-sheet option has a test of its own because it fills a further field, the PDF path, and
 * must refuse a wrong number of names. The last test looks for fixed pieces of text in the help
 * and version output, so a changed option name there needs a change here too.
 */
#include "editor/app/CommandLine.h"

#include <QTest>

using namespace kq;

using Action = StartOptions::Action;
// Lets QtTest carry an Action in a QVariant, which addColumn and QFETCH need. It must stand at
// global scope, before their first use.
Q_DECLARE_METATYPE(Action)

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void parse_data();
    void parse();
    void printSheetTakesASettingsFileAndAPdf();
    void helpNamesEveryOption();
};

void CommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("profile"); // "" none
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error"); // a part of the refusal

    QTest::newRow("nothing") << QStringList{} << Action::Start << ""
                             << ""
                             << "";
    QTest::newRow("a file") << QStringList{"live set.hex"} << Action::Start << ""
                            << "live set.hex"
                            << "";
    QTest::newRow("--help") << QStringList{"--help"} << Action::ShowHelp << ""
                            << ""
                            << "";
    // Help wins over the file: the expected file is empty although a.hex was given first.
    QTest::newRow("-h beside a file") << QStringList{"a.hex", "-h"} << Action::ShowHelp << ""
                                      << ""
                                      << "";
    QTest::newRow("--help beside a wrong option")
        << QStringList{"--bogus", "--help"} << Action::ShowHelp << ""
        << ""
        << "";
    QTest::newRow("--version") << QStringList{"--version"} << Action::ShowVersion << ""
                               << ""
                               << "";
    QTest::newRow("-v") << QStringList{"-v"} << Action::ShowVersion << ""
                        << ""
                        << "";
    QTest::newRow("--profile macos") << QStringList{"--profile", "macos", "a.hex"} << Action::Start << "macos"
                                     << "a.hex"
                                     << "";
    QTest::newRow("--profile=windows") << QStringList{"--profile=windows"} << Action::Start << "windows"
                                       << ""
                                       << "";
    // -platform and -style take the next word as their value, -reverse takes none. If those values
    // were not skipped, offscreen and Fusion would count as settings files and the row would be
    // refused like "two files".
    QTest::newRow("toolkit options pass")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse", "a.hex"} << Action::Start
        << ""
        << "a.hex"
        << "";
    QTest::newRow("unknown profile") << QStringList{"--profile", "linux"} << Action::Refuse << ""
                                     << ""
                                     << "Unknown profile 'linux'";
    QTest::newRow("profile without its name") << QStringList{"--profile"} << Action::Refuse << ""
                                              << ""
                                              << "profile";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::Refuse << ""
                                    << ""
                                    << "bogus";
    QTest::newRow("two files") << QStringList{"a.hex", "b.hex"} << Action::Refuse << ""
                               << ""
                               << "One settings file at a time";
    // After -- a leading dash no longer marks an option, so -odd.hex is taken as the file.
    QTest::newRow("a file starting with a dash after --")
        << QStringList{"--", "-odd.hex"} << Action::Start << ""
        << "-odd.hex"
        << "";
}

void CommandLineTest::parse() {
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QString, profile);
    QFETCH(QString, file);
    QFETCH(QString, error);
    // The first entry is the program name, as in argv; the row's arguments start at the second.
    const StartOptions options = CommandLine::parse(QStringList{QStringLiteral("kq-editor")} + args);
    QCOMPARE(options.action, action);
    // An empty profile column stands for no profile at all, so the optional is checked before its
    // value is read.
    QCOMPARE(options.profile.has_value(), !profile.isEmpty());
    if (options.profile) {
        QCOMPARE(QString::fromLatin1(profileName(*options.profile).data()), profile);
    }
    QCOMPARE(options.file, file);
    // Every string contains the empty one, so this line alone would pass a row that expects no
    // error but gets one. The isEmpty comparison below closes that gap.
    QVERIFY2(options.error.contains(error), qPrintable(options.error));
    QCOMPARE(options.error.isEmpty(), error.isEmpty());
    QVERIFY(!options.error.contains(QLatin1Char('\n')));
}

void CommandLineTest::printSheetTakesASettingsFileAndAPdf() {
    const auto parse = [](const QStringList& args) {
        return CommandLine::parse(QStringList{QStringLiteral("kq-editor")} + args);
    };
    StartOptions options = parse({"--print-sheet", "live.hex", "live sheet.pdf"});
    QCOMPARE(options.action, Action::PrintSheet);
    QCOMPARE(options.file, QStringLiteral("live.hex"));
    QCOMPARE(options.sheet, QStringLiteral("live sheet.pdf"));
    // The two names may stand apart: live.hex comes before --print-sheet and out.pdf after it,
    // with another option between them.
    options = parse({"live.hex", "--profile", "macos", "--print-sheet", "out.pdf"});
    QCOMPARE(options.action, Action::PrintSheet);
    QCOMPARE(options.profile, Profile::MacOS);
    QCOMPARE(options.sheet, QStringLiteral("out.pdf"));
    // No name, one name and three names are refused, each time with a message that shows the right
    // form.
    for (const QStringList& wrong : {QStringList{"--print-sheet"}, QStringList{"--print-sheet", "live.hex"},
                                     QStringList{"--print-sheet", "a.hex", "b.pdf", "c.pdf"}}) {
        options = parse(wrong);
        QCOMPARE(options.action, Action::Refuse);
        QVERIFY2(options.error.contains(QStringLiteral("--print-sheet SETTINGS.hex OUT.pdf")),
                 qPrintable(options.error));
    }
    // Help wins here as well, though both names are missing.
    QCOMPARE(parse({"--print-sheet", "--help"}).action, Action::ShowHelp);
}

void CommandLineTest::helpNamesEveryOption() {
    const QString help = CommandLine::helpText();
    for (const char* text : {"Usage: kq-editor", "--help", "--version", "--profile windows|macos", "FILE.hex",
                             "--print-sheet SETTINGS.hex OUT.pdf", "KQ_DATA_DIR", "KQ_PROFILE"}) {
        QVERIFY2(help.contains(QLatin1String(text)), text);
    }
    const QString version = CommandLine::versionText();
    QVERIFY2(version.startsWith(QStringLiteral("kq-editor v 3.24 (build 240306)\nCopyright (C) ")),
             qPrintable(version));
    QVERIFY2(version.contains(QStringLiteral("GPL-3.0-or-later")), qPrintable(version));
}

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
