/*
 * Keeps the layers of a sheet in rows_ and mirrors them in a list view, where they can be
 * selected, sorted, shown and hidden. Viewer events reach OnUpdateUiItem, which stores the
 * collection in layers_ and then either updates one row or rebuilds them all through Refresh, Sort
 * and ReplaceRows. Clicks and commands change the selection through Select and the visibility
 * through SetVisible, which sends the names to the viewer. The flags in rows_ must change before
 * the list view is told, because GuardSelection checks the list's notifications against them.
 */
#include "panes/layers_ctrl.h"

#include "panes/layer_buttons.h"
#include "resources/ids/panes.h"
#include "support/com_helpers.h"

#include <algorithm>

namespace mivra {
namespace {

const PaneDescription kDescription{.control = {CLSID_CLayersCtrl},
                                   .templateId = IDD_LAYERS,
                                   .acceleratorsId = IDR_LAYER_KEYS,
                                   .mainChildId = IDC_LAYER_LIST,
                                   .band = UiItem::kLayersBand};

constexpr int kButtonSize = 23;
constexpr int kButtonMargin = 3;
// 23 + 2 * 3 = 29 pixels, which OnSize takes off the height of the list.
constexpr int kButtonStripHeight = kButtonSize + 2 * kButtonMargin;
constexpr wchar_t kLayerNamePrefix = L'\x1F';
constexpr LRESULT kRefusedWhileAborting = -1;
constexpr int kNameColumnMargin = 4;

// The values are indexes into the list's row images, so their order must match that of the images
// in IDB_LAYER_STATES.
enum Image { kHiddenImage, kVisibleImage };

Image ImageFor(bool visible)
{
    return visible ? kVisibleImage : kHiddenImage;
}

/// Not every version of the list tells the modifier keys with a click.
UINT KeysOf(const NMITEMACTIVATE& click)
{
    // GetKeyState is negative while a key is down. Flags that the click already carries are kept.
    const auto held = [](int key, UINT flag) { return GetKeyState(key) < 0 ? flag : 0; };
    return click.uKeyFlags | held(VK_SHIFT, LVKF_SHIFT) | held(VK_CONTROL, LVKF_CONTROL) | held(VK_MENU, LVKF_ALT);
}

// The prefix stands before each name, the first included, so it also separates them. A name goes
// in as it is when the helper cannot be created or fails to encode it.
std::wstring LiteralLayerList(const std::vector<std::wstring>& names)
{
    const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    std::wstring list;
    for (const std::wstring& name : names) {
        Bstr encoded;
        const bool helped = helper && SUCCEEDED(helper->EncodeLayerName(Bstr(name), encoded.Put()));
        list += kLayerNamePrefix + (helped ? encoded.Text() : name);
    }
    return list;
}

} // namespace

CLayersCtrl::CLayersCtrl() : ComObject(kDescription) {}

STDMETHODIMP CLayersCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        ThrowIfFailed(Bind(QueryInterfaceOrNull<IVnMivraViewer>(viewer)));
        // The state passed on is no string, so OnUpdateUiItem lists all layers anew instead of
        // looking for one by name.
        if (ComPtr<IDispatch> layers; SUCCEEDED(Viewer()->get_Layers(layers.Put())))
            OnUpdateUiItem(UiItem::kLayers, Variant(0), Variant(layers));
    });
}

STDMETHODIMP CLayersCtrl::SetFocus()
{
    return Boundary([&] { OnSetFocus(); });
}

void CLayersCtrl::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CLayersCtrl::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &CLayersCtrl::OnBeginLoadItem);
}

HRESULT CLayersCtrl::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    if (ViewerIsAborting()) return E_FAIL;
    if (!IsSameName(TextOf(name), UiItem::kLayers)) return S_OK;
    // Stored even while there is no window, so that the Refresh in OnCreate finds the layers.
    layers_ = ObjectOf<IVnItemCollection>(data);
    // While SetVisible sends its changes the rows show them already; a Refresh now would sort
    // again and drop the selection.
    if (!Exists() || applying_) return S_OK;
    // A string names the one layer to update. Any other state, or a name that UpdateLayer cannot
    // place, rebuilds the list.
    if (state.vt != VT_BSTR || !UpdateLayer(TextOf(state))) Refresh();
    return S_OK;
}

