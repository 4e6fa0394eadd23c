#include "panes/content_pane.h"

#include "resources/ids/commands.h"
#include "resources/ids/panes.h"

#include <commctrl.h>

namespace mivra {
namespace {

constexpr struct {
    int id;
    ConstBstr command;
} kMenuCommands[] = {
    {ID_PANE_OPEN, UiItem::kOpen},
    {ID_PANE_PRINT, UiItem::kPrint},
    {COMMAND_ID_FILEMENU, UiItem::kFileMenu},
    {COMMAND_ID_EDITMENU, UiItem::kEditMenu},
    {COMMAND_ID_VIEWMENU, UiItem::kViewMenu},
    {COMMAND_ID_TOOLSMENU, UiItem::kToolsMenu},
    {COMMAND_ID_HELPMENU, UiItem::kHelpMenu},
};

constexpr COLORREF kEmptyTextColour = RGB(192, 192, 192);

} // namespace

void ContentPane::ReportFocus(bool focused) const
{
    UpdateUiItem(UiItem::kFocusBand, focused, Description().band);
}

void ContentPane::ShowBand(bool show) const
{
    UpdateUiItem(UiItem::kShowBand, show, Description().band);
}

bool ContentPane::ForwardMenuCommand(int id) const
{
    for (const auto& entry : kMenuCommands) {
        if (entry.id != id) continue;
        ExecuteViewerCommand(entry.command);
        return true;
    }
    return false;
}

void ContentPane::UpdateEmptyState()
{
    if (!Exists()) return;
    const bool empty = IsEmpty();
    ShowMainChild(!empty);
    if (empty) InvalidateRect(Handle(), nullptr, TRUE);
}

void ContentPane::OnSize(int width, int height)
{
    MoveTo(MainChild(), {0, 0, width, height});
    UpdateEmptyState();
}

void ContentPane::OnSetFocus()
{
    if (const HWND child = MainChild()) ::SetFocus(child);
}

LRESULT ContentPane::OnCommand(int id)
{
    ForwardMenuCommand(id);
    return 1;
}

Reply ContentPane::OnNotify(NMHDR& notification)
{
    switch (notification.code) {
    case NM_SETFOCUS:
    case NM_KILLFOCUS: ReportFocus(notification.code == NM_SETFOCUS); return 0;
    case LVN_KEYDOWN:
    case TVN_KEYDOWN: {
        static_assert(sizeof(NMLVKEYDOWN) == sizeof(NMTVKEYDOWN));
        const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(notification);
        return TranslateKey(WM_KEYDOWN, key.wVKey, key.flags);
    }
    default: return kUnhandled;
    }
}

Reply ContentPane::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const Reply reply = PaneControl::OnMessage(message, wParam, lParam);
        const RECT client = ClientRectOf(Handle());
        OnSize(Width(client), Height(client));
        return reply;
    }
    case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        if (!IsEmpty()) break;
        DrawEmptyText();
        return 1;
    case WM_COMMAND:
    case WM_SYSCOMMAND: return OnCommand(LOWORD(wParam));
    case WM_MOUSEACTIVATE: return 0;
    // The pane's own window has the focus where it does not hand it on.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return TranslateKey(message, wParam, lParam);
    case WM_KEYUP: SendMessageW(HostWindow(), message, wParam, lParam); break;
    case WM_NOTIFY: {
        auto& notification = *reinterpret_cast<NMHDR*>(lParam);
        if (notification.hwndFrom == MainChild()) return OnNotify(notification);
        break;
    }
    }
    return PaneControl::OnMessage(message, wParam, lParam);
}

void ContentPane::ShowMainChild(bool show) const
{
    const HWND child = MainChild();
    const bool shown = (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
    if (show != shown) ShowWindow(child, show ? SW_SHOWNA : SW_HIDE);
}

void ContentPane::DrawEmptyText() const
{
    const PaintDc dc(Handle());
    RECT client = ClientRectOf(Handle());
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    // In the painting context's own font, not the dialog's.
    SetTextColor(dc, kEmptyTextColour);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, LoadResourceString(IDS_PANE_EMPTY).c_str(), -1, &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace mivra
