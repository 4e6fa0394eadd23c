#pragma once

#include "framework/variant.h"
#include "idl/control.h"

namespace mivra {

/// The control behind a viewer, which may be the control itself or a host around it; null for any other object.
inline ComPtr<IVnPageViewer2> GetDocumentHandler(IUnknown* object)
{
    const auto viewer = QueryInterfaceOrNull<IVnViewer>(object);
    ComPtr<IDispatch> handler;
    if (!viewer || FAILED(viewer->get_DocumentHandler(handler.Put()))) return nullptr;
    return handler.As<IVnPageViewer2>();
}

/// The model's document; null when there is none, or no viewer.
inline ComPtr<IDispatch> GetDocument(IVnPageViewer2* viewer)
{
    ComPtr<IDispatch> document;
    if (viewer) viewer->get_Document(document.Put());
    return document;
}

/// The window that shows the sheet and takes the input; null when there is none.
inline HWND GetViewerClientWindow(IVnViewer* viewer)
{
    Variant answer;
    if (!viewer || FAILED(viewer->get__ClientWindow(&answer))) return nullptr;
    const auto window = static_cast<HWND>(HandleOf(answer));
    return IsWindow(window) ? window : nullptr;
}

/// The values for ExecuteCommandEx that switch a command off or on, where 0 would toggle it.
inline constexpr long kSwitchOff = MAKELONG(0, 1);
inline constexpr long kSwitchOn = MAKELONG(1, 1);

} // namespace mivra