void CLayersCtrl::OnBeginLoadItem(BSTR name, const VARIANT&)
{
    if (IsSameName(TextOf(name), UiItem::kSheet)) ReplaceRows({});
}

void CLayersCtrl::OnCreate()
{
    list_.Attach(IDC_LAYER_LIST, LVS_EX_FULLROWSELECT);
    const std::wstring iconCaption = LoadResourceString(IDS_LAYER_VISIBLE);
    iconColumnWidth_ = ColumnWidthFor(Handle(), iconCaption);
    list_.InsertColumn(kIconColumn, iconCaption, iconColumnWidth_);
    list_.InsertColumn(kNameColumn, LoadResourceString(IDS_LAYER_NAME),
                       Width(ClientRectOf(list_.Handle())) - iconColumnWidth_ - kNameColumnMargin);
    list_.LoadRowImages(IDB_LAYER_STATES);
    SetLayerButtonImages(Handle(), buttonFaces_);
    list_.AttachHeader();
    // Comes after the columns, which the rows need for their names, and lists layers that arrived
    // before the window did.
    Refresh();
}

void CLayersCtrl::OnSize(int width, int height)
{
    // In a pane 200 high the list gets 171 and the buttons start at 174, the first at x = 3 and
    // the second at 3 + 26 = 29. A pane lower than the strip leaves the list no height.
    const int listHeight = std::max(height - kButtonStripHeight, 0);
    ContentPane::OnSize(width, listHeight);
    list_.SetColumnWidth(kNameColumn, width - iconColumnWidth_);
    RECT place{0, 0, kButtonSize, kButtonSize};
    OffsetRect(&place, kButtonMargin, listHeight + kButtonMargin);
    MoveTo(Item(IDC_SHOW_LAYERS), place);
    OffsetRect(&place, kButtonSize + kButtonMargin, 0);
    MoveTo(Item(IDC_HIDE_LAYERS), place);
}

void CLayersCtrl::OnSetFocus()
{
    ContentPane::OnSetFocus();
    ReportFocus(true);
}

LRESULT CLayersCtrl::OnCommand(int id)
{
    // Move relies on this: its clamp needs a last row of at least 0.
    if (rows_.empty()) return 1;
    switch (id) {
    case IDC_SHOW_LAYERS:
    case IDC_HIDE_LAYERS:
        SetVisible(id == IDC_SHOW_LAYERS, Rows::kSelected);
        ContentPane::OnSetFocus();
        break;
    case ID_LAYERS_SELECT_ALL:
        SelectRange(0, RowCount() - 1);
        anchorRow_ = 0;
        MakeCurrent(0);
        break;
    case ID_LAYERS_UP:
    case ID_LAYERS_EXTEND_UP: Move(-1, id == ID_LAYERS_EXTEND_UP); break;
    case ID_LAYERS_DOWN:
    case ID_LAYERS_EXTEND_DOWN: Move(1, id == ID_LAYERS_EXTEND_DOWN); break;
    case ID_LAYERS_ENTER:
    case ID_LAYERS_SPACE: ToggleSelected(); break;
    default: return ContentPane::OnCommand(id);
    }
    return 0;
}

Reply CLayersCtrl::OnNotify(NMHDR& notification)
{
    switch (notification.code) {
    case NM_CLICK:
    case NM_DBLCLK:
        if (ViewerIsAborting()) return kRefusedWhileAborting;
        Click(reinterpret_cast<const NMITEMACTIVATE&>(notification));
        return 0;
    case LVN_ITEMCHANGING: return GuardSelection(reinterpret_cast<const NMLISTVIEW&>(notification));
    case LVN_COLUMNCLICK:
        if (!rows_.empty()) Sort(reinterpret_cast<const NMLISTVIEW&>(notification).iSubItem);
        return 0;
    default: return ContentPane::OnNotify(notification);
    }
}

Reply CLayersCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CONTEXTMENU: return 1;
    case WM_DRAWITEM: return DrawLayerButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    // The strip of the buttons is the one place where the dialog's own background shows.
    case WM_ERASEBKGND: return kUnhandled;
    default: return ContentPane::OnMessage(message, wParam, lParam);
    }
}

