/*
 * Wraps the list view messages that the panes use and gives the list's header its own colours and
 * click handling. The header is subclassed by AttachHeader; from then on a press on a caption is
 * turned into the column click that the list's parent expects. Header painting comes back to the
 * list, either as custom draw in DrawOwnChild or as WM_DRAWITEM for owner-drawn items. Most other
 * methods fill one structure and send one message.
 */
#include "panes/list_window.h"

#include "framework/module.h"

#include <uxtheme.h>

#include <algorithm>

namespace mivra {
namespace {

constexpr COLORREF kHeaderBackground = RGB(225, 230, 229);
constexpr COLORREF kHeaderText = RGB(126, 126, 126);
constexpr COLORREF kOwnerDrawnHeaderBackground = RGB(188, 193, 199);
constexpr COLORREF kOwnerDrawnHeaderText = RGB(255, 255, 255);

void Fill(HDC dc, const RECT& area, COLORREF colour)
{
    // The temporary brush lives until the end of the statement, so it is there for FillRect and
    // deleted right after.
    FillRect(dc, &area, UniqueBrush(CreateSolidBrush(colour)).get());
}

/// A visual style would paint over the header's colours. Its library is loaded wherever there is one.
void TakeOffVisualStyle(HWND window)
{
    const auto setTheme = FindExport<decltype(SetWindowTheme)>(GetModuleHandleW(L"uxtheme.dll"), "SetWindowTheme");
    // No style has a class of this name.
    if (setTheme) setTheme(window, L" ", L" ");
}

/// The controls only read the texts that they are given.
wchar_t* AsItemText(const std::wstring& text)
{
    return const_cast<wchar_t*>(text.c_str());
}

void DrawHeaderItem(const DRAWITEMSTRUCT& draw)
{
    RECT area = draw.rcItem;
    // Paints one pixel more on either side than the item has.
    InflateRect(&area, 1, 0);
    Fill(draw.hDC, area, kOwnerDrawnHeaderBackground);

    wchar_t caption[MAX_PATH]{};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = caption;
    item.cchTextMax = MAX_PATH;
    SendMessageW(draw.hwndItem, HDM_GETITEMW, draw.itemID, reinterpret_cast<LPARAM>(&item));

    SIZE space{};
    GetTextExtentPointW(draw.hDC, L" ", 1, &space);
    // Starts again from the item's own rectangle, as the area was widened for the fill. With a
    // space 4 pixels wide, the caption is set in by 8 on each side.
    area = draw.rcItem;
    InflateRect(&area, -2 * space.cx, 0);
    SetTextColor(draw.hDC, kOwnerDrawnHeaderText);
    SetBkColor(draw.hDC, kOwnerDrawnHeaderBackground);
    DrawTextW(draw.hDC, caption, -1, &area, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

} // namespace

Reply CCustomHeaderCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: Fill(reinterpret_cast<HDC>(wParam), ClientRectOf(Handle()), kHeaderBackground); return 1;
    // A double click goes to the header's own handling: the press before it has sorted already.
    case WM_LBUTTONDOWN: return OnPress(wParam, PointOf(lParam));
    default: return kUnhandled;
    }
}

// Sorts on the press, not the release. Returning 0 keeps the press from the header's own handling,
// while kUnhandled passes it on.
Reply CCustomHeaderCtrl::OnPress(WPARAM keys, POINT point)
{
    if ((keys & (MK_SHIFT | MK_CONTROL)) || GetKeyState(VK_MENU) < 0) return kUnhandled;
    HDHITTESTINFO hit{};
    hit.pt = point;
    SendMessageW(Handle(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // Swallowing the press on this divider keeps the fixed column from being resized by dragging.
    // The next check hands the other dividers to the header, so those columns can still be
    // dragged.
    if ((hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) && hit.iItem == fixedColumn_) return 0;
    if (!(hit.flags & HHT_ONHEADER) || (hit.flags & HHT_ONDIVIDER)) return kUnhandled;

    const HWND list = GetParent(Handle());
    NMLISTVIEW click{};
    // The notification carries the list's handle and id, so the parent handles it like a click
    // reported by the list itself.
    click.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), LVN_COLUMNCLICK};
    click.iItem = CListViewWnd::kNoRow;
    click.iSubItem = hit.iItem;
    // Must be sent and not posted, because click lives on the stack.
    SendMessageW(GetParent(list), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    return 0;
}

bool CListViewWnd::Attach(int id, DWORD extendedStyle)
{
    if (!PaneChildWindow::Attach(id)) return false;
    // A mask of 0 makes the message replace the whole extended style, not only the bits given.
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extendedStyle);
    return true;
}

bool CListViewWnd::AttachHeader()
{
    const auto header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
    if (!header_.Subclass(header)) return false;
    // Flips the bit, so it counts on the header having HDS_BUTTONS at this point. Without that
    // style the items do not act as buttons, and OnPress supplies the click instead.
    SetWindowLongW(header, GWL_STYLE, GetWindowLongW(header, GWL_STYLE) ^ HDS_BUTTONS);
    TakeOffVisualStyle(header);
    return true;
}

void CListViewWnd::LoadRowImages(UINT bitmapId)
{
    constexpr int kImageWidth = 12;
    // The bitmap is cut into images 12 pixels wide, numbered from 0 at the left, and its white
    // pixels become transparent.
    rowImages_.reset(ImageList_LoadImageW(ResourceInstance(), MAKEINTRESOURCEW(bitmapId), kImageWidth, 1,
                                          RGB(255, 255, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION));
    Send(LVM_SETIMAGELIST, LVSIL_SMALL, rowImages_.get());
}

void CListViewWnd::InsertColumn(int column, const std::wstring& caption, int width, int format) const
{
    LVCOLUMNW description{};
    description.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    description.fmt = format;
    // A window narrower than the other columns can give a negative width, which becomes 0.
    description.cx = std::max(width, 0);
    description.pszText = AsItemText(caption);
    description.iSubItem = column;
    Send(LVM_INSERTCOLUMNW, column, &description);
}

int CListViewWnd::ColumnWidth(int column) const
{
    return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, column));
}

