#include "KqTool.h"

#include "HistoryCommand.h"

#include "image/HexFile.h"
#include "image/ImageCheck.h"
#include "image/MessageText.h"
#include "image/SettingsDiff.h"
#include "image/SettingsJson.h"
#include "image/SettingsLoader.h"
#include "model/Catalogue.h"
#include "model/EditorDocument.h"
#include "model/Identity.h"
#include "model/SettingFields.h"
#include "model/Slots.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <QJsonArray>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <set>

namespace kq {

namespace {

constexpr const char* kSynopsis = R"(Usage:
  kqtool dump [--profile windows|macos] FILE.hex
  kqtool encode [--profile windows|macos] [--base FILE.hex] SETTINGS.json -o OUT.hex
  kqtool check FILE.hex
  kqtool diff [--paths] A.hex B.hex
  kqtool types | devices | colours [--profile windows|macos]
  kqtool history [--folder DIR] [ENTRY -o OUT.hex]
  kqtool --help | --version
)";

constexpr const char* kHint = "Run 'kqtool --help' for the commands, the settings JSON and the exit codes.\n";

constexpr const char* kHelp = R"(
Commands:
  dump      Print every setting of a KQ settings image as JSON, decoded as the editor decodes it,
            starting from the editor's start values.
  encode    Apply the settings of SETTINGS.json ("-": standard input) to the decoded base image, or
            without --base to the editor's start values over an erased EEPROM (every byte FF), encode
            them as the editor saves and write OUT.hex with fresh checksums. OUT.hex is replaced only
            when the whole image was written; nothing is written when a setting is refused.
  check     Say whether the editor can load FILE.hex and list what is wrong or odd in it.
  diff      List the settings that differ, one per line, in the editor's words as "compare with KQ"
            shows them: "Footswitch 3 name: Lead -> Solo", "Global: Midi Channel: 5 -> 7". With
            --paths as "path: value-in-A -> value-in-B", the paths and values of the settings JSON.
  types     List every command type: its code and its name, tab-separated.
  devices   List the external devices of the Global tab: the code combobox_device holds, and the name.
  colours   List the colours: the index that color and the colour settings hold, the name, and the
            colour the editor paints it with under the profile.
  history   List the states of the KQ that the editor's reads kept (load from KQ, the read before a
            send, compare with KQ, the backup before a firmware update), newest first, one per line
            with tabs between: its number, the date and time of the read, what read it, the model,
            what differs from the entry before it (in the words of diff) and its file name. With
            ENTRY (a number from the list, or a file name) and -o, write that state to OUT.hex.
            The entries are plain settings images in the history folder of the editor's data place,
            ~/.local/share/kq-editor/history on Linux; --folder names another.

Options:
  --profile windows|macos  The platform profile; default: this system's (KQ_PROFILE overrides it).
                           encode writes its platform marker, 99 for windows and 88 for macos. A dump
                           is the same under both profiles.
  --base FILE.hex          encode: the image whose settings and unknown bytes the output keeps.
  --paths                  diff: name the settings by their JSON paths.
  -o OUT.hex               encode: the file to write.
  -h, --help               Print this text.
  --version                Print the version of the editor kqtool belongs to.

