#pragma once

#include "tools/drag_tool.h"

namespace mivra {

/// Carries the sheet with the pointer, and by steps with the arrow keys.
class CPanTool : public LiveDragTool {
public:
    CPanTool();

    STDMETHODIMP Init(VARIANT instance, VARIANT control, IDataChangeCommandTransmitter* transmitter, BOOL transient,
                      VARIANT canvas) override;
    STDMETHODIMP Activate() override { return Deactivate(); }
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP IsTransient(BOOL* transient) override { return Return(Transient(), transient); }

    STDMETHODIMP OnMiddleButtonDown(long x, long y) override { return OnLeftButtonDown(x, y); }
    STDMETHODIMP OnMiddleButtonUp(long x, long y) override { return OnLeftButtonUp(x, y); }
    STDMETHODIMP OnRightButtonDown(long, long) override { return E_FAIL; }
    STDMETHODIMP OnRightButtonUp(long, long) override { return E_FAIL; }

    STDMETHODIMP OnUpArrow(short percent) override { return Step(0, 1, percent); }
    STDMETHODIMP OnDownArrow(short percent) override { return Step(0, -1, percent); }
    STDMETHODIMP OnLeftArrow(short percent) override { return Step(-1, 0, percent); }
    STDMETHODIMP OnRightArrow(short percent) override { return Step(1, 0, percent); }

private:
    HRESULT Move(short dx, short dy) override;
    HRESULT Step(int right, int up, short percent);
};

/// Zooms in while the pointer is dragged up, out while it is dragged down, and by steps with plus and minus.
class CZoomTool : public LiveDragTool {
public:
    CZoomTool();

    STDMETHODIMP OnPlus(short increment) override { return Step(-increment); }
    STDMETHODIMP OnMinus(short increment) override { return Step(increment); }

private:
    HRESULT Move(short dx, short dy) override;
    HRESULT Step(int dy);
};

/// Zooms to a rubber band.
class CZoomRectTool : public DragTool {
public:
    CZoomRectTool();

    STDMETHODIMP Activate() override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP OnDraw() override;

private:
    void Prepare(HMODULE resources) override;
    HRESULT BeginDrag(POINT point) override;
    HRESULT Drag(POINT point) override;
    HRESULT EndDrag(POINT point, bool wasDragging) override;
    /// The band inverts what it covers, so drawing it again takes it away.
    void DrawBand();
    void ShowBand(bool show);

    UniquePen pen_;
    UniqueBrush brush_;
    POINT start_{};
    POINT current_{};
    bool bandShown_ = false;
};

/// Zooms with the wheel, around the point under the pointer.
class CIntelliZoomTool : public Tool {
public:
    CIntelliZoomTool() : Tool(CLSID_CIntelliZoomTool) {}

    STDMETHODIMP IsTransient(BOOL* transient) override { return Return(Transient(), transient); }
    STDMETHODIMP OnMouseWheel(long x, long y, short delta) override;

private:
    HCURSOR CurrentCursor() const override { return GetCursor(); }
};

} // namespace mivra
