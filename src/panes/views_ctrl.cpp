/*
 * Lists a sheet's named views, marks the one in force and hands the viewer the view that the user
 * clicks or steps to. Viewer events bring the collection and the name in force: ListViews copies
 * the names into rows_, Sort fills the list control from them, and MarkView moves the mark. A row
 * number means the same view in rows_ and in the control, so the two have to change together.
 * ApplyView changes only the viewer; the mark follows when a kView update arrives.
 */
#include "panes/views_ctrl.h"

#include "framework/text.h"
#include "resources/ids/panes.h"
#include "support/com_helpers.h"

#include <algorithm>

namespace mivra {
namespace {

const PaneDescription kDescription{.control = {CLSID_CViewsCtrl},
                                   .templateId = IDD_VIEWS,
                                   .acceleratorsId = IDR_VIEW_KEYS,
                                   .mainChildId = IDC_VIEW_LIST,
                                   .band = UiItem::kViewsBand};

enum Image { kOtherViewImage, kViewInForceImage };

// The list has no state images, so the mark draws nothing: it only records which row is the view in force.
constexpr UINT kInForceMark = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kInForceState = LVIS_SELECTED | kInForceMark;
// With this mask, state 0 takes both the selection and the mark from a row.
constexpr UINT kInForceMask = LVIS_SELECTED | LVIS_STATEIMAGEMASK;
constexpr int kColumnMargin = 4;

std::wstring RowText(const std::wstring& name)
{
    // Only the shown text differs; rows_ keeps the viewer's own name, which MarkView compares.
    return L"  " + (EqualsIgnoringCase(name, L"initial") ? LoadResourceString(IDS_INITIAL_VIEW) : name);
}

} // namespace

CViewsCtrl::CViewsCtrl() : ComObject(kDescription) {}

STDMETHODIMP CViewsCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        ThrowIfFailed(Bind(viewer));
        // Sends the current views through the event's handler, so that a pane bound late need not
        // wait for the next update.
        if (ComPtr<IDispatch> views; SUCCEEDED(Viewer()->get_NamedViews(views.Put())))
            OnUpdateUiItem(UiItem::kViews, Variant(0), Variant(views));
    });
}

STDMETHODIMP CViewsCtrl::SetFocus()
{
    return Boundary([&] { OnSetFocus(); });
}

void CViewsCtrl::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CViewsCtrl::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &CViewsCtrl::OnBeginLoadItem);
}

HRESULT CViewsCtrl::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    if (ViewerIsAborting()) return E_FAIL;
    if (IsSameName(TextOf(name), UiItem::kView) && Exists() && data.vt == VT_BSTR) return MarkView(TextOf(data));
    if (IsSameName(TextOf(name), UiItem::kViews)) {
        // Kept even without a window, because OnCreate lists whatever has arrived by then.
        views_ = ObjectOf<IVnItemCollection>(data);
        if (Exists()) ListViews(TextOf(state));
    }
    return S_OK;
}

void CViewsCtrl::OnBeginLoadItem(BSTR name, const VARIANT&)
{
    if (!IsSameName(TextOf(name), UiItem::kSheet)) return;
    // views_ stays, so until the next list arrives the row count differs from that of a collection
    // with views, and MarkView answers S_FALSE.
    rows_.clear();
    list_.Clear();
}

void CViewsCtrl::OnCreate()
{
    list_.Attach(IDC_VIEW_LIST, LVS_EX_FULLROWSELECT);
    list_.InsertColumn(0, LoadResourceString(IDS_VIEW_NAME), Width(ClientRectOf(list_.Handle())) - kColumnMargin);
    list_.LoadRowImages(IDB_VIEW_STATES);
    list_.AttachHeader();
    ListViews({});
}

void CViewsCtrl::OnSize(int width, int height)
{
    ContentPane::OnSize(width, height);
    list_.SetColumnWidth(0, width);
}

void CViewsCtrl::OnSetFocus()
{
    ContentPane::OnSetFocus();
    ReportFocus(true);
}

LRESULT CViewsCtrl::OnCommand(int id)
{
    // Step needs at least one row: its clamp would otherwise get an upper bound of -1, below the
    // lower one.
    if (rows_.empty()) return 1;
    if (id != ID_PANE_NEXT_VIEW && id != ID_PANE_PREVIOUS_VIEW) return ContentPane::OnCommand(id);
    Step(id == ID_PANE_NEXT_VIEW ? 1 : -1);
    return 0;
}

