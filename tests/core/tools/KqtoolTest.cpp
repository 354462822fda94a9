// Runs the built kqtool as a process: exit codes, messages, and what it writes.
#include "KqtoolRunner.h"
#include "TestImage.h"
#include "image/HexFile.h"
#include "image/SettingsDiff.h"
#include "link/EepromChanges.h"
#include "link/UnitHistory.h"
#include "model/Catalogue.h"
#include "model/Identity.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif
#endif

#include <algorithm>
#include <set>
#include <utility>

using namespace kq;
using namespace kq::test;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with an empty temporary
// folder, which QTemporaryDir removes afterwards. The write helpers return the full path, ready to
// be used as an argument of runKqtool.
class KqtoolTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString writeImage(const QString& name, const TestImage& image) const {
        writeFile(path(name), image.toText());
        return path(name);
    }
    QString writeJson(const QString& name, const std::string& json) const {
        writeFile(path(name), json);
        return path(name);
    }

    // The image a file holds; fails the test when it is not a whole settings image.
    static HexImage readImage(const QString& file) {
        HexReadResult read = parseHexText(readFile(file), file.toStdString());
        // ASSERT_TRUE cannot be used in a function that returns a value, so a bad file is recorded
        // as a failure and the test goes on with whatever was parsed.
        EXPECT_TRUE(read.status.ok()) << read.status.message();
        return read.image;
    }

    static QJsonObject parseJson(const std::string& text) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        // When the text is no JSON object this is an empty object, and the lookups of the caller
        // then give default values after the failure recorded above.
        return doc.object();
    }

    QTemporaryDir m_dir;
};

bool isPlainAscii(const std::string& text) {
    // The parameter is unsigned char because a plain char may be signed: a byte such as 0xE9 would
    // then be negative and pass. Control characters pass, since the output needs its line ends,
    // but 0x7F does not.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x7F; });
}

bool checksumsValid(const HexImage& image) {
    // The line is taken by value, so cutting its end leaves the image alone.
    return std::all_of(image.newLines.begin(), image.newLines.end(), [](std::string line) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        // Drops the leading colon; the last two characters of what remains are the stored
        // checksum.
        const std::string body = line.substr(1);
        std::string expected = HexImage::get_checksum(body);
        // The computed digits are made upper case before the comparison, so a record that stores
        // its checksum in lower case counts as wrong.
        std::transform(expected.begin(), expected.end(), expected.begin(), ::toupper);
        return body.substr(body.size() - 2) == expected;
    });
}

TEST_F(KqtoolTest, WrongUsageExitsWithTwoWithOneLineAndAHint) {
    // Both files exist and are readable, so the failures below come from the command line alone.
    const QString hex = writeImage("a.hex", TestImage::random(1));
    const QString json = writeJson("s.json", "{}");
    const std::vector<std::pair<QStringList, std::string>> cases = {
        {{}, "no command given"},
        {{"list"}, "unknown command 'list'"},
        {{"dump"}, "dump: expected 1 file, got 0"},
        {{"dump", hex, hex}, "dump: expected 1 file, got 2"},
        {{"dump", "--verbose", hex}, "dump: unknown option '--verbose'"},
        {{"dump", "--profile", "linux", hex}, "dump: unknown profile 'linux' (windows or macos)"},
        {{"dump", hex, "--profile"}, "dump: option '--profile' needs a value"},
        {{"encode", json}, "encode: the output file is missing (-o OUT.hex)"},
        {{"encode", "-o", path("out.hex")}, "encode: expected 1 file, got 0"},
        {{"check", "--profile", "macos", hex}, "check: unknown option '--profile'"},
        {{"check", "--base", hex, hex}, "check: unknown option '--base'"},
        {{"diff", hex}, "diff: expected 2 files, got 1"},
        {{"diff", "-o", path("x"), hex, hex}, "diff: unknown option '-o'"},
        {{"types", hex}, "types: expected no files, got 1"},
        {{"devices", "--profile", "macos"}, "devices: unknown option '--profile'"},
        {{"colours", "--base", hex}, "colours: unknown option '--base'"},
    };
    for (const auto& [args, reason] : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const KqtoolRun run = runKqtool(args);
        // 2 stands for a command line that cannot be understood, as opposed to 1 for files or
        // settings that are refused. The reason and the hint go to standard error as exactly two
        // lines, and standard output stays empty.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err,
                  "kqtool: " + reason +
                      "\nRun 'kqtool --help' for the commands, the settings JSON and the exit codes.\n");
        EXPECT_TRUE(run.out.empty());
    }
    // Two of the cases are encode calls; neither may have created the output file.
    EXPECT_FALSE(QFile::exists(path("out.hex")));
}

TEST_F(KqtoolTest, HelpDescribesCommandsSchemaAndExitCodes) {
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"encode", "--help"}}) {
        // Asking for help wins over missing arguments: "encode --help" has neither input nor
        // output file and still exits with 0 and the text on standard output.
        const KqtoolRun run = runKqtool(args);
        EXPECT_EQ(run.exitCode, 0);
        for (const char* text :
             {"kqtool dump", "kqtool encode", "kqtool check", "kqtool diff", "kqtool types", "Latin-1",
              "platform marker", "Exit status", "\"CC On/Off\""}) {
            EXPECT_NE(run.out.find(text), std::string::npos) << text;
        }
    }
}

