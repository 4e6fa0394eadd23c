#include "panes/navigation_dialog.h"

#include "idl/browser.h"
#include "idl/panes.h"
#include "idl/shell.h"
#include "panes/markups_ctrl.h"
#include "resources/ids/navigator.h"
#include "support/com_helpers.h"
#include "support/host_services.h"
#include "support/model_events.h"
#include "support/registry.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "support/viewer_access.h"
#include "support/viewer_events.h"

#include <exdisp.h>

namespace mivra {
namespace {

constexpr wchar_t kPageName[] = L"navpane_exe.htm";
constexpr UINT_PTR kPageLoadTimer = 0;
constexpr UINT kPageLoadPollMs = 100;
constexpr SIZE kDefaultSize{150, 600};

constexpr std::pair<const wchar_t*, LONG RECT::*> kPlacementValues[] = {
    {L"left", &RECT::left}, {L"top", &RECT::top}, {L"right", &RECT::right}, {L"bottom", &RECT::bottom}};

/// The WebBrowser control can be created even where no HTML engine stands behind it.
REFCLSID BrowserClass()
{
    static const bool hasEngine = CreateInstance<IUnknown>(L"htmlfile") != nullptr;
    return hasEngine ? CLSID_WebBrowser : CLSID_MivraBrowser;
}

std::optional<RECT> LoadPlacement()
{
    RegistryKey key;
    if (RegistryStore::OpenNavigatorSizeKey(key, kViewerProductName, false)) return {};
    RECT place{}, desktop{};
    for (const auto& [name, edge] : kPlacementValues) {
        DWORD value = 0;
        if (!key.ReadDword(name, value)) return {};
        place.*edge = static_cast<LONG>(value);
    }
    if (!GetWindowRect(GetDesktopWindow(), &desktop) || !PtInRect(&desktop, {place.left, place.top})) return {};
    return RECT{place.left, place.top, place.left + std::abs(Width(place)), place.top + std::abs(Height(place))};
}

std::wstring DocumentTitle(std::wstring_view source)
{
    const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    return helper ? GetText(helper, &IUrlParameterHelper::GetDocumentTitle, Bstr(source).Get()) : std::wstring(source);
}

std::wstring DescriptorOf(const VARIANT& page)
{
    return GetText(ObjectOf<IVnPage>(page), &IVnPage::get_Name);
}

} // namespace

std::wstring_view CaptionName(std::wstring_view title)
{
    for (const wchar_t separator : {L'\\', L'/'})
        if (const size_t at = title.rfind(separator); at != title.npos && at > 0) title.remove_prefix(at + 1);
    const size_t query = title.rfind(L'?');
    return query > 0 ? title.substr(0, query) : title;
}

CNavigationDialog::CNavigationDialog() : Dialog(IDD_NAVIGATION_WINDOW) {}

CNavigationDialog::~CNavigationDialog()
{
    viewerEvents_.UnhookAll();
    documentEvents_.UnhookAll();
    // While the members still stand: the window has messages to the last.
    viewer_.Reset();
    Destroy();
}

Reply CNavigationDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // The viewer answers with the item that hides the window.
        if (const auto viewer = viewer_.Lock()) viewer->ExecuteCommandEx(UiItem::kNavigation, kSwitchOff);
        return 0;
    case WM_INITDIALOG: OnInitDialog(reinterpret_cast<IUnknown*>(lParam)); return TRUE;
    case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_MOVE: SavePlacement(); return 0;
    case WM_ACTIVATE: OnActivate(wParam != WA_INACTIVE); return 0;
    case WM_SETFOCUS: SetFocus(browser_.Handle()); return 0;
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_TIMER: OnTimer(); return 0;
    default: return kUnhandled;
    }
}

void CNavigationDialog::OnInitDialog(IUnknown* parameter)
{
    const auto viewer = GetDocumentHandler(parameter);
    if (!viewer) return;
    viewer_ = viewer.Get();
    baseCaption_ = WindowText(Handle());
    HookDocument(GetDocument(viewer));
    HookViewer(viewer);
    OpenPage(viewer);
}

void CNavigationDialog::HookViewer(IVnPageViewer2* viewer)
{
    viewerEvents_.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CNavigationDialog::OnUpdateUiItem);
    viewerEvents_.Hook(viewer, ViewerEvents::OnShowUiItem, this, &CNavigationDialog::OnShowUiItem);
    viewerEvents_.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &CNavigationDialog::OnBeginLoadItem);
    viewerEvents_.Hook(viewer, ViewerEvents::OnEndLoadItem, this, &CNavigationDialog::OnEndLoadItem);
    viewerEvents_.Hook(viewer, ViewerEvents::OnUnloadItem, this, &CNavigationDialog::OnUnloadItem);
    viewerEvents_.Hook(viewer, ViewerEvents::OnInitLoadItem, this, &CNavigationDialog::OnInitLoadItem);
}

