#include "framework/system_version.h"

namespace mivra {

SystemVersion& CurrentSystemVersion()
{
    static SystemVersion version = [] {
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = sizeof info;
        GetVersionExA(&info);
        return SystemVersion{info.dwPlatformId, info.dwMajorVersion};
    }();
    return version;
}

} // namespace mivra