// The ranges the help gives for the settings that do not take a whole byte are those encode accepts.
TEST_F(KqtoolTest, HelpGivesTheRangesEncodeAccepts) {
    const std::string help = runKqtool({"--help"}).out;
    const std::string heading = "Settings whose range is not 0..255:";
    ASSERT_NE(help.find(heading), std::string::npos) << help;
    const std::size_t from = help.find(heading) + heading.size();
    // The list is cut at the first full stop after the name combobox_kleur_scene_ab; a search from
    // the heading on would stop inside the first "0..N". The found position counts from the start
    // of the help, so "from" is subtracted to get a length.
    const std::string ranges = help.substr(from, help.find('.', help.find("combobox_kleur_scene_ab")) - from);
    std::vector<std::pair<std::string, int>> stated;
    // Captures a name and its highest value: "var_exp1_max_cc 0..127" gives the pair
    // var_exp1_max_cc and 127. An entry that does not start at 0 is not matched.
    const QRegularExpression item(QStringLiteral("(\\w+) 0\\.\\.(\\d+)"));
    for (auto it = item.globalMatch(QString::fromStdString(ranges)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        stated.emplace_back(m.captured(1).toStdString(), m.captured(2).toInt());
    }
    const std::set<std::string> names = [&] {
        std::set<std::string> n;
        for (const auto& entry : stated) {
            n.insert(entry.first);
        }
        return n;
    }();
    // Guards the loop below: if the wording of the help changed and the pattern matched nothing,
    // that loop would run zero times and the test would pass without checking anything.
    for (const char* name : {"var_presets_add_usethis", "var_exp1_min_cc", "var_exp1_max_cc",
                             "var_global_start_preset", "combobox_extendclone", "combobox_tuner"}) {
        EXPECT_TRUE(names.count(name)) << name << " missing in: " << ranges;
    }
    const QString base = writeImage("base.hex", TestImage::random(5));
    for (const auto& [name, highest] : stated) {
        // Tests both sides of the limit: with a stated range of 0..127, encode must take 127 and
        // refuse 128.
        for (const int value : {highest, highest + 1}) {
            SCOPED_TRACE(name + " " + std::to_string(value));
            // The Expr 1 maximum may not lie below the minimum.
            const std::string json = "{\"" + name + "\": " + std::to_string(value) +
                                     (name == "var_exp1_min_cc" ? ", \"var_exp1_max_cc\": 127" : "") + "}";
            const KqtoolRun run =
                runKqtool({"encode", "--base", base, writeJson("s.json", json), "-o", path("out.hex")});
            EXPECT_EQ(run.exitCode, value == highest ? 0 : 1) << run.err;
        }
    }
}

TEST_F(KqtoolTest, MissingFilesAreRefusedByName) {
    const QString json = writeJson("s.json", "{}");
    const QString out = path("out.hex");
    // Each command line is well formed, so the exit code is 1 and not 2. The second member is the
    // file that the message has to name.
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{"dump", path("none.hex")}, path("none.hex")},
        {{"encode", path("none.json"), "-o", out}, path("none.json")},
        {{"encode", "--base", path("none.hex"), json, "-o", out}, path("none.hex")},
        {{"check", path("none.hex")}, path("none.hex")},
        {{"diff", json, path("none.hex")}, json}, // the first file is read first and is no image either
    };
    for (const auto& [args, missing] : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const KqtoolRun run = runKqtool(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(missing.toStdString()), std::string::npos) << run.err;
        // One line only: the usage hint that follows a wrong command line must not appear here.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    }
    EXPECT_NE(runKqtool({"dump", path("none.hex")}).err.find("File does not exist!"), std::string::npos);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(KqtoolTest, FoldersAreRefusedAsFolders) {
    const QString json = writeJson("s.json", "{}");
    const QString hex = writeImage("a.hex", TestImage::random(1));
    // The name holds a space, so the test also shows that the path reaches the tool, and its
    // message, in one piece.
    const QString folder = path("live sets");
    QDir().mkpath(folder);
    // The folder stands in every place where a command reads a file: alone, as second file of a
    // diff, as settings JSON and as base. The message must be the same each time.
    for (const QStringList& args :
         {QStringList{"dump", folder}, QStringList{"check", folder}, QStringList{"diff", hex, folder},
          QStringList{"encode", folder, "-o", path("o.hex")},
          QStringList{"encode", "--base", folder, json, "-o", path("o.hex")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const KqtoolRun run = runKqtool(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "kqtool: " + folder.toStdString() + ": is a folder, not a file\n");
    }
    EXPECT_FALSE(QFile::exists(path("o.hex")));
}

TEST_F(KqtoolTest, VersionIsTheEditorsVersion) {
    const KqtoolRun run = runKqtool({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // IdentityTest spells out the same version and build, so a new version has to be entered in
    // both places.
    EXPECT_EQ(run.out, "kqtool v 3.24 (build 240306)\n" + std::string(kq::LICENCE_NOTICE));
    EXPECT_NE(run.out.find("GPL-3.0-or-later"), std::string::npos);
}

// The lists a script needs to write settings JSON without the editor's source.
TEST_F(KqtoolTest, ListsTypesDevicesAndColours) {
    // Splits at each line end and drops a last piece that has none, so an output that lacks its
    // final line end comes out one line short in the counts below.
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            out.push_back(text.substr(start, end - start));
        }
        return out;
    };
    const KqtoolRun types = runKqtool({"types"});
    EXPECT_EQ(types.exitCode, 0);
    const std::vector<std::string> typeLines = lines(types.out);
    ASSERT_EQ(typeLines.size(), 70u); // codes 0..80 without the eleven unassigned ones
    EXPECT_EQ(typeLines[0], "0\tnone");
    // The position in the list equals the code only up to the first unassigned code; here 0, 1 and
    // 2 are all listed.
    EXPECT_EQ(typeLines[2], "2\tCC On/Off");
    EXPECT_EQ(typeLines.back(), "80\tQC - Looper");

    const std::vector<std::string> devices = lines(runKqtool({"devices"}).out);
    ASSERT_EQ(devices.size(), 13u);
    EXPECT_EQ(devices.front(), "99\tMidi");
    EXPECT_EQ(devices.back(), "22\tQuad Cortex");

    EXPECT_EQ(lines(runKqtool({"colours", "--profile", "windows"}).out).back(), "7\twhite\t#DDDDDD");
    // Also covers the second spelling of the command, and the profile taken from the environment
    // instead of the option: white is #999999 here and #DDDDDD above.
    const std::vector<std::string> mac = lines(runKqtool({"colors"}, {}, "macos").out);
    ASSERT_EQ(mac.size(), 8u);
    EXPECT_EQ(mac.front(), "0\tnone\t#160900");
    EXPECT_EQ(mac.back(), "7\twhite\t#999999");

    // Every name that types lists is taken by encode for its code: type n into command 1 of slot n.
    QJsonArray slotList;
    std::vector<int> codes;
    for (const std::string& line : typeLines) {
        const std::size_t tab = line.find('\t');
        const std::string name = line.substr(tab + 1);
        if (name.front() == '(') {
            continue; // no name
        }
        // Lines in brackets were skipped, so the slot is counted by the codes collected so far and
        // not by the line: the first name goes to slot 0, the next to slot 1, without gaps.
        codes.push_back(std::stoi(line.substr(0, tab)));
        slotList.append(
            QJsonObject{{"index", static_cast<int>(codes.size() - 1)},
                        {"cmd", QJsonArray{QJsonObject{{"type", QString::fromStdString(name)}}}}});
    }
    ASSERT_LE(codes.size(), 72u); // all of them fit in the slots of pages A and B
    const QString json =
        writeJson("types.json", QJsonDocument(QJsonObject{{"ias", slotList}}).toJson().toStdString());
    const KqtoolRun encoded = runKqtool({"encode", json, "-o", path("types.hex")});
    // The later lines depend on this file, so a failure ends the test here and shows the tool's
    // own message, which should name the refused type.
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    const QJsonArray ias = parseJson(runKqtool({"dump", path("types.hex")}).out)["ias"].toArray();
    // Reads the code back from the image: the name written into slot i must have become the number
    // that the list gave for it.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(ias[static_cast<qsizetype>(i)].toObject()["cmd"].toArray()[0].toObject()["type"].toInt(),
                  codes[i])
            << typeLines[i];
    }
}

// A script that counts page B's footswitches from 1 instead of from 37, as the grid does, reaches the
// RZ-2x rows and the A-D buttons: encode writes what it is given and says what each such slot is.
TEST_F(KqtoolTest, EncodeNamesTheSlotsBeyondTheGrid) {
    const QString json = writeJson(
        "slots.json", R"({"ias": [{"index": 39, "name": "Grid"}, {"index": 75, "name": "Rz"}, {"index": 80,
        "name": "Hold A"}]})");
    const KqtoolRun run = runKqtool({"encode", json, "-o", path("slots.hex")});
    // The messages about slots are notes and not errors: the exit code stays 0 and the names are
    // written all the same.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("ias[75] is RZ-2x row 4, no footswitch of the grid"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("ias[80] is Button A long press, no footswitch of the grid"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("ias[39]"), std::string::npos) << "footswitch 40 is on the grid: " << run.err;
    const QJsonArray ias = parseJson(runKqtool({"dump", path("slots.hex")}).out)["ias"].toArray();
    EXPECT_EQ(ias[75].toObject()["name"].toString(), QStringLiteral("Rz"));
}

