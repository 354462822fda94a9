#include "ControlledDevice.h"

#include <array>
#include <stdexcept>

namespace kq::templates {

namespace {

const std::vector<std::string> kMidiSetup{
    "Set the device to receive on MIDI channel 1 and to accept program changes.",
    "The KQ sends program change numbers as they go over the cable, 0 to 127; a device that counts its "
    "presets from 1 calls program change 0 its preset 1.",
};

const std::vector<std::string> kAxeFx12Setup{
    "Set the Axe-Fx to MIDI channel 1 (I/O > MIDI, \"MIDI CHANNEL\").",
    "Effect switches send the Axe-Fx's factory bypass CCs; if you changed them on the Axe-Fx "
    "(I/O > CTRL), set the same numbers in the editor.",
};

const std::vector<std::string> kAxeFx3Setup{
    "Set the unit to MIDI channel 1 (Setup > MIDI/Remote > General, \"MIDI Channel\").",
    "Effect and channel switches name the blocks of the preset (Drive 1, Delay 1, ...): a switch does "
    "nothing while its block is not in the preset.",
};

const std::vector<std::string> kKemperSetup{
    "Set the Kemper's MIDI receive channel to 1 or Omni (System > MIDI Settings).",
    "Rig switches call the rigs (slots 1 to 5) of the current performance.",
};

const std::vector<std::string> kKemperPlayerSetup{
    "Set the Kemper Player's MIDI receive channel to 1 or Omni.",
};

const std::vector<std::string> kHxStompSetup{
    "Set the HX Stomp's MIDI Base Channel to 1 (Global Settings > MIDI/Tempo) and MIDI PC Receive on.",
};

const std::vector<std::string> kQuadCortexSetup{
    "Set the Quad Cortex's MIDI channel to 1 (Settings > MIDI Settings, \"MIDI Channel\").",
};

const std::vector<std::string> kHeadrushSetup{
    "Set the HeadRush's MIDI channel to 1 and switch on \"Prog Change\" > Recv (Global Settings > MIDI).",
    "Effect and looper switches, where the template has them, send the control changes named in the list "
    "above: compare them with the MIDI CC chart in the HeadRush user guide and change the numbers in the "
    "editor where they differ.",
};

const std::array<ControlledDevice, 14> kDevices{{
    {1, "Midi", 99, DeviceFamily::Midi, 1, kMidiSetup},
    {2, "Axe-Fx Standard", 0, DeviceFamily::AxeFx12, 1, kAxeFx12Setup},
    {3, "Axe-Fx Ultra", 1, DeviceFamily::AxeFx12, 1, kAxeFx12Setup},
    {4, "Axe-Fx II", 3, DeviceFamily::AxeFx12, 1, kAxeFx12Setup},
    {5, "Axe-Fx II XL", 6, DeviceFamily::AxeFx12, 1, kAxeFx12Setup},
    {6, "Axe-Fx II XL+", 7, DeviceFamily::AxeFx12, 1, kAxeFx12Setup},
    {7, "Axe-Fx III", 10, DeviceFamily::AxeFx3, 1, kAxeFx3Setup},
    {8, "Kemper", 20, DeviceFamily::Kemper, 1, kKemperSetup},
    {9, "HX Stomp", 21, DeviceFamily::HxStomp, 1, kHxStompSetup},
    {10, "FM3", 11, DeviceFamily::AxeFx3, 1, kAxeFx3Setup},
    {11, "Quad Cortex", 22, DeviceFamily::QuadCortex, 1, kQuadCortexSetup},
    {12, "FM9", 12, DeviceFamily::AxeFx3, 1, kAxeFx3Setup},
    {13, "Headrush", 99, DeviceFamily::Headrush, 1, kHeadrushSetup},
    {14, "Kemper Player", 23, DeviceFamily::KemperPlayer, 1, kKemperPlayerSetup},
}};

} // namespace

const ControlledDevice& controlledDevice(int tile) {
    if (tile < 1 || tile > static_cast<int>(kDevices.size())) {
        throw std::out_of_range("no device tile " + std::to_string(tile));
    }
    return kDevices[tile - 1];
}

std::string presetName(DeviceFamily family, int index) {
    switch (family) {
    case DeviceFamily::AxeFx12:
    case DeviceFamily::AxeFx3: {
        // The Axe-Fx counts its presets from 000.
        std::string n = std::to_string(index);
        return "Preset " + std::string(3 - n.size(), '0') + n;
    }
    case DeviceFamily::Kemper:
        return "Perform " + std::to_string(index + 1);
    case DeviceFamily::KemperPlayer:
        return "Rig " + std::to_string(index + 1);
    case DeviceFamily::HxStomp: {
        // 01A, 01B, 01C, 02A, ...: three presets per bank.
        const std::string bank = std::to_string(index / 3 + 1);
        return "Preset " + std::string(bank.size() < 2 ? "0" : "") + bank +
               static_cast<char>('A' + index % 3);
    }
    case DeviceFamily::QuadCortex:
        // Eight presets A..H per bank.
        return "Preset " + std::to_string(index / 8 + 1) + static_cast<char>('A' + index % 8);
    case DeviceFamily::Midi:
    case DeviceFamily::Headrush:
        break;
    }
    return "Preset " + std::to_string(index + 1);
}

} // namespace kq::templates
