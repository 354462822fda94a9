#pragma once

#include <string>
#include <vector>

namespace kq::easysetup {

// What a line of a template caption names.
enum class CaptionKind {
    Blank,       // "BLANK": nothing assigned
    NamedDevice, // "Boss Katana", "Eventide H9", "TC 2290", "Diezel VHX"
    // A count of footswitches that call something:
    Presets,
    Scenes,
    Fx,
    Rigs,
    Stomps,
    Performances,
    Snapshots,
    AmpChannels,        // "3 Amp Channels": channels of the amp block
    AmpCab,             // "4 Amp+Cab": channels of the amp and cabinet together
    DriveDelayChannels, // "Drive & Delay" / "Channels": channel switches of the drive and delay blocks
    // Navigation:
    BankUpDown,
    PresetUpDown,
    PerfUpDown,
    RigUpDown,
    SceneUpDown,
    Fs4Fs5, // the HX Stomp's own footswitches 4 and 5
    FavPreset,
    FavPerf,
    NumPreset,
    // Utilities:
    Tempo,
    Tuner,
    TempoTuner, // "Tempo/Tuner": one footswitch, tempo on a press and tuner on a long press
    Looper,
};

enum class CaptionPage {
    A,
    B, // a line ending in " (*)"
    P, // a line ending in " (**)": reached through "Page Presets"
};

struct CaptionItem {
    CaptionKind kind;
    int count = 0; // for the kinds that call something; 0 where the caption gives no count
    CaptionPage page = CaptionPage::A;
    std::string device; // for NamedDevice

    friend bool operator==(const CaptionItem&, const CaptionItem&) = default;
};

struct ParsedCaption {
    std::vector<CaptionItem> items; // in caption order
    bool noLcd = false;             // "== No LCD ==": a template for a KQ-6 without display
};

} // namespace kq::easysetup