Reply CViewsCtrl::OnNotify(NMHDR& notification)
{
    switch (notification.code) {
    // A click beside the rows gives iItem -1, which Click ignores.
    case NM_CLICK: Click(reinterpret_cast<const NMITEMACTIVATE&>(notification).iItem); return 0;
    case LVN_COLUMNCLICK: ReverseOrder(); return 0;
    default: return ContentPane::OnNotify(notification);
    }
}

void CViewsCtrl::ListViews(std::wstring_view nameInForce)
{
    rows_.clear();
    // Sort looks for a selected row in the control, so the old rows must go first, or an old
    // selection would mark a new view.
    list_.Clear();
    for (long index = 1, count = ComCollection::GetCount(views_); index <= count; ++index) {
        const std::wstring name = GetIndexedString(views_, index);
        // Without the test for an empty name, an unnamed view would count as in force whenever no
        // name is given.
        rows_.push_back({index, name, !name.empty() && name == nameInForce});
    }
    Sort(SortState::kAscending);
    if (!rows_.empty()) ShowBand();
}

HRESULT CViewsCtrl::MarkView(std::wstring_view name)
{
    if (name.empty()) {
        for (Row& row : rows_) row.inForce = false;
        list_.SetState(CListViewWnd::kNoRow, 0, kInForceMask);
        return S_OK;
    }
    if (!views_ || std::ssize(rows_) != ComCollection::GetCount(views_)) return S_FALSE;
    for (int row = 0; row < std::ssize(rows_); ++row) {
        const bool inForce = rows_[row].inForce = rows_[row].name == name;
        list_.SetImage(row, inForce ? kViewInForceImage : kOtherViewImage);
        list_.SetState(row, inForce ? kInForceState : 0, kInForceMask);
        if (inForce) list_.ScrollIntoView(row);
    }
    return S_OK;
}

void CViewsCtrl::ReverseOrder()
{
    if (!rows_.empty()) Sort(AfterClick(sortState_));
}

void CViewsCtrl::Sort(SortState direction)
{
    // The row that the keys have stepped to counts as well, where it comes after the marked one.
    int marked = CListViewWnd::kNoRow;
    // The last match wins: with row 2 in force, a selected row 5 gives 5, but a selected row 1
    // gives 2.
    for (int row = 0; row < std::ssize(rows_); ++row)
        if (rows_[row].inForce || list_.State(row, LVIS_SELECTED)) marked = row;
    for (int row = 0; row < std::ssize(rows_); ++row) rows_[row].inForce = row == marked;

    sortState_ = direction;
    std::vector<std::wstring> keys;
    // The keys come from the text on show, so "initial" is sorted by its replacement.
    for (const Row& row : rows_) keys.push_back(NameSortKey(RowText(row.name)));
    rows_ = SortedByKeys(std::move(rows_), keys, direction);
    {
        const CListViewWnd::RedrawPause pause(list_);
        list_.Clear();
        for (int row = 0; row < std::ssize(rows_); ++row) {
            const bool inForce = rows_[row].inForce;
            list_.InsertRow(row, RowText(rows_[row].name), inForce ? kViewInForceImage : kOtherViewImage);
            if (inForce) list_.SetState(row, kInForceState, kInForceMask);
        }
    }
}

void CViewsCtrl::Click(int row)
{
    if (row < 0 || row >= std::ssize(rows_) || rows_[row].inForce || !ApplyView(row)) return;
    // Only a click gets here; Step applies views without this call.
    if (const auto viewer = Viewer()) viewer->_SaveHistory();
}

void CViewsCtrl::Step(int rows)
{
    const std::vector<int> selected = list_.SelectedRows();
    if (rows_.size() == 1 && (rows_.front().inForce || !selected.empty())) return;
    const int from = selected.empty() ? CListViewWnd::kNoRow : selected.front();
    // In a list of five, a step forward from row 4 gives clamp(5, 0, 4) = 4, so the end row is
    // applied again.
    const int target = std::clamp(from + rows, 0, static_cast<int>(rows_.size()) - 1);
    // The mask leaves out the mark, so the row in force keeps it while the selection moves on.
    list_.SetState(CListViewWnd::kNoRow, 0, LVIS_SELECTED);
    list_.SetState(target, LVIS_SELECTED, LVIS_SELECTED);
    ApplyView(target);
}

bool CViewsCtrl::ApplyView(int row)
{
    const auto viewer = Viewer();
    // Sorting moves the rows but not the collection: with views B and A, row 0 shows A, whose
    // index is 2.
    const auto view = ComCollection::GetItemByIndex<IVnPageView>(views_, rows_[row].index);
    if (!viewer || !view) return false;
    viewer->put_View(view);
    return true;
}

} // namespace mivra
