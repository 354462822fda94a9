/*
 * Checks how differences between two settings documents are put into words. The tests feed setting
 * paths to SettingsDiff::words and numbers to SettingsDiff::valueWords, then check the finished
 * lines that inWords builds from two JSON forms. Small tables pin single names and values, a walk
 * over settingFields() covers the whole settings table, and two random images exercise the full
 * path from hex text through loaddata and SettingsJson::toJson to the lines. A path or value
 * without a known wording comes back as it stands, so several checks look for that fallback.
 */
#include "TestImage.h"
#include "TestSupport.h"

#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "image/SettingsDiff.h"
#include "image/SettingsJson.h"
#include "model/Catalogue.h"
#include "model/EditorDocument.h"
#include "model/SettingFields.h"
#include "model/Slots.h"

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

namespace {

// Every place that names a slot for a person (compare with KQ, kqtool diff and check, the editor's
// messages) numbers a footswitch as the grid does: page B from 37 on, a long press by its footswitch.
TEST(SettingsWordsTest, SlotsAreNamedByTheNumbersTheGridShows) {
    // Holds the first and last slot of each block, where an off-by-one would show. Slots 0-17 are
    // presses on page A and 18-35 their long presses; 36-53 and 54-71 repeat this for page B. Slot
    // 54 is thus the long press of slot 36, footswitch 37.
    const std::pair<int, const char*> cases[] = {{0, "Footswitch 1"},
                                                 {17, "Footswitch 18"},
                                                 {18, "Footswitch 1 long press"},
                                                 {35, "Footswitch 18 long press"},
                                                 {36, "Footswitch 37"},
                                                 {53, "Footswitch 54"},
                                                 {54, "Footswitch 37 long press"},
                                                 {71, "Footswitch 54 long press"},
                                                 {72, "RZ-2x row 1"},
                                                 {75, "RZ-2x row 4"},
                                                 {76, "Button A"},
                                                 {83, "Button D long press"}};
    for (const auto& [slot, words] : cases) {
        EXPECT_EQ(slotWords(slot), words) << slot;
        // The path wording must use the same slot words as slotWords, so the two can't drift
        // apart.
        EXPECT_EQ(SettingsDiff::words("ias[" + std::to_string(slot) + "].name"),
                  std::string(words) + " name");
    }
}

TEST(SettingsWordsTest, PathsAreNamedAsTheEditorShowsThem) {
    // Indices in a path count from 0, the words from 1. For ias[71] the long press block starts at
    // 54, so 71 - 54 = 17 and 37 + 17 gives footswitch 54. For sysex[9], strings of 8 bytes give 9
    // / 8 = 1 and 9 % 8 = 1, hence string 2 byte 2; the prefix bytes start at index 160. A
    // command's type is named by the command alone, and an unknown path is returned unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"ias[0].name", "Footswitch 1 name"},
        {"ias[20].cmd[1].type", "Footswitch 3 long press command 2"},
        {"ias[37].cmd[5].cc", "Footswitch 38 command 6 number"},
        {"ias[71].cmd[0].ch", "Footswitch 54 long press command 1 channel"},
        {"ias[73].color", "RZ-2x row 2 colour"},
        {"ias[79].name", "Button D name"},
        {"ias[80].holdtype", "Button A long press hold type"},
        {"presets[11].name", "Preset 12 name"},
        {"presets[0].ison[4]", "Preset 1 footswitch 5 on"},
        {"presets[99].addpcnr[7]", "Preset 100 PC number 8"},
        {"sysex[9]", "SysEx: string 2 byte 2"},
        {"sysex[161]", "SysEx: prefix byte 2"},
        {"var_global_midi_channel", "Global: Midi Channel"},
        {"var_presets_add_pc_ch[2]", "Presets: PC channel 3"},
        {"something_new", "something_new"},
    };
    for (const auto& [path, words] : cases) {
        EXPECT_EQ(SettingsDiff::words(path), words) << path;
    }
}

