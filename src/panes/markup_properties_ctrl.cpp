#include "panes/markup_properties_ctrl.h"

#include "panes/clipboard_text.h"
#include "panes/sheet_text.h"
#include "resources/ids/property_panes.h"
#include "support/com_helpers.h"
#include "support/model_events.h"
#include "support/page_content.h"
#include "support/ui_item_record.h"
#include "support/viewer_access.h"

#include <algorithm>

namespace mivra {
namespace {

const PaneDescription kDescription = DescribePropertyPane(CLSID_CMarkupPropertiesCtrl, IDD_MARKUP_PROPERTIES, TRUE);

enum { kCaptionColumn, kTextColumn };

constexpr COLORREF kBoxBackground = RGB(236, 236, 236);
constexpr int kMaxCaptionPercent = 60;
constexpr int kColumnGap = 15;
constexpr int kListMargin = 2;
constexpr int kIndent = 4;
constexpr int kGap = 5;
constexpr int kMinBoxHeight = 15;

constexpr struct {
    int caption;
    int box;
} kTextSections[] = {{IDC_MARKUP_HISTORY_CAPTION, IDC_MARKUP_HISTORY}, {IDC_MARKUP_NOTES_CAPTION, IDC_MARKUP_NOTES}};

LRESULT CustomDraw(NMLVCUSTOMDRAW& draw)
{
    const DWORD stage = draw.nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
        draw.clrTextBk = GetSysColor(COLOR_WINDOW);
    }
    return CDRF_DODEFAULT;
}

} // namespace

CMarkupPropertiesCtrl::CMarkupPropertiesCtrl()
    : PropertyPaneObject(kDescription), markupEvents_(std::bind_front(&CMarkupPropertiesCtrl::HookMarkupEvents, this)),
      boxBrush_(CreateSolidBrush(kBoxBackground))
{
    list_.ForwardSysKeyDown(true);
}

STDMETHODIMP CMarkupPropertiesCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        const HRESULT bound = Bind(viewer);
        markupEvents_.Watch(GetDocument(Viewer()));
        // The navigation window binds its panes once its page is there, mostly after the first sheet has begun to
        // load: without that sheet no markup's graphics could be selected before the next one.
        if (const auto shown = Viewer(); shown && !page_) FollowPage(GetCurrentPage(shown));
        return bound;
    });
}

void CMarkupPropertiesCtrl::FinalRelease()
{
    markupEvents_.Stop();
    pageEvents_.UnhookAll();
    page_.Reset();
    PropertyListPane::FinalRelease();
}

void CMarkupPropertiesCtrl::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CMarkupPropertiesCtrl::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnInitLoadItem, this, &CMarkupPropertiesCtrl::OnInitLoadItem);
    events.Hook(viewer, ViewerEvents::OnUnloadItem, this, &CMarkupPropertiesCtrl::OnUnloadItem);
}

HRESULT CMarkupPropertiesCtrl::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    if (ViewerIsAborting()) return E_FAIL;
    if (!IsSameName(TextOf(name), UiItem::kSheet)) return S_OK;
    markupEvents_.Watch(GetDocument(Viewer()));
    if (IsSameName(TextOf(state), UiItem::kRename) && !cleared_ && IsSheetOfMarkup(ObjectOf<IVnPage>(data)))
        ShowMarkup(markup_, sheet_, true);
    return S_OK;
}

HRESULT CMarkupPropertiesCtrl::OnInitLoadItem(BSTR name, const VARIANT&, const VARIANT& data, IDispatch*)
{
    if (ViewerIsAborting()) {
        markupEvents_.Stop();
        return E_FAIL;
    }
    if (IsSameName(TextOf(name), UiItem::kDocument)) markupEvents_.Watch(UnknownOf(data));
    // Any other sheet, of this document or the next, empties the pane: it may have a sheet of the same name.
    if (IsSameName(TextOf(name), UiItem::kSheet) && data.vt == VT_DISPATCH && !IsSameObject(data.pdispVal, page_)) {
        ClearProperties();
        FollowPage(ObjectOf<IVnPage>(data));
    }
    return S_OK;
}

