/*
 * Turns what the viewer reports into queue entries and applies them to the list once there is a
 * window. A page adds or refreshes a row, a name selects one, and a step clears, numbers or
 * refreshes the whole list. Clicks and Enter go the other way: Open selects the row and asks the
 * viewer to navigate, and the end of the sheet's load comes back as a name. The shared sheet list,
 * the list's items and the current and hot rows have to change together, which is why the order of
 * calls matters in many places here.
 */
#include "panes/sheet_pane.h"

#include "panes/navigation_query.h"
#include "resources/ids/panes.h"
#include "support/com_helpers.h"
#include "support/viewer_state.h"

#include <algorithm>

namespace mivra {

SheetPane::SheetPane(const PaneDescription& description, const ChildBehaviour& behaviour)
    : ContentPane(description), list_(*this, behaviour)
{
}

HRESULT SheetPane::BindAndList(IUnknown* object)
{
    ThrowIfFailed(Bind(object));
    const auto viewer = Viewer();
    Reset();
    const auto pages = GetPagesCollection(viewer);
    // Pages go in before the numbering step, so that it covers them, and before the selection, so
    // that the name finds its row.
    for (long index = 1, count = ComCollection::GetCount(pages); index <= count; ++index)
        PushPage(ComCollection::GetItemByIndex<IVnPage>(pages, index));
    if (ViewerIsIn(VIEWER_STATE_DOCUMENT_LOADED)) Push(Step::kNumber);

    // A pane that is bound late has missed the end of the sheet's load.
    if (ViewerIsIn(VIEWER_STATE_PAGE_LOADED)) PushSelection(GetCurrentPage(viewer));
    return S_OK;
}

HRESULT SheetPane::OpenSheetUnderCursor()
{
    if (!Exists()) return S_FALSE;
    const auto self = KeepAlive();
    ::SetFocus(list_.Handle());
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    // Open ignores a place without a row, but the focus is still reported.
    Open(list_.RowAt(cursor));
    ReportFocus(true);
    return S_OK;
}

void SheetPane::Push(Entry entry)
{
    queue_.Push(std::move(entry));
    // Apply may push again while the queue drains, as RefreshAll does.
    if (Exists()) queue_.Drain([this](const Entry& next) { std::visit([this](const auto& e) { Apply(e); }, next); });
}

void SheetPane::PushPage(IVnPage* page)
{
    // Null pages stop here, so Apply can use its page without a test.
    if (page) Push(Entry(std::in_place_type<ComPtr<IVnPage>>, page));
}

void SheetPane::RepaintRow(int row) const
{
    list_.Send(LVM_REDRAWITEMS, row, row);
}

void SheetPane::AddRow(int row)
{
    // The item comes first, because the current row may move to an index that did not exist
    // before. With five rows, row 4 current and a new sheet at row 2, the current row becomes 5.
    AppendItem();
    if (hotRow_ >= row) MakeHot(hotRow_ + 1);
    if (currentRow_ >= row) {
        MakeCurrent(currentRow_ + 1);
    } else if (!awaitedName_.empty() && IsSameName(sheets_.NameAt(PositionOfRow(row)), awaitedName_)) {
        awaitedName_.clear();
        MakeCurrent(row);
    }
}

void SheetPane::RestoreRows()
{
    // The burst ends in Apply, which OnRowsMoved calls with the current name.
    list_.BeginBurst();
    for (int row = 0; row < sheets_.Count(); ++row) AppendItem();
    MakeHot(kNoRow);
    OnRowsMoved();
}

void SheetPane::InsertRowsAgain()
{
    list_.EndBurst();
    const int count = list_.Count();
    list_.Clear();
    for (int row = 0; row < count; ++row) AppendItem();
    if (currentRow_ != kNoRow) list_.SetState(currentRow_, LVIS_SELECTED, LVIS_SELECTED);
}

void SheetPane::OnRowsMoved()
{
    // The stored row number may belong to another sheet now, so the row is looked up again by
    // name. A name that is not listed leaves no current row and is awaited.
    Apply(std::wstring(currentName_));
    RepaintAll();
}

void SheetPane::RepaintAll() const
{
    if (list_.Exists()) InvalidateRect(list_.Handle(), nullptr, TRUE);
}

void SheetPane::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &SheetPane::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &SheetPane::OnBeginLoadItem);
    events.Hook(viewer, ViewerEvents::OnEndLoadItem, this, &SheetPane::OnEndLoadItem);
}

