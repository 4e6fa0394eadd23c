/*
 * Receives the window's messages and sends input down one path: the host's event first, then the
 * current tool or a default action. HostPassesOn decides whether the second step happens. A middle
 * button press can push a pan tool that its release pops, and each wheel message pushes a zoom
 * tool for its own duration. Keys that neither host nor tool takes go on to the accelerators.
 * Messages without a case here go to OnRefreshMessage, whose answer is returned as it is.
 */
#include "ui/page_viewer_ui.h"

#include "control/page_viewer.h"
#include "idl/shell.h"
#include "resources/ids/commands.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"

namespace mivra {
namespace {

std::wstring FirstDroppedPath(HDROP drop)
{
    // The first call gives the length without the terminator, so the buffer gets one more; the
    // second returns the characters copied, again without it, and the resize cuts it off. A path
    // of 8 characters needs a buffer of 9 and ends as a string of 8.
    std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    return path;
}

} // namespace

// Fires one of the control's events with each argument cast to long and a fresh handled flag at
// the end. True means that the host left the input alone and that the window still exists; an
// event handler may have destroyed it, so callers must stop on false.
template <class... Parameters, class... Arguments>
bool CVnPageViewerUI::HostPassesOn(void (CVnPageViewer::*fire)(Parameters...), Arguments... arguments)
{
    const auto handled = HandledFlag::Create();
    (control_.*fire)(static_cast<long>(arguments)..., handled);
    return !HandledFlag::IsHandled(handled) && Exists();
}

Reply CVnPageViewerUI::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Set while the object is being torn down; no handler may then touch its members.
    if (destructing_) return kUnhandled;
    const ViewerScope scope(control_);
    const POINT point = PointOf(lParam);

    switch (message) {
    case WM_COMMAND: OnCommand(message, wParam, lParam); break;

    case WM_MOUSEMOVE: OnMouseMove(wParam, point); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_MOUSEWHEEL: OnMouseWheel(wParam, lParam); break;
    case WM_LBUTTONDOWN: OnLButtonDown(point); break;
    case WM_LBUTTONUP: OnLButtonUp(point); break;
    case WM_MBUTTONDOWN: OnMButtonDown(point); break;
    case WM_MBUTTONUP: OnMButtonUp(point); break;
    case WM_RBUTTONUP: OnContextMenu(wParam, point); break;
    // The host's event is all there is to this press and to the double clicks below, so the answer
    // is dropped. The context menu waits for the button's release.
    case WM_RBUTTONDOWN: HostPassesOn(&CVnPageViewer::FireOnRButtonDown, point.x, point.y); break;
    case WM_LBUTTONDBLCLK: HostPassesOn(&CVnPageViewer::FireOnLButtonDblClick, point.x, point.y); break;
    case WM_MBUTTONDBLCLK: HostPassesOn(&CVnPageViewer::FireOnMButtonDblClick, point.x, point.y); break;
    case WM_RBUTTONDBLCLK: HostPassesOn(&CVnPageViewer::FireOnRButtonDblClick, point.x, point.y); break;
    case WM_SETCURSOR: return OnSetCursor(lParam);

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return OnKeyDown(message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP: return OnKeyUp(wParam);

    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); break;
    case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); break;
    // Both end in the 0 below instead of kUnhandled, which marks them as dealt with though nothing
    // is done.
    case WM_ERASEBKGND:
    case WM_SETFOCUS: break;
    case WM_SYSCOLORCHANGE: PostUpdateUiItem(UiItem::kSysColorChange, Variant(0), Variant(0)); break;
    case WM_DESTROY: OnDestroy(); break;

    case WM_CHANGECBCHAIN:
    case WM_DRAWCLIPBOARD: OnClipboardChainMessage(message, wParam, lParam); break;
    // Sent and not posted: whoever asked for the clipboard's data waits for it, so it must be
    // there when this message returns. The format travels in the command's lParam.
    case WM_RENDERFORMAT: SendMessageW(Handle(), WM_COMMAND, COMMAND_ID_RENDER_FORMAT, wParam); break;
    // Only tells the host; unlike SetCommandEnabled, this leaves the entry in the command map as
    // it was.
    case WM_DESTROYCLIPBOARD: PostCommandState(UiItem::kPaste, COMMAND_STATE_DISABLED); break;

    default: return OnRefreshMessage(message, wParam, lParam);
    }
    return 0;
}

void CVnPageViewerUI::OnMouseMove(WPARAM keys, POINT point)
{
    if (!HostPassesOn(&CVnPageViewer::FireOnMouseMove, keys, point.x, point.y)) return;
    if (const auto tool = CurrentTool()) tool->OnMouseMove(point.x, point.y);
    UpdateCursor();
    // Windows ends the tracking with each WM_MOUSELEAVE it delivers, so it has to be asked for
    // again on later moves.
    AskForMouseLeave(Handle());
}

