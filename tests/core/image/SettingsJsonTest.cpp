/*
 * Checks how settings travel between an EditorDocument and JSON: which input is refused and with
 * what exact message, which fields a partial object changes, and that a full dump reads back to an
 * equal document. The diff-based tests take a dump, apply a parsed literal and compare with a
 * second dump, so they expect diff lines instead of a whole document. An apply is all or nothing.
 * What the document held beforehand also counts, because a value equal to the held one can pass
 * where a new one is refused.
 */
#include "image/SettingsJson.h"
#include "image/SettingsDiff.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kq;

namespace {

// A syntax error is reported with the text itself but does not stop the test: fromJson then gives
// a null document, whose object() is empty, so the caller goes on with an object that has no keys.
QJsonObject parse(const char* json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return doc.object();
}

QJsonObject jsonOf(const EditorDocument& doc) {
    return SettingsJson::toJson(doc, SettingsJsonExtra{"99", "11", "v 3.24"});
}

// What applying json to a start document changes, as diff lines.
std::vector<std::string> changesOf(const char* json, EditorDocument doc = EditorDocument()) {
    // This dump has to come before applyJson, which changes doc in place. doc is a by-value
    // parameter, so the caller's document is left alone.
    const QJsonObject before = jsonOf(doc);
    const Status status = SettingsJson::applyJson(parse(json), doc);
    // A refusal is reported here and the comparison still runs. It then gives an empty list, just
    // as an accepted object without effect does, so this report is what tells the two apart.
    EXPECT_TRUE(status.ok()) << status.message();
    return SettingsDiff::compare(before, jsonOf(doc));
}

using Lines = std::vector<std::string>;

// Pairs an input with the whole message it must produce. A place is named by index, as in
// ias[3].cmd[0].cc, but by position ("element 0") when the index itself is refused or the element
// is no object.
TEST(SettingsJson, RefusesUnknownKeysAndValuesOutOfRangeByName) {
    // Some limits depend on context: cc may reach 255 for type 2, 512 for type 41 and 1024 for
    // type 25, yet entry 72 stops at 255 even for type 25. A type given by name meets the limit of
    // its number, so "AFX1/2 - Preset" with 513 is refused as type 41.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {R"({"modell": 36})", "modell: unknown key"},
        {R"({"ias": [{"index": 1, "cmd": [{"index": 0, "typ": 2}]}]})", "ias[1].cmd[0].typ: unknown key"},
        {R"({"model": 9})", "model: 9 is out of range 10..99"},
        {R"({"model": "3G"})",
         "model: \"3G\" is neither a model code 10..99 nor a model byte of two hex digits"},
        {R"({"var_global_midi_channel": -1})", "var_global_midi_channel: -1 is out of range 0..255"},
        {R"({"var_exp1_cc": 1.5})", "var_exp1_cc: expected a whole number, got 1.5"},
        {R"({"var_exp1_cc": "7"})", "var_exp1_cc: expected a whole number, got \"7\""},
        {R"({"var_exp1_max_cc": 128})", "var_exp1_max_cc: 128 is out of range 0..127"},
        {R"({"var_presets_add_usethis": 2})", "var_presets_add_usethis: 2 is out of range 0..1"},
        {R"({"var_global_start_preset": 1025})", "var_global_start_preset: 1025 is out of range 0..1024"},
        {R"({"combobox_tuner": 3})", "combobox_tuner: 3 is out of range 0..2"},
        {R"({"combobox_extendclone": 9})", "combobox_extendclone: 9 is out of range 0..8"},
        {R"({"combobox_kleur_scene_ab": 8})", "combobox_kleur_scene_ab: 8 is out of range 0..7"},
        {R"({"combobox_device": 2})",
         "combobox_device: 2 is not one of the codes 0, 1, 3, 6, 7, 10-12, 20-23, 99"},
        {R"({"combobox_exp_as_button2": 100})",
         "combobox_exp_as_button2: 100 is not one of the codes 0, 15-22, 24, 30, 33, 46, 58, 66, 101-136"},
        {R"({"var_presets_add_pc_ch": [1, 2, 3]})",
         "var_presets_add_pc_ch: expected an array of 8 numbers, got an array"},
        {R"({"var_presets_add_cc_ch": [0, 0, 256, 0]})",
         "var_presets_add_cc_ch[2]: 256 is out of range 0..255"},
        {R"({"ias": [{"index": 84}]})", "ias: element 0, index: 84 is out of range 0..83"},
        {R"({"ias": {"index": 3}})", "ias: expected an array, got an object"},
        {R"({"ias": [3]})", "ias: element 0: expected an object, got 3"},
        {R"({"ias": [{"index": 3}, {"index": 3, "color": 1}]})", "ias: entry 3 is given twice"},
        {R"({"ias": [{"index": 3, "color": 8}]})", "ias[3].color: 8 is out of range 0..7"},
        {R"({"ias": [{"index": 3, "group": 5}]})", "ias[3].group: 5 is out of range 0..4"},
        {R"({"ias": [{"index": 3, "glbl": true}]})", "ias[3].glbl: expected a whole number, got true"},
        {R"({"ias": [{"index": 3, "steps": 2}]})", "ias[3].steps: 2 is out of range 0..1"},
        {R"({"ias": [{"index": 3, "name": "ABCDEFGHI"}]})",
         "ias[3].name: \"ABCDEFGHI\" is longer than 8 characters"},
        {R"({"ias": [{"index": 3, "name": "Ab\u0100"}]})",
         "ias[3].name: character 3 is not a byte: names hold one byte per character, U+0000..U+00FF"},
        {R"({"ias": [{"index": 3, "cmd": [{"index": 6}]}]})",
         "ias[3].cmd: element 0, index: 6 is out of range 0..5"},
        {R"({"ias": [{"index": 3, "cmd": [{"index": 0, "type": 256}]}]})",
         "ias[3].cmd[0].type: 256 is out of range 0..255"},
        {R"({"ias": [{"index": 3, "cmd": [{"index": 0, "type": 2, "cc": 256}]}]})",
         "ias[3].cmd[0].cc: 256 is out of range 0..255 for command type 2"},
        {R"({"ias": [{"index": 3, "cmd": [{"index": 0, "type": 41, "cc": 513}]}]})",
         "ias[3].cmd[0].cc: 513 is out of range 0..512 for command type 41"},
        {R"({"ias": [{"index": 80, "cmd": [{"index": 5, "type": 25, "cc": 1025}]}]})",
         "ias[80].cmd[5].cc: 1025 is out of range 0..1024 for command type 25"},
        // The RZ-2x rows store the first value in one byte and read a type above 80 as none.
        {R"({"ias": [{"index": 72, "cmd": [{"index": 0, "type": 25, "cc": 300}]}]})",
         "ias[72].cmd[0].cc: 300 is out of range 0..255 for command type 25"},
        {R"({"ias": [{"index": 75, "cmd": [{"type": 81}]}]})",
         "ias[75].cmd[0].type: 81 is out of range 0..80"},
        {R"({"ias": [{"index": 3, "cmd": [{"ch": 256}]}]})", "ias[3].cmd[0].ch: 256 is out of range 0..255"},
        {R"({"ias": [{"index": 3, "cmd": [{"type": "CC On Off"}]}]})",
         "ias[3].cmd[0].type: \"CC On Off\" is not the name of a command type"},
        {R"({"ias": [{"index": 3, "cmd": [{"type": "==   Kemper Profiler  =="}]}]})",
         "ias[3].cmd[0].type: \"==   Kemper Profiler  ==\" is not the name of a command type"},
        {R"({"ias": [{"index": 3, "cmd": [{"type": "AFX1/2 - Preset", "cc": 513}]}]})",
         "ias[3].cmd[0].cc: 513 is out of range 0..512 for command type 41"},
        {R"({"presets": [{"index": 99, "name": "ABCDEFGHIJKLM"}]})",
         "presets[99].name: \"ABCDEFGHIJKLM\" is longer than 12 characters"},
        {R"({"presets": [{"index": 0, "ison": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2]}]})",
         "presets[0].ison[17]: 2 is out of range 0..1"},
        {R"({"presets": [{"index": 0, "addpcnr": [1, 2]}]})",
         "presets[0].addpcnr: expected an array of 8 numbers, got an array"},
        {R"({"presets": [{"index": 100}]})", "presets: element 0, index: 100 is out of range 0..99"},
        {R"({"sysex": [{"index": 5, "value": "GG"}]})", "sysex[5]: \"GG\" is not one or two hex digits"},
        {R"({"sysex": ["F0", "123"]})", "sysex[1]: \"123\" is not one or two hex digits"},
        {R"({"sysex": [{"index": 5}]})", "sysex[5]: expected {\"index\": ..., \"value\": \"F0\"}"},
        {R"({"sysex": [{"index": 167, "value": ""}]})", "sysex[167]: \"\" is not one or two hex digits"},
        // A new name is stored as typed in the editor: printable ASCII, without white space at its ends
        // where a load drops it.
        {R"({"ias": [{"index": 3, "name": "Caf\u00e9"}]})",
         "ias[3].name: character 4 (U+00E9) is not printable ASCII, which names are stored in"},
        {R"({"ias": [{"index": 3, "name": "A\tB"}]})",
         "ias[3].name: character 2 (U+0009) is not printable ASCII, which names are stored in"},
        {R"({"ias": [{"index": 3, "name": "Lead "}]})",
         "ias[3].name: \"Lead \" starts or ends with a space, which a load of the image would drop"},
        {R"({"presets": [{"index": 7, "name": " Verse"}]})",
         "presets[7].name: \" Verse\" starts or ends with a space, which a load of the image would drop"},
    };
    const EditorDocument start;
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        EditorDocument doc;
        // Many of the cases address entry 3, so a marker name there shows whether part of a
        // refused object got through.
        doc.ias[3].name = "kept";
        const Status status = SettingsJson::applyJson(parse(json), doc);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.message(), message);
        // Nothing was applied, not even the keys before the refused one.
        EXPECT_EQ(doc.ias[3].name, "kept");
        // The marker is taken out again, otherwise the comparison would list ias[3].name as a
        // change.
        doc.ias[3].name = start.ias[3].name;
        EXPECT_EQ(SettingsDiff::compare(jsonOf(start), jsonOf(doc)), Lines{});
    }
}

