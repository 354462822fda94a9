#pragma once

#include "DeviceLink.h"
#include "HostSystem.h"

#include <memory>

namespace kq {

enum class LinkKind { MacTerminal, WindowsBatch, Direct };

// The link for a profile on a host: the Terminal bridge for the macOS profile on macOS, the batch scripts
// for the windows profile on Windows, avrdude run by the editor itself everywhere else (Linux among them,
// and any profile chosen for a system it was not made for).
LinkKind linkKindFor(Profile profile, HostSystem host);

// The device link of the running program.
std::unique_ptr<DeviceLink> createDeviceLink(Profile profile, EditorDocument& document, HexImage& image,
                                             LinkSettings settings);

} // namespace kq
