/*
 * Sits between a pane and its list or tree and decides where messages go: some are copied to the
 * pane first, command keys go to the pane alone, and unhandled ones fall through to the child. It
 * also formats the child's tooltip and holds back painting while rows arrive in a burst.
 * BeginBurst starts a timer together with a RedrawPause; the timer, EndBurst or WM_DESTROY ends
 * both.
 */
#include "panes/pane_child_window.h"

#include "panes/pane_control.h"

namespace mivra {
namespace {

/// Apart from the small numbers that the controls use for timers of their own.
constexpr UINT_PTR kBurstTimer = 0x4D56;
constexpr UINT kBurstMilliseconds = 100;

} // namespace

PaneChildWindow::RedrawPause::RedrawPause(const PaneChildWindow& child) : child_(child)
{
    child_.Send(WM_SETREDRAW, FALSE);
}

PaneChildWindow::RedrawPause::~RedrawPause()
{
    // The child may have been destroyed during the pause; nothing is then left to repaint.
    if (!child_.Exists()) return;
    child_.Send(WM_SETREDRAW, TRUE);
    // Changes made during the pause left no invalid area behind, so the child, its frame and its
    // own children are invalidated here.
    RedrawWindow(child_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void PaneChildWindow::BeginBurst()
{
    // Nothing else is sure to end the pause, so it starts only if SetTimer succeeds. Later calls
    // in a burst leave the timer alone. WM_TIMER has low priority, so a steady stream of messages
    // can keep the burst open beyond 100 ms.
    if (!burst_ && Exists() && SetTimer(Handle(), kBurstTimer, kBurstMilliseconds, nullptr)) burst_.emplace(*this);
}

void PaneChildWindow::EndBurst()
{
    if (!burst_) return;
    KillTimer(Handle(), kBurstTimer);
    burst_.reset();
}

void PaneChildWindow::ShowTipsAtOnce() const
{
    for (const WPARAM delay : {TTDT_INITIAL, TTDT_RESHOW}) SendMessageW(ToolTip(), TTM_SETDELAYTIME, delay, 0);
}

bool PaneChildWindow::Attach(int id)
{
    if (!Subclass(pane_.Item(id))) return false;
    Send(CCM_SETUNICODEFORMAT, TRUE);
    return true;
}

LRESULT PaneChildWindow::DrawOwnChild(NMCUSTOMDRAW& draw)
{
    if (draw.hdr.hwndFrom != ToolTip() || draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    FormatTip(reinterpret_cast<NMTTCUSTOMDRAW&>(draw));
    return behaviour_.tipResult;
}

Reply PaneChildWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Forwards(message)) {
        SendMessageW(pane_.Handle(), message, wParam, lParam);
        return kUnhandled;
    }
    switch (message) {
    case WM_KEYDOWN:
        if (!behaviour_.takesCommandKeys || !pane_.IsCommandKey(wParam)) break;
        pane_.TranslateKey(message, wParam, lParam);
        return 0;
    case WM_CHAR:
        // These two have their key's number. The child would search for them, and beep.
        if (behaviour_.takesCommandKeys && (wParam == VK_RETURN || wParam == VK_SPACE) && pane_.IsCommandKey(wParam))
            return 0;
        break;
    case WM_GETDLGCODE: {
        // A host's dialog would otherwise take Enter for its default button.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (!behaviour_.takesCommandKeys || !key || key->message != WM_KEYDOWN || !pane_.IsCommandKey(key->wParam))
            break;
        return Default(message, wParam, lParam) | DLGC_WANTMESSAGE;
    }
    case WM_TIMER:
        if (wParam != kBurstTimer) break;
        EndBurst();
        return 0;
    // The window still exists here, so the timer can be killed and painting restored.
    case WM_DESTROY: EndBurst(); break;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code != NM_CUSTOMDRAW) break;
        return DrawOwnChild(*reinterpret_cast<NMCUSTOMDRAW*>(lParam));
    }
    return kUnhandled;
}

ComPtr<IUnknown> PaneChildWindow::MessageOwner()
{
    return pane_.KeepAlive();
}

bool PaneChildWindow::Forwards(UINT message) const
{
    switch (message) {
    case WM_KEYUP: return behaviour_.forwardsKeyUp;
    case WM_SYSKEYDOWN: return behaviour_.forwardsSysKeyDown;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return behaviour_.forwardsFocus;
    default: return false;
    }
}

void PaneChildWindow::FormatTip(NMTTCUSTOMDRAW& tip) const
{
    constexpr int kTipMargin = 15;
    if (!behaviour_.wrapsTipsAtPane) {
        tip.uDrawFlags = behaviour_.tipFormat;
        return;
    }
    RECT text = ClientRectOf(pane_.Handle());
    // DT_CALCRECT draws nothing: it fits the rectangle to the wrapped text. If the widest line
    // takes 180, the tip's right edge becomes 195.
    DrawTextW(tip.nmcd.hdc, WindowText(tip.nmcd.hdr.hwndFrom).c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK);
    tip.nmcd.rc.right = text.right + kTipMargin;
    tip.nmcd.rc.bottom = text.bottom;
    tip.uDrawFlags = DT_WORDBREAK;
}

} // namespace mivra
