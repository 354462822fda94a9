#include "DeviceLinkFactory.h"

#include "DirectDeviceLink.h"
#include "MacTerminalLink.h"
#include "OsascriptBridge.h"
#include "WindowsBatchLink.h"
#include "WindowsCommandLauncher.h"

namespace kq {

LinkKind linkKindFor(Profile profile, HostSystem host) {
    if (profile == Profile::MacOS && host == HostSystem::MacOS) {
        return LinkKind::MacTerminal;
    }
    if (profile == Profile::Windows && host == HostSystem::Windows) {
        return LinkKind::WindowsBatch;
    }
    return LinkKind::Direct;
}

std::unique_ptr<DeviceLink> createDeviceLink(Profile profile, EditorDocument& document, HexImage& image,
                                             LinkSettings settings) {
    switch (linkKindFor(profile, currentHostSystem())) {
    case LinkKind::MacTerminal:
        return std::make_unique<MacTerminalLink>(document, image, profile, std::move(settings),
                                                 std::make_unique<OsascriptBridge>());
    case LinkKind::WindowsBatch:
        return std::make_unique<WindowsBatchLink>(document, image, profile, std::move(settings),
                                                  std::make_unique<WindowsCommandLauncher>());
    case LinkKind::Direct:
        break;
    }
    return std::make_unique<DirectDeviceLink>(document, image, profile, std::move(settings));
}

} // namespace kq
