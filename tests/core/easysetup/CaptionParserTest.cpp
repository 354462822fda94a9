#include "easysetup/core/CaptionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kq::easysetup;

namespace {

using K = CaptionKind;
using P = CaptionPage;

struct Case {
    std::string caption;
    std::vector<CaptionItem> items;
    bool noLcd = false;
};

CaptionItem item(K kind, int count = 0, P page = P::A) {
    return CaptionItem{kind, count, page, {}};
}

} // namespace

TEST(CaptionParser, ReadsWhatEachLineNames) {
    const std::vector<Case> cases{
        {"BLANK", {item(K::Blank)}},
        {"== No LCD ==\nBLANK\n\n", {item(K::Blank)}, true},
        {"== No LCD ==\n6 Presets\nBank Up/Down\n", {item(K::Presets, 6), item(K::BankUpDown)}, true},
        {"5 Presets\n11 Fx\n Bank Up/Down", {item(K::Presets, 5), item(K::Fx, 11), item(K::BankUpDown)}},
        {"16Fx\nPreset Up/Down", {item(K::Fx, 16), item(K::PresetUpDown)}},
        {"15 Presets\nBank Up/down\n14 Fx (*)\nTempo Tuner",
         {item(K::Presets, 15), item(K::BankUpDown), item(K::Fx, 14, P::B), item(K::Tempo), item(K::Tuner)}},
        {"5 Presets\n8 Scenes 2Fx\nBank Up/Down\nTempo Tuner",
         {item(K::Presets, 5), item(K::Scenes, 8), item(K::Fx, 2), item(K::BankUpDown), item(K::Tempo),
          item(K::Tuner)}},
        {"5 Presets\n5 Scenes Looper", {item(K::Presets, 5), item(K::Scenes, 5), item(K::Looper)}},
        {"4 Amp+Cab\nDrive & Delay\nChannels\n5 Fx\nTempo Tuner",
         {item(K::AmpCab, 4), item(K::DriveDelayChannels), item(K::Fx, 5), item(K::Tempo), item(K::Tuner)}},
        {"3 Amp Channels\n6 Fx", {item(K::AmpChannels, 3), item(K::Fx, 6)}},
        {"5 Scenes\nTempo Tuner\n11 Fx (*)\n15 Presets (**)",
         {item(K::Scenes, 5), item(K::Tempo), item(K::Tuner), item(K::Fx, 11, P::B),
          item(K::Presets, 15, P::P)}},
        {"4 Rigs\n6 Stomps\nTempo Tuner\n10 Perf. (**)",
         {item(K::Rigs, 4), item(K::Stomps, 6), item(K::Tempo), item(K::Tuner),
          item(K::Performances, 10, P::P)}},
        {"4 Rigs\n8 Stomps\nLooper (*)\nPerform2 (**)",
         {item(K::Rigs, 4), item(K::Stomps, 8), item(K::Looper, 0, P::B), item(K::Performances, 0, P::P)}},
        {"Perform. (**)", {item(K::Performances, 0, P::P)}},
        {"3 Snapshots\nTempo/Tuner\nFS4 FS5", {item(K::Snapshots, 3), item(K::TempoTuner), item(K::Fs4Fs5)}},
        {"5 Rigs\nPerf. Up/Down", {item(K::Rigs, 5), item(K::PerfUpDown)}},
        {"4 Stomps\nRig Up/Down\nTuner", {item(K::Stomps, 4), item(K::RigUpDown), item(K::Tuner)}},
        {"Fav. Preset\nFav. Perf.\nNum. Preset\nScene Up/Down",
         {item(K::FavPreset), item(K::FavPerf), item(K::NumPreset), item(K::SceneUpDown)}},
        {"5 FX", {item(K::Fx, 5)}},
        {"10 Performances", {item(K::Performances, 10)}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto parsed = parseCaption(c.caption, &error);
        ASSERT_TRUE(parsed.has_value()) << c.caption << ": " << error;
        EXPECT_EQ(parsed->items, c.items) << c.caption;
        EXPECT_EQ(parsed->noLcd, c.noLcd) << c.caption;
    }
}

TEST(CaptionParser, NamedDevicesStandAlone) {
    for (const char* name : {"Boss Katana", "Eventide H9", "TC 2290", "Diezel VHX"}) {
        const auto parsed = parseCaption(name);
        ASSERT_TRUE(parsed.has_value()) << name;
        ASSERT_EQ(parsed->items.size(), 1u);
        EXPECT_EQ(parsed->items[0].kind, K::NamedDevice);
        EXPECT_EQ(parsed->items[0].device, name);
    }
}

TEST(CaptionParser, RefusesWhatTheVocabularyDoesNotKnow) {
    for (const char* caption :
         {"", "\n\n", "5 Widgets", "Presets", "0 Presets", "Bank Up", "5 Presets extra", "Channels",
          "Tempo Tuner (***)", "BLANK\n5 Presets", "Boss Katana\nTuner", "5 Presets\n== No LCD ==", "-"}) {
        std::string error;
        EXPECT_FALSE(parseCaption(caption, &error).has_value()) << "\"" << caption << "\"";
        EXPECT_FALSE(error.empty()) << "\"" << caption << "\"";
    }
}