TEST(SettingsWordsTest, DifferencesAreListedWithTheirCaptions) {
    EditorDocument a;
    // b starts as a copy, so the fields set below are the full list of differences.
    EditorDocument b = a;
    b.ias[2].name = "Solo";
    a.ias[2].name = "Lead";
    b.ias[2].color = 3;
    b.ias[2].cmd[0].type = 2;
    b.ias[20].holdtype = 3;
    b.presets[11].name = "Chorus";
    b.presets[11].ison[0] = 1;
    b.var_global_midi_channel = 7;
    b.combobox_tuner = 2;
    const std::vector<std::string> lines =
        SettingsDiff::inWords(SettingsJson::toJson(a, {}), SettingsJson::toJson(b, {}));
    const auto colour = [](int i) { return catalogue::kleuren()[static_cast<std::size_t>(i)]; };
    const std::string type = std::get<std::string>(getName(catalogue::commandTypes(), 2));
    // The comparison covers the order too: footswitches by slot, then presets, then global
    // settings, whatever order the fields were assigned in. Within footswitch 3 the command comes
    // before the colour, although the colour was set first. Old values such as the colour and
    // preset name are read from a, so those expectations follow the document's defaults.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Footswitch 3 name: Lead -> Solo",
                         "Footswitch 3 command 1: none -> " + type,
                         "Footswitch 3 colour: " + colour(a.ias[2].color) + " -> " + colour(3),
                         "Footswitch 3 long press hold type: " + catalogue::holdtypes()[0] + " -> " +
                             catalogue::holdtypes()[3],
                         "Preset 12 name: " + a.presets[11].name + " -> Chorus",
                         "Preset 12 footswitch 1 on: off -> on",
                         "Global: Midi Channel: 1 -> 7",
                         "Global: Tuner: Mixed -> Sharp",
                     }));
    // Equal documents must give an empty list, not lines with the same value on both sides.
    EXPECT_TRUE(SettingsDiff::inWords(SettingsJson::toJson(b, {}), SettingsJson::toJson(b, {})).empty());
}

// The JSON path of a setting of the table: "var_exp1_cc", "var_presets_add_pc_ch[2]".
std::string pathOf(const SettingField& field) {
    // A negative element marks a setting that is a single value; 0 and up is an index into an
    // array.
    return field.element < 0 ? field.name
                             : std::string(field.name) + "[" + std::to_string(field.element) + "]";
}

// Every setting of the table, also those the JSON form leaves out (the model's code as a number, the on/off
// boxes that follow another setting), is named in words, and a setting chosen from a list reads as the
// list's captions.
TEST(SettingsWordsTest, EverySettingOfTheTableIsNamedAndReadInWords) {
    for (const SettingField& field : settingFields()) {
        const std::string path = pathOf(field);
        SCOPED_TRACE(path);
        const std::string words = SettingsDiff::words(path);
        // Together with the next check this catches the fallback: a path that words() doesn't know
        // would come back with its field name, and often with an underscore or bracket.
        EXPECT_EQ(words.find(field.name), std::string::npos) << words;
        EXPECT_EQ(words.find_first_of("[_"), std::string::npos) << words;
        // The range includes max itself, and values in it that a list doesn't hold must still read
        // as something, if only as the number.
        for (int value = 0; value <= field.max; ++value) {
            EXPECT_FALSE(SettingsDiff::valueWords(path, value).empty()) << value;
        }
        if (field.rule == ByteRule::Code) {
            for (const Choice& choice : field.codes()) {
                // Entries without a caption are skipped, as are those whose code getName resolves
                // to another caption, since the reading of such a code can't be this entry's
                // caption.
                if (!choice.caption.empty() &&
                    std::get<std::string>(getName(field.codes(), choice.code)) == choice.caption) {
                    EXPECT_EQ(SettingsDiff::valueWords(path, choice.code), choice.caption);
                }
            }
        }
        if (field.rule == ByteRule::Derived) {
            EXPECT_EQ(SettingsDiff::valueWords(path, 0), "off");
            EXPECT_EQ(SettingsDiff::valueWords(path, 1), "on");
        }
    }
}

