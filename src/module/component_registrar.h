#pragma once

#include "framework/com_server.h"
#include "framework/dispatch.h"
#include "idl/registrar.h"

namespace mivra {

/// Gives installers the library's class table.
class CCompReg : public ComObject<Dual<IComponentRegistrar>> {
public:
    /// The registrar always works on its own library.
    STDMETHODIMP Attach(BSTR) override { return S_OK; }
    STDMETHODIMP RegisterAll() override { return RegisterServer(); }
    STDMETHODIMP UnregisterAll() override { return UnregisterServer(); }
    STDMETHODIMP GetComponents(SAFEARRAY** classIds, SAFEARRAY** descriptions) override;
    STDMETHODIMP RegisterComponent(BSTR classId) override;
    STDMETHODIMP UnregisterComponent(BSTR classId) override;
};

} // namespace mivra
