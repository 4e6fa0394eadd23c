/*
 * Keeps the sheets' texts in document order and, beside them, a table that says which sheet each
 * row shows. AddSheet extends both in step, while a sort rewrites only the table and then has the
 * base class find the current sheet again. Cell texts are looked up by position in the document,
 * not by row, so a sheet keeps its number however the rows are sorted. Numbers appear and sorting
 * starts to work once NumberSheets has run.
 */
#include "panes/sheet_list_ctrl.h"

#include "panes/sheet_text.h"
#include "resources/ids/panes.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"

#include <algorithm>

namespace mivra {
namespace {

const PaneDescription kDescription{.control = {CLSID_CSheetListCtrl},
                                   .templateId = IDD_SHEET_LIST,
                                   .acceleratorsId = IDR_SHEET_LIST_KEYS,
                                   .mainChildId = IDC_SHEET_LIST,
                                   .band = UiItem::kContentBrowserBand,
                                   .initDialogAnswer = FALSE};

constexpr UINT kCaptions[kSheetColumns] = {IDS_SHEET_NUMBER, IDS_SHEET_NAME, IDS_SHEET_PAPER, IDS_SHEET_DESCRIPTION};

// The first property of that name wins; without one the text is empty.
std::wstring DescriptionIn(IVnItemCollection* pageItems)
{
    const auto properties = ComCollection::GetItemByName<IVnItemCollection>(pageItems, kPropertiesEntry);
    for (long index = 1, count = ComCollection::GetCount(properties); index <= count; ++index) {
        const auto property = ComCollection::GetItemByIndex<IVnProperty>(properties, index);
        if (IsSameName(GetPropertyName(property), L"description")) return GetPropertyValue(property);
    }
    return {};
}

} // namespace

CSheetListCtrl::CSheetListCtrl() : ComObject(kDescription) {}

STDMETHODIMP CSheetListCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] { return BindAndList(viewer); });
}

STDMETHODIMP CSheetListCtrl::SetSelectedSheet()
{
    return Boundary([&] { return OpenSheetUnderCursor(); });
}

void CSheetListCtrl::OnCreate()
{
    list_.Attach(IDC_SHEET_LIST, LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_INFOTIP | LVS_EX_UNDERLINEHOT);
    list_.Send(LVM_SETBKCOLOR, 0, GetSysColor(COLOR_WINDOW));
    list_.ShowTipsAtOnce();
    for (int column = 0; column < kSheetColumns; ++column)
        list_.InsertColumn(column, LoadResourceString(kCaptions[column]), 0,
                           column == kSheetNumberColumn ? LVCFMT_CENTER : LVCFMT_LEFT);
    // The captions set the widths outright, so this comes before the loop that widens the columns
    // for sheets listed already. Both need the columns inserted above.
    FitColumnsToCaptions();
    list_.AttachHeader();

    for (const int position : positions_) WidenColumnsFor(position);
    RestoreRows();
}

Reply CSheetListCtrl::OnNotify(NMHDR& notification)
{
    switch (notification.code) {
    case LVN_COLUMNCLICK: Sort(reinterpret_cast<const NMLISTVIEW&>(notification).iSubItem); return 0;
    case NM_CUSTOMDRAW: return CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(notification));
    // A nonzero answer forbids the change, hence the negation.
    case LVN_ITEMCHANGING: return !AllowsStateChange(reinterpret_cast<const NMLISTVIEW&>(notification));
    default: return SheetPane::OnNotify(notification);
    }
}

void CSheetListCtrl::AddSheet(IVnPage& page, const std::wstring& name, double order)
{
    ComPtr<IDispatch> items;
    if (FAILED(page.get_Items(items.Put()))) return;
    const auto displayName = SheetDisplayName(page, Viewer());
    const auto paper = SheetPaperText(page);
    // Up to here nothing has been stored, so a sheet that cannot be read leaves the lists as they
    // were.
    if (!displayName || !paper) return;
    Sheet sheet{{*displayName, *paper, DescriptionIn(items.As<IVnItemCollection>())}};

    const int position = Record(order, name);
    // Sheets at or behind the new one move up by one, and the new sheet takes the row that equals
    // its position, even in a sorted list. With rows 2, 0, 1 and a new sheet at position 1, the
    // others become 3, 0, 2 and the result is 3, 1, 0, 2.
    if (position < std::ssize(positions_))
        for (int& other : positions_) other += other >= position;
    details_.insert(details_.begin() + position, std::move(sheet));
    positions_.insert(positions_.begin() + position, position);

    // AddRow asks PositionOfRow about the new row, so positions_ must be up to date by now.
    AddRow(position);
    WidenColumnsFor(position);
}

