/*
 * Turns mouse input into hover and selection events on the viewer. Each move goes to the link
 * tracker first and then to a hit test, whose result Hover compares with the last node to raise
 * leave and over events. A left click selects the node kept from the last move, unless the tracker
 * claims the press for a link.
 */
#include "tools/select_tool.h"

#include "control/page_viewer.h"
#include "resources/ids/tools.h"

namespace mivra {
namespace {

// A node whose id is 0 or cannot be read is treated like empty space.
bool IsSelectable(IVnPageObjectNode* node)
{
    long id = 0;
    return node && SUCCEEDED(node->get_Id(&id)) && id != 0;
}

} // namespace

void CSelectTool::Prepare(HMODULE resources)
{
    hovered_.Reset();
    overObject_ = false;
    normalCursor_ = LoadCursorW(resources, MAKEINTRESOURCEW(IDC_CURSOR_SELECT));
    objectCursor_ = LoadCursorW(resources, MAKEINTRESOURCEW(IDC_CURSOR_LINK));
    if (!links_) links_.emplace(Viewer()).Attach(resources, Canvas());
}

STDMETHODIMP CSelectTool::OnExit()
{
    return Boundary([&] {
        hovered_.Reset();
        return Tool::OnExit();
    });
}

STDMETHODIMP CSelectTool::OnLeftButtonDown(long, long)
{
    return Handle([&] {
        if (links_ && links_->OnLeftButtonDown(IsCtrlDown())) return S_OK;
        const ViewerScope viewer = Viewer().Lock();
        if (!viewer) return E_FAIL;
        // Passes a reference of its own, because handlers may reset hovered_ while the selection
        // is still running.
        viewer->DoSelectObject(ComPtr(hovered_));
        return S_OK;
    });
}

STDMETHODIMP CSelectTool::OnLeftButtonUp(long, long)
{
    return Handle([&] {
        if (links_) links_->OnLeftButtonUp(IsCtrlDown());
    });
}

STDMETHODIMP CSelectTool::OnMouseMove(long x, long y)
{
    return Handle([&] {
        const ViewerScope viewer = Viewer().Lock();
        if (!viewer) return E_FAIL;
        VARIANT_BOOL loaded = VARIANT_FALSE;
        viewer->get_PageLoaded(&loaded);
        if (!loaded) {
            hovered_.Reset();
            return E_FAIL;
        }
        links_->TrackMouse({x, y});
        // Tracking links can reach the host, which may take this tool off the stack; the canvas is
        // then null and the hit test is skipped.
        if (!Canvas()) return E_FAIL;

        ComPtr<IDispatch> hit;
        const HRESULT result = viewer->Select(x, y, hit.Put());
        Hover(*viewer, result == S_OK ? hit.As<IVnPageObjectNode>() : nullptr);
        return result;
    });
}

void CSelectTool::Hover(CVnPageViewer& viewer, const ComPtr<IVnPageObjectNode>& node)
{
    overObject_ = IsSelectable(node);
    if (node.Get() == hovered_.Get()) return;
    // Emptied before the event is raised, so a nested call cannot report the same node as left
    // twice.
    if (const auto left = std::exchange(hovered_, nullptr)) viewer._DoLeaveObject(left);
    if (!overObject_) return;
    hovered_ = node;
    viewer._DoOverObject(node);
}

} // namespace mivra
