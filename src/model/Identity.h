#pragma once

#include <string>
#include <string_view>

namespace kq {

// The editor's identity: its version and build stamp, shown in the title and the info panel.
inline constexpr std::string_view VERSION = "v 3.24";
inline constexpr std::string_view BUILD = "240306";

// The window title, also the title of every message box.
inline std::string titel() {
    return "Plimo KQ Editor " + std::string(VERSION) + " - build " + std::string(BUILD);
}

// The info panel's version text for a firmware version ("unknown" before the first device read).
inline std::string versionPanelText(std::string_view firmware) {
    return "Editor: " + std::string(VERSION) + "\n(Build: " + std::string(BUILD) +
           ")\n\nFirmware: " + std::string(firmware) + "\n\nLatest software and firmware on";
}

} // namespace kq
