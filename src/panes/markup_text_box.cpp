#include "panes/markup_text_box.h"

#include "framework/module.h"
#include "panes/clipboard_text.h"
#include "resources/ids/property_panes.h"

namespace mivra {
namespace {

void CopySelectedText(HWND box)
{
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring text = WindowText(box);
    if (start < end && end <= text.size()) CopyTextToClipboard(text.substr(start, end - start), box, CP_UTF8);
}

} // namespace

Reply CHistoryEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The pane hands the focus on to its list; the box still takes the message, so that its own state follows.
    case WM_SETFOCUS:
    case WM_KILLFOCUS: SendMessageW(GetParent(Handle()), message, wParam, lParam); return kUnhandled;
    case WM_CONTEXTMENU: ShowMenu(PointOf(lParam)); return 1;
    default: return kUnhandled;
    }
}

void CHistoryEdit::ShowMenu(POINT screenPoint)
{
    // The host may close the pane while the menu is open, so only the handle is used afterwards.
    const HWND box = Handle();
    const UniqueMenu menu(LoadMenuW(ResourceInstance(), MAKEINTRESOURCEW(IDM_MARKUP_HISTORY)));
    const int command = TrackPopupMenu(GetSubMenu(menu.get(), 0), TPM_RETURNCMD | TPM_RIGHTBUTTON, screenPoint.x,
                                       screenPoint.y, 0, box, nullptr);
    if (command == ID_HISTORY_COPY) CopySelectedText(box);
    if (command == ID_HISTORY_SELECT_ALL) {
        SendMessageW(box, EM_SETSEL, 0, -1);
        SendMessageW(box, EM_SCROLLCARET, 0, 0);
    }
}

} // namespace mivra
