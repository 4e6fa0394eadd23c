#include "panes/markups_ctrl.h"

#include "idl/renderer.h"
#include "panes/navigation_query.h"
#include "panes/sheet_text.h"
#include "resources/ids/panes.h"
#include "resources/ids/property_panes.h"
#include "support/com_helpers.h"
#include "support/model_events.h"
#include "support/ui_item_record.h"
#include "support/viewer_access.h"

namespace mivra {
namespace {

const PaneDescription kDescription{.control = {CLSID_CMarkupsCtrl},
                                   .templateId = IDD_MARKUPS,
                                   .acceleratorsId = IDR_MARKUP_KEYS,
                                   .mainChildId = IDC_MARKUPS_TREE,
                                   .band = UiItem::kMarkupsBand};

/// The state of an "OPENBAND" update for a band that has one page.
constexpr long kOpen = 1;

std::wstring BuildMarkupUrl(const MarkupTree::Record& record, bool sameSheet)
{
    NavigationQuery query;
    if (!sameSheet) query.Add(L"page", record.sheet);
    if (!record.view.empty()) query.Add(L"view", record.view).Add(L"showproperties", L"markupproperties");
    return query.Text();
}

void RepaintView(IVnPageViewer2& viewer)
{
    Variant answer;
    viewer.get__Canvas(answer.Put());
    if (const ComPtr canvas = static_cast<IViewCanvas*>(PointerOf(answer))) canvas->Refresh();
}

HRESULT SelectNoMarkup(IVnMarkupEditor* editor)
{
    return editor ? editor->SelectMarkup(nullptr, L""_bstr) : E_FAIL;
}

} // namespace

CMarkupsCtrl::CMarkupsCtrl()
    : ComObject(kDescription), markupEvents_(std::bind_front(&CMarkupsCtrl::HookMarkupEvents, this))
{
}

STDMETHODIMP CMarkupsCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        // The markups of another viewer's document could not be reached any more.
        if (const auto previous = Viewer(); previous && !IsSameObject(previous, viewer)) {
            markupEvents_.Stop();
            ClearTree();
        }
        return Bind(viewer);
    });
}

STDMETHODIMP CMarkupsCtrl::UpdatePageItem()
{
    return Boundary([&] {
        if (!Exists()) return S_FALSE;
        tree_.RemoveEmptySheets();
        UpdateEmptyState();
        return S_OK;
    });
}

STDMETHODIMP CMarkupsCtrl::DeleteSelectedItem()
{
    if (chosen_ && Exists()) SendMessageW(Handle(), WM_COMMAND, ID_MARKUP_DELETE, 0);
    return S_OK;
}

STDMETHODIMP CMarkupsCtrl::SetSelectedItem()
{
    return Boundary([&] {
        if (!Exists()) return S_FALSE;
        if (const HTREEITEM item = tree_.HitTestMouse().hItem) {
            tree_.Send(TVM_SELECTITEM, TVGN_CARET, item);
            chosen_ = item;
        }
        ReportFocus(true);
        return S_OK;
    });
}

void CMarkupsCtrl::FinalRelease()
{
    markupEvents_.Stop();
    ContentPane::FinalRelease();
}

void CMarkupsCtrl::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnInitLoadItem, this, &CMarkupsCtrl::OnInitLoadItem);
    events.Hook(viewer, ViewerEvents::OnUnloadItem, this, &CMarkupsCtrl::OnUnloadItem);
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CMarkupsCtrl::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnEndLoadItem, [this](auto&&...) { tree_.EndBurst(); });
}

HRESULT CMarkupsCtrl::OnInitLoadItem(BSTR name, const VARIANT&, const VARIANT& data, IDispatch*)
{
    if (ViewerIsAborting()) {
        markupEvents_.Stop();
        return E_FAIL;
    }
    return IsSameName(TextOf(name), UiItem::kDocument) ? markupEvents_.Watch(UnknownOf(data)) : S_OK;
}

