#include "support/host_services.h"

#include "idl/helpers.h"

namespace mivra {
namespace {

ComPtr<IVnServiceHandler> LookUp(decltype(&IHostHelper::GetServiceHandler) lookup, IUnknown* viewer)
{
    const auto helper = CreateInstance<IHostHelper>(CLSID_HostHelper);
    ComPtr<IVnServiceHandler> handler;
    if (!helper || FAILED((*helper.*lookup)(viewer, handler.Put()))) return nullptr;
    return handler;
}

} // namespace

ComPtr<IVnServiceHandler> GetServiceHandler(IUnknown* viewer)
{
    return LookUp(&IHostHelper::GetServiceHandler, viewer);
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
    return GetText(GetServiceHandler(viewer).As<IVnZpxViewer>(), &IVnZpxViewer::get_ProductName);
}

} // namespace mivra