TEST_F(KqtoolTest, ImagesTheEditorRefusesAreRefused) {
    TestImage sixBySix = TestImage::random(2);
    sixBySix.putDecimal(53, 22, 12);
    const QString refused = writeImage("6x6.hex", sixBySix);
    std::string text = TestImage::random(3).toText();
    text.resize(text.size() / 2); // ends in the middle of a record
    writeFile(path("short.hex"), text);
    const QString json = writeJson("s.json", R"({"var_exp1_cc": 5})");
    // The output file exists beforehand, so the test can tell a refused encode from one that
    // emptied or replaced the file.
    writeFile(path("out.hex"), "old");

    const KqtoolRun dumpRefused = runKqtool({"dump", refused});
    EXPECT_EQ(dumpRefused.exitCode, 1);
    EXPECT_NE(dumpRefused.err.find("This is a 6x6 file. Can't load data!"), std::string::npos);
    // Nothing may be printed before the refusal: a script reading standard output must not receive
    // half a dump.
    EXPECT_TRUE(dumpRefused.out.empty());

    const KqtoolRun dumpShort = runKqtool({"dump", path("short.hex")});
    EXPECT_EQ(dumpShort.exitCode, 1);
    EXPECT_NE(dumpShort.err.find("is not a KQ settings image"), std::string::npos) << dumpShort.err;

    const KqtoolRun encodeOver = runKqtool({"encode", "--base", refused, json, "-o", path("out.hex")});
    EXPECT_EQ(encodeOver.exitCode, 1);
    EXPECT_EQ(readFile(path("out.hex")), "old");
}

TEST_F(KqtoolTest, DecodeMessagesAreNotesOnStandardError) {
    TestImage image = TestImage::random(4);
    image.at(53, 22) = 0x05;
    const KqtoolRun run = runKqtool({"dump", writeImage("a.hex", image)});
    EXPECT_EQ(run.exitCode, 0);
    // The note goes to standard error, which keeps standard output pure JSON; the parse below
    // would fail otherwise.
    EXPECT_NE(run.err.find("note: Checksum is 05. Should be 11!"), std::string::npos) << run.err;
    EXPECT_EQ(parseJson(run.out)["layout_marker"].toString(), "05");
}