void CMarkupsCtrl::OnUnloadItem(BSTR name, const VARIANT&, const VARIANT&, IDispatch* handled)
{
    if (!IsSameName(TextOf(name), UiItem::kDocument) || HandledFlag::IsHandled(handled)) return;
    ClearTree();
    markupEvents_.Stop();
}

void CMarkupsCtrl::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    const std::wstring_view change = TextOf(state);
    if (IsSameName(TextOf(name), UiItem::kMarkups)) {
        if (data.vt != VT_EMPTY) ClearTree();
        if (data.vt == VT_EMPTY || Exists()) ReportFocus(data.vt != VT_EMPTY);
    } else if (IsSameName(TextOf(name), UiItem::kSheet)) {
        markupEvents_.Watch(GetDocument(Viewer()));
        if (IsSameName(change, UiItem::kDelete)) UpdatePageItem();
        if (const auto page = ObjectOf<IVnPage>(data); page && IsSameName(change, UiItem::kRename))
            tree_.RenameSheet(GetText(page, &IVnPage::get_Name), SheetDisplayName(*page, Viewer()).value_or(L""));
    } else if (IsSameName(TextOf(name), UiItem::kSheets) &&
               (IsSameName(change, UiItem::kUpdateOrder) || IsSameName(change, UiItem::kDelete))) {
        UpdatePageItem();
    }
}

void CMarkupsCtrl::HookMarkupEvents(EventReceiver& events, IUnknown* document)
{
    events.Hook(document, MarkupEvents::OnMarkupCreated, this, &CMarkupsCtrl::OnMarkupCreated);
    events.Hook(document, MarkupEvents::OnDeletingMarkup, this, &CMarkupsCtrl::OnDeletingMarkup);
    events.Hook(document, MarkupEvents::OnMarkupModified, this, &CMarkupsCtrl::OnMarkupModified);
    events.Hook(document, MarkupEvents::OnMarkupSelected, this, &CMarkupsCtrl::OnMarkupSelected);
}

ComPtr<IVnPageObject> CMarkupsCtrl::RequireMarkup(IDispatch* instance, BSTR sheet) const
{
    if (ViewerIsAborting()) throw ComError{E_FAIL};
    if (!instance) throw ComError{E_POINTER};
    if (TextOf(sheet).empty()) throw ComError{E_INVALIDARG};
    auto markup = QueryInterfaceOrNull<IVnPageObject>(instance);
    if (!markup) throw ComError{E_FAIL};
    return markup;
}

HRESULT CMarkupsCtrl::OnMarkupCreated(IDispatch* instance, BSTR sheet)
{
    return Boundary([&] {
        const ComPtr<IVnPageObject> markup = RequireMarkup(instance, sheet);
        if (!Exists()) ActivateHidden();

        const auto page = ComCollection::GetItemByName<IVnPage>(GetPagesCollection(Viewer()), TextOf(sheet));
        const auto sheetName = page ? SheetDisplayName(*page, Viewer()) : std::nullopt;
        const bool painted = !tree_.IsInBurst();
        // A markup that cannot be shown may still leave its sheet's node.
        const bool added = sheetName && tree_.AddMarkupItem(*markup, std::wstring(TextOf(sheet)), *sheetName);
        // A run of markups paints the tree once, at its end.
        if (painted) UpdateEmptyState();
        if (!added) return E_FAIL;
        ShowBand();
        return S_OK;
    });
}

HRESULT CMarkupsCtrl::OnDeletingMarkup(IDispatch* instance, BSTR sheet)
{
    const ComPtr<IVnPageObject> markup = RequireMarkup(instance, sheet);
    if (chosen_ == tree_.FindMarkupNode(markup)) chosen_ = nullptr;
    tree_.EndBurst();
    if (!tree_.RemoveMarkup(*markup)) return E_FAIL;
    // What is left then is the node of the markup's sheet.
    if (tree_.Count() <= 1) ShowBand(false);
    return S_OK;
}

