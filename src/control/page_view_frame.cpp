#include "control/page_view_frame.h"

namespace mivra {

HWND CVnPageViewFrame::Create(HWND parent, const RECT& place)
{
    // The client covers the frame: there is nothing to erase, and invalidating the frame reaches the client.
    static constexpr WindowClass kClass{L"MivraViewerFrame", CS_DBLCLKS, WindowClass::kNoBackground};
    // The extended style that a frame window has by default.
    return Window::Create(kClass, parent, place, WS_CHILD, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
}

void CVnPageViewFrame::OnSize(LPARAM size)
{
    if (!Exists()) return;
    constexpr UINT kSizeOnly =
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
    SetWindowPos(Handle(), nullptr, 0, 0, LOWORD(size), HIWORD(size), kSizeOnly);
    if (client_) MoveTo(client_, ClientRectOf(Handle()));
}

Reply CVnPageViewFrame::OnMessage(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: OnSize(lParam); return 0;
    case WM_SETFOCUS:
        if (client_) SetFocus(client_);
        return 0;
    default: return kUnhandled;
    }
}

} // namespace mivra