void SheetPane::OnUpdateUiItem(BSTR name, const VARIANT&, const VARIANT& data)
{
    if (IsSameName(TextOf(name), UiItem::kSheet)) PushPage(ObjectOf<IVnPage>(data));
}

void SheetPane::OnBeginLoadItem(BSTR name, const VARIANT&)
{
    if (IsSameName(TextOf(name), UiItem::kDocument)) Reset();
}

void SheetPane::OnEndLoadItem(BSTR name, const VARIANT& data, const VARIANT& result)
{
    if (IsSameName(TextOf(name), UiItem::kDocument)) Push(Step::kNumber);
    // The result is an HRESULT, so negative means failure; one that holds no integer counts as
    // failed too.
    if (IsSameName(TextOf(name), UiItem::kSheet) && IntegerOf(result).value_or(E_FAIL) >= 0)
        PushSelection(ObjectOf<IVnPage>(data));
}

LRESULT SheetPane::OnCommand(int id)
{
    // Keyboard movement starts from the current row when nothing is hot. With neither, the command
    // is swallowed and nothing happens.
    if (hotRow_ == kNoRow) MakeHot(currentRow_);
    if (hotRow_ == kNoRow) return 1;
    if (id == ID_PANE_ENTER) {
        OpenHotRow();
        return 1;
    }
    list_.EndBurst();
    // The range test relies on the movement commands having consecutive ids from ID_PANE_UP to
    // ID_PANE_PAGE_DOWN.
    if (!ForwardMenuCommand(id) && id >= ID_PANE_UP && id <= ID_PANE_PAGE_DOWN) {
        // A search that finds nothing leaves the hot row and the scrolling as they are.
        const auto moved = MovedHotRow(id);
        if (!moved) return 1;
        // A hot row exists at this point, so there is at least one sheet and the upper bound is
        // not below zero.
        MakeHot(std::clamp(*moved, 0, sheets_.Count() - 1));
    }
    list_.Send(LVM_SETHOTITEM, hotRow_);
    list_.ScrollIntoView(hotRow_);
    return 1;
}

Reply SheetPane::OnNotify(NMHDR& notification)
{
    const auto& details = reinterpret_cast<const NMLISTVIEW&>(notification);
    switch (notification.code) {
    case NM_CLICK:
    case NM_DBLCLK:
        // A click beside the rows must not cost the current sheet its selection, so it is selected
        // again.
        if (details.iItem == kNoRow && currentRow_ != kNoRow) {
            MakeCurrent(currentRow_);
            return 1;
        }
        Open(details.iItem);
        return 0;
    case NM_RETURN: OpenHotRow(); return 0;
    case LVN_GETDISPINFOW: LendText(reinterpret_cast<NMLVDISPINFOW&>(notification).item); return 0;
    case LVN_ITEMCHANGING: return !AllowsChange(details);
    case LVN_HOTTRACK: MakeHot(details.iItem); return 0;
    case NM_KILLFOCUS: MakeHot(kNoRow); break;
    }
    return ContentPane::OnNotify(notification);
}

void SheetPane::Reset()
{
    // Entries still waiting belong to the old contents and would otherwise be applied ahead of the
    // clearing.
    queue_.Discard();
    Push(Step::kClear);
}

void SheetPane::PushSelection(IVnPage* page)
{
    // A null page or an unreadable name leaves the selection as it is.
    if (Bstr name; page && SUCCEEDED(page->get_Name(name.Put()))) Push(name.Text());
}

void SheetPane::Apply(const ComPtr<IVnPage>& page)
{
    Bstr name;
    if (FAILED(page->get_Name(name.Put()))) return;
    // The name identifies a sheet: a page whose name is listed refreshes that sheet instead of
    // adding a second row. A new page whose order cannot be read is left out.
    if (const auto position = sheets_.PositionOf(name.Text())) {
        RefreshSheet(*page, *position);
    } else if (double order = 0; SUCCEEDED(page->get_Order(&order))) {
        list_.BeginBurst();
        AddSheet(*page, name.Text(), order);
    }
}

