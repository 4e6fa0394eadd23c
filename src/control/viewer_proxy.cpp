#include "control/viewer_proxy.h"

#include "control/late_binding.h"
#include "control/page_viewer.h"

namespace mivra {

STDMETHODIMP CMivraViewerProxy::Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments,
                                       VARIANT* result, EXCEPINFO* exception, UINT* badArgument)
{
    return Boundary([&] {
        if (member == DISPID_PROXY_TRANSFORMPOINTC) RequireTransformPoints(flags, arguments, badArgument);
        return Dual::Invoke(member, iid, locale, flags, arguments, result, exception, badArgument);
    });
}

ComPtr<CMivraViewerProxy::Viewer> CMivraViewerProxy::Target() const
{
    const ViewerScope viewer = viewer_.Lock();
    return viewer ? viewer->Automation() : nullptr;
}

HRESULT CMivraViewerProxy::ReadIncrement(decltype(&Viewer::get_PanIncrement) getter, unsigned short* value) const
{
    long increment = 0;
    const HRESULT result = Forward(getter, &increment);
    return FAILED(result) ? result : Return(static_cast<unsigned short>(increment), value);
}

} // namespace mivra
