#pragma once

#include "framework/com_object.h"
#include "framework/handles.h"

#include <gtest/gtest.h>

namespace mivra {

// Stands in for a class that is not installed, for as long as it lives.
class MissingClass : public ComObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown*, REFIID, void** out) override
    {
        if (out) *out = nullptr;
        return REGDB_E_CLASSNOTREG;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

    static auto Install(REFCLSID classId)
    {
        DWORD cookie = 0;
        EXPECT_EQ(
            CoRegisterClassObject(classId, Make<MissingClass>(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
        return ScopeExit([cookie] { CoRevokeClassObject(cookie); });
    }
};

} // namespace mivra
