#include "TestSupport.h"

#include "image/SettingsDiff.h"
#include "image/SettingsJson.h"
#include "model/Catalogue.h"
#include "model/EditorDocument.h"
#include "model/Slots.h"

#include <gtest/gtest.h>

using namespace kq;

namespace {

// Every place that names a slot for a person (compare with KQ, kqtool diff and check, the editor's
// messages) numbers a footswitch as the grid does: page B from 37 on, a long press by its footswitch.
TEST(SettingsWordsTest, SlotsAreNamedByTheNumbersTheGridShows) {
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
        EXPECT_EQ(SettingsDiff::words("ias[" + std::to_string(slot) + "].name"),
                  std::string(words) + " name");
    }
}

TEST(SettingsWordsTest, PathsAreNamedAsTheEditorShowsThem) {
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
    EXPECT_TRUE(SettingsDiff::inWords(SettingsJson::toJson(b, {}), SettingsJson::toJson(b, {})).empty());
}

} // namespace
