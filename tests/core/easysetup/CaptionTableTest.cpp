#include "easysetup/core/CaptionTable.h"
#include "easysetup/core/CaptionParser.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace kq::easysetup;

namespace {

const std::vector<std::string> kModelCodes{"0515", "0623", "0933", "1226", "1234", "1836", "2236"};

enum Tile {
    Midi = 1,
    AxeStd,
    AxeUltra,
    AxeII,
    AxeIIXL,
    AxeIIXLPlus,
    AxeIII,
    Kemper,
    HxStomp,
    FM3,
    QuadCortex,
    FM9,
    Headrush,
    KemperPlayer
};

// Templates per device tile (rows) and model (columns, in kModelCodes order).
const int kCounts[14][7] = {
    {9, 7, 8, 8, 8, 8, 8},       {5, 10, 5, 4, 4, 5, 5}, {5, 10, 5, 4, 4, 5, 5},
    {6, 10, 8, 9, 9, 7, 7},      {6, 10, 8, 9, 9, 7, 7}, {6, 10, 8, 9, 9, 7, 7},
    {6, 10, 10, 10, 10, 10, 10}, {5, 7, 7, 9, 9, 7, 7},  {6, 7, 4, 5, 5, 5, 5},
    {6, 10, 10, 10, 10, 10, 10}, {5, 6, 7, 7, 8, 6, 5},  {6, 10, 10, 10, 10, 10, 10},
    {4, 4, 5, 6, 6, 7, 7},       {3, 4, 3, 2, 2, 2, 2},
};

std::vector<std::string> captionsFrom02(const std::string& model, int tile) {
    std::vector<std::string> out;
    const CaptionRow& row = text_easysetup3(model)[tile - 1];
    for (int i = 1; i < 10 && !row[i].empty(); ++i) {
        out.push_back(row[i]);
    }
    return out;
}

int nonEmpty(const CaptionRow& row) {
    int n = 0;
    for (const std::string& c : row) {
        n += c.empty() ? 0 : 1;
    }
    return n;
}

} // namespace

TEST(CaptionTable, UnknownModelCodesGiveDashesEverywhere) {
    for (const char* code : {"", "1837", "0000", "36", "22360"}) {
        for (const CaptionRow& row : text_easysetup3(code)) {
            for (const std::string& caption : row) {
                EXPECT_EQ(caption, "-") << "model code \"" << code << "\"";
            }
        }
    }
}

TEST(CaptionTable, TemplateCountsMatchTheCountTableAndSumTo687) {
    int total = 0;
    for (std::size_t m = 0; m < kModelCodes.size(); ++m) {
        const CaptionSubTable& table = text_easysetup3(kModelCodes[m]);
        for (int tile = 1; tile <= 14; ++tile) {
            EXPECT_EQ(nonEmpty(table[tile - 1]), kCounts[tile - 1][m]) << kModelCodes[m] << " tile " << tile;
            total += nonEmpty(table[tile - 1]);
        }
    }
    EXPECT_EQ(total, 687);
}

TEST(CaptionTable, EveryRowStartsWithBlankAndKeepsItsEmptyCaptionsAtTheEnd) {
    for (const std::string& model : kModelCodes) {
        for (int tile = 1; tile <= 14; ++tile) {
            const CaptionRow& row = text_easysetup3(model)[tile - 1];
            EXPECT_EQ(row[0], "BLANK") << model << " tile " << tile;
            bool seenEmpty = false;
            for (const std::string& caption : row) {
                EXPECT_FALSE(seenEmpty && !caption.empty())
                    << model << " tile " << tile << ": a gap before " << caption;
                seenEmpty = seenEmpty || caption.empty();
            }
        }
    }
}

TEST(CaptionTable, EveryCaptionUsesTheCaptionVocabulary) {
    for (const std::string& model : kModelCodes) {
        for (int tile = 1; tile <= 14; ++tile) {
            for (const std::string& caption : text_easysetup3(model)[tile - 1]) {
                if (caption.empty()) {
                    continue;
                }
                std::string error;
                EXPECT_TRUE(parseCaption(caption, &error).has_value())
                    << model << " tile " << tile << " \"" << caption << "\": " << error;
            }
        }
    }
}