// A name the image already holds passes as it is, whatever its bytes (a dump of any image encodes back);
// the A-D names keep their spaces, as their decode does.
TEST(SettingsJson, NamesTheImageHoldsPassUnchanged) {
    EditorDocument doc;
    doc.ias[3].name = "\x80\xE9 x\x01";
    doc.presets[7].name = "\xFF";
    // The dump is made from doc and applied to doc itself, so the names given equal the names held
    // and the rules for new names do not come into play.
    EXPECT_TRUE(SettingsJson::applyJson(jsonOf(doc), doc).ok());
    EXPECT_EQ(doc.ias[3].name, "\x80\xE9 x\x01");
    // This name is a new one. Entry 77 takes the space in front and the two at the end, while the
    // refusals above turn down "Lead " for entry 3.
    EXPECT_TRUE(SettingsJson::applyJson(parse(R"({"ias": [{"index": 77, "name": " AB  "}]})"), doc).ok());
    EXPECT_EQ(doc.ias[77].name, " AB  ");
}

// Puts a valid change and a refused one in the same object. An apply that wrote straight into the
// document would leave the name "X" behind, and the diff would show it.
TEST(SettingsJson, RefusalLeavesTheDocumentAsItWas) {
    EditorDocument doc;
    const QJsonObject before = jsonOf(doc);
    // "ias" is applied before "var_exp1_cc" is refused.
    const Status status =
        SettingsJson::applyJson(parse(R"({"ias": [{"index": 0, "name": "X"}], "var_exp1_cc": 300})"), doc);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(SettingsDiff::compare(before, jsonOf(doc)), Lines{});
}

