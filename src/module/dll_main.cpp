#include "framework/boundary.h"
#include "idl/helpers.h"
#include "support/crash_translator.h"
#include "support/host_services.h"
#include "support/locale_resources.h"
#include "support/registry.h"

namespace mivra {
namespace {

/// A host that keeps its own resources in a language folder wants ours in that language.
void FollowHostLanguage()
{
    RegistryKey registered;
    if (registered.Open(HKEY_CLASSES_ROOT, L"VnCommon.VnServiceHandlerFinder\\", KEY_QUERY_VALUE)) return;
    registered.Close();
    const auto finder = CreateInstance<IVnServiceHandlerFinder>(CLSID_VnServiceHandlerFinder);
    ComPtr<IVnServiceHandler> handler;
    if (!finder || FAILED(finder->GetHandler(handler.Put()))) return;
    if (void* hostResources = HandleOf(AskService(handler, HOST_SERVICE_RESOURCE_MODULE)))
        SwitchResourceLanguage(GetLanguageFolder(static_cast<HMODULE>(hostResources)));
}

bool Attach()
{
    SetFaultTranslator(CrashTranslator);
    if (FAILED(Boundary([] { return InstallResourceLanguage() ? S_OK : E_FAIL; }))) return false;
    Boundary(FollowHostLanguage);
    return true;
}

} // namespace
} // namespace mivra

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) return mivra::Attach();
    if (reason == DLL_PROCESS_DETACH) mivra::FreeResourceLanguage();
    return TRUE;
}