/// A link's tooltip floats above every other window, so neither it nor a highlight may stay behind when the pointer
/// goes to the toolbar or another program. The tool hears of the pointer where it went, outside the sheet or over the
/// tooltip.
void CVnPageViewerUI::OnMouseLeave()
{
    // During a drag the tool must not get an extra move from here.
    if (GetCapture() == Handle() || control_.IsCurrentToolActive()) return;
    POINT point{};
    GetCursorPos(&point);
    // The tool expects client coordinates, and these may lie outside the window: 10 pixels left of
    // the client area gives x = -10.
    ScreenToClient(Handle(), &point);
    if (const auto tool = CurrentTool()) tool->OnMouseMove(point.x, point.y);
}

void CVnPageViewerUI::OnLButtonDown(POINT point)
{
    if (!HostPassesOn(&CVnPageViewer::FireOnLButtonDown, point.x, point.y)) return;
    // With the capture held, the release reaches this window even if the pointer has left it by
    // then.
    SetCapture(Handle());
    Focus();
    if (const auto tool = CurrentTool()) tool->OnLeftButtonDown(point.x, point.y);
}

void CVnPageViewerUI::OnLButtonUp(POINT point)
{
    if (!HostPassesOn(&CVnPageViewer::FireOnLButtonUp, point.x, point.y)) return;
    ReleaseCapture();
    if (const auto tool = CurrentTool()) tool->OnLeftButtonUp(point.x, point.y);
}

void CVnPageViewerUI::OnMButtonDown(POINT point)
{
    if (!HostPassesOn(&CVnPageViewer::FireOnMButtonDown, point.x, point.y)) return;
    SetCapture(Handle());
    Focus();
    // A tool in the middle of its work is offered the button first. Only if it fails, or if no
    // tool is active, does a transient pan tool go on top, to be popped by OnMButtonUp.
    if (control_.IsCurrentToolActive() && SUCCEEDED(CurrentTool()->OnMiddleButtonDown(point.x, point.y))) return;
    if (const auto pan = CreateTool(kPanToolProgId, true)) {
        tools_->Push(pan);
        pan->OnMiddleButtonDown(point.x, point.y);
    }
}

void CVnPageViewerUI::OnMButtonUp(POINT point)
{
    if (!HostPassesOn(&CVnPageViewer::FireOnMButtonUp, point.x, point.y)) return;
    ReleaseCapture();
    const auto tool = CurrentTool();
    if (!tool) return;
    tool->OnMiddleButtonUp(point.x, point.y);
    // Only a transient tool leaves on release; a permanent pan tool that took the same button
    // stays current.
    BOOL transient = FALSE;
    if (SUCCEEDED(tool->IsTransient(&transient)) && IsToolTrue(transient)) PopTool(tool);
}

void CVnPageViewerUI::OnContextMenu(WPARAM keys, POINT point)
{
    if (!HostPassesOn(&CVnPageViewer::FireOnRButtonUp, point.x, point.y)) return;
    // A left or middle button still held means a drag is going on, and a menu would break into it.
    if ((keys & (MK_LBUTTON | MK_MBUTTON)) || !control_.Settings().userInterfaceEnabled || !menuWidget_) return;
    POINT screen{};
    // At screen position (100, -10) the number passed below is 6553600 - 10 = 6553590. Its high
    // word reads 99, and a host that sees a negative low word adds the 1 back.
    GetCursorPos(&screen);
    // A sum and not two words: hosts allow for the borrow of a negative y.
    control_.ExecuteCommandEx(UiItem::kContextMenu, (screen.x << 16) + screen.y);
}

void CVnPageViewerUI::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    const ViewerScope scope(control_);
    const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
    RECT place{};
    GetWindowRect(Handle(), &place);
    // Wheel messages carry screen coordinates, unlike the other mouse messages. With the window's
    // corner at (200, 100), a pointer at (250, 130) becomes (50, 30).
    const POINT point{PointOf(lParam).x - place.left, PointOf(lParam).y - place.top};
    if (!HostPassesOn(&CVnPageViewer::FireOnMouseWheel, point.x, point.y, delta)) return;

    if (const auto zoom = CreateTool(kIntelliZoomToolProgId, true)) {
        tools_->Push(zoom);
        // Takes the zoom tool off again however the block is left, an exception included, so that
        // the earlier tool is current for the next message.
        const ScopeExit pop([&] { PopTool(zoom); });
        zoom->OnMouseWheel(point.x, point.y, delta);
    }
}