TEST(SettingsJson, AppliesOnlyTheFieldsGiven) {
    EXPECT_EQ(changesOf(R"({"ias": [{"index": 3, "cmd": [{"index": 2, "ch": 9}]}]})"),
              Lines{"ias[3].cmd[2].ch: 1 -> 9"});
    // Without an index the position in the array counts: the first object goes to entry 0, the
    // second to entry 1.
    EXPECT_EQ(changesOf(R"({"ias": [{"name": "Clean"}, {"color": 3}]})"),
              (Lines{R"(ias[0].name: "ia1" -> "Clean")", "ias[1].color: 0 -> 3"}));
    EXPECT_EQ(
        changesOf(
            R"({"presets": [{"index": 4, "ison": [1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1]}]})"),
        (Lines{"presets[4].ison[0]: 0 -> 1", "presets[4].ison[8]: 0 -> 1", "presets[4].ison[16]: 0 -> 1",
               "presets[4].ison[17]: 0 -> 1"}));
    // Both forms can be mixed: plain strings take their position, an object names its index. The
    // digits stay as typed, so "7f" keeps its small letter and "a" is not padded.
    EXPECT_EQ(
        changesOf(R"({"sysex": ["F0", "7f", {"index": 167, "value": "a"}]})"),
        (Lines{R"(sysex[0]: "00" -> "F0")", R"(sysex[1]: "00" -> "7f")", R"(sysex[167]: "00" -> "a")"}));
    // The diff has an order of its own: model comes first and combobox_device last, although the
    // input gives them the other way round. An array gives one line for each changed element.
    EXPECT_EQ(changesOf(R"({"var_presets_add_cc_cc": [1, 2, 3, 4], "combobox_device": 20, "model": 22})"),
              (Lines{"model: 36 -> 22", "var_presets_add_cc_cc[0]: 0 -> 1",
                     "var_presets_add_cc_cc[1]: 0 -> 2", "var_presets_add_cc_cc[2]: 0 -> 3",
                     "var_presets_add_cc_cc[3]: 0 -> 4", "combobox_device: 99 -> 20"}));
    // The read-only keys are accepted and change nothing.
    EXPECT_EQ(
        changesOf(
            R"({"platform_marker": "88", "layout_marker": "12", "firmware": "v 1.0", "pijl_exp": [0, 0, 0, 0]})"),
        Lines{});
}

