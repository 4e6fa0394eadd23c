/*
 * Turns button and mouse calls into a drag whose content derived tools supply through BeginDrag,
 * Drag and EndDrag. A press goes to the link tracker first, and starts a drag only if no link
 * takes it; moves outside a drag go to the tracker as well. Prepare creates the tracker and has to
 * run before the first mouse move. LiveDragTool builds on this by turning each move into a
 * relative step from the last point.
 */
#include "tools/drag_tool.h"

#include "control/page_viewer.h"
#include "support/ui_item_names.h"
#include "tools/tool_geometry.h"
#include "tools/view_canvas.h"

namespace mivra {
namespace {

/// All monitors together: a drag on any but the first must not be taken for one that has left the screen.
RECT DesktopRect()
{
    // Built at the origin and then shifted, since the virtual screen can start at negative
    // coordinates: with a second 1920 pixel monitor on the left, 0..3840 becomes -1920..1920.
    RECT desktop{0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    OffsetRect(&desktop, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN));
    if (IsRectEmpty(&desktop)) GetWindowRect(GetDesktopWindow(), &desktop);
    return desktop;
}

} // namespace

void DragTool::Prepare(HMODULE resources)
{
    dragging_ = false;
    idleCursor_ = LoadCursorW(resources, MAKEINTRESOURCEW(idleCursorId_));
    dragCursor_ = LoadCursorW(resources, MAKEINTRESOURCEW(dragCursorId_));
    if (!links_) links_.emplace(Viewer()).Attach(resources, Canvas());
}

STDMETHODIMP DragTool::OnLeftButtonDown(long x, long y)
{
    return Handle([&] {
        // Set anew by each press, so a link press whose release never came does not linger.
        linkPressed_ = links_ && links_->OnLeftButtonDown(IsCtrlDown());
        if (linkPressed_) return S_OK;
        if (!Canvas()) return E_FAIL;
        dragging_ = true;
        return BeginDrag({x, y});
    });
}

STDMETHODIMP DragTool::OnMouseMove(long x, long y)
{
    return Handle([&] {
        if (!Canvas()) return E_FAIL;
        if (dragging_) {
            // Both flags can be set when a second press hits a link during a drag. The drag wins,
            // so that the release reaches EndDrag and not the link.
            linkPressed_ = false;
            return Drag({x, y});
        }
        links_->TrackMouse({x, y});
        UpdateView();
        return S_OK;
    });
}

STDMETHODIMP DragTool::OnLeftButtonUp(long x, long y)
{
    return Handle([&] {
        if (std::exchange(linkPressed_, false)) {
            links_->OnLeftButtonUp(IsCtrlDown());
            return S_OK;
        }
        if (!Canvas()) return E_FAIL;
        // The flag is cleared before EndDrag runs, so IsDragging() is already false in there and
        // the drag is over even if EndDrag fails.
        return EndDrag({x, y}, std::exchange(dragging_, false));
    });
}

STDMETHODIMP DragTool::OnKeyDown(long key)
{
    return Handle([&] {
        const ViewerScope viewer = Viewer().Lock();
        VARIANT_BOOL enabled = VARIANT_FALSE;
        if (key == VK_ESCAPE && viewer) viewer->get__CommandEnabled(UiItem::kSelect, &enabled);
        // Covers another key, a missing viewer and a disabled command alike, as each leaves the
        // value false. Past this line the viewer is therefore not null.
        if (enabled != VARIANT_TRUE) return S_FALSE;
        viewer->ExecuteCommandEx(UiItem::kSelect, 0);
        return S_OK;
    });
}

HCURSOR DragTool::CurrentCursor() const
{
    // A link under the pointer decides the cursor even during a drag.
    if (const HCURSOR link = links_ ? links_->LinkCursor(IsCtrlDown()) : nullptr) return link;
    return dragging_ ? dragCursor_ : idleCursor_;
}

STDMETHODIMP LiveDragTool::OnExit()
{
    // No button up will come to a tool that is replaced in the middle of a drag.
    if (IsDragging()) Boundary([&] { SetGreeking(false); });
    return DragTool::OnExit();
}

HRESULT LiveDragTool::BeginDrag(POINT point)
{
    last_ = point;
    return SetGreeking(true) ? S_OK : E_FAIL;
}

HRESULT LiveDragTool::Drag(POINT point)
{
    // If Move fails, the throw skips the update of last_, and the next move covers the lost
    // distance too.
    ThrowIfFailed(Move(static_cast<short>(point.x - last_.x), static_cast<short>(point.y - last_.y)));
    last_ = WrapCursorAtScreenEdge(point);
    return S_OK;
}

HRESULT LiveDragTool::EndDrag(POINT, bool)
{
    if (!SetGreeking(false)) return E_FAIL;
    CommitView();
    return S_OK;
}

bool LiveDragTool::SetGreeking(bool allow)
{
    MivraScene* scene = SceneOf(Canvas());
    if (!scene) return false;
    scene->SetAllowGreeking(allow);
    // Only switching off needs a repaint here: the coarse image would otherwise stay until
    // something else redraws the view.
    if (!allow) Canvas()->Invalidate(VIEW_CANVAS_ALL);
    return true;
}

POINT LiveDragTool::WrapCursorAtScreenEdge(POINT point) const
{
    POINT origin{};
    ClientToScreen(WindowOf(Canvas()), &origin);
    RECT desktop = DesktopRect();
    // The mouse points are in client coordinates, so the desktop is converted to match;
    // SetCursorPos below needs the origin added back.
    OffsetRect(&desktop, -origin.x, -origin.y);

    const auto wrapped = WrappedPosition(last_, point, desktop);
    if (!wrapped) return point;
    SetCursorPos(wrapped->x + origin.x, wrapped->y + origin.y);
    return {wrapped->x - (point.x - last_.x), wrapped->y - (point.y - last_.y)};
}

} // namespace mivra
