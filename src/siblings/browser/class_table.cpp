#include "framework/com_server.h"

#include "idl/browser.h"
#include "siblings/browser/browser_control.h"

namespace mivra {

std::span<const ClassEntry> ClassTable()
{
    static const ClassEntry kClasses[] = {
        {CLSID_MivraBrowser, L"MivraBrowser.Browser", L"Mivra Navigation Page Host", CreateObject<BrowserControl>,
         Registration::kControl},
    };
    return kClasses;
}

} // namespace mivra