TEST(SettingsJson, AcceptsTheEditorsLimits) {
    // Values right at the limit: 512 for type 41, 1024 for type 25 in entry 76, and 255 with type
    // 80, the highest that entry 72 takes.
    EXPECT_EQ(changesOf(R"({"ias": [{"index": 0, "cmd": [{"type": 41, "cc": 512}]},
                                    {"index": 76, "cmd": [{"type": 25, "cc": 1024}]},
                                    {"index": 72, "cmd": [{"type": 80, "cc": 255}]}]})"),
              (Lines{"ias[0].cmd[0].type: 0 -> 41", "ias[0].cmd[0].cc: 1 -> 512",
                     "ias[72].cmd[0].type: 0 -> 80", "ias[72].cmd[0].cc: 1 -> 255",
                     "ias[76].cmd[0].type: 0 -> 25", "ias[76].cmd[0].cc: 1 -> 1024"}));
    // "Twelve chars" uses the full 12 characters of a preset name, and ! and ~ are the ends of
    // printable ASCII apart from the space. The default names count from one, so entry 9 starts as
    // "ia10".
    EXPECT_EQ(changesOf(R"({"ias": [{"index": 9, "name": "~!ABCDE", "holdtype": 255}],
                            "presets": [{"index": 0, "name": "Twelve chars"}]})"),
              (Lines{R"(ias[9].name: "ia10" -> "~!ABCDE")", "ias[9].holdtype: 0 -> 255",
                     R"(presets[0].name: "Preset 1" -> "Twelve chars")"}));
}