void CMarkupPropertiesCtrl::OnUnloadItem(BSTR name, const VARIANT&, const VARIANT&, IDispatch* handled)
{
    if (!IsSameName(TextOf(name), UiItem::kDocument) || HandledFlag::IsHandled(handled)) return;
    markupEvents_.Stop();
    // The next document may fail to load, and then no sheet of it would empty the pane.
    ForgetMarkup();
}

void CMarkupPropertiesCtrl::FollowPage(ComPtr<IVnPage> page)
{
    pageEvents_.UnhookAll();
    page_ = std::move(page);
    if (page_) pageEvents_.Hook(page_, PageEvents::OnPageLoadEnd, this, &CMarkupPropertiesCtrl::OnPageLoadEnd);
}

// A markup that was chosen while its sheet was loading has its graphics selected once they are there.
HRESULT CMarkupPropertiesCtrl::OnPageLoadEnd(IDispatch* page, long result)
{
    if (ViewerIsAborting() || !page) return E_FAIL;
    if (result == 0 && markup_ && !cleared_) SelectInView(markup_, sheet_);
    pageEvents_.UnhookAll();
    return S_OK;
}

void CMarkupPropertiesCtrl::HookMarkupEvents(EventReceiver& events, IUnknown* document)
{
    events.Hook(document, MarkupEvents::OnDeletingMarkup, this, &CMarkupPropertiesCtrl::OnDeletingMarkup);
    events.Hook(document, MarkupEvents::OnMarkupModified, this, &CMarkupPropertiesCtrl::OnMarkupModified);
    events.Hook(document, MarkupEvents::OnMarkupSelected, this, &CMarkupPropertiesCtrl::OnMarkupSelected);
}

HRESULT CMarkupPropertiesCtrl::OnDeletingMarkup(IDispatch*, BSTR)
{
    if (ViewerIsAborting()) return E_FAIL;
    ForgetMarkup();
    return S_OK;
}

HRESULT CMarkupPropertiesCtrl::OnMarkupModified(IDispatch* instance, BSTR sheet)
{
    const auto markup = QueryInterfaceOrNull<IVnPageObject>(instance);
    if (ViewerIsAborting() || !markup) return E_FAIL;
    return ShowMarkup(markup, std::wstring(TextOf(sheet)), true);
}

HRESULT CMarkupPropertiesCtrl::OnMarkupSelected(IDispatch* instance, BSTR sheet)
{
    if (ViewerIsAborting()) return E_FAIL;
    const auto markup = QueryInterfaceOrNull<IVnPageObject>(instance);
    // Selecting the graphics below makes the document report the markup once more.
    if (markup && markup.Get() == selected_.Get()) return S_OK;

    selected_.Reset();
    const HRESULT listed = ShowMarkup(markup, std::wstring(TextOf(sheet)));
    // A pane without its window lists the markup when the window comes, and leaves view and bands alone until then.
    if (FAILED(listed) || !page_) {
        if (!Exists()) showWhenCreated_ = markup != nullptr;
        return S_FALSE;
    }
    selected_ = markup;
    SelectInView(markup, sheet_);
    if (markup) UpdateUiItem(UiItem::kOpenBand, PROPERTIES_OF_MARKUP, UiItem::kPropertiesBand);
    return listed;
}

