#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kq::templates {

// The command vocabulary a template uses for a device tile of the wizard.
enum class DeviceFamily {
    Midi,    // any MIDI device: program changes and control changes
    AxeFx12, // Axe-Fx Standard, Ultra, II, II XL, II XL+
    AxeFx3,  // Axe-Fx III, FM3, FM9
    Kemper,  // Kemper Profiler
    KemperPlayer,
    HxStomp,
    QuadCortex,
    Headrush,
};

// What the templates of one device tile need to know about the controlled device.
struct ControlledDevice {
    int tile;                 // 1..14, the wizard's device code
    std::string_view caption; // the tile's caption
    int externalDevice;       // code of the Global tab's "External Device" entry
    DeviceFamily family;
    int midiChannel;
    std::vector<std::string> setup; // what the user sets on the device, one sentence each
};

const ControlledDevice& controlledDevice(int tile);

// The KQ's own preset names for a device: index 0..99.
std::string presetName(DeviceFamily family, int index);

} // namespace kq::templates
