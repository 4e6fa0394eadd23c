/*
 * Shows how far a print has come, as a text and a bar, and hands a cancel request to the callback.
 * PrintRun's thread posts the page messages, so the window is updated on the thread that owns it.
 * Cancelling leaves the window open; the close message destroys it.
 */
#include "print/progress_dialog.h"

#include "framework/module.h"
#include "print/dialog_items.h"
#include "resources/ids/print.h"

#include <commctrl.h>

namespace mivra {
namespace {

// Distances from the four edges of the client area, not corners: a client area of 300 x 120 leaves
// a bar of 270 x 25.
constexpr RECT kBarMargins = {15, 45, 15, 50};

} // namespace

CPrintProgressDlg::CPrintProgressDlg(int pageCount, std::wstring title, std::function<void()> cancel)
    : Dialog(IDD_PRINT_PROGRESS), pageCount_(pageCount), title_(std::move(title)), cancel_(std::move(cancel))
{
}

Reply CPrintProgressDlg::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(); return TRUE;
    case WM_PRINTPROGRESS_PAGE: ShowProgress(static_cast<int>(wParam)); return 0;
    case WM_PRINTPROGRESS_CLOSE: Destroy(); return 0;
    // Handled here so that the default handling does not close the window while the print is still
    // ending.
    case WM_CLOSE: Cancel(); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_PRINT_PROGRESS_CANCEL) Cancel();
        return 0;
    default: return kUnhandled;
    }
}

void CPrintProgressDlg::OnInitDialog()
{
    // The bar's window class has to be registered before the bar is created.
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    const RECT client = ClientRectOf(Handle());
    const HWND bar = CreateWindowExW(
        0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | PBS_SMOOTH,
        kBarMargins.left, kBarMargins.top, client.right - kBarMargins.left - kBarMargins.right,
        client.bottom - kBarMargins.top - kBarMargins.bottom, Handle(), reinterpret_cast<HMENU>(IDC_PRINT_PROGRESS_BAR),
        nullptr, nullptr);
    // With the page count as upper end, the number of pages done is the bar's position.
    SendMessageW(bar, PBM_SETRANGE32, 0, pageCount_);
    // Only the folders are cut from this caption.
    AddTitleToCaption(Handle(), title_, TitleQuery::Kept);
    CenterOverOwner(Handle());
}

void CPrintProgressDlg::ShowProgress(int pagesDone)
{
    // Of 3 pages, 0 done names page 1 and leaves the bar empty; 3 done shows the closing text.
    const std::wstring text = pagesDone < pageCount_
                                  ? LoadResourceString(IDS_PRINT_PAGE_BEFORE) + std::to_wstring(pagesDone + 1) +
                                        LoadResourceString(IDS_PRINT_PAGE_BETWEEN) + std::to_wstring(pageCount_)
                                  : LoadResourceString(IDS_PRINT_ALL_SENT);
    SetDlgItemTextW(Handle(), IDC_PRINT_PROGRESS_TEXT, text.c_str());
    SendMessageW(Item(IDC_PRINT_PROGRESS_BAR), PBM_SETPOS, pagesDone, 0);
    // Paints at once, because this thread may next be busy preparing a page and would get to the
    // paint message only afterwards.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CPrintProgressDlg::Cancel()
{
    cancel_();
    SetDlgItemTextW(Handle(), IDC_PRINT_PROGRESS_TEXT, LoadResourceString(IDS_PRINT_CANCELLING).c_str());
}

} // namespace mivra
