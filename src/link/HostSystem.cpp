/*
 * Picks the host system at compile time from Qt's platform macros.
 */
#include "HostSystem.h"

#include <QtGlobal>

namespace kq {

HostSystem currentHostSystem() {
#if defined(Q_OS_MACOS)
    return HostSystem::MacOS;
#elif defined(Q_OS_WIN)
    return HostSystem::Windows;
#else
    return HostSystem::Other;
#endif
}

} // namespace kq