TEST(SettingsJson, CommandTypesByTheirNames) {
    // Names become numbers, so the diff shows 2, 25 and 80. "none" is type 0, the default, and
    // gives no line, but it still takes position 1 and so puts the third object at cmd[2].
    EXPECT_EQ(changesOf(R"({"ias": [{"index": 2, "cmd": [{"type": "CC On/Off", "cc": 64},
                                                         {"type": "none"},
                                                         {"type": "AFX3/FM3 - Preset", "cc": 1024}]},
                                    {"index": 72, "cmd": [{"type": "QC - Looper"}]}]})"),
              (Lines{"ias[2].cmd[0].type: 0 -> 2", "ias[2].cmd[0].cc: 1 -> 64", "ias[2].cmd[2].type: 0 -> 25",
                     "ias[2].cmd[2].cc: 1 -> 1024", "ias[72].cmd[0].type: 0 -> 80"}));
}

TEST(SettingsJson, AnAxeFxPresetAboveTheEditorsLimitPassesOnlyUnchanged) {
    EditorDocument base;
    base.ias[5].cmd[0] = Cmd{TYPE_AFX3_PRESETS, 5000, 39};
    // Its own dump is accepted as it stands.
    EditorDocument same = base;
    EXPECT_TRUE(SettingsJson::applyJson(jsonOf(base), same).ok());
    EXPECT_EQ(same.ias[5].cmd[0], base.ias[5].cmd[0]);
    // A changed number, or the same number under another type, is checked.
    for (const char* json : {R"({"ias": [{"index": 5, "cmd": [{"cc": 5001}]}]})",
                             R"({"ias": [{"index": 5, "cmd": [{"type": 41}]}]})",
                             R"({"ias": [{"index": 6, "cmd": [{"type": 25, "cc": 5000}]}]})"}) {
        EditorDocument doc = base;
        // 5001 is a new number, type 41 measures the held 5000 against a limit of 512, and 5000 is
        // new to entry 6 even though entry 5 holds it.
        EXPECT_FALSE(SettingsJson::applyJson(parse(json), doc).ok()) << json;
    }
}

TEST(SettingsJson, ModelBytesThatAreNoCodeTravelAsTheirCharacters) {
    EditorDocument doc;
    doc.model_byte_kept = "0A";
    const QJsonObject json = jsonOf(doc);
    // toString() gives an empty string for a JSON number, so this also proves that the kept byte
    // is written as text.
    EXPECT_EQ(json["model"].toString(), "0A");
    EditorDocument back;
    ASSERT_TRUE(SettingsJson::applyJson(json, back).ok());
    EXPECT_EQ(back.model_byte_kept, "0A");
    // A number chooses a model and drops the kept byte.
    ASSERT_TRUE(SettingsJson::applyJson(parse(R"({"model": 15})"), back).ok());
    EXPECT_EQ(back.model, 15);
    EXPECT_EQ(back.model_byte_kept, "");
}