void CNavigationDialog::OpenPage(IVnPageViewer2* viewer)
{
    if (FAILED(browser_.HostInPlaceOf(Handle(), IDC_NAVIGATION_BROWSER, BrowserClass()))) return;
    browser_.SetExternalDispatch(GetServiceHandler(viewer).As<IDispatch>());
    CallMethod(browser_.Control<IDispatch>(), L"Navigate",
               {GetModuleDirectory(OwnModule()) + kPageName, navNoHistory | navNoReadFromCache, L"", L"", L""});
    SetTimer(Handle(), kPageLoadTimer, kPageLoadPollMs, nullptr);
}

void CNavigationDialog::OnTimer()
{
    const PageElement browser(browser_.Control<IDispatch>());
    if (browser.Number(L"ReadyState") != READYSTATE_COMPLETE) return;
    KillTimer(Handle(), kPageLoadTimer);
    const PageElement document = browser.Child(L"Document");
    if (const auto viewer = viewer_.Lock(); viewer && document) BindPage(document, viewer);
}

void CNavigationDialog::BindPage(const PageElement& document, IVnPageViewer2* viewer)
{
    // An element holds the pane of its name, or it is left alone.
    const auto bind = [&]<class Pane>(const wchar_t* id, Pane*) -> ComPtr<IUnknown> {
        const auto pane = QueryInterfaceOrNull<Pane>(NavigationPage::FindControl(document, id));
        if (pane) pane->SetViewer(viewer);
        return pane;
    };
    bind(L"SheetListCtrl", static_cast<ISheetListCtrl*>(nullptr));
    bind(L"ThumbnailCtrl", static_cast<IThumbnailCtrl*>(nullptr));
    bind(L"PageNavigatorCtrl", static_cast<IVnPageNavigatorCtrl*>(nullptr));
    page_.Bind(document);
    bind(L"BookmarksCtrl", static_cast<IBookmarksCtrl*>(nullptr));
    HandOverMarkups(bind(L"MarkupsCtrl", static_cast<IMarkupsCtrl*>(nullptr)), viewer);
    bind(L"ViewsCtrl", static_cast<IViewsCtrl*>(nullptr));
    bind(L"LayersCtrl", static_cast<ILayersCtrl*>(nullptr));
    bind(L"SheetPropertiesCtrl", static_cast<ISheetPropertiesCtrl*>(nullptr));
    bind(L"ObjectPropertiesCtrl", static_cast<IObjectPropertiesCtrl*>(nullptr));
    bind(L"MarkupPropertiesCtrl", static_cast<IMarkupPropertiesCtrl*>(nullptr));
    // Until the next row or active sheet.
    page_.UpdateNavigatorButtons(0);
    page_.NotifyPageReady();
}

void CNavigationDialog::HookDocument(IUnknown* document)
{
    documentEvents_.UnhookAll();
    // The pane will be given this document; notices of the one that has gone would pass for its markups.
    waitingMarkups_.clear();
    if (!markupsBound_)
        documentEvents_.Hook(document, MarkupEvents::OnMarkupCreated, this, &CNavigationDialog::OnMarkupCreated);
}

HRESULT CNavigationDialog::OnMarkupCreated(IDispatch* markup, BSTR sheet)
{
    if (!markup) return E_POINTER;
    if (!sheet) return E_INVALIDARG;
    waitingMarkups_.push_back({markup, Bstr(TextOf(sheet))});
    return S_OK;
}

void CNavigationDialog::HandOverMarkups(IUnknown* control, IVnPageViewer2* viewer)
{
    auto* pane = ImplementationOf<CMarkupsCtrl>(QueryInterfaceOrNull<IMarkupsCtrl>(control));
    if (!pane) return;
    markupsBound_ = true;
    documentEvents_.UnhookAll();
    if (const auto document = GetDocument(viewer))
        pane->OnInitLoadItem(UiItem::kDocument, Variant(0), Variant(document), nullptr);
    for (const WaitingMarkup& waiting : std::exchange(waitingMarkups_, {}))
        pane->OnMarkupCreated(waiting.markup, waiting.sheet);
}

void CNavigationDialog::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    if (IsSameName(TextOf(name), UiItem::kSheet)) return OnSheetUpdate(state, data);
    if (data.vt != VT_BSTR) return;
    const long value = IntegerOf(state).value_or(0);
    if (IsSameName(TextOf(name), UiItem::kCommand) && IsSameName(TextOf(data), UiItem::kNavigation)) {
        if (value == COMMAND_STATE_ENABLED) navigationAllowed_ = true;
        if (value == COMMAND_STATE_DISABLED) navigationAllowed_ = false;
    } else if (IsSameName(TextOf(name), UiItem::kFocusBand)) {
        page_.SetFocusBand(TextOf(data), value);
    } else if (IsSameName(TextOf(name), UiItem::kShowBand)) {
        page_.ShowBand(TextOf(data), value);
    } else if (UiItem::kOpenBand == TextOf(name)) {
        // Unlike the other names, only this spelling opens a band.
        page_.OpenBand(TextOf(data), value);
    }
}

