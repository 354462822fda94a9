#include "CapsLockState.h"

#include <QtGlobal>

#if defined(Q_OS_MACOS)
#include <CoreGraphics/CoreGraphics.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace kq {

bool CapsLockState::isOn() {
    return s_forTesting ? *s_forTesting : platformIsOn();
}

void CapsLockState::setForTesting(std::optional<bool> on) {
    s_forTesting = on;
}

bool CapsLockState::platformIsOn() {
#if defined(Q_OS_MACOS)
    return (CGEventSourceFlagsState(kCGEventSourceStateCombinedSessionState) & kCGEventFlagMaskAlphaShift) !=
           0;
#elif defined(Q_OS_WIN)
    return (GetKeyState(VK_CAPITAL) & 1) != 0;
#else
    // Only the macOS profile counts Caps Lock, and elsewhere that profile serves for trying layouts out.
    return false;
#endif
}

} // namespace kq
