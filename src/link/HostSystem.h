#pragma once

namespace kq {

// The system the program runs on, as far as the device link cares.
enum class HostSystem { MacOS, Windows, Other };

HostSystem currentHostSystem();

} // namespace kq