HRESULT CMarkupPropertiesCtrl::ShowMarkup(ComPtr<IVnPageObject> markup, std::wstring sheet, bool again)
{
    if (ViewerIsAborting()) return E_FAIL;
    if (!again && !cleared_ && markup && markup.Get() == markup_.Get()) return S_OK;
    // A markup that is listed because it changed replaces the selected one, which is listed again when chosen again.
    if (markup.Get() != markup_.Get()) selected_.Reset();
    markup_ = markup;
    sheet_ = std::move(sheet);

    const ComPtr<IVnItemCollection> properties = PropertiesOf(markup);
    if (!properties) {
        ClearProperties();
        return S_OK;
    }
    listing_ = ListMarkup(ReadVisibleProperties(properties));
    const auto page = ComCollection::GetItemByName<IVnPage>(GetPagesCollection(Viewer()), sheet_);
    const std::wstring name = page ? SheetDisplayName(*page, Viewer()).value_or(L"") : L"";
    if (!name.empty()) listing_.rows.insert(listing_.rows.begin(), {LoadResourceString(IDS_MARKUP_SHEET), name});
    if (!Exists()) return E_FAIL;

    ShowBand(ComCollection::GetCount(properties) > 0);
    cleared_ = false;
    ShowListing();
    return S_OK;
}

void CMarkupPropertiesCtrl::ForgetMarkup()
{
    markup_.Reset();
    selected_.Reset();
    sheet_.clear();
    showWhenCreated_ = false;
    ClearProperties();
}

void CMarkupPropertiesCtrl::ClearProperties()
{
    listing_ = {};
    cleared_ = true;
    if (Exists()) ShowListing();
}

bool CMarkupPropertiesCtrl::IsSheetOfMarkup(IVnPage* page) const
{
    return markup_ && page && IsSameName(GetText(page, &IVnPage::get_Name), sheet_);
}

ComPtr<IVnPageObjectNode> CMarkupPropertiesCtrl::FindMarkupObjectNode(IVnPageObject* markup,
                                                                      std::wstring_view sheet) const
{
    // Nodes are numbered per sheet: on another one the same numbers are other graphics.
    if (ViewerIsAborting() || !markup || !page_ || !IsSameName(GetText(page_, &IVnPage::get_Name), sheet))
        return nullptr;
    const auto nodes = GetMemberNodes(page_, markup);
    return nodes.empty() ? nullptr : nodes.front();
}

void CMarkupPropertiesCtrl::SelectInView(IVnPageObject* markup, std::wstring_view sheet) const
{
    const auto viewer = Viewer();
    if (!viewer) return;
    if (!markup) {
        viewer->_DoSelectObject(nullptr);
        return;
    }
    // Selecting nothing would make the viewer deselect the markup as well.
    if (const auto node = FindMarkupObjectNode(markup, sheet)) viewer->_DoSelectObject(node);
}

std::wstring CMarkupPropertiesCtrl::CellText(int row, int column) const
{
    if (static_cast<size_t>(row) >= listing_.rows.size()) return {};
    return column == kCaptionColumn ? listing_.rows[row].caption : listing_.rows[row].value;
}

void CMarkupPropertiesCtrl::CopySelectedRows() const
{
    std::wstring text;
    for (const int row : list_.SelectedRows())
        text += CommaSeparatedLine({CellText(row, kCaptionColumn), CellText(row, kTextColumn)});
    if (Exists()) CopyTextToClipboard(text, Handle(), CP_UTF8);
}

void CMarkupPropertiesCtrl::OnCreate()
{
    PropertyListPane::OnCreate();
    list_.InsertColumn(kCaptionColumn, LoadResourceString(IDS_PROPERTY_NAME), 0);
    list_.InsertColumn(kTextColumn, LoadResourceString(IDS_PROPERTY_VALUE), 0);
    history_.Subclass(Item(IDC_MARKUP_HISTORY));
    ShowListing();
    if (!markup_ || !showWhenCreated_) return;

    // What was chosen before the window was there is now shown in full, with its graphics selected.
    ShowMarkup(markup_, sheet_, true);
    selected_ = markup_;
    SelectInView(markup_, sheet_);
}