TEST_F(KqtoolTest, RefusedSettingsWriteNothing) {
    const QString base = writeImage("base.hex", TestImage::random(5));
    // Several cases pair a valid setting with a bad one, because the settings are refused as a
    // whole. Most messages name a slot by the "index" given in the JSON, as in ias[2]; for a key
    // given twice they name the place in the array, so the same slot reads ias[0].
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"var_exp1_cc": 5, "colour": 3})", "colour: unknown key"},
        {R"({"ias": [{"index": 4, "colour": 3}]})", "ias[4].colour: unknown key"},
        {R"({"var_exp1_cc": 256})", "var_exp1_cc: 256 is out of range 0..255"},
        {R"({"ias": [{"index": 2, "cmd": [{"index": 1, "type": 2, "cc": 300}]}]})",
         "ias[2].cmd[1].cc: 300 is out of range 0..255 for command type 2"},
        {R"({"model": 100})", "model: 100 is out of range 10..99"},
        {"{\"var_exp1_cc\": ", "not valid JSON"},
        {"[1, 2]", "expected a JSON object of settings"},
        // What the image would not give back as it was given.
        {R"({"ias": [{"index": 2, "name": "Caf\u00e9"}]})",
         "ias[2].name: character 4 (U+00E9) is not printable ASCII"},
        {R"({"presets": [{"index": 4, "name": "Verse "}]})", "starts or ends with a space"},
        {R"({"var_presets_add_usethis": 1, "presets": [{"index": 70, "name": "Late"}]})",
         "presets[70]: the image holds presets 1 to 50 only, in the per-preset PC/CC mode"},
        {R"({"var_presets_add_usethis": 0, "presets": [{"index": 3, "addpcnr": [1, 2, 3, 4, 5, 6, 7, 8]}]})",
         "PC numbers and CC states are stored only in the per-preset PC/CC mode"},
        {R"({"var_exp1_max_cc": 0})", "a load of it would give var_exp1_max_cc: 0 -> 127"},
        {R"({"var_exp1_cc": 1, "var_exp1_cc": 2})", "key \"var_exp1_cc\" is given twice in the settings"},
        {R"({"ias": [{"index": 2, "cmd": [{"type": 3, "type": 4}]}]})",
         "key \"type\" is given twice in ias[0].cmd[0]"},
    };
    for (const auto& [json, reason] : cases) {
        SCOPED_TRACE(json);
        // Written anew for each case, so each one proves by itself that the old file survives.
        writeFile(path("out.hex"), "old");
        const KqtoolRun run =
            runKqtool({"encode", "--base", base, writeJson("s.json", json), "-o", path("out.hex")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        // Exactly one line end: the reason is a single line that a script can show as it is.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(readFile(path("out.hex")), "old");
    }
}

// Everything the editor decodes from an image comes back the same after dump -> encode -> dump, with the
// encode starting from an erased EEPROM (no base), so that every value really goes through the JSON. (New
// names are printable ASCII; other name bytes pass only unchanged from a base.)
TEST_F(KqtoolTest, DumpEncodeDumpRoundTripOfRandomImages) {
    for (unsigned seed = 10; seed < 16; ++seed) {
        SCOPED_TRACE(seed);
        // The names are limited to ASCII because encode runs without a base here and would refuse
        // other characters.
        const QString original = writeImage("a.hex", TestImage::random(seed).withAsciiNames());
        const KqtoolRun first = runKqtool({"dump", original});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        writeFile(path("a.json"), first.out);

        const KqtoolRun encode =
            runKqtool({"encode", "--profile", "windows", path("a.json"), "-o", path("b.hex")});
        ASSERT_EQ(encode.exitCode, 0) << encode.err;
        const KqtoolRun second = runKqtool({"dump", path("b.hex")});
        ASSERT_EQ(second.exitCode, 0) << second.err;

        QJsonObject a = parseJson(first.out);
        QJsonObject b = parseJson(second.out);
        // The firmware bytes are never written: without a base they stay erased.
        EXPECT_EQ(b["firmware"].toString(), "v FF.FF");
        // Without a base the firmware bytes do not travel with the settings, so this key is taken
        // out of both sides before the comparison.
        a.remove("firmware");
        b.remove("firmware");
        // compare returns one text for each difference, so a failure prints the settings that were
        // lost, not just that some were.
        EXPECT_EQ(SettingsDiff::compare(a, b), std::vector<std::string>{});
        EXPECT_EQ(first.out.size(), second.out.size());
        // Equal settings do not show that the records are well formed, so the checksums of the
        // written file are tested separately.
        EXPECT_TRUE(checksumsValid(readImage(path("b.hex"))));
    }
}

TEST_F(KqtoolTest, EncodeOfASubsetOverABaseChangesOnlyThoseBytes) {
    // A base as the editor saves it, so that every byte it writes is already in the form it writes.
    const QString random = writeImage("random.hex", TestImage::random(21));
    ASSERT_EQ(runKqtool({"encode", "--profile", "windows", "--base", random, writeJson("none.json", "{}"),
                         "-o", path("base.hex")})
                  .exitCode,
              0);
    const std::string json = R"({
        "ias": [{"index": 2, "cmd": [{"index": 0, "type": 3}]}],
        "presets": [{"index": 7, "name": "Lead"}],
        "sysex": [{"index": 5, "value": "f7"}],
        "var_exp1_cc": 42
    })";
    const KqtoolRun run = runKqtool({"encode", "--profile", "windows", "--base", path("base.hex"),
                                     writeJson("s.json", json), "-o", path("out.hex")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const HexImage before = readImage(path("base.hex"));
    const HexImage after = readImage(path("out.hex"));
    ASSERT_EQ(before.newLines.size(), after.newLines.size());
    // Preset 7 is the second preset of line 81: its name is bytes 16..26.
    std::set<std::pair<int, int>> changed{{2, 0}, {0, 22}, {72, 5}};
    for (int k = 16; k <= 26; ++k) {
        changed.insert({81, k});
    }
    // Walks all 128 lines of 32 bytes and compares each byte outside the expected set, so an edit
    // that spills into a neighbouring field is reported with its place.
    for (int line = 0; line < 128; ++line) {
        for (int k = 0; k < 32; ++k) {
            if (changed.count({line, k}) == 0) {
                EXPECT_EQ(after.byteText(line, k), before.byteText(line, k))
                    << "line " << line << " byte " << k;
            }
        }
    }
    EXPECT_EQ(after.byteAt(2, 0), 3u);
    EXPECT_EQ(after.byteAt(0, 22), 42u);
    EXPECT_EQ(after.byteText(72, 5), "F7");
    // The name field is 11 bytes long, so "Lead" is followed by seven spaces. byteStart turns a
    // byte number into its place in the record's text, and 27 is the end, itself not included.
    EXPECT_EQ(after.get_translation_ascii(81, HexImage::byteStart(16), HexImage::byteStart(27)),
              "Lead       ");
    // The end record must still be last, after the 128 data records.
    EXPECT_EQ(after.newLines.back(), ":00000001FF\n");
    EXPECT_TRUE(checksumsValid(after));
}

TEST_F(KqtoolTest, ProfileDecidesThePlatformMarker) {
    const QString json = writeJson("s.json", "{}");
    const auto markerOf = [&](const QStringList& options, const QString& env) {
        const KqtoolRun run =
            runKqtool(QStringList{"encode"} + options + QStringList{json, "-o", path("o.hex")}, {}, env);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return readImage(path("o.hex")).byteText(18, 23);
    };
    EXPECT_EQ(markerOf({"--profile", "macos"}, {}), "88");
    // The option beats the environment: the variable says macos and the marker is still 99. This
    // also covers the spelling with an equals sign.
    EXPECT_EQ(markerOf({"--profile=windows"}, "macos"), "99");
    EXPECT_EQ(markerOf({}, "macos"), "88");
    EXPECT_EQ(markerOf({}, "windows"), "99");
    // The markers in the JSON are read only: the profile wins.
    writeJson("s.json", R"({"platform_marker": "88", "layout_marker": "12", "firmware": "v 9.99"})");
    EXPECT_EQ(markerOf({"--profile", "windows"}, {}), "99");
    // This is the file of the markerOf call just above. The layout marker stays 11 although the
    // JSON says 12, and the firmware byte stays erased because there is no base to take it from.
    const HexImage written = readImage(path("o.hex"));
    EXPECT_EQ(written.byteText(53, 22), "11");
    EXPECT_EQ(written.byteText(51, 22), "FF");
}

TEST_F(KqtoolTest, EncodeWithoutBaseWritesTheStartValuesOverAnErasedImage) {
    const KqtoolRun run =
        // Standard input, starting with a byte order mark as some Windows editors write one.
        runKqtool({"encode", "-", "-o", path("o.hex")}, "\xEF\xBB\xBF"
                                                        R"({"ias": [{"index": 83, "name": "Tap"}]})");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const HexImage image = readImage(path("o.hex"));
    // 128 data records and the end record.
    ASSERT_EQ(image.newLines.size(), 129u);
    EXPECT_EQ(image.byteText(48, 19), "FF"); // never written by the editor
    EXPECT_EQ(image.byteText(10, 23), "36"); // model KQ-18
    EXPECT_TRUE(checksumsValid(image));

    const QJsonObject dumped = parseJson(runKqtool({"dump", path("o.hex")}).out);
    EXPECT_EQ(dumped["ias"].toArray()[83].toObject()["name"].toString(),
              "Tap     "); // A-D names keep padding
    // These values come from the document's own start contents: the JSON on standard input set
    // nothing but the name of slot 83.
    EXPECT_EQ(dumped["ias"].toArray()[0].toObject()["name"].toString(), "ia1");
    EXPECT_EQ(dumped["presets"].toArray()[99].toObject()["name"].toString(), "Preset 100");
    EXPECT_EQ(dumped["var_global_cc_start_value"].toInt(), 64);
}

TEST_F(KqtoolTest, NameBytesAboveAsciiSurviveDumpAndEncode) {
    // Written as single characters because a hex escape in a string takes in every hex digit after
    // it: "\xFFA" would be one escape and not the byte FF followed by an A. The eight bytes fill
    // the name field exactly, bytes 24 to 31.
    const std::string name{'\x80', '\xE9', '\xFF', 'A', '\x7F', 'B', '\x01', 'C'};
    TestImage image = TestImage::random(30);
    image.putText(0, 24, name);
    const QString file = writeImage("a.hex", image);
    const KqtoolRun dump = runKqtool({"dump", file});
    ASSERT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(isPlainAscii(dump.out));
    EXPECT_NE(dump.out.find(R"("name": "\u0080\u00e9\u00ffA\u007fB\u0001C")"), std::string::npos);

    // The dump goes back in with the same file as base. That is what lets these names through:
    // they equal what the base already holds, while a new name with such characters is refused.
    ASSERT_EQ(
        runKqtool({"encode", "--base", file, "-", "-o", path("b.hex")}, QByteArray::fromStdString(dump.out))
            .exitCode,
        0);
    EXPECT_EQ(
        readImage(path("b.hex")).get_translation_ascii(0, HexImage::byteStart(24), HexImage::byteStart(32)),
        name);
}

TEST_F(KqtoolTest, DiffListsTheChangedSettingsOneLineEach) {
    const QString start = path("start.hex");
    ASSERT_EQ(
        runKqtool({"encode", "--profile", "windows", writeJson("none.json", "{}"), "-o", start}).exitCode, 0);
    const std::string json = R"({
        "var_exp1_cc": 42,
        "sysex": [{"index": 5, "value": "f7"}],
        "presets": [{"index": 7, "name": "Lead"}],
        "ias": [{"index": 2, "cmd": [{"index": 0, "type": 3}]}, {"index": 80, "name": "Tap"}]
    })";
    const QString changed = path("changed.hex");
    // Encoded under the other profile on purpose, so that the platform marker differs as well and
    // appears as the first line of the diff.
    ASSERT_EQ(
        runKqtool({"encode", "--profile", "macos", "--base", start, writeJson("s.json", json), "-o", changed})
            .exitCode,
        0);

    const KqtoolRun run = runKqtool({"diff", "--paths", start, changed});
    // As with the usual diff tool, 1 means that differences were found and 0 that there are none.
    // The lines follow the order of the dump, slots, presets, SysEx and then single settings, not
    // the order of the JSON above.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, R"(platform_marker: "99" -> "88"
