#pragma once

#include "framework/win32.h"

namespace mivra {

struct SystemVersion {
    DWORD platform;
    DWORD major;
};

/// The one version query of the library. A test assigns to it to take the roads of another system.
SystemVersion& CurrentSystemVersion();

/// Windows 95, 98 or Me, where system calls take their narrow forms.
inline bool IsWin9x()
{
    return (CurrentSystemVersion().platform & VER_PLATFORM_WIN32_WINDOWS) != 0;
}

inline bool IsWindows2000OrLater()
{
    return CurrentSystemVersion().major >= 5;
}

} // namespace mivra