Settings JSON, as dump writes it; encode accepts any subset of its keys:
  model            the model code, 10..99 (15 KQ-5, 23 KQ-6, 33 KQ-9, 26 KQ-12 2x6, 34 KQ-12 3x4,
                   36 KQ-18, 22 KQ-22+). A model byte that is no number from 10 on is shown, and
                   taken back, as its two hex characters, e.g. "0A": the editor keeps such a byte.
  ias              the 84 button slots, numbered from 0: {name, cmd: 6 x {type, cc, ch}, glbl, steps,
                   color, group, holdtype}. Footswitch n, numbered as the grid numbers it (1-18 on
                   page A, 37-54 on page B), is slot n - 1, its long press slot n + 17. Slots 72-75
                   are the RZ-2x rows 1-4, 76-79 the buttons A-D, 80-83 their long presses; encode
                   notes each of these it changes.
  presets          the 100 presets, numbered from 0: {name, ison: 18 flags, addpcnr: 8 numbers,
                   addcconoff: 4 numbers}.
  sysex            168 texts of one or two hex digits: 160 string bytes, then the 8 prefix bytes.
  var_*            the settings of the Presets, Exp. Input, SysEx and Global tabs, named after the
  combobox_*       editor's own variables. combobox_device and combobox_exp_as_button1..3 hold codes,
                   the other combobox_* keys the position in their list.
  platform_marker, layout_marker, firmware, pijl_exp
                   read only: encode accepts and ignores them. The profile decides the platform
                   marker, the layout marker is always written as 11 and the firmware bytes are kept.

  An element of ias, presets, a slot's cmd or sysex stands for the entry at its position, or, given as
  an object with "index", for that entry: {"ias": [{"index": 2, "cmd": [{"index": 0, "type": 3}]}]}
  changes only the type of command 1 of slot 2; sysex also takes {"index": 5, "value": "F0"}. Fields
  left out keep their values.
  A command's type is its code or its name as "kqtool types" lists it: {"type": "CC On/Off"} is
  {"type": 2}.
  Flags (glbl, steps, ison, pijl_exp) are 0 or 1. Other numbers: 0..255 for one-byte values; color 0..7;
  group 0..4; an RZ-2x command's type 0..80. A command's cc is 0..255, except for "AFX1/2 - Preset"
  (type 41, up to 512) and "AFX3/FM3 - Preset" (type 25, up to 1024) in slots 0-71 and 76-83, which
  store the bank as well; a larger number that the base already holds for that command passes
  unchanged.
)";

// Follows the settings' ranges.
constexpr const char* kHelpRest =
    R"(  Names are byte strings: each character stands for one byte, U+0000..U+00FF (Latin-1). dump writes
  the bytes 7F..FF as \u007f..\u00ff, so that every byte survives a dump -> encode round trip. Slot
  names hold up to 8 characters, preset names up to 12 (the image stores 11). A name the base already
  holds passes unchanged; a new name must be printable ASCII without a space at its start or end (the
  A-D names may keep their spaces), as the editor takes typed names.

  encode refuses, and writes nothing, when a setting would not come back as given from the image it
  writes: a preset beyond 50 in the per-preset PC/CC mode, PC numbers or CC states in the 100-preset
  mode, a value the editor reads differently (an Expr 1 maximum of 0, a start preset from 768), and a
  key given twice in one object.

Exit status:
  0  done; check: the editor can load the file; diff: no setting differs
  1  input refused, or the output could not be written, with the reason on standard error;
     diff: the images differ
  2  wrong usage
)";

// The ranges of the var_* and combobox_* settings whose range is not a whole byte, from the settings table,
// wrapped to the help's width.
std::string settingRangesText() {
    std::vector<std::string> items;
    std::set<std::string> named;
    for (const SettingField& field : settingFields()) {
        if (!field.inImage() || field.codes != nullptr || !named.insert(field.name).second) {
            continue;
        }
        if (field.rule == ByteRule::BankPair) {
            const int highest = (kHighestBank + 1) * 128 - 1;
            items.push_back(std::string(field.name) + " 0.." + std::to_string(highest) + " (a bank above " +
                            std::to_string(kHighestBank) + " loads as 0)");
        } else if (field.max != 255) {
            items.push_back(std::string(field.name) + " 0.." + std::to_string(field.max));
        }
    }
    std::string text;
    std::string line = "  Settings whose range is not 0..255:";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string item = items[i] + (i + 1 < items.size() ? ";" : ".");
        if (line.size() + 1 + item.size() > 100) {
            text += line + "\n";
            line = " ";
        }
        line += " " + item;
    }
    text += line;
    return text + "\n";
}