void CMarkupPropertiesCtrl::ShowListing()
{
    list_.Clear();
    SetRowCount(listing_.rows.size());
    SetWindowTextW(history_.Handle(), listing_.history.c_str());
    SetWindowTextW(Item(IDC_MARKUP_NOTES), listing_.notes.value_or(L"").c_str());
    EnableWindow(Item(IDC_MARKUP_NOTES), listing_.notes.has_value());

    captionWidth_ = valueWidth_ = 0;
    const HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    for (const MarkupListing::Row& row : listing_.rows) {
        captionWidth_ = std::max(captionWidth_, ColumnWidthFor(Handle(), row.caption, font) + kColumnGap);
        valueWidth_ = std::max(valueWidth_, ColumnWidthFor(Handle(), row.value, font));
    }
    const RECT client = ClientRectOf(Handle());
    OnSize(Width(client), Height(client));
}

void CMarkupPropertiesCtrl::OnSize(int width, int height)
{
    constexpr int kSections = std::size(kTextSections);
    const int captionHeight = Height(ClientRectOf(Item(IDC_MARKUP_HISTORY_CAPTION)));
    const int headingHeight = kGap + captionHeight + kGap;

    int top = LayOutList(width, height - kSections * (headingHeight + kMinBoxHeight) - kGap);
    const int boxHeight = std::max((height - top - kGap) / kSections - headingHeight, 0);
    for (const auto& section : kTextSections) {
        MoveTo(Item(section.caption), {kIndent, top + kGap, std::max(width, kIndent), top + kGap + captionHeight});
        top += headingHeight;
        MoveTo(Item(section.box), {kIndent, top, std::max(width - kIndent, kIndent), top + boxHeight});
        top += boxHeight;
    }
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

int CMarkupPropertiesCtrl::LayOutList(int width, int room) const
{
    // What the caption column cannot have goes to the text column, so the two keep their width together.
    const int captionColumn = std::min(captionWidth_, width * kMaxCaptionPercent / 100);
    const int textColumn = captionWidth_ + kColumnGap + valueWidth_ - captionColumn;

    // The list gives up whole rows to the text boxes, and scrolls then.
    const int allRows = list_.Count();
    const int rowHeight = std::max(Height(list_.RowRect(0)), 1);
    const auto extraHeight = [&](bool scrollsRows) {
        const int needed = captionColumn + textColumn + (scrollsRows ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        return kListMargin + (needed > width ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    };
    const int extra = extraHeight(allRows * rowHeight + extraHeight(false) > room);
    const int rows = std::clamp((room - extra) / rowHeight, 0, allRows);
    const int height = rows > 0 ? rows * rowHeight + extra : 0;

    // Narrow while it moves: two scroll bars from its former size would each keep the other needed.
    list_.SetColumnWidth(kTextColumn, 0);
    MoveTo(list_.Handle(), {0, 0, width, height});
    list_.SetColumnWidth(kCaptionColumn, captionColumn);
    list_.SetColumnWidth(kTextColumn, textColumn);
    ShowWindow(list_.Handle(), height > 0 ? SW_SHOWNA : SW_HIDE);
    return height;
}

Reply CMarkupPropertiesCtrl::OnNotify(NMHDR& notification)
{
    switch (notification.code) {
    case NM_CUSTOMDRAW: return CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(notification));
    // The list's focus messages, which it passes on to the pane, have been reported already.
    case NM_SETFOCUS:
    case NM_KILLFOCUS: return 0;
    default: return PropertyListPane::OnNotify(notification);
    }
}

Reply CMarkupPropertiesCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        const PaintDc dc(Handle());
        FillRect(dc, &dc.Area(), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        const auto child = reinterpret_cast<HWND>(lParam);
        if (child != history_.Handle()) return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        SetBkColor(reinterpret_cast<HDC>(wParam), kBoxBackground);
        return reinterpret_cast<LRESULT>(boxBrush_.get());
    }
    default: return PropertyListPane::OnMessage(message, wParam, lParam);
    }
}

} // namespace mivra
