#pragma once

#include "tools/hyperlink_tracker.h"
#include "tools/tool.h"

#include <optional>

namespace mivra {

/// A tool that works while the left button is down, and tracks links while it is not.
class DragTool : public Tool {
public:
    STDMETHODIMP OnLeftButtonDown(long x, long y) final;
    STDMETHODIMP OnMouseMove(long x, long y) final;
    STDMETHODIMP OnLeftButtonUp(long x, long y) final;
    STDMETHODIMP OnKeyDown(long key) final;
    STDMETHODIMP IsActive(BOOL* active) final { return Return(ToVariantBool(dragging_), active); }

protected:
    DragTool(REFCLSID classId, UINT idleCursor, UINT dragCursor)
        : Tool(classId), idleCursorId_(idleCursor), dragCursorId_(dragCursor)
    {
    }

    virtual HRESULT BeginDrag(POINT point) = 0;
    virtual HRESULT Drag(POINT point) = 0;
    /// Also runs for a button up without a drag.
    virtual HRESULT EndDrag(POINT point, bool wasDragging) = 0;

    void Prepare(HMODULE resources) override;
    bool IsDragging() const { return dragging_; }
    void ForgetPressedLink() { linkPressed_ = false; }

private:
    HCURSOR CurrentCursor() const final;

    const UINT idleCursorId_;
    const UINT dragCursorId_;
    HCURSOR idleCursor_ = nullptr;
    HCURSOR dragCursor_ = nullptr;
    std::optional<HyperlinkTracker> links_;
    bool dragging_ = false;
    bool linkPressed_ = false;
};

/// A drag tool that changes the view with every move: it has the sheet drawn coarsely meanwhile, and carries on across
/// the edges of the screen.
class LiveDragTool : public DragTool {
public:
    STDMETHODIMP OnExit() final;

protected:
    using DragTool::DragTool;

    /// The pointer has moved so many pixels to the right and down.
    virtual HRESULT Move(short dx, short dy) = 0;

private:
    HRESULT BeginDrag(POINT point) final;
    HRESULT Drag(POINT point) final;
    HRESULT EndDrag(POINT point, bool wasDragging) final;
    bool SetGreeking(bool allow);
    /// Answers the point that the next move is measured from.
    POINT WrapCursorAtScreenEdge(POINT point) const;

    POINT last_{};
};

} // namespace mivra