// The first key given twice in one object of valid JSON text, with the path of its object; QJsonDocument
// would silently keep only the last of them.
std::optional<std::string> duplicateKey(const QByteArray& text) {
    struct Level {
        bool object;
        std::string path;
        std::set<QString> keys;
        bool expectKey;
        int index;
        std::string lastKey;
    };
    std::vector<Level> levels;
    const auto childPath = [&levels]() {
        if (levels.empty()) {
            return std::string();
        }
        const Level& l = levels.back();
        const std::string base = l.path.empty() ? std::string() : l.path;
        return l.object ? (base.empty() ? l.lastKey : base + "." + l.lastKey)
                        : base + "[" + std::to_string(l.index) + "]";
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            levels.push_back(Level{c == '{', childPath(), {}, c == '{', 0, {}});
        } else if (c == '}' || c == ']') {
            if (!levels.empty()) {
                levels.pop_back();
            }
        } else if (c == ',' && !levels.empty()) {
            levels.back().expectKey = levels.back().object;
            ++levels.back().index;
        } else if (c == '"') {
            qsizetype end = i + 1;
            while (end < text.size() && text[end] != '"') {
                end += text[end] == '\\' ? 2 : 1;
            }
            if (!levels.empty() && levels.back().object && levels.back().expectKey) {
                // The key as JSON reads it, escapes resolved.
                const QString key =
                    QJsonDocument::fromJson("[" + text.mid(i, end - i + 1) + "]").array().at(0).toString();
                Level& level = levels.back();
                level.lastKey = key.toStdString();
                if (!level.keys.insert(key).second) {
                    const std::string where =
                        level.path.empty() ? "the settings" : cutForMessage(level.path, 80);
                    return "key \"" + cutForMessage(level.lastKey) + "\" is given twice in " + where;
                }
                level.expectKey = false;
            }
            i = end;
        }
    }
    return std::nullopt;
}

// The settings JSON with the forms the image stores them in: SysEx digits upper case, the A-D names
// padded to eight characters.
QJsonObject asStored(QJsonObject json) {
    QJsonArray sysex = json.value("sysex").toArray();
    for (qsizetype i = 0; i < sysex.size(); ++i) {
        sysex[i] = sysex[i].toString().toUpper();
    }
    json["sysex"] = sysex;
    QJsonArray ias = json.value("ias").toArray();
    for (int slot = kFirstAbcdSlot; slot < MAX4 && slot < ias.size(); ++slot) {
        QJsonObject ia = ias[slot].toObject();
        ia["name"] = ia.value("name").toString().leftJustified(8, QLatin1Char(' '));
        ias[slot] = ia;
    }
    json["ias"] = ias;
    return json;
}

// The paths of the lines of a SettingsDiff comparison.
std::set<std::string> diffPaths(const QJsonObject& a, const QJsonObject& b) {
    std::set<std::string> paths;
    for (const std::string& line : SettingsDiff::compare(a, b)) {
        paths.insert(line.substr(0, line.find(": ")));
    }
    return paths;
}

// The first setting that was asked to change but that a load of the encoded image would give back
// otherwise (a preset the image's preset mode does not hold, a value the decode reads differently), as
// "path: asked -> what a load gives".
std::optional<std::string> notStoredAsGiven(const EditorDocument& base, const EditorDocument& asked,
                                            const HexImage& encoded) {
    EditorDocument loaded;
    loaddata(encoded, loaded);
    const SettingsJsonExtra none;
    const QJsonObject before = asStored(SettingsJson::toJson(base, none));
    const QJsonObject wanted = asStored(SettingsJson::toJson(asked, none));
    const QJsonObject stored = asStored(SettingsJson::toJson(loaded, none));
    const std::set<std::string> changed = diffPaths(before, wanted);
    for (const std::string& line : SettingsDiff::compare(wanted, stored)) {
        if (changed.count(line.substr(0, line.find(": "))) != 0) {
            return line;
        }
    }
    return std::nullopt;
}

// Settings JSON as dump writes it is about 100 KB; a file may add any amount of white space.
constexpr qint64 kLargestJson = qint64{16} << 20;

std::string jsonTooLarge() {
    return "holds more than " + sizeText(kLargestJson) +
           " (settings JSON as kqtool dump writes it is about 100 KB), so it was not read";
}

// The reason of a failed read, naming the file once.
std::string withPath(const std::string& path, const std::string& message) {
    return message.find(path) != std::string::npos ? message : path + ": " + message;
}

} // namespace

int KqTool::run(const std::vector<std::string>& args) {
    const int status = runCommand(args);
    errno = 0;
    m_out.flush();
    if (!m_out) {
        const int error = errno;
        m_err << "kqtool: cannot write to standard output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
        return kRefused;
    }
    return status;
}