std::wstring CSheetListCtrl::CellText(int position, int column) const
{
    const auto& [texts, numbered] = details_.at(position);
    switch (column) {
    case kSheetNumberColumn: return numbered ? std::to_wstring(position + 1) : L"?";
    case kSheetNameColumn: return texts.name;
    case kSheetPaperColumn: return texts.paper;
    default: return texts.description;
    }
}

// ClearSheets does not take the permission to sort back.
void CSheetListCtrl::NumberSheets()
{
    sortable_ = true;
    for (Sheet& sheet : details_) sheet.numbered = true;
}

void CSheetListCtrl::ClearSheets()
{
    details_.clear();
    positions_.clear();
    sortStates_ = {};
    FitColumnsToCaptions();
}

// The inverse of PositionOfRow. A position that no row has would give the row count, one past the
// last row.
int CSheetListCtrl::RowOfPosition(int position) const
{
    return static_cast<int>(std::find(positions_.begin(), positions_.end(), position) - positions_.begin());
}

// Results may lie outside the list, such as -1 for up from row 0; OnCommand clamps them.
std::optional<int> CSheetListCtrl::MovedHotRow(int command)
{
    const int last = Sheets().Count() - 1;
    switch (command) {
    case ID_PANE_UP: return HotRow() - 1;
    case ID_PANE_DOWN: return HotRow() + 1;
    case ID_PANE_HOME: return 0;
    case ID_PANE_END: return last;
    case ID_PANE_PAGE_UP: return ScrollPages(-1);
    case ID_PANE_PAGE_DOWN: {
        const LRESULT oldTop = list_.Send(LVM_GETTOPINDEX);
        const int top = ScrollPages(1);
        // An unchanged top row means that the list was at its end already, so the hot row goes to
        // the last sheet.
        return top == oldTop ? last : top;
    }
    default: return HotRow();
    }
}

void CSheetListCtrl::WidenColumnsFor(int position)
{
    for (int column = 0; column < kSheetColumns; ++column)
        list_.WidenColumn(column, ColumnWidthFor(measuringDc_.get(), CellText(position, column)));
}

void CSheetListCtrl::FitColumnsToCaptions()
{
    for (int column = 0; column < kSheetColumns; ++column)
        list_.SetColumnWidth(column, ColumnWidthFor(Handle(), LoadResourceString(kCaptions[column])));
}

void CSheetListCtrl::Sort(int column)
{
    if (!sortable_ || column < 0 || column >= kSheetColumns) return;
    const std::wstring inchText = LoadResourceString(IDS_UNIT_INCHES);
    std::vector<std::wstring> keys;
    for (Sheet& sheet : details_) {
        // The keys are pushed in document order, so their count so far is the position of the
        // sheet at hand, and the indexes that come back from sorting are positions too.
        keys.push_back(SheetSortKey(column, static_cast<int>(keys.size()), sheet.texts, inchText));
        sheet.numbered = true;
    }
    sortStates_[column] = AfterClick(sortStates_[column]);
    const std::vector<size_t> sorted = SortedIndexes(keys, sortStates_[column], std::wcscoll);
    positions_.assign(sorted.begin(), sorted.end());
    // Looks up the current sheet's row in positions_, so it has to follow the assignment.
    OnRowsMoved();
}

// With row 3 current and selected, selecting row 5 and deselecting row 3 are both refused. Once
// MakeCurrent has made 5 the current row, the same two changes pass.
bool CSheetListCtrl::AllowsStateChange(const NMLISTVIEW& change) const
{
    const bool current = change.iItem == CurrentRow();
    return !((change.uNewState & LVIS_SELECTED) && !current) && !((change.uOldState & LVIS_SELECTED) && current);
}

// Answers the top row after scrolling, which stays the same where the list can go no further.
int CSheetListCtrl::ScrollPages(int pages)
{
    list_.Send(LVM_SCROLL, 0, pages * Height(ClientRectOf(list_.Handle())));
    return static_cast<int>(list_.Send(LVM_GETTOPINDEX));
}

LRESULT CSheetListCtrl::CustomDraw(NMLVCUSTOMDRAW& draw) const
{
    const DWORD stage = draw.nmcd.dwDrawStage;
    // At the item stage the same value asks for a notification for each subitem, and the colours
    // are set there.
    if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYITEMDRAW;
    // The row counts as hot under the mouse or when the keyboard has made it hot.
    const bool hot = (draw.nmcd.uItemState & CDIS_HOT) || static_cast<int>(draw.nmcd.dwItemSpec) == HotRow();
    draw.clrTextBk = GetSysColor(COLOR_WINDOW);
    draw.clrText = GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT);
    return CDRF_DODEFAULT;
}

} // namespace mivra