// The index counts from 1. An empty result means that the state could not be read: Sort then takes
// the layer as visible, and UpdateLayer leaves its row alone.
std::optional<bool> CLayersCtrl::IsLayerVisible(long index) const
{
    const auto layer = ComCollection::GetItemByIndex<IVnPageLayer>(layers_, index);
    VARIANT_BOOL visible = VARIANT_FALSE;
    if (!layer || FAILED(layer->get_Visible(&visible))) return std::nullopt;
    return visible == VARIANT_TRUE;
}

void CLayersCtrl::Refresh()
{
    rows_.clear();
    for (long index = 1, count = ComCollection::GetCount(layers_); index <= count; ++index)
        rows_.push_back({index, GetIndexedString(layers_, index)});
    iconSort_ = SortState::kUnsorted;
    // Sort turns the state over before using it, so names start out ascending.
    nameSort_ = SortState::kDescending;
    Sort(kNameColumn);
    if (!rows_.empty()) ShowBand();
}

// Updates a single row in place, without sorting, so the selection and the order stay. False tells
// the caller that the name has no row and the whole list must be rebuilt.
bool CLayersCtrl::UpdateLayer(std::wstring_view name)
{
    long index = 0;
    if (!layers_ || layers_->get_ItemIndex(Bstr(name), &index) != S_OK || !IsRow(index - 1)) return false;
    const int row = rowOfLayer_[index - 1];
    if (const auto visible = IsLayerVisible(index); visible && *visible != rows_[row].visible) {
        rows_[row].visible = *visible;
        list_.SetImage(row, ImageFor(*visible));
    }
    return true;
}

// Reads the visibility of each layer again and ends the selection. After a Refresh the first click
// on the icon column gives kDescending against ascending names, so it is turned: visible layers
// get 1, hidden ones 0, and ascending order puts the hidden first. The second click gives
// kAscending, not turned: visible layers get 0 and come first. Names within each group follow the
// name column's direction both times.
void CLayersCtrl::Sort(int column)
{
    const bool byName = column == kNameColumn;
    SortState& state = byName ? nameSort_ : iconSort_;
    state = AfterClick(state);
    // Where the two columns' states differ both the digit and the direction are turned round, so that clicks on the
    // icon column always alternate between hidden and visible layers first.
    const bool turned = !byName && iconSort_ != nameSort_;

    std::vector<std::wstring> keys;
    for (Row& row : rows_) {
        row.visible = IsLayerVisible(row.index).value_or(true);
        row.selected = false;
        keys.push_back(NameSortKey(byName ? row.name + (row.visible ? L'1' : L'0')
                                          : (row.visible == turned ? L'1' : L'0') + row.name));
    }
    ReplaceRows(SortedByKeys(rows_, keys, turned ? AfterClick(state) : state));
}

// The indexes of the rows must be 1 to the number of rows, each once, since they address
// rowOfLayer_ directly.
void CLayersCtrl::ReplaceRows(std::vector<Row> rows)
{
    rows_ = std::move(rows);
    rowOfLayer_.assign(rows_.size(), kNoRow);
    // The anchor stays: a range goes on from it when the rows are listed again, as far as there are rows.
    currentRow_ = kNoRow;
    {
        const CListViewWnd::RedrawPause pause(list_);
        list_.Clear();
        for (int row = 0; row < RowCount(); ++row) {
            rowOfLayer_[rows_[row].index - 1] = row;
            list_.InsertRow(row, {}, ImageFor(rows_[row].visible));
            list_.SetText(row, kNameColumn, rows_[row].name);
        }
    }
}

// A nonzero answer refuses the change. When the list itself tries to select a row whose flag is
// false, true differs from false and it is refused; Select sets the flag first, so its own change
// passes. Changes that leave the selection alone, such as focus, pass too.
LRESULT CLayersCtrl::GuardSelection(const NMLISTVIEW& change) const
{
    if (ViewerIsAborting()) return kRefusedWhileAborting;
    const auto selected = CListViewWnd::NewSelection(change);
    if (!selected || !IsRow(change.iItem)) return FALSE;
    return *selected != rows_[change.iItem].selected;
}