int KqTool::runCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        return usageError("no command given");
    }
    // "colors" is taken as well, as the JSON spells the colour of a slot.
    const std::string command = args.front() == "colors" ? "colours" : args.front();
    if (command == "-h" || command == "--help") {
        m_out << kSynopsis << kHelp << settingRangesText() << kHelpRest;
        return kDone;
    }
    if (command == "--version") {
        m_out << "kqtool " << VERSION << " (build " << BUILD << ")\n" << LICENCE_NOTICE;
        return kDone;
    }
    const bool lists = command == "types" || command == "devices" || command == "colours";
    if (!lists && command != "dump" && command != "encode" && command != "check" && command != "diff" &&
        command != "history") {
        return usageError("unknown command '" + cutForMessage(command) + "'");
    }
    Arguments parsed;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const std::string& a : rest) {
        if (a == "-h" || a == "--help") {
            m_out << kSynopsis << kHelp << settingRangesText() << kHelpRest;
            return kDone;
        }
    }
    if (command == "history") {
        return HistoryCommand(m_out, m_err).run(rest);
    }
    if (!parse(command, rest, parsed)) {
        return kUsage;
    }
    if (command == "dump") {
        return dump(parsed);
    }
    if (command == "encode") {
        return encode(parsed);
    }
    if (command == "check") {
        return check(parsed);
    }
    if (lists) {
        return list(command, parsed);
    }
    return diff(parsed);
}

bool KqTool::parse(const std::string& command, const std::vector<std::string>& args, Arguments& out) {
    const bool takesProfile = command == "dump" || command == "encode" || command == "colours";
    const bool isEncode = command == "encode";
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (operandsOnly || arg == "-" || arg.empty() || arg[0] != '-') {
            out.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        if (arg == "--paths" && command == "diff") {
            out.paths = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const bool known = (name == "--profile" && takesProfile) || (name == "--base" && isEncode) ||
                           ((name == "-o" || name == "--output") && isEncode);
        if (!known) {
            usageError(command + ": unknown option '" + cutForMessage(name) + "'");
            return false;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                usageError(command + ": option '" + cutForMessage(name) + "' needs a value");
                return false;
            }
            value = args[++i];
        }
        if (name == "--profile") {
            out.profile = profileFromName(*value);
            if (!out.profile) {
                usageError(command + ": unknown profile '" + cutForMessage(*value) + "' (windows or macos)");
                return false;
            }
        } else if (name == "--base") {
            out.base = *value;
        } else {
            out.output = *value;
        }
    }
    const bool lists = command == "types" || command == "devices" || command == "colours";
    const std::size_t wanted = lists ? 0 : command == "diff" ? 2 : 1;
    if (out.operands.size() != wanted) {
        usageError(command + ": expected " + (wanted == 0 ? "no" : std::to_string(wanted)) +
                   (wanted == 1 ? " file" : " files") + ", got " + std::to_string(out.operands.size()));
        return false;
    }
    if (isEncode && !out.output) {
        usageError("encode: the output file is missing (-o OUT.hex)");
        return false;
    }
    return true;
}

int KqTool::usageError(const std::string& reason) {
    m_err << "kqtool: " << reason << "\n" << kHint;
    return kUsage;
}

bool KqTool::refuseFolder(const std::string& path) {
    if (path == "-" || !QFileInfo(QString::fromStdString(path)).isDir()) {
        return false;
    }
    refuse(path, "is a folder, not a file");
    return true;
}

int KqTool::refuse(const std::string& path, const std::string& reason) {
    m_err << "kqtool: " << withPath(path, reason) << "\n";
    return kRefused;
}

void KqTool::note(const std::string& path, const std::string& text) {
    m_err << "kqtool: " << path << ": note: " << text << "\n";
}

bool KqTool::loadImage(const std::string& path, HexImage& image, EditorDocument& document) {
    if (refuseFolder(path)) {
        return false;
    }
    const LoadOutcome outcome = loadSettingsFile(path, image, document);
    if (!outcome.status.ok()) {
        refuse(path, outcome.status.message());
        return false;
    }
    // What the editor reads otherwise than the file says, or does not keep, as the editor's load says it.
    for (const Finding& finding : outcome.findings) {
        if (finding.severity == Finding::Severity::Warning) {
            note(path, (finding.line > 0 ? "line " + std::to_string(finding.line) + ": " : std::string()) +
                           finding.text);
        }
    }
    for (const std::string& message : outcome.decode.messages) {
        note(path, message);
    }
    return true;
}