TEST(CaptionTable, NoLcdCaptionsOnlyForKq6Templates06To10) {
    for (const std::string& model : kModelCodes) {
        for (int tile = 1; tile <= 14; ++tile) {
            const CaptionRow& row = text_easysetup3(model)[tile - 1];
            for (int i = 0; i < 10; ++i) {
                const bool noLcd = row[i].find("No LCD") != std::string::npos;
                if (noLcd) {
                    EXPECT_EQ(model, "0623");
                    EXPECT_GE(i + 1, 6) << model << " tile " << tile;
                    EXPECT_EQ(row[i].rfind("== No LCD ==\n", 0), 0u) << "must be the first line: " << row[i];
                }
            }
        }
    }
    // The Axe-Fx rows of the KQ-6 have a display-less variant for each of templates 06 to 10.
    for (int tile : {AxeStd, AxeUltra, AxeII, AxeIIXL, AxeIIXLPlus, AxeIII, FM3, FM9}) {
        for (int i = 5; i < 10; ++i) {
            EXPECT_EQ(text_easysetup3("0623")[tile - 1][i].rfind("== No LCD ==\n", 0), 0u)
                << tile << " " << i + 1;
        }
    }
}

TEST(CaptionTable, NamedDeviceTemplatesStandOnlyInMidiRowsAfterTheGenericOnes) {
    for (const std::string& model : kModelCodes) {
        for (int tile = 1; tile <= 14; ++tile) {
            const CaptionRow& row = text_easysetup3(model)[tile - 1];
            bool seenNamed = false;
            int named = 0;
            for (const std::string& caption : row) {
                if (caption.empty()) {
                    continue;
                }
                if (isNamedDevice(caption)) {
                    EXPECT_EQ(tile, Midi) << model << ": " << caption;
                    seenNamed = true;
                    ++named;
                } else {
                    EXPECT_FALSE(seenNamed)
                        << model << " tile " << tile << ": " << caption << " after a device";
                }
            }
            if (tile == Midi) {
                EXPECT_GE(named, 3) << model;
            }
        }
    }
}

TEST(CaptionTable, RowsSharedBetweenDevicesAndModelsAreEqual) {
    for (const std::string& model : kModelCodes) {
        const CaptionSubTable& t = text_easysetup3(model);
        EXPECT_EQ(t[AxeUltra - 1], t[AxeStd - 1]) << model;
        EXPECT_EQ(t[AxeIIXL - 1], t[AxeII - 1]) << model;
        EXPECT_EQ(t[AxeIIXLPlus - 1], t[AxeII - 1]) << model;
        EXPECT_EQ(t[FM3 - 1], t[AxeIII - 1]) << model;
        EXPECT_EQ(t[FM9 - 1], t[AxeIII - 1]) << model;
    }
    EXPECT_EQ(text_easysetup3("0515")[AxeIII - 1], text_easysetup3("0515")[AxeII - 1]);
    const CaptionSubTable& kq18 = text_easysetup3("1836");
    const CaptionSubTable& kq22 = text_easysetup3("2236");
    for (int tile = 1; tile <= 14; ++tile) {
        if (tile == HxStomp || tile == QuadCortex) {
            EXPECT_NE(kq22[tile - 1], kq18[tile - 1]) << tile;
        } else {
            EXPECT_EQ(kq22[tile - 1], kq18[tile - 1]) << tile;
        }
    }
}

TEST(CaptionTable, CaptionsOfARowDifferExceptTheTwinKq5HxStompTemplates) {
    for (const std::string& model : kModelCodes) {
        for (int tile = 1; tile <= 14; ++tile) {
            std::set<std::string> seen;
            for (const std::string& caption : text_easysetup3(model)[tile - 1]) {
                if (!caption.empty() && !seen.insert(caption).second) {
                    EXPECT_TRUE(model == "0515" && tile == HxStomp)
                        << model << " tile " << tile << ": " << caption;
                }
            }
        }
    }
}