ias[2].cmd[0].type: 0 -> 3
ias[80].name: "ia81    " -> "Tap     "
presets[7].name: "Preset 8" -> "Lead"
sysex[5]: "00" -> "F7"
var_exp1_cc: 1 -> 42
)");
    EXPECT_EQ(run.err, "");

    // By default in the words "compare with KQ" uses.
    const KqtoolRun words = runKqtool({"diff", start, changed});
    EXPECT_EQ(words.exitCode, 1);
    // The words count from 1 where the paths count from 0: ias[2].cmd[0] is footswitch 3 command
    // 1, and sysex[5] is byte 6 of string 1. The padding of the A to D names is dropped here,
    // while the paths show it.
    EXPECT_EQ(words.out, R"(Platform marker: 99 -> 88
Footswitch 3 command 1: none -> )" +
                             std::get<std::string>(getName(catalogue::commandTypes(), 3)) + R"(
Button A long press name: ia81 -> Tap
Preset 8 name: Preset 8 -> Lead
SysEx: string 1 byte 6: 00 -> F7
Exp. Input: Expr. 1 CC: 1 -> 42
)");

    const KqtoolRun same = runKqtool({"diff", changed, changed});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "");
}

// The model reads by its name, as the editor's model buttons show it; a code the editor does not know as
// its number.
TEST_F(KqtoolTest, DiffNamesTheModel) {
    const QString start = path("start.hex");
    ASSERT_EQ(runKqtool({"encode", writeJson("kq22.json", R"({"model": 22})"), "-o", start}).exitCode, 0);
    const QString kq5 = path("kq5.hex");
    ASSERT_EQ(
        runKqtool({"encode", "--base", start, writeJson("kq5.json", R"({"model": 15})"), "-o", kq5}).exitCode,
        0);
    const QString unknown = path("unknown.hex");
    // 12 belongs to no model, but encode takes any model number from 10 to 99, so such a file can
    // exist and diff has to cope with it.
    ASSERT_EQ(runKqtool({"encode", "--base", start, writeJson("m.json", R"({"model": 12})"), "-o", unknown})
                  .exitCode,
              0);

    EXPECT_EQ(runKqtool({"diff", start, kq5}).out, "Model: KQ-22+ -> KQ-5\n");
    EXPECT_EQ(runKqtool({"diff", kq5, unknown}).out, "Model: KQ-5 -> 12\n");
}