void CNavigationDialog::OnSheetUpdate(const VARIANT& state, const VARIANT& data)
{
    if (state.vt != VT_BSTR) {
        if (const std::wstring descriptor = DescriptorOf(data); !descriptor.empty())
            page_.AddOrQueueSheetRow(-1, descriptor);
    } else if (TextOf(state) == L"CLEARALL") {
        page_.ResetNavigator();
    } else if (TextOf(state) == L"UPDATEACTIVE") {
        page_.ConfirmActiveSheet(std::wstring(TextOf(data)));
    } else if (IsSameName(TextOf(state), UiItem::kRebuild)) {
        page_.ClearSheetTable();
        const auto sheets = ObjectOf<IVnItemCollection>(data);
        for (long i = 1, count = ComCollection::GetCount(sheets); i <= count; ++i)
            if (const auto sheet = ComCollection::GetItemByIndex<IVnViewerEvent_UpdateUiItem>(sheets, i))
                page_.AddOrQueueSheetRow(i - 1, GetText(sheet, &IVnViewerEvent_UpdateUiItem::get_itemName));
        page_.ConfirmActiveSheet(page_.ActiveSheet());
    }
}

void CNavigationDialog::OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT&, IDispatch* handled)
{
    if (!IsSameName(TextOf(name), UiItem::kNavigation) || HandledFlag::IsHandled(handled)) return;
    HandledFlag::SetHandled(handled, true);
    const auto shown = IntegerOf(state);
    if (shown == VARIANT_FALSE) Hide();
    if (shown == VARIANT_TRUE && navigationAllowed_) ShowAtPlacement();
}

void CNavigationDialog::OnBeginLoadItem(BSTR name, const VARIANT& data)
{
    if (!IsSameName(TextOf(name), UiItem::kDocument)) return;
    const std::wstring document(CaptionName(DocumentTitle(TextOf(data))));
    SetWindowTextW(Handle(), (document.empty() ? baseCaption_ : baseCaption_ + L" - " + document).c_str());
    page_.ClearSheetTable();
}

void CNavigationDialog::OnEndLoadItem(BSTR name, const VARIANT& data, const VARIANT&)
{
    if (IsSameName(TextOf(name), UiItem::kDocument)) page_.ConfirmActiveSheet(page_.ActiveSheet());
    if (IsSameName(TextOf(name), UiItem::kSheet)) page_.SetActiveSheet(DescriptorOf(data));
}

void CNavigationDialog::OnUnloadItem(BSTR name, const VARIANT&, const VARIANT&, IDispatch* handled)
{
    // After a veto the document stays, and so do its buttons.
    if (!IsSameName(TextOf(name), UiItem::kDocument) || HandledFlag::IsHandled(handled)) return;
    page_.ResetNavigator();
    page_.NotifyPageReady();
}

void CNavigationDialog::OnInitLoadItem(BSTR name, const VARIANT&, const VARIANT& data, IDispatch*)
{
    if (IsSameName(TextOf(name), UiItem::kDocument)) HookDocument(UnknownOf(data));
}

void CNavigationDialog::ShowAtPlacement()
{
    if (const auto place = LoadPlacement()) {
        MoveTo(Handle(), *place);
    } else {
        SetWindowPos(Handle(), nullptr, 0, 0, kDefaultSize.cx, kDefaultSize.cy, SWP_NOMOVE | SWP_NOZORDER);
        CenterOverOwner(Handle());
    }
    ShowWindow(Handle(), SW_SHOW);
    SavePlacement();
    page_.FitSheetNumberWidth();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CNavigationDialog::Hide()
{
    // The command gives this window the focus even while it is hidden.
    if (!IsWindowVisible(Handle()) && GetActiveWindow() != Handle()) return;
    ShowWindow(Handle(), SW_HIDE);
    SetFocus(GetViewerClientWindow(viewer_.Lock()));
}

void CNavigationDialog::SavePlacement() const
{
    // A hidden window still has the template's place, which must not replace the user's.
    RegistryKey key;
    RECT place;
    if (!IsWindowVisible(Handle()) || !GetWindowRect(Handle(), &place)) return;
    if (RegistryStore::OpenNavigatorSizeKey(key, kViewerProductName, true)) return;
    for (const auto& [name, edge] : kPlacementValues) key.WriteDword(name, place.*edge);
}

void CNavigationDialog::OnSize(int width, int height)
{
    MoveTo(browser_.Handle(), {0, 0, width, height});
    if (std::exchange(clientWidth_, width) != width) page_.OnContentBandResized();
    SavePlacement();
}

void CNavigationDialog::OnActivate(bool active)
{
    // Moving the focus can activate a window again.
    static thread_local bool movingFocus = false;
    if (const HWND next = active ? browser_.Handle() : GetViewerClientWindow(viewer_.Lock()); next && !movingFocus) {
        const ScopedValue moving(movingFocus, true);
        SetFocus(next);
    }
    if (!active) page_.NotifyDeactivated();
}

LRESULT CNavigationDialog::OnKeyDown(WPARAM key, LPARAM flags)
{
    if (key == VK_ESCAPE) return SendMessageW(Handle(), WM_CLOSE, 0, 0);
    const HWND view = GetViewerClientWindow(viewer_.Lock());
    return view ? SendMessageW(view, WM_KEYDOWN, key, flags) : -1;
}

} // namespace mivra