void CLayersCtrl::Click(const NMITEMACTIVATE& click)
{
    const int row = click.iItem;
    if (const UINT keys = KeysOf(click)) return ClickWithKeys(row, keys);
    if (row == kNoRow) {
        SelectRange(kNoRow, kNoRow);
        currentRow_ = anchorRow_ = kNoRow;
    }
    if (!IsRow(row)) return;

    // A double click anywhere on a row, or a click in the icon column, switches visibility. A row
    // already selected then keeps the others selected; an unselected one first becomes the only
    // selection.
    const bool toggles = click.hdr.code == NM_DBLCLK || click.ptAction.x <= iconColumnWidth_;
    if (!toggles || !rows_[row].selected) {
        SelectRange(row, row);
        MakeCurrent(row);
    }
    // The clicked row decides: if it is hidden, all selected layers become visible, and those that
    // are visible already are not sent.
    if (toggles) SetVisible(!rows_[row].visible, Rows::kSelectedThatDiffer);
}

void CLayersCtrl::ClickWithKeys(int row, UINT keys)
{
    // A range reaches as far as the rows go, also from a click below them.
    if (keys == LVKF_SHIFT) ExtendSelectionTo(row);
    if (!IsRow(row)) return;
    // The keys are compared as a whole, so Ctrl with Shift only moves the current row.
    if (keys == LVKF_CONTROL) Select(row, !rows_[row].selected);
    MakeCurrent(row);
}

void CLayersCtrl::Move(int rows, bool extend)
{
    const int last = RowCount() - 1;
    // With no current row, moving down starts at the first row and moving up at the last. At
    // either end the row stays where it is.
    const int row = currentRow_ != kNoRow ? std::clamp(currentRow_ + rows, 0, last) : rows > 0 ? 0 : last;
    if (extend)
        ExtendSelectionTo(row);
    else
        SelectRange(row, row);
    MakeCurrent(row);
}

void CLayersCtrl::Select(int row, bool selected)
{
    // The flag must be set before SetState, which makes the list ask GuardSelection at once.
    if (std::exchange(rows_[row].selected, selected) != selected)
        list_.SetState(row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// Takes the ends in either order and deselects the rows outside: 5 and 2 select rows 2 to 5.
void CLayersCtrl::SelectRange(int from, int to)
{
    for (int row = 0; row < RowCount(); ++row) Select(row, row >= std::min(from, to) && row <= std::max(from, to));
}

void CLayersCtrl::ExtendSelectionTo(int row)
{
    const auto selected = std::count_if(rows_.begin(), rows_.end(), [](const Row& each) { return each.selected; });
    // A single selected row starts a new range at the current row. After a click on row 3, Shift
    // with row 6 selects 3 to 6, and Shift with row 1 then selects 1 to 3, since the anchor stays
    // at 3.
    if (selected == 1) anchorRow_ = std::max(currentRow_, 0);
    SelectRange(anchorRow_, row);
}

void CLayersCtrl::MakeCurrent(int row)
{
    currentRow_ = row;
    list_.SetState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    list_.ScrollIntoView(row);
}

// Changes the rows and icons first and then tells the viewer, if there is one. One of the two
// properties gets the names and the other null.
void CLayersCtrl::SetVisible(bool visible, Rows which)
{
    std::vector<std::wstring> names;
    for (int row = 0; row < RowCount(); ++row) {
        Row& layer = rows_[row];
        if (!layer.selected || (which == Rows::kSelectedThatDiffer && layer.visible == visible)) continue;
        layer.visible = visible;
        names.push_back(layer.name);
        list_.SetImage(row, ImageFor(visible));
    }
    const auto viewer = Viewer().As<IVnMivraViewer>();
    if (!viewer) return;
    const Bstr list = names.empty() ? Bstr() : Bstr(LiteralLayerList(names));
    // Makes OnUpdateUiItem leave the rows alone if the viewer raises it during these calls; the
    // old value returns at the end of the scope.
    const ScopedValue applying(applying_, true);
    viewer->put__LiteralLayersOn(visible ? list.Get() : nullptr);
    viewer->put__LiteralLayersOff(visible ? nullptr : list.Get());
    viewer->_ClearLayerExpressions();
}

void CLayersCtrl::ToggleSelected()
{
    const auto first = std::find_if(rows_.begin(), rows_.end(), [](const Row& row) { return row.selected; });
    // The first selected row decides for all: if it is hidden and the next is visible, both end up
    // visible.
    SetVisible(first == rows_.end() || !first->visible, Rows::kSelected);
}

} // namespace mivra
