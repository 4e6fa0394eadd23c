#include "framework/system_version.h"

namespace mivra {

SystemVersion& CurrentSystemVersion()
{
    // Both are constant-initialised, so that the query takes no lock of the C++ runtime: that lock's memory is lost
    // each time a library that took it is unloaded, and some libraries are unloaded with every control.
    static constinit INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    static constinit SystemVersion version{};
    const auto query = [](INIT_ONCE*, void*, void**) CALLBACK -> BOOL {
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = sizeof info;
        GetVersionExA(&info);
        version = SystemVersion{info.dwPlatformId, info.dwMajorVersion};
        return TRUE;
    };
    InitOnceExecuteOnce(&once, query, nullptr, nullptr);
    return version;
}

} // namespace mivra
