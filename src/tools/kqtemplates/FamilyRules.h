#pragma once

#include "ControlledDevice.h"
#include "PagePlan.h"
#include "easysetup/core/CaptionItem.h"

#include <map>

namespace kq::templates {

// LED colours of the library, by what a footswitch does (indexes into kleuren).
namespace led {
inline constexpr int kEffect = 1;     // green: effects, stomps
inline constexpr int kChannel = 2;    // red: amp and block channels
inline constexpr int kPreset = 3;     // blue: presets, performances
inline constexpr int kScene = 4;      // purple: scenes, snapshots, rigs
inline constexpr int kNavigation = 5; // yellow: bank, preset and scene up and down
inline constexpr int kUtility = 6;    // turquoise: tempo, looper
inline constexpr int kPage = 7;       // white: tuner, page switches
} // namespace led

// Turns the items of a caption into the commands of one device family. Numbering runs on over the whole
// caption, so two lines of the same kind call different presets or effects.
class FamilyRules {
  public:
    explicit FamilyRules(const ControlledDevice& device) : m_device(device) {}

    // Appends what the item assigns to the plan. Throws std::runtime_error when the family has no
    // command for the item.
    void add(const easysetup::CaptionItem& item, PagePlan& plan);

    // The footswitch that shows the other page ("Page B" on page A, "Page A" on page B).
    static Action pageSwitch(bool toPageB);
    // The footswitch that shows the preset page, page P.
    Action pagePresets() const;

  private:
    void addTargets(const easysetup::CaptionItem& item, PagePlan& plan);
    Action target(easysetup::CaptionKind kind, int index) const;
    Control looper() const;
    Action tempo() const;
    Action tuner() const;

    const ControlledDevice& m_device;
    std::map<easysetup::CaptionKind, int> m_used; // how many of each kind the caption has assigned so far
};

} // namespace kq::templates
