#include "CaptionTable.h"

#include <initializer_list>
#include <map>

namespace kq::easysetup {

namespace {

// A row lists its non-empty captions; the buttons after them stay empty.
using Captions = std::initializer_list<std::string_view>;

enum Tile {
    Midi = 1,
    AxeFxStandard,
    AxeFxUltra,
    AxeFxII,
    AxeFxIIXL,
    AxeFxIIXLPlus,
    AxeFxIII,
    Kemper,
    HxStomp,
    FM3,
    QuadCortex,
    FM9,
    Headrush,
    KemperPlayer,
};

// Rows of one model by device tile. Tiles that share a row with another tile by rule are filled in
// by `fillShared`.
class SubTableBuilder {
  public:
    SubTableBuilder& row(Tile tile, Captions captions) {
        CaptionRow& r = m_table[tile - 1];
        int i = 0;
        for (std::string_view c : captions) {
            r[i++] = std::string(c);
        }
        return *this;
    }

    // Axe-Fx Ultra plays like the Axe-Fx Standard, the II XL and XL+ like the II, FM3 and FM9 like the III.
    CaptionSubTable fillShared() {
        m_table[AxeFxUltra - 1] = m_table[AxeFxStandard - 1];
        m_table[AxeFxIIXL - 1] = m_table[AxeFxII - 1];
        m_table[AxeFxIIXLPlus - 1] = m_table[AxeFxII - 1];
        m_table[FM3 - 1] = m_table[AxeFxIII - 1];
        m_table[FM9 - 1] = m_table[AxeFxIII - 1];
        return m_table;
    }