void CListViewWnd::SetColumnWidth(int column, int width) const
{
    // The message takes 16 bits, and some negative values are requests of their own.
    width = std::clamp(width, 0, SHRT_MAX);
    // Wine lays the whole list out anew even for the width that the column has.
    if (width != ColumnWidth(column)) Send(LVM_SETCOLUMNWIDTH, column, width);
}

void CListViewWnd::WidenColumn(int column, int width) const
{
    if (ColumnWidth(column) < width) SetColumnWidth(column, width);
}

int CListViewWnd::Count() const
{
    return static_cast<int>(Send(LVM_GETITEMCOUNT));
}

void CListViewWnd::Clear() const
{
    Send(LVM_DELETEALLITEMS);
}

// Fills only the first column; the others get their texts through SetText once the row is there.
void CListViewWnd::InsertRow(int row, const std::wstring& text, int image) const
{
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.pszText = AsItemText(text);
    item.iImage = image;
    Send(LVM_INSERTITEMW, 0, &item);
}

void CListViewWnd::SetText(int row, int column, const std::wstring& text) const
{
    // The row goes in wParam and the message concerns nothing but text, so neither iItem nor the
    // mask is needed.
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = AsItemText(text);
    Send(LVM_SETITEMTEXTW, row, &item);
}

// The item points into lentText_, so the text is valid only until the next call or the end of this
// object.
void CListViewWnd::LendText(LVITEMW& item, std::wstring text)
{
    lentText_ = std::move(text);
    item.pszText = lentText_.data();
}

// The list keeps no text of its own for the row after this and asks its parent each time it needs
// one.
void CListViewWnd::ForgetText(int row) const
{
    LVITEMW item{};
    item.pszText = LPSTR_TEXTCALLBACKW;
    Send(LVM_SETITEMTEXTW, row, &item);
}

void CListViewWnd::SetImage(int row, int image) const
{
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iImage = image;
    Send(LVM_SETITEMW, 0, &item);
}

// Only the bits in the mask change, so focus can be set without touching the selection.
void CListViewWnd::SetState(int row, UINT state, UINT mask) const
{
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    Send(LVM_SETITEMSTATE, row, &item);
}

std::vector<int> CListViewWnd::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = kNoRow; Exists();) {
        // The search begins after the row given, so each hit is the start of the next search and
        // the rows come out in ascending order.
        row = static_cast<int>(Send(LVM_GETNEXTITEM, row, LVNI_SELECTED));
        if (row == kNoRow) break;
        rows.push_back(row);
    }
    return rows;
}

std::optional<bool> CListViewWnd::NewSelection(const NMLISTVIEW& change)
{
    // Compares the old and new states: gaining focus on a selected row gives nothing, while going
    // from focused to focused and selected gives true.
    if (!(change.uChanged & LVIF_STATE) || !((change.uNewState ^ change.uOldState) & LVIS_SELECTED))
        return std::nullopt;
    return (change.uNewState & LVIS_SELECTED) != 0;
}

void CListViewWnd::ScrollIntoView(int row, bool partlyIsEnough) const
{
    Send(LVM_ENSUREVISIBLE, row, partlyIsEnough);
}

RECT CListViewWnd::RowRect(int row, int part) const
{
    // The message reads the wanted part from the left field before it writes the rectangle there.
    // If it fails, the result is an empty rectangle.
    RECT area{part, 0, 0, 0};
    return Send(LVM_GETITEMRECT, row, &area) ? area : RECT{};
}

int CListViewWnd::RowAt(POINT point) const
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    const auto row = static_cast<int>(Send(LVM_HITTEST, 0, &hit));
    // The flags decide, not the returned row, so a point that is on no part of an item gives
    // kNoRow.
    return hit.flags & LVHT_ONITEM ? row : kNoRow;
}

HWND CListViewWnd::ToolTip() const
{
    return reinterpret_cast<HWND>(Send(LVM_GETTOOLTIPS));
}

LRESULT CListViewWnd::DrawOwnChild(NMCUSTOMDRAW& draw)
{
    if (draw.hdr.hwndFrom != reinterpret_cast<HWND>(Send(LVM_GETHEADER))) return PaneChildWindow::DrawOwnChild(draw);
    // Without this answer to the first stage, the header would not announce its items and the
    // colours below would not be set.
    if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.dwDrawStage == CDDS_ITEMPREPAINT) {
        SetTextColor(draw.hdc, kHeaderText);
        SetBkColor(draw.hdc, kHeaderBackground);
    }
    // The header goes on to draw the item itself, with the colours just set.
    return CDRF_DODEFAULT;
}

Reply CListViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_DRAWITEM) return PaneChildWindow::OnMessage(message, wParam, lParam);
    // Owner-drawn header items arrive here because the list is the header's parent.
    DrawHeaderItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return 1;
}

int ColumnWidthFor(HWND window, std::wstring_view text, HGDIOBJ font)
{
    const WindowDc dc(window);
    // Declared after the device context, so the old font is selected again before the context is
    // released.
    const SelectedObject selected(dc, font);
    return ColumnWidthFor(dc, text);
}

int ColumnWidthFor(HDC dc, std::wstring_view text)
{
    constexpr int kMargin = 15;
    SIZE size{};
    // An empty text is not measured and gives the margin alone, 15; a text 40 wide gives 55.
    if (!text.empty()) GetTextExtentPointW(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx + kMargin;
}

} // namespace mivra