void SheetPane::Apply(const std::wstring& name)
{
    list_.EndBurst();
    currentName_ = name;
    const auto position = sheets_.PositionOf(name);
    // At most one of the two holds: either the sheet has a row to select, or AddRow selects it
    // when it comes.
    awaitedName_ = position ? L"" : name;
    MakeCurrent(position ? RowOfPosition(*position) : kNoRow);
    if (position) list_.ScrollIntoView(currentRow_, PartlyInViewIsEnough());
}

void SheetPane::Apply(Step step)
{
    list_.EndBurst();
    switch (step) {
    case Step::kClear:
        // The name of the sheet on display stays: a sort before the next document's first sheet selects it again
        // where that document has a sheet of the name.
        awaitedName_.clear();
        // Set directly and not through MakeCurrent, since the items are about to be deleted and
        // need no deselecting.
        currentRow_ = kNoRow;
        MakeHot(kNoRow);
        list_.Clear();
        sheets_.Clear();
        ClearSheets();
        break;
    case Step::kNumber:
        NumberSheets();
        RepaintAll();
        break;
    case Step::kRefreshAll: RefreshAll(); break;
    }
}

void SheetPane::RefreshAll()
{
    const auto pages = GetPagesCollection(Viewer());
    // Each name is listed already, so these pages end in RefreshSheet and add no rows.
    for (int position = 0; position < sheets_.Count(); ++position)
        PushPage(ComCollection::GetItemByName<IVnPage>(pages, sheets_.NameAt(position)));
}

void SheetPane::AppendItem()
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // The count already includes the new sheet, so the index is at or past the end, and the list
    // then appends the item.
    item.iItem = sheets_.Count();
    item.pszText = LPSTR_TEXTCALLBACKW;
    list_.Send(LVM_INSERTITEMW, 0, &item);
}

void SheetPane::LendText(LVITEMW& item)
{
    if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || item.iItem >= sheets_.Count()) return;
    list_.LendText(item, CellText(PositionOfRow(item.iItem), item.iSubItem));
}

void SheetPane::MakeCurrent(int row)
{
    // The row is changed first, because the list may only select the current row and only deselect others.
    const int previous = std::exchange(currentRow_, row);
    if (previous != kNoRow && previous != row) {
        list_.SetState(previous, 0, CListViewWnd::kSelectedAndFocused);
        RepaintRow(previous);
    }
    // Also runs when the row has not changed, which is how a lost selection is restored.
    if (row != kNoRow) list_.SetState(row, CListViewWnd::kSelectedAndFocused, CListViewWnd::kSelectedAndFocused);
}

void SheetPane::MakeHot(int row)
{
    // A row past the last sheet means no hot row.
    const int previous = std::exchange(hotRow_, row < sheets_.Count() ? row : kNoRow);
    if (previous == hotRow_) return;
    list_.Send(LVM_SETHOTITEM, hotRow_);
    for (const int changed : {previous, hotRow_})
        if (changed != kNoRow) RepaintRow(changed);
}

void SheetPane::Open(int row)
{
    if (row < 0 || row >= sheets_.Count()) return;
    const std::wstring& name = sheets_.NameAt(PositionOfRow(row));
    MakeCurrent(row);
    // Otherwise currentName_ keeps the old sheet until the viewer has loaded the new one, and a
    // sort in the meantime selects the old one again.
    if (OpeningFollowsTheSheet()) {
        currentName_ = name;
        MakeHot(row);
    }
    if (!name.empty()) Navigate(NavigationQuery().Add(L"page", name).Text());
}

void SheetPane::OpenHotRow()
{
    // OnCommand makes sure of a hot row before it calls this, so the fallback serves NM_RETURN.
    if (hotRow_ == kNoRow) MakeHot(HotRowToOpen());
    Open(hotRow_);
}

bool SheetPane::AllowsChange(const NMLISTVIEW& change) const
{
    const auto selected = CListViewWnd::NewSelection(change);
    // Changes that leave the selection alone pass. Of the others, only selecting the current row
    // and deselecting another one do.
    return !selected || *selected == (change.iItem == currentRow_);
}

} // namespace mivra
