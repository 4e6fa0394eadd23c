#include "control/anchor_url.h"
#include "control/page_viewer.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "support/host_services.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"

namespace mivra {
namespace {

constexpr long kMaxRecentFiles = 8;

// The host keeps the history and the help. Throws when there is no such host.
ComPtr<IVnViewer> RequireHostViewer(CVnPageViewer& viewer)
{
    ComPtr<IVnServiceHandler> handler;
    // A history save is tried again after every drawing until a host takes it.
    ThrowIfFailed(FindServiceHandler(viewer.Automation(), handler, &viewer.HostHelperClass()));
    ComPtr<IVnViewer> host = handler.As<IVnViewer>();
    if (!host) throw ComError{E_NOINTERFACE};
    return host;
}

} // namespace

STDMETHODIMP CVnPageViewer::NavigateToUrl(BSTR url)
{
    return Enter([&] {
        history_.newSource = true;
        std::wstring_view target = TextOf(url);
        const std::wstring query = target.starts_with(L'#') ? RewriteAnchorUrl(target, GetPageCount(this)) : L"";
        if (!query.empty()) target = query;

        const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
        return helper ? helper->Navigate(ComPtr(ClientSite()), Automation(), Bstr(target)) : E_FAIL;
    });
}

HRESULT CVnPageViewer::NavigateAndSaveHistory(std::wstring_view url)
{
    return Enter([&] {
        const HRESULT result = NavigateToUrl(Bstr(url));
        _SaveHistory();
        return result;
    });
}

STDMETHODIMP CVnPageViewer::_SaveHistory()
{
    return Enter([&] {
        VARIANT_BOOL loaded = VARIANT_FALSE;
        ThrowIfFailed(get_PageLoaded(&loaded));
        if (!loaded) return E_FAIL;
        ThrowIfFailed(RequireHostViewer(*this)->_SaveHistory());
        UpdateHistoryCommands();
        return S_OK;
    });
}

STDMETHODIMP CVnPageViewer::_GoBack()
{
    return Enter([&] { return RequireHostViewer(*this)->_GoBack(); });
}

STDMETHODIMP CVnPageViewer::_GoForward()
{
    return Enter([&] { return RequireHostViewer(*this)->_GoForward(); });
}

STDMETHODIMP CVnPageViewer::_ShowHelp(BSTR topic)
{
    return Enter([&] {
        // Help is the host's alone: without a host to ask there is nothing to show.
        ComPtr<IVnServiceHandler> handler;
        if (FAILED(FindServiceHandler(Automation(), handler))) return E_FAIL;
        const auto host = handler.As<IVnViewer>();
        return host ? host->_ShowHelp(topic) : E_NOINTERFACE;
    });
}

void CVnPageViewer::UpdateHistoryCommands()
{
    const auto history = ObjectOf<IVnViewHistory>(AskService(GetServiceHandler(Automation()), HOST_SERVICE_HISTORY));
    if (!history) return;

    VARIANT_BOOL atEnd = VARIANT_FALSE;
    history->get_AtEnd(&atEnd);
    SetCommandEnabled(UiItem::kNextView, atEnd != VARIANT_TRUE);

    VARIANT_BOOL atStart = VARIANT_FALSE;
    history->get_AtStart(&atStart);
    SetCommandEnabled(UiItem::kPreviousView, atStart != VARIANT_TRUE);
}

STDMETHODIMP CVnPageViewer::SetView(double left, double bottom, double right, double top)
{
    return Enter([&] {
        if (!(right > left && top > bottom)) return E_INVALIDARG;
        const auto view = CreateNamedView();
        if (!view) return E_OUTOFMEMORY;
        ThrowIfFailed(view->SetExtent(kPaperSpace, left, bottom, right, top, nullptr));
        return put_View(view);
    });
}

ComPtr<IVnPageView> CVnPageViewer::CreateNamedView()
{
    return viewClass_.Create<IVnPageView>();
}

STDMETHODIMP CVnPageViewer::put_View(IDispatch* value)
{
    return Enter([&] {
        if (!page_) return E_FAIL;
        CurrentPage()->put_View(value);
        InvalidateCanvas();
        SetHostDirty();
        return S_OK;
    });
}

void CVnPageViewer::PostRecentFilesItems(IRecentFilesList& list)
{
    const auto post = [&](long position, const std::wstring& path) {
        PostRecord(WM_VIEWER_UPDATEUIITEM, {.name = Bstr(UiItem::kMru.View()), .data = path, .state = position});
    };
    // Position 0 tells the host to empty its menu.
    post(0, {});
    for (long position = 1; position <= kMaxRecentFiles; ++position) {
        const std::wstring path = GetText(&list, &IRecentFilesList::GetEntry, position);
        if (path.empty()) break;
        post(position, path);
    }
}

} // namespace mivra