HRESULT CMarkupsCtrl::OnMarkupModified(IDispatch* instance, BSTR sheet)
{
    const ComPtr<IVnPageObject> markup = RequireMarkup(instance, sheet);
    return tree_.RefreshMarkup(*markup, std::wstring(TextOf(sheet))) ? S_OK : E_FAIL;
}

HRESULT CMarkupsCtrl::OnMarkupSelected(IDispatch* instance, BSTR sheet)
{
    if (ViewerIsAborting() || !tree_.Exists()) return E_FAIL;
    // Leaving a sheet deselects its markup, which must not take the selection from the node that leads away.
    if (!instance) return activating_ || tree_.Send(TVM_SELECTITEM, TVGN_CARET, 0) ? S_OK : E_FAIL;

    const HTREEITEM item = tree_.FindMarkupNode(RequireMarkup(instance, sheet));
    if (!item) return E_FAIL;
    tree_.EndBurst();
    tree_.Send(TVM_SELECTITEM, TVGN_CARET, item);
    UpdateUiItem(UiItem::kOpenBand, kOpen, UiItem::kMarkupsBand);
    UpdateUiItem(UiItem::kOpenBand, PROPERTIES_OF_MARKUP, UiItem::kPropertiesBand);
    return S_OK;
}

void CMarkupsCtrl::OnCreate()
{
    chosen_ = nullptr;
    tree_.Attach(IDC_MARKUPS_TREE);
}

LRESULT CMarkupsCtrl::OnCommand(int id)
{
    if (id == ID_PANE_ENTER || id == ID_PANE_SPACE) return ActivateMarkupItem(tree_.Selection());
    if (id == ID_MARKUP_DELETE) DeleteMarkupItem(tree_.Selection());
    return ContentPane::OnCommand(id);
}

Reply CMarkupsCtrl::OnNotify(NMHDR& notification)
{
    switch (notification.code) {
    case NM_CUSTOMDRAW: return CustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(notification));
    case NM_CLICK: return OnClick();
    case TVN_SELCHANGEDW: OnSelectionChanged(reinterpret_cast<const NMTREEVIEWW&>(notification)); return 0;
    // The tree passes its focus messages on to the pane, which reports them.
    case NM_SETFOCUS:
    case NM_KILLFOCUS: return 0;
    default: return ContentPane::OnNotify(notification);
    }
}

void CMarkupsCtrl::OnSetFocus()
{
    ContentPane::OnSetFocus();
    ReportFocus(true);
}

Reply CMarkupsCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) ClearTree();
    if (message == WM_KILLFOCUS) ReportFocus(false);
    return ContentPane::OnMessage(message, wParam, lParam);
}

void CMarkupsCtrl::OnSelectionChanged(const NMTREEVIEWW& change)
{
    if (change.action == TVC_BYMOUSE) {
        chosen_ = change.itemNew.hItem;
        tree_.AfterPress([this, item = chosen_] { ActivateMarkupItem(item); });
    } else if (!change.itemNew.hItem) {
        chosen_ = nullptr;
        UpdateUiItem(UiItem::kOpenBand, PROPERTIES_OF_SHEET, UiItem::kPropertiesBand);
    }
}

LRESULT CMarkupsCtrl::OnClick()
{
    const ComPtr<IVnMarkupEditor> editor = GetMarkupDocumentInterface();
    if (!editor) return 1;
    const HTREEITEM hit = tree_.HitTestMouse().hItem;
    // A click on the markup that was chosen last goes there again; any other node is activated by the change of
    // the selection that follows.
    const bool again = hit && hit == chosen_ && !tree_.IsSheetNode(hit);
    // The model's answer reaches listeners that may empty or destroy the tree, which is still busy with the press.
    tree_.AfterPress([this, editor, hit, again] {
        const ScopedValue keepsSelection(activating_, hit && hit == tree_.Selection());
        if (SUCCEEDED(SelectNoMarkup(editor)) && again) ActivateMarkupItem(hit);
    });
    return 0;
}