// Fills the document with values that vary by index, so that entries swapped or shifted on the way
// would show, then sends it through JSON into a fresh document. The values must stay within the
// accepted ranges, since a single one outside would refuse the whole object.
TEST(SettingsJson, EveryFieldSurvivesToJsonAndBack) {
    EditorDocument doc;
    for (int s = 0; s < MAX4; ++s) {
        IA& ia = doc.ias[s];
        // s % 75 runs from 0 to 74, giving the characters '0' (48) to 'z' (122). They are
        // printable and not spaces, so the name passes the rules for new ones.
        ia.name = std::string("# e") + static_cast<char>('0' + s % 75);
        // Up to entry 71 the number reaches 4 * 71 = 284, more than one byte holds. From entry 72
        // on it is s itself, which fits the rows that store it in one byte.
        ia.cmd[s % 6] = s < 72 ? Cmd{TYPE_AFX3_PRESETS, 4 * s, 200 - s} : Cmd{TYPE_PC, s, 200 - s};
        ia.glbl = s % 2 == 1;
        ia.steps = s % 3 == 1;
        ia.color = s % 8;
        ia.group = s % 5;
        ia.holdtype = 200 + s % 50;
    }
    for (int p = 0; p < kPresetCount; ++p) {
        doc.presets[p].name = "P" + std::to_string(p * 37);
        doc.presets[p].ison[p % 18] = 1;
        doc.presets[p].addpcnr[p % 8] = 255 - p;
        doc.presets[p].addcconoff[p % 4] = 7;
    }
    for (int i = 0; i < kSysexCount; ++i) {
        // One digit and two, small letter and capital, because the text itself has to come back
        // and not only its value.
        doc.sysex[i] = i % 3 == 0 ? "f" : "A0";
    }
    doc.model = 22;
    doc.var_presets_add_usethis = 1;
    doc.var_presets_add_pc_ch = {1, 2, 3, 4, 5, 6, 7, 0};
    doc.var_presets_add_cc_cc = {10, 20, 30, 40};
    doc.var_presets_add_cc_ch = {16, 0, 16, 0};
    doc.combobox_exp_as_button3 = 136;
    doc.combobox_device = 23;
    doc.var_global_start_preset = 1000;
    doc.var_global_exp3_max = 255;

    EditorDocument back;
    ASSERT_TRUE(SettingsJson::applyJson(jsonOf(doc), back).ok());
    // The diff names the fields that differ, but it cannot show a field that toJson leaves out of
    // both dumps. The direct comparisons of the three arrays cover that.
    EXPECT_EQ(SettingsDiff::compare(jsonOf(doc), jsonOf(back)), Lines{});
    EXPECT_EQ(back.ias, doc.ias);
    EXPECT_EQ(back.presets, doc.presets);
    EXPECT_EQ(back.sysex, doc.sysex);
    // The check boxes a decode derives from the channels follow them.
    EXPECT_EQ(back.var_presets_add_pc_onoff, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 0}));
    // doc does not set the check boxes, so the expected values are written out: {16, 0, 16, 0}
    // gives {1, 0, 1, 0}.
    EXPECT_EQ(back.var_presets_add_cc_onoff, (std::array<int, 4>{1, 0, 1, 0}));
}

TEST(SettingsJson, TextIsPlainAsciiInReadingOrderAndParsesBack) {
    EditorDocument doc;
    doc.ias[0].name = "\xe9t\xe9";
    // The length 3 is needed, because a plain literal would end the string at the zero byte after
    // "a".
    doc.presets[0].name = std::string("a\0b", 3);
    const QJsonObject json = jsonOf(doc);
    const QByteArray text = SettingsJson::toText(json);
    // The cast matters where char is signed: 0xE9 would be negative there and pass as less than
    // 0x7F.
    EXPECT_TRUE(
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x7F; }));
    // QJsonObject keeps its keys sorted, which would put combobox_device before model. toText
    // writes model first, so it must set its own order.
    EXPECT_TRUE(text.startsWith("{\n    \"model\": 36,\n    \"platform_marker\": \"99\",\n"));
    EXPECT_TRUE(text.contains(R"("name": "\u00e9t\u00e9")"));
    EXPECT_TRUE(text.contains(R"({"type": 0, "cc": 1, "ch": 1})"));
    EXPECT_EQ(QJsonDocument::fromJson(text).object(), json);
}

} // namespace
