#include "ui/progress_window.h"

#include "control/page_viewer.h"
#include "framework/text.h"
#include "support/viewer_events.h"
#include "ui/item_state.h"

namespace mivra {
namespace {

constexpr WindowClass kWindowClass{L"MivraViewerProgress"};
constexpr RECT kPlace{5, 5, 79, 19};
constexpr SIZE kInnerInset{6, 4};

struct Bar {
    /// The pixels that 100 percent fill.
    int span;
    COLORREF done;
    COLORREF toCome;
};

constexpr Bar kDocumentBar{74, RGB(176, 216, 255), RGB(255, 255, 255)};
constexpr Bar kSheetBar{61, RGB(0, 51, 255), RGB(204, 204, 204)};

void PaintBar(HDC dc, const RECT& area, const Bar& bar, int percent)
{
    const auto fill = [&](int left, int right, COLORREF color) {
        const UniqueBrush brush(CreateSolidBrush(color));
        const SelectedObject selected(dc, brush.get());
        Rectangle(dc, left, area.top, right, area.bottom);
    };
    const int split = area.left + percent * bar.span / 100;
    if (percent < 100) fill(split, area.right, bar.toCome);
    // The extra pixel makes the two parts share their border line.
    if (percent != 0) fill(area.left, percent < 100 ? split + 1 : split, bar.done);
}

} // namespace

CProgressWindow::CProgressWindow(CVnPageViewer& control, HWND parent) : control_(control)
{
    events_.Hook(control.Automation(), ViewerEvents::OnShowUiItem, this, &CProgressWindow::OnShowUiItem);
    events_.Hook(control.Automation(), ViewerEvents::OnUpdateUiItem, this, &CProgressWindow::OnUpdateUiItem);
    Create(kWindowClass, parent, kPlace, WS_CHILD);
}

Reply CProgressWindow::OnMessage(UINT message, WPARAM, LPARAM)
{
    if (message != WM_PAINT) return kUnhandled;
    Paint(PaintDc(Handle()));
    return 0;
}

void CProgressWindow::OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT&, IDispatch* handled)
{
    if (!TakeItem(IsSameName(TextOf(name), UiItem::kProgress), handled) || !Exists()) return;
    if (IsOn(state)) {
        ShowWindow(Handle(), SW_SHOW);
        Paint(WindowDc(Handle()));
    } else {
        ShowWindow(Handle(), SW_HIDE);
        InvalidateRect(control_.Handle(), nullptr, TRUE);
    }
}

void CProgressWindow::OnUpdateUiItem(BSTR name, const VARIANT&, const VARIANT& data)
{
    if (UiItem::kProgress != name || !Exists()) return;
    const long packed = IntegerOf(data).value_or(0);
    const int sheet = LOBYTE(packed), document = HIBYTE(packed);
    if (sheet == sheetPercent_ && document == documentPercent_) return;
    sheetPercent_ = sheet;
    documentPercent_ = document;
    // At once, so that the bars move during a load that keeps the thread busy.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CProgressWindow::Paint(HDC dc) const
{
    const SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    RECT area = ClientRectOf(Handle());
    PaintBar(dc, area, kDocumentBar, documentPercent_);
    InflateRect(&area, -kInnerInset.cx, -kInnerInset.cy);
    PaintBar(dc, area, kSheetBar, sheetPercent_);
}

} // namespace mivra