Reply CVnPageViewerUI::OnKeyDown(UINT message, WPARAM key, LPARAM lParam)
{
    const ViewerScope scope(control_);
    if (!HostPassesOn(&CVnPageViewer::FireOnKeyDown, key)) return 0;
    // A tool that is active is not offered the key, which then goes straight to the accelerators.
    if (const auto tool = CurrentTool(); tool && !control_.IsCurrentToolActive()) {
        // Only S_OK uses the key up; S_FALSE succeeds too but lets it go on.
        if (tool->OnKeyDown(static_cast<long>(key)) == S_OK) return 1;
    }
    UpdateCursor();
    TranslateAccelerators({Handle(), message, key, lParam, 0, {}});
    return kUnhandled;
}

void CVnPageViewerUI::TranslateAccelerators(MSG message)
{
    // DispatchMessageW below brings the same key back through OnMessage and OnKeyDown to this
    // point, where the guard ends the second round.
    if (translatingAccelerator_ || !Exists()) return;
    const ScopedValue guard(translatingAccelerator_, true);
    // The accelerator's command runs inside this call and may close the window, hence the second
    // check.
    if (!TranslateAcceleratorW(Handle(), accelerators_.get(), &message) || !Exists()) return;
    // Hosts hear of an accelerator's key a second time, after its command; the guard keeps the command from repeating.
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

Reply CVnPageViewerUI::OnKeyUp(WPARAM key)
{
    const ViewerScope scope(control_);
    if (!HostPassesOn(&CVnPageViewer::FireOnKeyUp, key)) return 0;
    UpdateCursor();
    return kUnhandled;
}

void CVnPageViewerUI::UpdateCursor()
{
    HCURSOR cursor = nullptr;
    if (const auto tool = CurrentTool()) {
        Variant answer;
        tool->Cursor(answer.Put());
        cursor = static_cast<HCURSOR>(PointerOf(answer));
    } else {
        cursor = LoadCursorW(nullptr, IDC_ARROW);
    }
    // A tool that names no cursor leaves the present one, and an unchanged cursor is not set
    // again.
    if (cursor && cursor != GetCursor()) SetCursorGuarded(cursor);
}

void CVnPageViewerUI::SetCursorGuarded(HCURSOR cursor)
{
    // While this is set, OnSetCursor returns at once, so setting a cursor cannot lead back into
    // UpdateCursor.
    const ScopedValue guard(settingCursor_, true);
    SetCursor(cursor);
}

bool CVnPageViewerUI::OnSetCursor(LPARAM lParam)
{
    // The high word holds the mouse message behind the request, and is 0 when the window enters
    // menu mode.
    const bool fromMouse = HIWORD(lParam) != 0;
    if (!fromMouse || settingCursor_) return false;
    UpdateCursor();
    return true;
}

void CVnPageViewerUI::OnSize(WORD width, WORD height)
{
    // An active tool hears of the size before the canvas changes, and the redraw for it waits
    // until the canvas has the new size. A size message can also come while there are no tools or
    // no canvas.
    const bool dragFollows =
        tools_ && control_.IsCurrentToolActive() && SUCCEEDED(CurrentTool()->OnSize(width, height));
    if (!canvas_) return;
    canvas_->SetSize(width, height);
    if (dragFollows) canvas_->Update();
}

void CVnPageViewerUI::OnDropFiles(HDROP handle)
{
    // Frees the drop handle on each way out of the method.
    const Unique<HDROP, DragFinish> drop(handle);
    if (!drop) return;
    const std::wstring path = FirstDroppedPath(handle);
    // Only the first dropped item counts. A path without readable attributes is ignored, but a
    // folder has attributes and is passed on as well.
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) control_.put__SourcePath(Bstr(path));
}

void CVnPageViewerUI::OnClipboardChainMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWCLIPBOARD) {
        // Turned into an ordinary command, so the host and the handlers learn of new clipboard
        // content as they learn of a menu choice. The message then goes on down the chain.
        OnCommand(0, COMMAND_ID_CLIPBOARD_CHANGED, 0);
    } else if (reinterpret_cast<HWND>(wParam) == nextClipboardViewer_) {
        // The window leaving the chain is the one after this, so its successor takes its place
        // here and the message ends. Without this, later messages would go to a window that has
        // left.
        nextClipboardViewer_ = reinterpret_cast<HWND>(lParam);
        return;
    }
    if (IsWindow(nextClipboardViewer_)) SendMessageW(nextClipboardViewer_, message, wParam, lParam);
}

void CVnPageViewerUI::LeaveClipboardChain()
{
    // The flag is cleared before the call, so leaving twice, or again from within the call, does
    // nothing.
    if (std::exchange(inClipboardChain_, false)) ChangeClipboardChain(Handle(), nextClipboardViewer_);
}

} // namespace mivra