  private:
    CaptionSubTable m_table{};
};

CaptionSubTable kq5() {
    const Captions axeFx2{"BLANK",
                          "5 Presets\nBank Up/Down",
                          "5 Scenes\nPreset Up/Down",
                          "3 Presets\nBank Up/Down",
                          "3 Scenes\nPreset Up/Down",
                          "8 Scenes\nTempo Tuner"};
    return SubTableBuilder()
        .row(Midi, {"BLANK", "5 Presets\nBank Up/Down", "5 Fx\nPreset Up/Down", "3 Presets\nBank Up/Down",
                    "3 Fx\nPreset Up/Down", "Boss Katana", "Eventide H9", "TC 2290", "Diezel VHX"})
        .row(AxeFxStandard, {"BLANK", "5 Presets\nBank Up/Down", "5 Fx\nPreset Up/Down",
                             "3 Presets\nBank Up/Down", "3 Fx\nPreset Up/Down"})
        .row(AxeFxII, axeFx2)
        .row(AxeFxIII, axeFx2)
        .row(Kemper, {"BLANK", "5 Performances\nBank Up/Down", "5 Rigs\nPerf. Up/Down",
                      "3 Performances\nBank Up/Down", "3 Rigs\nPerf. Up/Down"})
        .row(HxStomp, {"BLANK", "5 Presets\nBank Up/Down", "5 Presets\nBank Up/Down",
                       "3 Snapshots\nPreset Up/Down", "3 Snapshots\nFS4 FS5", "Looper"})
        .row(QuadCortex, {"BLANK", "5 Presets\nBank Up/Down", "5 Presets\nPreset Up/Down",
                          "8 Scenes\nTempo Tuner", "Looper"})
        .row(Headrush, {"BLANK", "5 Presets\nBank Up/Down", "5 FX", "Looper"})
        .row(KemperPlayer, {"BLANK", "5 Rigs\nBank Up/Down", "4 Stomps\nRig Up/Down\nTuner"})
        .fillShared();
}

CaptionSubTable kq6() {
    return SubTableBuilder()
        .row(Midi, {"BLANK", "6 Presets\nBank Up/Down", "6 Fx\nPreset Up/Down", "Boss Katana", "Eventide H9",
                    "TC 2290", "Diezel VHX"})
        .row(AxeFxStandard,
             {"BLANK", "6 Presets\nBank Up/Down", "6 Fx\nPreset Up/Down", "3 Presets\nBank Up/Down\nTempo",
              "3 Fx\nPreset Up/Down\nTempo", "== No LCD ==\nBLANK\n\n",
              "== No LCD ==\n6 Presets\nBank Up/Down\n", "== No LCD ==\n6 Fx\nPreset Up/Down\n",
              "== No LCD ==\n3 Presets\nBank Up/Down\nTempo Tuner",
              "== No LCD ==\n3 Fx\nPreset Up/Down\nTempo Tuner"})
        .row(AxeFxII,
             {"BLANK", "6 Presets\nBank Up/Down", "6 Scenes\nPreset Up/Down",
              "3 Presets\n3 Scenes\nBank Up/Down", "8 Scenes\nPreset Up/Down", "== No LCD ==\nBLANK\n\n",
              "== No LCD ==\n6 Presets\nBank Up/Down\n", "== No LCD ==\n6 Fx\nPreset Up/Down\n",
              "== No LCD ==\n3 Presets\nBank Up/Down\nTempo Tuner",
              "== No LCD ==\n3 Fx\nPreset Up/Down\nTempo Tuner"})
        .row(AxeFxIII,
             {"BLANK", "6 Presets\nBank Up/Down", "6 Scenes\nPreset Up/Down",
              "3 Presets\n3 Scenes\nBank Up/Down", "8 Scenes\nPreset Up/Down", "== No LCD ==\nBLANK\n\n",
              "== No LCD ==\n6 Presets\nBank Up/Down\n", "== No LCD ==\n6 Scenes\nPreset Up/Down\n",
              "== No LCD ==\n3 Presets\n3 Scenes\nBank Up/Down", "== No LCD ==\n8 Scenes\nPreset Up/Down\n"})
        .row(Kemper, {"BLANK", "6 Performances\nBank Up/Down", "3 Performances\n3 Rigs\nBank Up/Down",
                      "3 Performances\n3 Stomps\nBank Up/Down", "3 Rigs\n3 Stomps\nPerf. Up/Down",
                      "4 Rigs\nPerf. Up/Down", "4 Rigs\nPerf. Up/Down\nLooper (*)"})
        .row(HxStomp, {"BLANK", "3 Presets\nTempo/Tuner\nBank Up/Down", "6 Presets\nBank Up/Down",
                       "3 Presets\n3 Snapshots\nBank Up/Down", "3 Snapshots\nTempo/Tuner\nPreset Up/Down",
                       "Looper", "3 Snapshots\nTempo/Tuner\nFS4 FS5"})
        .row(QuadCortex, {"BLANK", "6 Presets\nBank Up/Down", "3 Presets\nBank Up/Down\nTempo Tuner",
                          "3 Presets\n3 Scenes\nBank Up/Down", "6 Scenes\nPreset Up/Down", "Looper"})
        .row(Headrush, {"BLANK", "6 Presets\nBank Up/Down", "6 FX", "Looper"})
        .row(KemperPlayer, {"BLANK", "6 Rigs\nBank Up/Down", "3 Rigs\n3 Stomps\nBank Up/Down",
                            "4 Stomps\nRig Up/Down\nTuner"})
        .fillShared();
}

CaptionSubTable kq9() {
    return SubTableBuilder()
        .row(Midi, {"BLANK", "6 Presets\nBank Up/Down", "6 Fx\nPreset Up/Down",
                    "3 Presets\n4 Fx\nBank Up/Down", "Boss Katana", "Eventide H9", "TC 2290", "Diezel VHX"})
        .row(AxeFxStandard, {"BLANK", "6 Presets\nBank Up/Down", "6 Fx\nPreset Up/Down",
                             "3 Presets\n4 Fx\nBank Up/Down", "6 Presets\nTempo Tuner\nBank Up/Down"})
        .row(AxeFxII, {"BLANK", "6 Presets\nTempo Tuner\nBank Up/Down", "3 Presets\n4 Scenes\nBank Up/Down",
                       "3 Presets\n8 Scenes\nBank Up/Down\nTempo", "3 Presets\n4 Fx\nBank Up/Down",
                       "6 Scenes\nPreset Up/Down\nTempo Tuner", "6 Presets\n4 Fx\nPreset Up/Down",
                       "8 Scenes\n6 Presets (*)\nBank Up/Down"})
        .row(AxeFxIII, {"BLANK", "6 Presets\nTempo Tuner\nBank Up/Down", "3 Presets\n4 Scenes\nBank Up/Down",
                        "3 Presets\n8 Scenes\nBank Up/Down\nTempo", "3 Presets\n4 Fx\nBank Up/Down",
                        "6 Scenes\nPreset Up/Down\nTempo Tuner",
                        "3 Presets\n6 Scenes\nBank Up/Down\nLooper (*)", "6 Presets\n4 Fx\nPreset Up/Down",
                        "3 Amp Channels\n6 Fx", "8 Scenes\n6 Presets (*)\nBank Up/Down"})
        .row(Kemper, {"BLANK", "6 Performances\nBank Up/Down\nTuner", "3 Performances\n4 Rigs\nBank Up/Down",
                      "4 Rigs\n3 Stomps\nPerf. Up/Down", "5 Rigs\nPerf. Up/Down\nTempo Tuner",
                      "4 Rigs\n3 Stomps\nPerf. Up/Down\nLooper (*)", "5 Rigs\n4 Stomps\n6 Perf. (**)"})
        .row(HxStomp, {"BLANK", "6 Presets\nBank Up/Down\nTempo/Tuner",
                       "3 Presets\n3 Snapshots\nBank Up/Down\nTempo/Tuner", "3 Snapshots\nFS4 FS5\nLooper"})
        .row(QuadCortex,
             {"BLANK", "6 Presets\nBank Up/Down\nTempo Tuner", "3 Presets\n4 Scenes\nBank Up/Down",
              "8 Scenes\nPreset Up/Down", "6 Scenes\nPreset Up/Down\nTuner",
              "3 Presets\nBank Up/Down\nLooper", "8 Scenes\nTempo Tuner"})
        .row(Headrush, {"BLANK", "6 Presets\nBank Up/Down", "6 FX\nPreset Up/Down",
                        "3 Presets\n4 FX\nBank Up/Down", "Looper"})
        .row(KemperPlayer, {"BLANK", "6 Rigs\nBank Up/Down\nTuner", "4 Stomps\nRig Up/Down\nTuner"})
        .fillShared();
}

// Both KQ-12 layouts share their rows, except that the 3x4 layout has one more Quad Cortex template.
SubTableBuilder kq12(bool threeRows) {
    SubTableBuilder b;
    b.row(Midi, {"BLANK", "10 Presets\nBank Up/Down", "10 Fx\nPreset Up/Down",
                 "5 Presets\n5 Fx\nBank Up/Down", "Boss Katana", "Eventide H9", "TC 2290", "Diezel VHX"})
        .row(AxeFxStandard,
             {"BLANK", "10 Presets\nBank Up/Down", "10 Fx\nPreset Up/Down", "5 Presets\n5 Fx\nBank Up/Down"})
        .row(AxeFxII, {"BLANK", "10 Presets\nBank Up/Down", "8 Scenes\nPreset Up/Down\nTempo Tuner",
                       "5 Presets\n5 Scenes\nBank Up/Down", "5 Presets\n5 Fx\nBank Up/Down",
                       "4 Presets\n8 Scenes\nBank Up/Down", "5 Presets\n4 Fx\nBank Up/Down\nTempo",
                       "8 Scenes\n10 Presets (*)\nBank Up/Down", "10 Presets\nBank Up/Down\n10 Fx (*)"})
        .row(AxeFxIII, {"BLANK", "10 Presets\nBank Up/Down", "5 Presets\n5 Scenes\nBank Up/Down",
                        "8 Scenes\nPreset Up/Down\nTempo Tuner", "5 Presets\n5 Fx\nBank Up/Down",
                        "4 Presets\n8 Scenes\nBank Up/Down", "5 Presets\n5 Scenes\nBank Up/Down\nLooper (*)",
                        "4 Amp+Cab\n6 Fx\nTempo Tuner", "8 Scenes\n10 Presets (*)\nBank Up/Down",
                        "5 Scenes\nTempo Tuner\n10 Fx (*)\n10 Presets (**)"})
        .row(Kemper,
             {"BLANK", "10 Performances\nBank Up/Down\nTuner", "5 Performances\n5 Rigs\nBank Up/Down\nTuner",
              "3 Performances\n5 Stomps\nBank Up/Down\nTuner", "5 Rigs\n5 Stomps\nPerf. Up/Down\nTuner",
              "4 Rigs\n6 Stomps\nTempo Tuner\n10 Perf. (**)",
              "5 Performances\n5 Rigs\nBank Up/Down\nTuner\nLooper (*)",
              "4 Rigs\n4 Stomps\nTempo Tuner\nLooper (*)\nPerform. (**)",
              "4 Rigs\n8 Stomps\nLooper (*)\nPerform2 (**)"})
        .row(HxStomp,
             {"BLANK", "10 Presets\nBank Up/Down", "6 Presets\n3 Snapshots\nBank Up/Down\nTempo/Tuner",
              "3 Snapshots\nFS4 FS5\nTempo/Tuner\nLooper",
              "6 Presets\nBank Up/Down\nTempo/Tuner\nLooper (*)"})
        .row(Headrush, {"BLANK", "10 Presets\nBank Up/Down", "10 FX\nPreset Up/Down",
                        "5 Presets\n5 FX\nBank Up/Down", "Looper", "5 Presets\nBank Up/Down\nLooper"})
        .row(KemperPlayer, {"BLANK", "5 Rigs\n4 Stomps\nBank Up/Down\nTuner"});
    if (threeRows) {
        b.row(QuadCortex,
              {"BLANK", "10 Presets\nBank Up/Down", "8 Scenes\nPreset Up/Down\nTempo Tuner",
               "5 Presets\n5 Scenes\nBank Up/Down", "4 Presets\n8 Scenes\nBank Up/Down",
               "6 Presets\nBank Up/Down\nTempo Tuner\nLooper (*)", "8 Scenes\n10 Presets (*)\nBank Up/Down",
               "5 Presets\nBank Up/Down\nTempo Tuner\nLooper"});
    } else {
        b.row(QuadCortex,
              {"BLANK", "10 Presets\nBank Up/Down", "8 Scenes\nPreset Up/Down\nTempo Tuner",
               "5 Presets\n5 Scenes\nBank Up/Down", "4 Presets\n8 Scenes\nBank Up/Down",
               "6 Presets\nBank Up/Down\nTempo Tuner\nLooper (*)", "8 Scenes\n10 Presets (*)\nBank Up/Down"});
    }
    return b;
}

// The KQ-22+ takes the KQ-18 rows and its own HX Stomp and Quad Cortex rows, which use the A-D buttons.
SubTableBuilder kq18(bool abcd) {
    SubTableBuilder b;
    b.row(Midi,
          {"BLANK", "15 Presets\nBank Up/Down", "10 Presets\n6 Fx\nBank Up/Down",
           "5 Presets\n11 Fx\n Bank Up/Down", "16Fx\nPreset Up/Down", "TC 2290", "Boss Katana", "Diezel VHX"})
        .row(AxeFxStandard, {"BLANK", "15 Presets\nBank Up/Down", "16 Fx\nPreset Up/Down",
                             "10 Presets\n6 Fx\nBank Up/Down", "5 Presets\n10 Fx\nBank Up/Down\nTempo"})
        .row(AxeFxII,
             {"BLANK", "15 Presets\nBank Up/Down\nTuner", "10 Presets\n5 Scenes\nBank Up/Down\nTuner",
              "5 Presets\n8 Scenes\nBank Up/Down\nTempo Tuner", "5 Presets\n10 Fx\nBank Up/Down\nTempo Tuner",
              "8 Scenes\n8 Fx\nPreset Up/Down", "15 Presets\nBank Up/Down\n14 Fx (*)\nTempo Tuner"})
        .row(AxeFxIII,
             {"BLANK", "15 Presets\nBank Up/Down\nTuner", "10 Presets\n5 Scenes\nBank Up/Down\nTuner",
              "5 Presets\n8 Scenes 2Fx\nBank Up/Down\nTempo Tuner",
              "5 Presets\n10 Fx\nBank Up/Down\nTempo Tuner",
              "5 Presets\n5 Scenes Looper\nBank Up/Down\nTempo Tuner",
              "4 Presets\n8 Scenes\nBank Up/Down\nTempo Tuner\nLooper (*)",
              "4 Amp+Cab\nDrive & Delay\nChannels\n5 Fx\nTempo Tuner",
              "15 Presets\nBank Up/down\n14 Fx (*)\nTempo Tuner",
              "5 Scenes\nTempo Tuner\n11 Fx (*)\n15 Presets (**)"})
        .row(Kemper,
             {"BLANK", "15 Performances\nBank Up/Down\nTuner",
              "5 Performances\n5 Rigs\nBank Up/Down\nTempo Tuner",
              "10 Performances\n5 Rigs\nBank Up/Down\nTuner", "5 Rigs\n8 Stomps\nPerf. Up/Down\nTempo Tuner",
              "5 Rigs\n8 Stomps\nPerf. Up/Down\nTuner\nLooper (*)",
              "5 Rigs\n8 Stomps\nTempo Tuner\n15 Perf. (**)"})
        .row(Headrush,
             {"BLANK", "15 Presets\nBank Up/Down", "16 FX\nPreset Up/Down", "10 Presets\n6 FX\nBank Up/Down",
              "5 Presets\n11 FX\nBank Up/Down", "Looper", "10 Presets\nBank Up/Down\nLooper"})
        .row(KemperPlayer, {"BLANK", "10 Rigs\n4 Stomps\nBank Up/Down\nTuner"});
    if (abcd) {
        b.row(HxStomp, {"BLANK", "15 Presets\n3 Snapshots\nBank Up/Down\nTempo/Tuner",
                        "12 Presets\n3 Snapshots\nFS4 FS5\nBank Up/Down\nTempo/Tuner",
                        "3 Snapshots\nFS4 FS5\nScene Up/Down\nTempo/Tuner\nLooper",
                        "15 Presets\nBank Up/Down\nTempo/Tuner\nLooper (*)"})
            .row(QuadCortex,
                 {"BLANK", "15 Presets\nBank Up/Down\nTempo Tuner",
                  "8 Presets\n8 Scenes\nBank Up/Down\nTempo Tuner",
                  "8 Scenes\nPreset Up/Down\nTempo Tuner\nLooper", "15 Presets\nBank Up/Down\nLooper (*)"});
    } else {
        b.row(HxStomp, {"BLANK", "15 Presets\nBank Up/Down\nTempo/Tuner",
                        "9 Presets\n3 Snapshots\nBank Up/Down\nTempo/Tuner",
                        "3 Snapshots\nFS4 FS5\nScene Up/Down\nTempo/Tuner\nLooper",
                        "12 Presets\n3 Snapshots\nBank Up/Down\nLooper (*)"})
            .row(QuadCortex,
                 {"BLANK", "15 Presets\nBank Up/Down\nTuner", "8 Presets\n8 Scenes\nBank Up/Down",
                  "5 Presets\n8 Scenes\nBank Up/Down\nTempo Tuner",
                  "8 Scenes\nPreset Up/Down\nTempo Tuner\nLooper", "15 Presets\nBank Up/Down\nLooper (*)"});
    }
    return b;
}

const std::map<std::string_view, CaptionSubTable>& allTables() {
    static const std::map<std::string_view, CaptionSubTable> tables{
        {"0515", kq5()},
        {"0623", kq6()},
        {"0933", kq9()},
        {"1226", kq12(false).fillShared()},
        {"1234", kq12(true).fillShared()},
        {"1836", kq18(false).fillShared()},
        {"2236", kq18(true).fillShared()},
    };
    return tables;
}

CaptionSubTable dashes() {
    CaptionSubTable t;
    for (CaptionRow& r : t) {
        r.fill("-");
    }
    return t;
}

} // namespace

const CaptionSubTable& text_easysetup3(std::string_view modelCode) {
    static const CaptionSubTable unknown = dashes();
    const auto& tables = allTables();
    const auto it = tables.find(modelCode);
    return it != tables.end() ? it->second : unknown;
}

const std::string& templateCaption(std::string_view modelCode, int device, int templateNumber) {
    return text_easysetup3(modelCode).at(device - 1).at(templateNumber - 1);
}

} // namespace kq::easysetup
