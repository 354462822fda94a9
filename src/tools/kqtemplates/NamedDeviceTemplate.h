#pragma once

#include "PagePlan.h"

#include <string>
#include <vector>

namespace kq::templates {

// A template made for one particular MIDI device of the Midi rows ("Boss Katana", "Eventide H9", "TC 2290",
// "Diezel VHX"): what its footswitches send, and what the user sets on the device.
struct NamedDeviceTemplate {
    PagePlan plan;
    std::string remark;
    std::vector<std::string> setup;

    // The template of the named device for a KQ with this many footswitches. Throws std::runtime_error
    // for a name without a template.
    static NamedDeviceTemplate make(const std::string& device, int footswitches);
};

} // namespace kq::templates