// Every command whose output cannot be written (a full disk, > /dev/full) ends with 1 and says so.
TEST_F(KqtoolTest, OutputThatCannotBeWrittenEndsWithOne) {
    const QString hex = writeImage("a.hex", TestImage::random(3));
    for (const QStringList& args :
         {QStringList{"check", hex}, QStringList{"dump", hex},
          QStringList{"diff", hex, writeImage("b.hex", TestImage::random(4))}, QStringList{"--help"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // Uses QProcess directly, because standard output has to be connected to a device here. On
        // Linux each write to /dev/full fails as on a full disk.
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QString::fromUtf8(KQTOOL_PATH), args);
        ASSERT_TRUE(process.waitForFinished(30000));
        // For the diff this code alone proves little, since two different images also give 1; the
        // message below settles it.
        EXPECT_EQ(process.exitCode(), 1);
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_NE(err.find("kqtool: cannot write to standard output"), std::string::npos) << err;
    }
}

#ifdef Q_OS_UNIX
// -o onto a pipe, a device node or a folder is refused; the node stays what it was.
TEST_F(KqtoolTest, OutputOntoWhatIsNotARegularFileIsRefused) {
    std::vector<QString> targets{path("pipe.hex"), m_dir.path()};
    // An ordinary open of a named pipe for writing waits until somebody reads from it, so the tool
    // has to find out what the target is before it opens it.
    ASSERT_EQ(::mkfifo(targets[0].toLocal8Bit().constData(), 0600), 0);
    const QString node = path("full");
    // Major 1, minor 7 is the number of /dev/full on Linux. When the call fails, as it does
    // without root, this target is left out and the other two are still tested.
    if (::mknod(node.toLocal8Bit().constData(), S_IFCHR | 0600, makedev(1, 7)) == 0) {
        targets.push_back(node); // a copy of /dev/full; only root may make it
    }
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        const KqtoolRun run = runKqtool({"encode", "-", "-o", target}, "{}");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("Cannot write " + target.toStdString() + ": it is "), std::string::npos)
            << run.err;
        // The word struct is needed because stat is also the name of a function. lstat looks at
        // the node itself, so a regular file put in its place would be noticed.
        struct stat info {};
        ASSERT_EQ(::lstat(target.toLocal8Bit().constData(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode));
    }
}
#endif

