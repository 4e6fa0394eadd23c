#pragma once

#include "framework/com_object.h"
#include "idl/helpers.h"

namespace mivra {

/// The handler that a client site offers under `service`; null for a bare site, or none.
ComPtr<IVnServiceHandler> HandlerAtSite(IUnknown* site, REFGUID service = IID_IVnServiceHandler);

class CHostHelper : public ComObject<IHostHelper> {
public:
    STDMETHODIMP GetServiceHandler(IUnknown* control, IVnServiceHandler** handler) override;
    STDMETHODIMP GetFrameHandler(IUnknown* control, IVnServiceHandler** handler) override;
};

class CServiceHandlerFinder : public ComObject<IVnServiceHandlerFinder, IObjectWithSite> {
public:
    STDMETHODIMP GetHandler(IVnServiceHandler** handler) override;
    STDMETHODIMP SetSite(IUnknown* site) override;
    STDMETHODIMP GetSite(REFIID iid, void** site) override;

private:
    void FinalRelease() override { SetSite(nullptr); }

    ComPtr<IUnknown> site_;
    const DWORD thread_ = GetCurrentThreadId();
};

} // namespace mivra
