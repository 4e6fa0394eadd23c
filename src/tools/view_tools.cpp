/*
 * Turns drags, key steps and wheel turns into pan and zoom commands. The pan and zoom tools send a
 * command for each move or step, while the band tool draws a rectangle during the drag and sends
 * its command at the end. That rectangle depends on start_, current_ and bandShown_ staying in
 * step, so the band has to be taken away before either point changes.
 */
#include "tools/view_tools.h"

#include "framework/window.h"
#include "resources/ids/tools.h"
#include "tools/tool_geometry.h"
#include "tools/view_canvas.h"

namespace mivra {
namespace {

constexpr COLORREF kBandOutline = RGB(0x65, 0x72, 0xE0);
constexpr COLORREF kBandFill = RGB(0xC7, 0xD8, 0xF8);

} // namespace

CPanTool::CPanTool() : LiveDragTool(CLSID_CPanTool, IDC_CURSOR_PAN_OPEN, IDC_CURSOR_PAN_DRAG) {}

STDMETHODIMP CPanTool::Init(VARIANT instance, VARIANT control, IDataChangeCommandTransmitter* transmitter,
                            BOOL transient, VARIANT canvas)
{
    if (!PointerOf(instance) || !PointerOf(control) || !PointerOf(canvas)) return E_INVALIDARG;
    return LiveDragTool::Init(instance, control, transmitter, transient, canvas);
}

STDMETHODIMP CPanTool::Deactivate()
{
    ForgetPressedLink();
    return S_OK;
}

HRESULT CPanTool::Move(short dx, short dy)
{
    // Screen y grows downwards but the command counts up as positive, as in Step: a move 5 right
    // and 3 down sends 5, -3.
    return Send(CLSID_CPanCmd, {long{dx}, long{-dy}});
}

HRESULT CPanTool::Step(int right, int up, short percent)
{
    return Handle([&] {
        const RECT view = ViewRectOf(Canvas());
        Send(CLSID_CPanCmd, {right * PanStep(Width(view), percent), up * PanStep(Height(view), percent)});
        UpdateView();
    });
}

CZoomTool::CZoomTool() : LiveDragTool(CLSID_CZoomTool, IDC_CURSOR_ZOOM, IDC_CURSOR_ZOOM) {}

HRESULT CZoomTool::Move(short dx, short dy)
{
    Send(CLSID_CZoomCmd, {long{dx}, long{dy}});
    return S_OK;
}

// A negative dy zooms in, as a drag up does: OnPlus(10) arrives here as -10.
HRESULT CZoomTool::Step(int dy)
{
    return Handle([&] {
        if (!Canvas()) return E_FAIL;
        Send(CLSID_CZoomCmd, {0, dy});
        UpdateView();
        return S_OK;
    });
}

CZoomRectTool::CZoomRectTool() : DragTool(CLSID_CZoomRectTool, IDC_CURSOR_ZOOM_RECT, IDC_CURSOR_ZOOM_RECT) {}

void CZoomRectTool::Prepare(HMODULE resources)
{
    DragTool::Prepare(resources);
    pen_.reset(CreatePen(PS_SOLID, 1, kBandOutline));
    brush_.reset(CreateSolidBrush(kBandFill));
}

STDMETHODIMP CZoomRectTool::Activate()
{
    return Boundary([&] { ShowBand(IsDragging()); });
}

STDMETHODIMP CZoomRectTool::Deactivate()
{
    // Only the current tool hears of repaints, and one that is replaced gets no button up.
    return Boundary([&] { ShowBand(false); });
}

STDMETHODIMP CZoomRectTool::OnDraw()
{
    return Boundary([&] {
        if (!Canvas()) return E_FAIL;
        DrawBand();
        return S_OK;
    });
}

HRESULT CZoomRectTool::BeginDrag(POINT point)
{
    // Erasing draws the old rectangle again from start_ and current_, so it must come before
    // start_ is overwritten.
    ShowBand(false);
    start_ = point;
    return Drag(point);
}

HRESULT CZoomRectTool::Drag(POINT point)
{
    ShowBand(false);
    current_ = point;
    ShowBand(true);
    return S_OK;
}

HRESULT CZoomRectTool::EndDrag(POINT point, bool wasDragging)
{
    ShowBand(false);
    if (!wasDragging || !IsBandBigEnough(start_, point)) return S_OK;
    const RECT band = BandRect(start_, point, ViewRectOf(Canvas()));
    // The command gets the address of a local, so it must be done with the rectangle when Send
    // returns.
    if (SUCCEEDED(Send(CLSID_CZoomRectCmd, {Variant::Pointer(&band)}))) CommitView();
    return S_OK;
}

void CZoomRectTool::DrawBand()
{
    HDC dc = nullptr;
    if (!Canvas() || FAILED(Canvas()->GetViewDC(&dc))) return;
    const SavedDc saved(dc);
    SelectObject(dc, brush_.get());
    SelectObject(dc, pen_.get());
    // Each pixel becomes NOT (pixel XOR colour), for outline and fill alike, and a second pass
    // with the same colour restores it.
    SetROP2(dc, R2_NOTXORPEN);
    const RECT band = BandRect(start_, current_, ViewRectOf(Canvas()));
    Rectangle(dc, band.left, band.top, band.right, band.bottom);
}

void CZoomRectTool::ShowBand(bool show)
{
    // Draws only on a change of state: a second ShowBand(true) in a row would otherwise erase the
    // band.
    if (std::exchange(bandShown_, show) != show) DrawBand();
}

STDMETHODIMP CIntelliZoomTool::OnMouseWheel(long x, long y, short delta)
{
    return Handle([&] {
        if (!Canvas()) return E_FAIL;
        const RECT view = ViewRectOf(Canvas());
        if (x < view.left || x > view.right || y < view.top || y > view.bottom) return S_OK;
        // The wheel's sign is turned to match Step, and y is measured from the bottom edge: with
        // bottom 600 and y 450 the command gets 150.
        if (SUCCEEDED(Send(CLSID_CZoomCmd, {0, -delta, x, view.bottom - y}))) CommitView();
        // Also after a zoom: that is the tool's established answer, and the UI does not look at it.
        return E_FAIL;
    });
}

} // namespace mivra