// An Axe-Fx preset command whose bytes read FF FF: check says what an unchanged save does, and does it.
TEST_F(KqtoolTest, AxeFxPresetBytesAboveTheSplitAreSavedAsTheyAre) {
    TestImage image = TestImage::random(8);
    image.at(4, 6) = TYPE_AFX12_PRESETS;
    image.at(4, 7) = 0xFF;
    image.at(4, 8) = 0xFF;
    const QString file = writeImage("a.hex", image);
    const KqtoolRun check = runKqtool({"check", file});
    EXPECT_NE(
        check.out.find(
            "footswitch 5, command 3: preset byte 255 is above 127; the editor reads preset number 32895 "
            "and saves the two bytes unchanged"),
        std::string::npos)
        << check.out;
    // Empty settings over the file as its own base are the same as loading and saving without an
    // edit.
    ASSERT_EQ(runKqtool({"encode", "--base", file, "-", "-o", path("b.hex")}, "{}").exitCode, 0);
    const HexImage saved = readImage(path("b.hex"));
    EXPECT_EQ(saved.byteAt(4, 7), 0xFFu);
    EXPECT_EQ(saved.byteAt(4, 8), 0xFFu);
    // The two bytes are read as high * 128 + low: 255 * 128 + 255 = 32895. Both bytes must survive
    // although the number is beyond what two 7-bit bytes can hold, 127 * 128 + 127 = 16383.
    EXPECT_EQ(parseJson(runKqtool({"dump", path("b.hex")}).out)["ias"]
                  .toArray()[4]
                  .toObject()["cmd"]
                  .toArray()[2]
                  .toObject()["cc"]
                  .toInt(),
              32895);
}

TEST_F(KqtoolTest, CheckListsFindingsByFileLine) {
    ASSERT_EQ(runKqtool({"encode", "--profile", "windows", "-", "-o", path("clean.hex")}, "{}").exitCode, 0);

    std::string text = readFile(path("clean.hex"));
    // The two characters before the first line end are the checksum. The assertion makes sure that
    // the next line really replaces a right checksum, 36, by a wrong one.
    ASSERT_EQ(text.substr(text.find('\n') - 2, 2), "36");
    text.replace(text.find('\n') - 2, 2, "00"); // wrong checksum in line 1
    writeFile(path("odd.hex"), text);
    const KqtoolRun odd = runKqtool({"check", path("odd.hex")});
    // A warning alone keeps the exit code at 0 and standard error empty, because the editor can
    // still load the file.
    EXPECT_EQ(odd.exitCode, 0);
    const std::string name = path("odd.hex").toStdString();
    EXPECT_EQ(odd.out,
              name + ": the editor can load this image (1 warning)\n" + name +
                  ":1: warning: checksum 00, should be 36 (the editor loads the record and writes the right "
                  "checksum)\n");
    EXPECT_EQ(odd.err, "");

    text.replace(text.find(":20052000"), 9, ":2005200G");
    writeFile(path("bad.hex"), text);
    const KqtoolRun bad = runKqtool({"check", path("bad.hex")});
    EXPECT_EQ(bad.exitCode, 1);
    const std::string badName = path("bad.hex").toStdString();
    EXPECT_NE(bad.out.find(badName + ": the editor cannot load this image (1 error, 1 warning)\n"),
              std::string::npos);
    EXPECT_NE(
        bad.out.find(badName + ":42: error: not a 32-byte data record: character 9 is not a hex digit\n"),
        std::string::npos)
        << bad.out;
    // The findings are listed on standard output; standard error gets one line with the reason for
    // the failing exit code.
    EXPECT_EQ(bad.err,
              "kqtool: " + badName +
                  ": the editor cannot load this image: line 42: not a 32-byte data record: character 9 is "
                  "not a hex digit\n");

    const KqtoolRun clean2 = runKqtool({"check", path("clean.hex")});
    EXPECT_EQ(clean2.exitCode, 0);
    EXPECT_EQ(clean2.out, path("clean.hex").toStdString() + ": the editor can load this image\n");
}

// 128 good records followed by 50 MB of lines, and settings JSON without end on standard input: every
// command refuses them at once, without reading them, and stays small.
TEST_F(KqtoolTest, LargeInputsAreRefusedWithoutBeingRead) {
    const QString big = writeImage("big.hex", TestImage::random(8));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // 2 bytes times 1048576 are 2 MiB, appended 25 times below. The text is added after a
        // complete image, so a reader that stops at the end record would not notice it.
        const QByteArray lines = QByteArray(":\n").repeated(1 << 20);
        for (int i = 0; i < 25; ++i) {
            ASSERT_EQ(file.write(lines), lines.size());
        }
    }
    const QString good = writeImage("good.hex", TestImage::random(9));
    const QString json = writeJson("s.json", R"({"var_exp1_cc": 5})");
    const std::string tooLarge = "holds more than 1 MiB (a KQ settings file is about 10 KB)";
    // In the diff the good file comes first, so the large one is also tested as the second file
    // read.
    const QList<QStringList> commands{{"check", big},
                                      {"dump", big},
                                      {"diff", good, big},
                                      {"encode", "--base", big, json, "-o", path("out.hex")}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const KqtoolRun run = runKqtool(command);
        EXPECT_EQ(run.exitCode, 1);
        // check reports on standard output and other commands on standard error, so the two are
        // searched together.
        EXPECT_NE((run.out + run.err).find(tooLarge), std::string::npos) << run.out << run.err;
    }
    EXPECT_FALSE(QFileInfo::exists(path("out.hex")));

    // 20 MiB of spaces, which JSON allows before a value: the input cannot be refused for its
    // syntax at the first character, only for its size.
    const KqtoolRun endless = runKqtool({"encode", "-", "-o", path("out.hex")}, QByteArray(20 << 20, ' '));
    EXPECT_EQ(endless.exitCode, 1);
    EXPECT_EQ(endless.err,
              "kqtool: -: holds more than 16 MiB (settings JSON as kqtool dump writes it is about "
              "100 KB), so it was not read\n");
    EXPECT_FALSE(QFileInfo::exists(path("out.hex")));

#ifdef Q_OS_UNIX
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    // For RUSAGE_CHILDREN ru_maxrss is the peak of the largest child waited for so far, not a sum,
    // and Linux counts it in KiB. The limit is therefore 100 MiB, and earlier runs of the same
    // test process count too.
    EXPECT_LT(children.ru_maxrss, 100 * 1024) << "KiB at most in one run of kqtool";
#endif
}