TEST(SettingsWordsTest, ValuesReadAsTheEditorShowsThem) {
    // The words are std::string because some are fetched from the catalogue at run time; the
    // numbered fallbacks stand next to the captions they contrast with.
    const struct {
        const char* path;
        int value;
        std::string words;
    } cases[] = {
        {"model", 22, "KQ-22+"},
        {"model", 36, "KQ-18"},
        {"model", 12, "12"}, // a model code the editor does not know
        {"var_presets_add_pc_onoff[7]", 1, "on"},
        {"var_exp2_auto_onoff", 0, "off"},
        {"pijl_exp[0]", 1, "on"},
        {"pijl_exp[3]", 0, "off"},
        {"combobox_exp_as_button2", catalogue::cmdsexp()[2].code, "Bank Up"},
        {"combobox_device", 200, "200"}, // a code the list does not hold
        {"combobox_kleur_page_b", 3, catalogue::kleuren()[3]},
        {"combobox_kleur_page_a", 9, "9"}, // a page colour above 7 names no colour
        {"combobox_kleur_scene_ab", 0, catalogue::kleuren()[0]},
        {"combobox_tuner", 1, catalogue::tunerEntries()[1]},
        {"combobox_extendclone", 8, catalogue::extendCloneEntries()[8]},
        {"var_presets_add_usethis", 1, "1"},
        {"var_global_midi_channel", 16, "16"},
        {"ias[4].group", 0, "None"},
        {"ias[4].group", 3, "3"},
        {"ias[4].steps", 1, "on"},
        {"ias[4].cmd[2].cc", 64, "64"},
        {"presets[3].addcconoff[1]", 0, "off"},
        {"presets[3].addpcnr[1]", 5, "5"},
        {"something_new", 5, "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsDiff::valueWords(c.path, c.value), c.words) << c.path << " " << c.value;
    }
}

TEST(SettingsWordsTest, TheModelAndTheExpInputArrowsAreListedInWords) {
    EditorDocument a;
    a.model = 22;
    EditorDocument b = a;
    b.model = 36;
    // Negating the value in a makes the two documents differ whatever the default is; the expected
    // words are derived from both in the same way.
    b.pijl_exp[1] = !a.pijl_exp[1];
    b.pijl_exp[3] = !a.pijl_exp[3];
    const auto shown = [](bool on) { return std::string(on ? "on" : "off"); };
    EXPECT_EQ(
        SettingsDiff::inWords(SettingsJson::toJson(a, {}), SettingsJson::toJson(b, {})),
        (std::vector<std::string>{
            "Model: KQ-22+ -> KQ-18",
            "Exp. Input: Expr. 2 acts as pedal: " + shown(a.pijl_exp[1]) + " -> " + shown(b.pijl_exp[1]),
            "Exp. Input: RZ-2x rows hidden: " + shown(a.pijl_exp[3]) + " -> " + shown(b.pijl_exp[3]),
        }));
    // An unknown model code shows as its number. front() relies on the model line leading the
    // list, and the list can't be empty because 12 and 36 differ.
    a.model = 12;
    EXPECT_EQ(SettingsDiff::inWords(SettingsJson::toJson(a, {}), SettingsJson::toJson(b, {})).front(),
              "Model: 12 -> KQ-18");
}

// Two images that differ nearly everywhere: every line names its setting in words, never by its JSON key.
TEST(SettingsWordsTest, NoLineNamesASettingByItsKey) {
    QJsonObject json[2];
    // The seed doubles as the index into json, and the images are generated from 11 and 12, so
    // each run compares the same pair.
    for (unsigned seed : {0U, 1U}) {
        const HexReadResult read =
            parseHexText(TestImage::random(seed + 11).withAsciiNames().toText(), "random.hex");
        ASSERT_TRUE(read.status.ok());
        EditorDocument doc;
        ASSERT_FALSE(loaddata(read.image, doc).refused);
        json[seed] = SettingsJson::toJson(doc, SettingsJsonExtra::fromImage(read.image));
    }
    // Both lists must run in the same order with one entry per difference, because the loop below
    // pairs them by index.
    const std::vector<std::string> paths = SettingsDiff::compare(json[0], json[1]);
    const std::vector<std::string> lines = SettingsDiff::inWords(json[0], json[1]);
    ASSERT_EQ(lines.size(), paths.size());
    // Guards against a hollow pass: with few or no differences the loop would check next to
    // nothing.
    EXPECT_GT(lines.size(), 500U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A compare line starts with the JSON path, followed by a colon and a space; the cut at
        // the first such pair leaves the bare path.
        const std::string path = paths[i].substr(0, paths[i].find(": "));
        const std::string words = SettingsDiff::words(path);
        EXPECT_NE(words, path);
        EXPECT_EQ(words.find_first_of("[_"), std::string::npos) << path << " -> " << words;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // line begins with the words.
        EXPECT_EQ(lines[i].rfind(words + ": ", 0), 0U) << lines[i];
    }
}

} // namespace