int KqTool::dump(const Arguments& args) {
    const std::string& path = args.operands[0];
    HexImage image;
    EditorDocument document;
    if (!loadImage(path, image, document)) {
        return kRefused;
    }
    const QByteArray text =
        SettingsJson::toText(SettingsJson::toJson(document, SettingsJsonExtra::fromImage(image)));
    m_out.write(text.constData(), text.size());
    return kDone;
}

int KqTool::encode(const Arguments& args) {
    const std::string& jsonPath = args.operands[0];
    const Profile profile = args.profile.value_or(detectProfile());

    if (refuseFolder(jsonPath)) {
        return kRefused;
    }
    QFile file;
    if (jsonPath == "-") {
        if (!file.open(stdin, QIODevice::ReadOnly)) {
            return refuse(jsonPath, "cannot read standard input: " + file.errorString().toStdString());
        }
    } else {
        const QString qpath = QString::fromStdString(jsonPath);
        if (!QFileInfo(qpath).isFile()) {
            return refuse(jsonPath, kFileDoesNotExist);
        }
        file.setFileName(qpath);
        if (!file.open(QIODevice::ReadOnly)) {
            return refuse(jsonPath, "cannot read: " + file.errorString().toStdString());
        }
    }
    // Nothing larger than settings JSON may be is read, from a file or from an endless pipe.
    if (!file.isSequential() && file.size() > kLargestJson) {
        return refuse(jsonPath, jsonTooLarge());
    }
    QByteArray jsonText;
    for (;;) {
        // A pipe gives what it holds at the moment; reading goes on to its end or beyond the limit.
        const QByteArray more = file.read(kLargestJson + 1 - jsonText.size());
        if (file.error() != QFileDevice::NoError) {
            return refuse(jsonPath, "cannot read: " + file.errorString().toStdString());
        }
        if (more.isEmpty()) {
            break;
        }
        jsonText += more;
        if (jsonText.size() > kLargestJson) {
            return refuse(jsonPath, jsonTooLarge());
        }
    }
    if (jsonText.startsWith("\xEF\xBB\xBF")) {
        jsonText.remove(0, 3); // a byte order mark, as some Windows editors write
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(jsonText, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return refuse(jsonPath, "not valid JSON at offset " + std::to_string(parseError.offset) + ": " +
                                    parseError.errorString().toStdString());
    }
    if (!json.isObject()) {
        return refuse(jsonPath, "expected a JSON object of settings");
    }
    if (const auto twice = duplicateKey(jsonText)) {
        return refuse(jsonPath, *twice);
    }

    HexImage image = HexImage::erased();
    EditorDocument document;
    if (args.base && !loadImage(*args.base, image, document)) {
        return kRefused;
    }
    const EditorDocument base = document;
    const Status applied = SettingsJson::applyJson(json.object(), document);
    if (!applied.ok()) {
        return refuse(jsonPath, applied.message());
    }
    updatedata(document, image, profile);
    if (const auto lost = notStoredAsGiven(base, document, image)) {
        const bool fiftyPresets = document.var_presets_add_usethis != 0;
        const bool beyondPresets = lost->rfind("presets[", 0) == 0 &&
                                   std::stoi(lost->substr(8)) >= (fiftyPresets ? 50 : kPresetCount);
        if (beyondPresets) {
            return refuse(jsonPath, lost->substr(0, lost->find(']') + 1) +
                                        ": the image holds presets 1 to 50 only, in the per-preset PC/CC "
                                        "mode (var_presets_add_usethis 1)");
        }
        if (!fiftyPresets &&
            (lost->find(".addpcnr") != std::string::npos || lost->find(".addcconoff") != std::string::npos)) {
            return refuse(jsonPath, lost->substr(0, lost->find(": ")) +
                                        ": PC numbers and CC states are stored only in the per-preset PC/CC "
                                        "mode (var_presets_add_usethis 1)");
        }
        return refuse(jsonPath, "the image cannot hold this as given; a load of it would give " + *lost);
    }
    const Status written = write_hex_checksummed(image, *args.output);
    if (!written.ok()) {
        return refuse(*args.output, written.message());
    }
    // Slots beyond the grid's footswitches are easily taken for footswitches: say what was changed.
    for (int slot = kFirstRz2xSlot; slot < MAX4; ++slot) {
        if (!(document.ias[static_cast<std::size_t>(slot)] == base.ias[static_cast<std::size_t>(slot)])) {
            note(jsonPath, "ias[" + std::to_string(slot) + "] is " + slotWords(slot) +
                               ", no footswitch of the grid (footswitch n is ias[n - 1])");
        }
    }
    return kDone;
}

int KqTool::check(const Arguments& args) {
    const std::string& path = args.operands[0];
    if (refuseFolder(path)) {
        return kRefused;
    }
    const QString qpath = QString::fromStdString(path);
    if (!QFileInfo(qpath).isFile()) {
        return refuse(path, kFileDoesNotExist);
    }
    QFile file(qpath);
    if (!file.open(QIODevice::ReadOnly)) {
        return refuse(path, "cannot read: " + file.errorString().toStdString());
    }
    HexLineReader reader(file, kSettingsTextLimits);
    const std::vector<ImageCheck::Finding> findings = ImageCheck::checkLines(reader);

    const auto count = [&findings](ImageCheck::Severity severity) {
        return std::count_if(findings.begin(), findings.end(),
                             [severity](const ImageCheck::Finding& f) { return f.severity == severity; });
    };
    const auto plural = [](long n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    const long errors = count(ImageCheck::Severity::Error);
    const long warnings = count(ImageCheck::Severity::Warning);
    const bool loadable = ImageCheck::loadable(findings);
    m_out << path << ": "
          << (loadable ? "the editor can load this image" : "the editor cannot load this image");
    if (!findings.empty()) {
        m_out << " (" << (errors > 0 ? plural(errors, "error") + ", " : "") << plural(warnings, "warning")
              << ")";
    }
    m_out << "\n";
    for (const ImageCheck::Finding& f : findings) {
        m_out << path << (f.line > 0 ? ":" + std::to_string(f.line) : "") << ": "
              << ImageCheck::severityName(f.severity) << ": " << f.text << "\n";
    }
    m_out.flush();
    if (!loadable) {
        const auto firstError =
            std::find_if(findings.begin(), findings.end(), [](const ImageCheck::Finding& f) {
                return f.severity == ImageCheck::Severity::Error;
            });
        const std::string where =
            firstError->line > 0 ? "line " + std::to_string(firstError->line) + ": " : "";
        return refuse(path, "the editor cannot load this image: " + where + firstError->text);
    }
    return kDone;
}

int KqTool::diff(const Arguments& args) {
    QJsonObject settings[2];
    for (int i = 0; i < 2; ++i) {
        HexImage image;
        EditorDocument document;
        if (!loadImage(args.operands[static_cast<std::size_t>(i)], image, document)) {
            return kRefused;
        }
        settings[i] = SettingsJson::toJson(document, SettingsJsonExtra::fromImage(image));
    }
    const std::vector<std::string> lines = args.paths ? SettingsDiff::compare(settings[0], settings[1])
                                                      : SettingsDiff::inWords(settings[0], settings[1]);
    for (const std::string& line : lines) {
        m_out << line << "\n";
    }
    m_out.flush();
    return lines.empty() ? kDone : kRefused;
}

int KqTool::list(const std::string& command, const Arguments& args) {
    if (command == "types") {
        for (const Choice& type : catalogue::commandTypes()) {
            m_out << type.code << "\t"
                  << (type.caption.empty() ? "(no name: no list of the editor offers it)" : type.caption)
                  << "\n";
        }
    } else if (command == "devices") {
        for (const Choice& device : catalogue::devices()) {
            m_out << device.code << "\t" << device.caption << "\n";
        }
    } else {
        const Profile profile = args.profile.value_or(detectProfile());
        const std::vector<std::string>& names = catalogue::kleuren();
        for (std::size_t i = 0; i < names.size(); ++i) {
            m_out << i << "\t" << names[i] << "\t" << catalogue::colors(static_cast<int>(i), profile) << "\n";
        }
    }
    return kDone; // run() reports output that cannot be written
}

} // namespace kq