// A refused value, key or word is quoted in the one-line error cut to a few dozen characters.
TEST_F(KqtoolTest, QuotedValuesAreCut) {
    // 5 << 20 is 5242880, the byte count the message has to give after the first 40 characters of
    // the name.
    const std::string longName(5 << 20, 'x');
    const KqtoolRun name =
        runKqtool({"encode", "-", "-o", path("out.hex")},
                  QByteArray::fromStdString(R"({"ias": [{"index": 0, "name": ")" + longName + R"("}]})"));
    EXPECT_EQ(name.exitCode, 1);
    EXPECT_EQ(name.err, "kqtool: -: ias[0].name: \"" + std::string(40, 'x') +
                            "... (5242880 bytes)\" is longer than 8 characters\n");

    const KqtoolRun key = runKqtool({"encode", "-", "-o", path("out.hex")},
                                    QByteArray::fromStdString("{\"" + std::string(1000, 'k') + "\": 1}"));
    EXPECT_EQ(key.exitCode, 1);
    // The bound leaves room for the cut key and the wording, but not for the 1000 characters of
    // the key.
    EXPECT_LT(key.err.size(), 200u) << key.err;
    EXPECT_NE(key.err.find("... (1000 bytes): unknown key"), std::string::npos) << key.err;

    const KqtoolRun command = runKqtool({QString(1000, 'c')});
    EXPECT_EQ(command.exitCode, 2);
    // A wrong command word also brings the hint line, so the bound is higher than for the key
    // above.
    EXPECT_LT(command.err.size(), 250u) << command.err;
}

} // namespace

TEST_F(KqtoolTest, HistoryListsTheKeptStatesNewestFirstAndExtractsOne) {
    const QString folder = path("history");
    UnitHistory history(folder);
    const QString base = writeImage("base.hex", TestImage::random(5).withAsciiNames());
    // Two images that differ only in the name of slot 2, so the history has exactly one change to
    // describe.
    const KqtoolRun named =
        runKqtool({"encode", "--profile", "windows", "--base", base, "-", "-o", path("lead.hex")},
                  R"({"ias": [{"index": 2, "name": "Lead"}]})");
    ASSERT_EQ(named.exitCode, 0) << named.err;
    const KqtoolRun renamed =
        runKqtool({"encode", "--profile", "windows", "--base", base, "-", "-o", path("solo.hex")},
                  R"({"ias": [{"index": 2, "name": "Solo"}]})");
    ASSERT_EQ(renamed.exitCode, 0) << renamed.err;
    const HexImage lead = readImage(path("lead.hex"));
    // The times are given explicitly and lie 30 seconds apart, so the order of the entries does
    // not depend on how fast the test runs.
    const QDateTime first = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_TRUE(history.add(lead, UnitReadReason::LoadFromKq, first).kept);
    ASSERT_TRUE(history.add(readImage(path("solo.hex")), UnitReadReason::BeforeSend, first.addSecs(30)).kept);

    const KqtoolRun list = runKqtool({"history", "--folder", folder});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const QStringList lines = QString::fromStdString(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << list.out;
    const QStringList newest = lines[0].split(QLatin1Char('\t'));
    // The columns are separated by tabs: the number, the time, the reason, one that is not checked
    // here, the change against the next older entry, and the file name used further down. The
    // oldest entry has nothing to be compared with and says so instead.
    ASSERT_EQ(newest.size(), 6) << lines[0].toStdString();
    EXPECT_EQ(newest[0], QStringLiteral("1"));
    EXPECT_EQ(newest[1], first.addSecs(30).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(newest[2], QStringLiteral("before send"));
    EXPECT_EQ(newest[4], QStringLiteral("Footswitch 3 name: Lead -> Solo"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\tload from KQ\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\toldest entry\t"))) << lines[1].toStdString();

    // By number, and by file name: the bytes the read kept.
    const KqtoolRun extract = runKqtool({"history", "--folder", folder, "2", "-o", path("back.hex")});
    ASSERT_EQ(extract.exitCode, 0) << extract.err;
    // Compares the EEPROM bytes and not the files, because the kept state and the extracted one
    // need not have the same text. Entry 2 is the older state, "Lead".
    EXPECT_EQ(eepromOf(readImage(path("back.hex"))), eepromOf(lead));
    const KqtoolRun byName = runKqtool({"history", "--folder", folder, newest[5], "-o", path("named.hex")});
    ASSERT_EQ(byName.exitCode, 0) << byName.err;
    EXPECT_EQ(eepromOf(readImage(path("named.hex"))), eepromOf(readImage(path("solo.hex"))));

    const KqtoolRun missing = runKqtool({"history", "--folder", folder, "3", "-o", path("none.hex")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no entry 3"), std::string::npos) << missing.err;
    EXPECT_FALSE(QFileInfo::exists(path("none.hex")));
    // A number without an output file, or an output file without a number, is an incomplete
    // command line and gives 2; a number that no entry has gives 1, as above.
    EXPECT_EQ(runKqtool({"history", "--folder", folder, "1"}).exitCode, 2);
    EXPECT_EQ(runKqtool({"history", "--folder", folder, "-o", path("x.hex")}).exitCode, 2);
}

TEST_F(KqtoolTest, HistoryReadsTheEditorsDataPlace) {
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    // The tool inherits this process's environment, so it looks for its data below the temporary
    // folder and not in the home of whoever runs the tests.
    qputenv("XDG_DATA_HOME", path("data").toUtf8());
    UnitHistory(path("data/kq-editor/history"))
        .add(readImage(writeImage("a.hex", TestImage::random(1).withAsciiNames())), UnitReadReason::Compare);
    const KqtoolRun list = runKqtool({"history"});
    // Put back before the first ASSERT: a failing one leaves the function at once, and later tests
    // would run with the changed variable.
    qputenv("XDG_DATA_HOME", before);
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("\tcompare with KQ\t"), std::string::npos) << list.out;
}