LRESULT CMarkupsCtrl::CustomDraw(NMTVCUSTOMDRAW& draw) const
{
    const DWORD stage = draw.nmcd.dwDrawStage;
    if ((stage & CDDS_ITEM) && (draw.nmcd.uItemState & CDIS_SELECTED)) {
        draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
        draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        return CDRF_DODEFAULT;
    }
    if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (stage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;

    // A markup under the mouse looks like a link, a sheet does not.
    draw.clrTextBk = GetSysColor(COLOR_WINDOW);
    if (tree_.IsSheetNode(tree_.HitTestMouse().hItem))
        draw.clrText = GetSysColor(COLOR_BTNTEXT);
    else
        draw.clrText = GetSysColor(draw.nmcd.uItemState & CDIS_HOT ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT);
    return CDRF_DODEFAULT;
}

ComPtr<IVnMarkupEditor> CMarkupsCtrl::GetMarkupDocumentInterface() const
{
    return GetDocument(Viewer()).As<IVnMarkupEditor>();
}

bool CMarkupsCtrl::ActivateMarkupItem(HTREEITEM item)
{
    const std::optional<MarkupTree::Record> record = tree_.RecordOf(item);
    const auto viewer = Viewer();
    if (!record || !viewer) return record.has_value();

    const ScopedValue activating(activating_, true);
    const bool sameSheet = GoTo(*viewer, *record);
    // A listener may have opened another document on the way.
    if (tree_.RecordOf(item).value_or(MarkupTree::Record{}).markup.Get() != record->markup.Get()) return true;

    VARIANT_BOOL markupsVisible = VARIANT_TRUE;
    viewer->get_MarkupsVisible(&markupsVisible);
    if (!markupsVisible) viewer->ExecuteCommand(UiItem::kMarkups);

    if (record->markup || sameSheet) {
        UpdateUiItem(UiItem::kCommand, COMMAND_STATE_TOGGLED,
                     record->markup ? UiItem::kMarkupProperties : UiItem::kSheetProperties);
        UpdateUiItem(UiItem::kOpenBand, record->markup ? PROPERTIES_OF_MARKUP : PROPERTIES_OF_SHEET,
                     UiItem::kPropertiesBand);
    }
    if (const auto editor = GetMarkupDocumentInterface()) editor->SelectMarkup(record->markup, Bstr(record->sheet));
    return true;
}

bool CMarkupsCtrl::GoTo(IVnPageViewer2& viewer, const MarkupTree::Record& record) const
{
    const bool sameSheet = IsSameName(GetText(&viewer, &IVnPageViewer2::get__PageDescriptor), record.sheet);
    viewer.NavigateToUrl(Bstr(BuildMarkupUrl(record, sameSheet)));
    if (sameSheet) RepaintView(viewer);
    viewer._SaveHistory();
    // Hosts expect the descriptor three times over.
    viewer.put__SelectedSheets(Variant::Texts(std::vector(3, record.sheet)));
    return sameSheet;
}

void CMarkupsCtrl::DeleteMarkupItem(HTREEITEM item)
{
    const std::optional<MarkupTree::Record> record = tree_.RecordOf(item);
    const ComPtr<IVnMarkupEditor> editor = GetMarkupDocumentInterface();
    SelectNoMarkup(editor);
    if (editor && record && record->markup) editor->DeleteMarkup(record->markup, Bstr(record->sheet));
}

void CMarkupsCtrl::ClearTree()
{
    if (tree_.IsEmpty()) return;
    chosen_ = nullptr;
    const int nodes = tree_.Count();
    tree_.RemoveAll();
    UpdateEmptyState();
    // As for any removal that leaves at most one node: here the last two, which leave one and none.
    for (int left = std::min(nodes, 2) - 1; left >= 0; --left) ShowBand(false);
}

} // namespace mivra
