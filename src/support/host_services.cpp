/*
 * Finds the services of the program that hosts the viewer. The lookups create the host helper and
 * call one of its two methods, chosen by a member pointer. The remaining functions query a handler
 * or viewer and reduce failures to an empty answer.
 */
#include "support/host_services.h"

#include "idl/helpers.h"

namespace mivra {
namespace {

using Lookup = decltype(&IHostHelper::GetServiceHandler);

HRESULT LookUp(Lookup lookup, IUnknown* viewer, ComPtr<IVnServiceHandler>& handler, KeptClass* helperClass = nullptr)
{
    handler.Reset();
    ComPtr<IHostHelper> helper;
    HRESULT result = helperClass ? helperClass->Create(__uuidof(IHostHelper), helper.PutVoid())
                                 : CoCreateInstance(CLSID_HostHelper, nullptr, CLSCTX_INPROC_SERVER,
                                                    __uuidof(IHostHelper), helper.PutVoid());
    if (SUCCEEDED(result)) result = (*helper.*lookup)(viewer, handler.Put());
    // A failed lookup must not leave a handler behind that the caller could take for valid.
    if (FAILED(result)) handler.Reset();
    return result;
}

ComPtr<IVnServiceHandler> LookUp(Lookup lookup, IUnknown* viewer)
{
    ComPtr<IVnServiceHandler> handler;
    LookUp(lookup, viewer, handler);
    return handler;
}

} // namespace

ComPtr<IVnServiceHandler> GetServiceHandler(IUnknown* viewer)
{
    return LookUp(&IHostHelper::GetServiceHandler, viewer);
}

HRESULT FindServiceHandler(IUnknown* viewer, ComPtr<IVnServiceHandler>& handler, KeptClass* helperClass)
{
    const HRESULT result = LookUp(&IHostHelper::GetServiceHandler, viewer, handler, helperClass);
    // A lookup can succeed and still give no handler. That becomes E_FAIL, so success here
    // promises a handler; real failure codes pass unchanged.
    return FAILED(result) || handler ? result : E_FAIL;
}

ComPtr<IVnServiceHandler> GetFrameHandler(IUnknown* viewer)
{
    return LookUp(&IHostHelper::GetFrameHandler, viewer);
}

Variant AskService(IVnServiceHandler* handler, HostService service)
{
    Variant answer;
    if (handler && FAILED(handler->RequestService(service, &answer))) answer.Clear();
    return answer;
}

std::wstring GetProductName(IVnZpxViewer* hostViewer)
{
    return hostViewer ? GetText(hostViewer, &IVnZpxViewer::get_ProductName) : kViewerProductName;
}

std::wstring GetHostProductName(IUnknown* viewer)
{
    // A handler that does not offer IVnZpxViewer becomes null here, and so gives the empty text.
    return GetText(GetServiceHandler(viewer).As<IVnZpxViewer>(), &IVnZpxViewer::get_ProductName);
}

} // namespace mivra
