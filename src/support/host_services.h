#pragma once

#include "framework/variant.h"
#include "idl/host.h"

#include <string>

namespace mivra {

inline constexpr wchar_t kViewerProductName[] = L"Vantreel ZPX Viewer";

/// The handler that the viewer's host offers; null in a bare host.
ComPtr<IVnServiceHandler> GetServiceHandler(IUnknown* viewer);
/// The same handler, or why there is none: the failure of creating the host helper or of its lookup. A caller that
/// asks often passes the helper's class object that it keeps.
HRESULT FindServiceHandler(IUnknown* viewer, ComPtr<IVnServiceHandler>& handler, KeptClass* helperClass = nullptr);
/// The second handler, which only a host with a navigator of its own offers.
ComPtr<IVnServiceHandler> GetFrameHandler(IUnknown* viewer);

/// The answer to a request; empty when the handler is null or the request fails.
Variant AskService(IVnServiceHandler* handler, HostService service);

/// The host viewer's product name; our own without a host viewer.
std::wstring GetProductName(IVnZpxViewer* hostViewer);
/// The product name of the viewer's host; empty when there is none to ask.
std::wstring GetHostProductName(IUnknown* viewer);

} // namespace mivra
