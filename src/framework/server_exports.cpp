/*
 * Forwards the four entry points of a COM server to the framework, allowing unloading only at a
 * lock count of zero.
 */
#include "framework/com_server.h"

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** out)
{
    return mivra::GetClassObject(classId, iid, out);
}

STDAPI DllCanUnloadNow()
{
    return mivra::ModuleLock::Count() == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
{
    return mivra::RegisterServer();
}

STDAPI DllUnregisterServer()
{
    return mivra::UnregisterServer();
}
