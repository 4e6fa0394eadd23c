#include "control/page_viewer.h"

#include "control/com_receiver.h"
#include "control/parameter_list.h"
#include "control/sheet_order.h"
#include "framework/text.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "support/page_content.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "support/viewer_state.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

constexpr int kComplete = 100;

bool IsLoading(IVnPage& page)
{
    long state = PAGE_LOAD_STATE_UNLOADED;
    return SUCCEEDED(page.get_LoadState(&state)) && state == PAGE_LOAD_STATE_LOADING;
}

bool AsksForProperties(std::wstring_view parameters)
{
    const auto list = parameters.empty() ? std::nullopt : ParameterList::Parse(parameters);
    return list && list->Find(L"showproperties");
}

} // namespace

HRESULT CVnPageViewer::CreateDocumentObject()
{
    ReleaseDocumentMembers();
    document_ = CreateInstance<IVnDocument>(CLSID_ModelDocument);
    return document_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT CVnPageViewer::RecreateDocument()
{
    const HRESULT created = CreateDocumentObject();
    ResetEvent(signals_.documentLoaded.get());
    ExpectPage();
    // The old sheet's load has ended without a word, if it still ran.
    ClearState(VIEWER_STATE_PAGE_LOADED | VIEWER_STATE_LOADING_PAGE);
    InvalidateCanvas();
    return created;
}

void CVnPageViewer::ReleaseDocumentMembers()
{
    if (receiver_) {
        receiver_->UnhookDocumentEvents();
        receiver_->UnhookPageEvents();
    }
    DetachRecordsFromDocument();
    if (canvas_) canvas_->ReleaseScene();
    Retire(std::exchange(document_, nullptr));
    orderKeys_.clear();
    selection_.Reset();
    paper_.Reset();
    if (const auto page = std::move(page_)) {
        Retire(page);
        page->Drop();
    }
    kept_.paramsPending = true;
}

void CVnPageViewer::OnDocumentLoadBegin()
{
    ResetEvent(signals_.documentLoaded.get());
    if (!IsAborting())
        PostRecord(WM_VIEWER_BEGINLOADITEM, {.name = Bstr(UiItem::kDocument.View()), .data = documentName_});
    if (ui_ && !settings_.toolSwitchingDisabled) ui_->SelectPanTool();
}

void CVnPageViewer::OnPageAvailable(IDispatch* page)
{
    PostRecord(WM_VIEWER_PAGEAVAILABLE, {.data = page});
}

void CVnPageViewer::OnDocumentLoadEnd(long result)
{
    if (!ui_) return;
    PostRecord(WM_VIEWER_ENDLOADITEM,
               {.name = Bstr(UiItem::kDocument.View()), .data = documentName_, .result = result});
    if (InState(VIEWER_STATE_ABORTING_DOCUMENT))
        ClearState(VIEWER_STATE_DOCUMENT_LOADED);
    else
        SetState(VIEWER_STATE_DOCUMENT_LOADED);

    const auto document = document_;
    ApplyPendingPage();
    // The host has loaded another document from inside the page's events; the state is that load's now.
    if (document != document_) return;

    PostRefreshes({WM_VIEWERUI_LAYERS, WM_VIEWERUI_VIEWS, WM_VIEWERUI_BOOKMARKS, WM_VIEWERUI_SHEETS});
    if (result >= 0) PostToUiWindow(WM_VIEWERUI_PRINTSTATE, 0, 1);
    PostProgress(kComplete, kProgressUnchanged);
    if (!InState(VIEWER_STATE_LOADING_PAGE)) ShowUiItem(UiItem::kProgress, false);
    SetEvent(signals_.documentLoaded.get());
    ClearState(VIEWER_STATE_LOADING_DOCUMENT);
    PostToUiWindow(WM_VIEWERUI_ABORTSTATE);
    SetCommandEnabled(UiItem::kMarkups, true);
    UpdateSheetCommands();
    SetCommandEnabled(UiItem::kSaveAs, true);
}

STDMETHODIMP CVnPageViewer::_DisplayPage(BSTR name)
{
    return Enter([&] {
        if (InState(VIEWER_STATE_DISPLAYING_PAGE)) return S_FALSE;
        ComPtr<IVnPage> original;
        HRESULT result = SwitchToPage(TextOf(name), original);
        if (result == S_OK) result = ShowCurrentPage(original);
        if (ui_ && ui_->Handle()) ui_->SelectInitialTool();
        return result;
    });
}

// Makes the named page the current one. When that page is in use elsewhere a private copy stands in for
// it, and `original` is set.
HRESULT CVnPageViewer::SwitchToPage(std::wstring_view name, ComPtr<IVnPage>& original)
{
    if (ui_) ui_->SetCommandToggle(UiItem::kTiles, false);
    SetCommandEnabled(UiItem::kTiles, false);
    ClearState(VIEWER_STATE_TILES_ENABLED | VIEWER_STATE_TILES_SHOWN);
    settings_.linksEnabled = true;
    SetState(VIEWER_STATE_DISPLAYING_PAGE);
    const ScopeExit switched([this] { ClearState(VIEWER_STATE_DISPLAYING_PAGE); });
    if (IsAborting()) return S_FALSE;

    auto page = ComCollection::GetItemByName<IVnPage>(Pages(), name);
    if (!page) return E_FAIL;
    PostRecord(WM_VIEWER_BEGINLOADITEM, {.name = Bstr(UiItem::kSheet.View()), .data = name});
    const bool interrupted = InState(VIEWER_STATE_LOADING_PAGE);
    const auto document = document_;
    if (interrupted) _AbortPageLoad();
    // The end of the aborted load restarts the select tool, and the host hears of that at once.
    if (document != document_) return S_FALSE;
    ClearState(VIEWER_STATE_PAGE_LOADED);
    SetState(VIEWER_STATE_LOADING_PAGE);
    ExpectPage();
    kept_.page.Clear();
    if (page_ && !interrupted && GetText(page_, &IVnPage::get_Name) != name) SaveViewOfCurrentPage();

    if (page != page_) {
        if (page->Acquire() == S_FALSE) {
            original = std::exchange(page, ComPtr<IVnPage>::Adopt(CVnPageUtil::Create(page)));
            if (!page) throw ComError{E_OUTOFMEMORY};
            page->Acquire();
        }
        LeaveCurrentPage();
        if (receiver_) receiver_->HookPageEvents(page);
        page_ = page;
    }
    selection_.Reset();
    paper_ = GetPagePaper(page);

    const std::wstring savedView = GetText(page, &IVnPage::get_SavedView);
    // What the host has asked for this display goes over the sheet's own view, which would otherwise replace it.
    if (!savedView.empty())
        put__Params(PARAMS_SHEET,
                    Bstr(kept_.params.empty() ? savedView : ParameterList::Merged(kept_.params, savedView)));
    InvalidateCanvas();
    AnnouncePageLoad(savedView);
    return S_OK;
}

void CVnPageViewer::SaveViewOfCurrentPage()
{
    Bstr view;
    if (FAILED(get__Params(PARAMS_SHEET, view.Put()))) return;
    // The current page may be a private copy, which nobody would ask again.
    const auto page = ComCollection::GetItemByName<IVnPage>(Pages(), GetText(page_, &IVnPage::get_Name));
    if (page) page->put_SavedView(view);
}

void CVnPageViewer::LeaveCurrentPage()
{
    const auto page = std::move(page_);
    if (!page) return;
    Retire(page);
    if (MivraScene* scene = GetPageScene(page)) scene->SetNullCanvas();
    if (receiver_) receiver_->UnhookPageEvents();
    page->Relinquish();
    selection_.Reset();
    paper_.Reset();
}

void CVnPageViewer::AnnouncePageLoad(std::wstring_view savedView)
{
    constexpr WPARAM kEmptyList = 1;
    PostProgress(kProgressUnchanged, 0);
    PostRefreshes({WM_VIEWERUI_ABORTSTATE, WM_VIEWERUI_RELOADSTATE, WM_VIEWERUI_COPYSTATE, WM_VIEWERUI_PRINTSTATE});
    PostToUiWindow(WM_VIEWERUI_LAYERS, kEmptyList);
    PostToUiWindow(WM_VIEWERUI_VIEWS, kEmptyList);
    ShowUiItem(UiItem::kProgress, true);
    if (!AsksForProperties(savedView)) ShowUiItem(UiItem::kSheetProperties, true);
    SetCommandEnabled(UiItem::kSelect, false);
    SetCommandEnabled(UiItem::kReload, false);
    SetCommandEnabled(UiItem::kViewNewWindow, true);
}

HRESULT CVnPageViewer::ShowCurrentPage(IVnPage* original)
{
    const auto page = page_;
    MivraScene* scene = GetPageScene(page);
    if (!scene) return S_OK;
    HRESULT result = canvas_ ? canvas_->SetScene(Variant::Pointer(scene)) : S_OK;
    ApplyKeptParams();
    // Applying them raises events, in which the host may have moved on.
    if (page != page_) return S_FALSE;
    if (original) page->put_SourcePage(original);
    if (IsAborting()) return result;

    result = _LoadPage(page, VARIANT_TRUE);
    // A host that takes the load away from us may have started it itself.
    const bool started = result == S_FALSE ? IsLoading(*page) : SUCCEEDED(result);
    if (!started && page == page_) EndUnstartedLoad(VIEWER_STATE_LOADING_PAGE);
    return result;
}

STDMETHODIMP CVnPageViewer::_LoadPage(IDispatch* object, VARIANT_BOOL printing)
{
    return Enter([&] {
        const auto page = QueryInterfaceOrNull<IVnPage>(object);
        if (!page) return E_FAIL;
        if (!InState(VIEWER_STATE_HOST_RESTRICTED | VIEWER_STATE_NO_INIT_LOAD_EVENT)) {
            const bool wasOnDisplay = page == page_ && Exists();
            if (FireOnInitLoadItem(UiItem::kSheet, page)) return S_FALSE;
            if (wasOnDisplay && (page != page_ || !Exists())) return S_FALSE;
        }
        ApplyMarkupSettings(*page);
        page->put_Asynchronous(printing);
        return page->Load();
    });
}

void CVnPageViewer::ApplyMarkupSettings(IVnPage& page) const
{
    page.put_MarkupsVisible(ToVariantBool(settings_.markupsVisible));
    if (const auto markups = QueryInterfaceOrNull<IVnPageMarkups>(&page))
        markups->put_StatusHighlightVisible(ToVariantBool(settings_.markupStatusHighlightVisible));
}

void CVnPageViewer::OnPageLoadEnd(IDispatch* object, long result)
{
    settings_.linksSuspended = false;
    const auto page = page_;
    if (InState(VIEWER_STATE_SHUTTING_DOWN) || !page || !IsSameObject(object, page)) return;

    ClearState(VIEWER_STATE_LOADING_PAGE | VIEWER_STATE_PAGE_LOADED);
    if (result >= 0) {
        SetState(VIEWER_STATE_PAGE_LOADED);
        if (MivraScene* scene = GetPageScene(page)) scene->SetAllowGreeking(false);
    }
    // Ahead of the SELECT command's event, in which the host may start the next load.
    SetEvent(signals_.pageLoaded.get());
    SweepNamedViews();

    PostProgress(kProgressUnchanged, kComplete);
    if (!InState(VIEWER_STATE_LOADING_DOCUMENT)) ShowUiItem(UiItem::kProgress, false);
    PostRefreshes({WM_VIEWERUI_ABORTSTATE, WM_VIEWERUI_RELOADSTATE});
    if (!IsAborting()) PostRefreshes({WM_VIEWERUI_LAYERS, WM_VIEWERUI_VIEWS});
    PostRefreshes({WM_VIEWERUI_COPYSTATE, WM_VIEWERUI_PRINTSTATE});
    if (!IsAborting()) PostToUiWindow(WM_VIEWERUI_MISSINGFONTS);
    UpdateSheetCommands();
    SetCommandEnabled(UiItem::kSelect, ComCollection::GetCount(GetPageObjectNodes()) > 0);
    if (settings_.highlightLinks) {
        ApplyLinkHighlight(true);
        InvalidateCanvas();
    }
    RestartSelectTool();
    PostRecord(WM_VIEWER_ENDLOADITEM, {.name = Bstr(UiItem::kSheet.View()), .data = page, .result = result});
}

// Views that callers made do not outlive a load, and the document's own return to what it says.
void CVnPageViewer::SweepNamedViews()
{
    const auto views = GetPageNamedViews();
    for (long i = 1; i <= ComCollection::GetCount(views); ++i) {
        const auto view = ComCollection::GetItemByIndex<IVnPageView>(views, i);
        short kind = 0;
        if (!view || FAILED(view->get_Kind(&kind))) continue;
        if (kind != VIEW_KIND_TEMPORARY)
            view->Reset();
        else if (views->Remove(Variant(i)) == S_OK)
            --i;
    }
}

void CVnPageViewer::RestartSelectTool()
{
    if (GetText(tools_.Current(), &ITool2::GetClassIDString) == GuidText(CLSID_CSelectTool))
        ExecuteCommand(UiItem::kSelect);
}

long CVnPageViewer::GetCurrentPageIndex() const
{
    Bstr name;
    if (!page_ || FAILED(page_->get_Name(name.Put()))) return -1;
    const auto pages = Pages();
    long position = 0;
    return pages && pages->get_ItemIndex(name, &position) == S_OK ? position - 1 : ComCollection::GetCount(pages);
}

void CVnPageViewer::UpdateSheetCommands()
{
    // A load only adds pages, and comes here for each of them.
    if (!InState(VIEWER_STATE_LOADING_DOCUMENT)) orderKeys_.clear();
    CompleteOrderKeys(Pages(), orderKeys_);
    const SheetNeighbours neighbours = NeighboursOf(orderKeys_, GetCurrentPageIndex());
    SetCommandEnabled(UiItem::kNext, neighbours.after);
    SetCommandEnabled(UiItem::kPrevious, neighbours.before);
    SetCommandEnabled(UiItem::kLast, neighbours.after);
    SetCommandEnabled(UiItem::kFirst, neighbours.before);
}

} // namespace mivra