// The rows the wizard's captions are known by, character for character.
TEST(CaptionTable, GivenRowsAreKeptCharacterForCharacter) {
    using Rows = std::vector<std::pair<int, std::vector<std::string>>>;
    const std::map<std::string, Rows> given{
        {"0515",
         {{Midi,
           {"5 Presets\nBank Up/Down", "5 Fx\nPreset Up/Down", "3 Presets\nBank Up/Down",
            "3 Fx\nPreset Up/Down", "Boss Katana", "Eventide H9", "TC 2290", "Diezel VHX"}},
          {AxeStd,
           {"5 Presets\nBank Up/Down", "5 Fx\nPreset Up/Down", "3 Presets\nBank Up/Down",
            "3 Fx\nPreset Up/Down"}},
          {AxeII,
           {"5 Presets\nBank Up/Down", "5 Scenes\nPreset Up/Down", "3 Presets\nBank Up/Down",
            "3 Scenes\nPreset Up/Down", "8 Scenes\nTempo Tuner"}},
          {Kemper,
           {"5 Performances\nBank Up/Down", "5 Rigs\nPerf. Up/Down", "3 Performances\nBank Up/Down",
            "3 Rigs\nPerf. Up/Down"}},
          {HxStomp,
           {"5 Presets\nBank Up/Down", "5 Presets\nBank Up/Down", "3 Snapshots\nPreset Up/Down",
            "3 Snapshots\nFS4 FS5", "Looper"}},
          {QuadCortex,
           {"5 Presets\nBank Up/Down", "5 Presets\nPreset Up/Down", "8 Scenes\nTempo Tuner", "Looper"}},
          {Headrush, {"5 Presets\nBank Up/Down", "5 FX", "Looper"}},
          {KemperPlayer, {"5 Rigs\nBank Up/Down", "4 Stomps\nRig Up/Down\nTuner"}}}},
        {"0623",
         {{Midi,
           {"6 Presets\nBank Up/Down", "6 Fx\nPreset Up/Down", "Boss Katana", "Eventide H9", "TC 2290",
            "Diezel VHX"}},
          {AxeStd,
           {"6 Presets\nBank Up/Down", "6 Fx\nPreset Up/Down", "3 Presets\nBank Up/Down\nTempo",
            "3 Fx\nPreset Up/Down\nTempo", "== No LCD ==\nBLANK\n\n",
            "== No LCD ==\n6 Presets\nBank Up/Down\n", "== No LCD ==\n6 Fx\nPreset Up/Down\n",
            "== No LCD ==\n3 Presets\nBank Up/Down\nTempo Tuner",
            "== No LCD ==\n3 Fx\nPreset Up/Down\nTempo Tuner"}},
          {AxeII,
           {"6 Presets\nBank Up/Down", "6 Scenes\nPreset Up/Down", "3 Presets\n3 Scenes\nBank Up/Down",
            "8 Scenes\nPreset Up/Down", "== No LCD ==\nBLANK\n\n", "== No LCD ==\n6 Presets\nBank Up/Down\n",
            "== No LCD ==\n6 Fx\nPreset Up/Down\n", "== No LCD ==\n3 Presets\nBank Up/Down\nTempo Tuner",
            "== No LCD ==\n3 Fx\nPreset Up/Down\nTempo Tuner"}},
          {AxeIII,
           {"6 Presets\nBank Up/Down", "6 Scenes\nPreset Up/Down", "3 Presets\n3 Scenes\nBank Up/Down",
            "8 Scenes\nPreset Up/Down", "== No LCD ==\nBLANK\n\n", "== No LCD ==\n6 Presets\nBank Up/Down\n",
            "== No LCD ==\n6 Scenes\nPreset Up/Down\n", "== No LCD ==\n3 Presets\n3 Scenes\nBank Up/Down",
            "== No LCD ==\n8 Scenes\nPreset Up/Down\n"}},
          {Kemper,
           {"6 Performances\nBank Up/Down", "3 Performances\n3 Rigs\nBank Up/Down",
            "3 Performances\n3 Stomps\nBank Up/Down", "3 Rigs\n3 Stomps\nPerf. Up/Down",
            "4 Rigs\nPerf. Up/Down", "4 Rigs\nPerf. Up/Down\nLooper (*)"}},
          {HxStomp,
           {"3 Presets\nTempo/Tuner\nBank Up/Down", "6 Presets\nBank Up/Down",
            "3 Presets\n3 Snapshots\nBank Up/Down", "3 Snapshots\nTempo/Tuner\nPreset Up/Down", "Looper",
            "3 Snapshots\nTempo/Tuner\nFS4 FS5"}},
          {QuadCortex,
           {"6 Presets\nBank Up/Down", "3 Presets\nBank Up/Down\nTempo Tuner",
            "3 Presets\n3 Scenes\nBank Up/Down", "6 Scenes\nPreset Up/Down", "Looper"}},
          {Headrush, {"6 Presets\nBank Up/Down", "6 FX", "Looper"}},
          {KemperPlayer,
           {"6 Rigs\nBank Up/Down", "3 Rigs\n3 Stomps\nBank Up/Down", "4 Stomps\nRig Up/Down\nTuner"}}}},
        {"0933",
         {{AxeIII,
           {"6 Presets\nTempo Tuner\nBank Up/Down", "3 Presets\n4 Scenes\nBank Up/Down",
            "3 Presets\n8 Scenes\nBank Up/Down\nTempo", "3 Presets\n4 Fx\nBank Up/Down",
            "6 Scenes\nPreset Up/Down\nTempo Tuner", "3 Presets\n6 Scenes\nBank Up/Down\nLooper (*)",
            "6 Presets\n4 Fx\nPreset Up/Down", "3 Amp Channels\n6 Fx",
            "8 Scenes\n6 Presets (*)\nBank Up/Down"}}}},
        {"1226",
         {{Kemper,
           {"10 Performances\nBank Up/Down\nTuner", "5 Performances\n5 Rigs\nBank Up/Down\nTuner",
            "3 Performances\n5 Stomps\nBank Up/Down\nTuner", "5 Rigs\n5 Stomps\nPerf. Up/Down\nTuner",
            "4 Rigs\n6 Stomps\nTempo Tuner\n10 Perf. (**)",
            "5 Performances\n5 Rigs\nBank Up/Down\nTuner\nLooper (*)",
            "4 Rigs\n4 Stomps\nTempo Tuner\nLooper (*)\nPerform. (**)",
            "4 Rigs\n8 Stomps\nLooper (*)\nPerform2 (**)"}}}},
        {"1836",
         {{Midi,
           {"15 Presets\nBank Up/Down", "10 Presets\n6 Fx\nBank Up/Down", "5 Presets\n11 Fx\n Bank Up/Down",
            "16Fx\nPreset Up/Down", "TC 2290", "Boss Katana", "Diezel VHX"}},
          {AxeIII,
           {"15 Presets\nBank Up/Down\nTuner", "10 Presets\n5 Scenes\nBank Up/Down\nTuner",
            "5 Presets\n8 Scenes 2Fx\nBank Up/Down\nTempo Tuner",
            "5 Presets\n10 Fx\nBank Up/Down\nTempo Tuner",
            "5 Presets\n5 Scenes Looper\nBank Up/Down\nTempo Tuner",
            "4 Presets\n8 Scenes\nBank Up/Down\nTempo Tuner\nLooper (*)",
            "4 Amp+Cab\nDrive & Delay\nChannels\n5 Fx\nTempo Tuner",
            "15 Presets\nBank Up/down\n14 Fx (*)\nTempo Tuner",
            "5 Scenes\nTempo Tuner\n11 Fx (*)\n15 Presets (**)"}}}},
    };
    for (const auto& [model, rows] : given) {
        for (const auto& [tile, captions] : rows) {
            EXPECT_EQ(captionsFrom02(model, tile), captions) << model << " tile " << tile;
        }
    }
}

TEST(CaptionTable, TemplateCaptionAddressesTileAndButtonFromOne) {
    EXPECT_EQ(templateCaption("1836", 1, 1), "BLANK");
    EXPECT_EQ(templateCaption("0515", 1, 9), "Diezel VHX");
    EXPECT_EQ(templateCaption("0515", 1, 10), "");
    EXPECT_EQ(templateCaption("1836", 14, 2), text_easysetup3("1836")[13][1]);
    EXPECT_EQ(templateCaption("1836", 14, 3), "");
}

TEST(WizardChoices, ModelsAndDevicesOfTheWizard) {
    ASSERT_EQ(kWizardModels.size(), 7u);
    EXPECT_EQ(findWizardModel("1226")->modelCode, 26);
    EXPECT_EQ(findWizardModel("1234")->modelCode, 34);
    EXPECT_TRUE(findWizardModel("2236")->v4Only);
    EXPECT_EQ(findWizardModel("3636"), nullptr);
    EXPECT_EQ(txt_easysetup2[12], "Headrush");
    EXPECT_EQ(txt_easysetup2[13], "Kemper Player");
    EXPECT_EQ(templateCode("0933", 8, 3), "09330803");
    EXPECT_EQ(templateCode("1836", 14, 10), "18361410");
}
