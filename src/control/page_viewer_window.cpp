#include "control/page_viewer.h"

#include "control/com_receiver.h"
#include "control/page_cache.h"
#include "control/page_view_frame.h"
#include "control/record_queue.h"
#include "idl/shell.h"
#include "print/print_manager.h"
#include "support/host_services.h"
#include "support/locale_resources.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

// The state of the OnUnloadItem that cannot be refused.
constexpr long kUnloadForGood = 0xDEAD;

// A host may close the control from inside any call that window creation makes to it.
void ThrowIfClosed(const Window& control)
{
    if (!control.Exists()) throw ComError{E_ABORT};
}

} // namespace

HWND CVnPageViewer::CreateControlWindow(HWND parent, const RECT& place)
{
    const HRESULT created = Enter([&] {
        // The user interface goes with the first window, so there is no second.
        if (!ui_ || frame_) return E_FAIL;
        const auto host = ServiceHandler();
        if (host) AdoptHostSettings(*host);
        CreateWindows(parent, {0, 0, Width(place), Height(place)});
        CreatePrintManager(parent);
        ThrowIfClosed(*this);
        CreateCommandFramework();
        LoadPreferences();
        if (host) {
            Variant viewer(Automation());
            host->RequestService(HOST_SERVICE_ATTACH_VIEWER, &viewer);
            ThrowIfClosed(*this);
            configDir_.clear();
        }
        CreateView();
        if (receiver_) receiver_->HookViewerEvents();
        pageCache_->Start();
        RefreshRecentFiles();
        ApplyColors(false);

        const Variant quitWindow = AskService(GetFrameHandler(Automation()), HOST_SERVICE_QUIT_WINDOW);
        ThrowIfClosed(*this);
        ui_->SetQuitWindow(static_cast<HWND>(HandleOf(quitWindow)));
        SetState(VIEWER_STATE_WINDOW_CREATED);
        ReplayKeptRequests();
        return S_OK;
    });
    return SUCCEEDED(created) ? Handle() : nullptr;
}

void CVnPageViewer::AdoptHostSettings(IVnServiceHandler& host)
{
    hostViewer_ = QueryInterfaceOrNull<IVnZpxViewer>(&host);
    Variant mayQuit(0);
    quitAllowed_ = SUCCEEDED(host.RequestService(HOST_SERVICE_FLAG5, &mayQuit)) && IntegerOf(mayQuit).value_or(0) != 0;
    const Variant language = AskService(&host, HOST_SERVICE_LANGUAGE_FOLDER);
    if (TextOf(language).empty()) return;
    SwitchResourceLanguage(TextOf(language));
    MivraRendererModule::SetLocalizedResourceHandle(KeepResourceInstance());
}

void CVnPageViewer::CreateWindows(HWND parent, const RECT& place)
{
    if (!ActiveXControl::CreateControlWindow(parent, place)) throw ComError{LastErrorResult()};
    frame_ = std::make_unique<CVnPageViewFrame>();
    if (!frame_->Create(Handle(), place)) throw ComError{LastErrorResult()};
    canvas_ = CreateInstance<IViewCanvas>(CLSID_ViewCanvas);
}

void CVnPageViewer::CreateCommandFramework()
{
    commandReceiver_ = CreateInstance<IDataChangeCommandReceiver>(L"Commands.UndoableExecutingReceiver.1");
    commandTransmitter_ = CreateInstance<IDataChangeCommandTransmitter>(L"Commands.DataChangeCommandTransmitter.1");
    if (commandReceiver_ && commandTransmitter_) commandTransmitter_->AddReceiver(commandReceiver_);
}

void CVnPageViewer::CreateView()
{
    contextMenu_ = CreateInstance<IVnContextMenu>(CLSID_CVnMivraContextMenu);
    if (contextMenu_) contextMenu_->SetViewer(Automation());
    frame_->SetClient(ui_->Create(frame_->Handle(), ClientRectOf(frame_->Handle()), canvas_, tools_, toolRegistry_));
    ThrowIfClosed(*this);

    if (Variant fonts; canvas_ && SUCCEEDED(canvas_->GetFontEngine(&fonts)) && PointerOf(fonts)) {
        selectCanvas_.SetFontEngine(*static_cast<const GV_Font_Engine*>(PointerOf(fonts)));
        selectCanvas_.Realize();
    }
    FitCanvas();
    ShowChildWindows();
    FocusClientWindow();
}

void CVnPageViewer::ReplayKeptRequests()
{
    for (const auto& [name, value] : std::exchange(kept_.commands, {})) ExecuteCommandEx(Bstr(name), value);

    if (!kept_.sourcePath.empty()) {
        put_SourcePath(Bstr(kept_.sourcePath));
    } else if (const auto stream = kept_.sourceStream) {
        put__SourceStream(stream);
    } else if (!InState(VIEWER_STATE_HOST_RESTRICTED)) {
        PostRefreshes({WM_VIEWERUI_LAYERS, WM_VIEWERUI_VIEWS, WM_VIEWERUI_SHEETS});
    }
}

bool CVnPageViewer::IsWindowReady() const
{
    return Exists() && InState(VIEWER_STATE_WINDOW_CREATED);
}

void CVnPageViewer::OnDestroy()
{
    SetState(VIEWER_STATE_SHUTTING_DOWN);
    if (printManager_) printManager_->Reset();
    FireOnUnloadItem(UiItem::kDocument, Variant(kUnloadForGood), Document());
    _AbortDocumentLoad(VARIANT_TRUE);
    if (ui_) ui_->LeaveClipboardChain();
    records_->Clear();
    GiveUpOnPage();
}

void CVnPageViewer::OnFinalMessage(HWND)
{
    Enter([&] {
        _AbortDocumentLoad(VARIANT_FALSE);
        retiredUi_ = std::move(ui_);
        windowObjectsRetired_ = true;
        // Let go of the host, which may hold this control, but not of the key that its preferences live in.
        if (hostViewer_) closedHostProductName_ = GetProductName(hostViewer_.Get());
        hostViewer_.Reset();
    });
}

Reply CVnPageViewer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const ViewerScope scope(*this);
    switch (message) {
    case WM_SIZE:
        if (frame_) frame_->OnSize(lParam);
        FitCanvas();
        return 0;
    case WM_PAINT:
        if (releasing_) return -1;
        // Kept after the paint, so a later draw into this window's DC repeats the last update.
        updateRectValid_ = GetUpdateRect(Handle(), &updateRect_, FALSE);
        return ActiveXControl::OnMessage(message, wParam, lParam);
    case WM_SETFOCUS: FocusClientWindow(); return 0;
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP: return OnInputMessage(message, wParam, lParam);
    case WM_TIMER: return OnTimer(wParam, lParam);
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_WINDOWPOSCHANGING: ShowChildWindows(); return 0;
    case WM_SYSCOLORCHANGE: ForwardUpdateUiItem(UiItem::kSysColorChange, Variant(0), Variant(0)); return 0;
    case WM_VIEWER_BEGINLOADITEM:
    case WM_VIEWER_SHOWUIITEM:
    case WM_VIEWER_UPDATEUIITEM:
    case WM_VIEWER_PAGEAVAILABLE:
    case WM_VIEWER_EVENTGROUP:
    case WM_VIEWER_EXECUTECOMMANDEX:
    case WM_VIEWER_ENDLOADITEM:
        if (lParam == kSentRecord)
            DeliverSent(message, wParam);
        else
            DeliverUpTo(wParam);
        return 1;
    default: return ActiveXControl::OnMessage(message, wParam, lParam);
    }
}

LRESULT CVnPageViewer::OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!ui_) return 1;
    if (message == WM_KEYDOWN) return ui_->OnKeyDown(message, wParam, lParam).value_or(0);
    if (message == WM_KEYUP) return ui_->OnKeyUp(wParam).value_or(0);
    ui_->OnMouseWheel(wParam, lParam);
    return 0;
}

Reply CVnPageViewer::OnTimer(WPARAM wParam, LPARAM lParam)
{
    const ComPtr<ITool2> tool = tools_.Current();
    auto timer = static_cast<ULONG>(wParam);
    auto argument = static_cast<LONG>(lParam);
    if (tool && FAILED(tool->OnTimer(&timer, &argument))) return kUnhandled;
    return 0;
}

HRESULT CVnPageViewer::OnDraw(const DrawInfo& info)
{
    return Enter([&] {
        const RECT& bounds = info.bounds;
        // A container that asks for a picture gets what could be drawn; the drawing's own failure is not its call's.
        if (dirtyMarkSuppressed_ || !WindowFromDC(info.dc))
            DrawToDC(HandleToLong(info.dc), bounds.left, bounds.top, bounds.right, bounds.bottom);
        else if (updateRectValid_ && canvas_)
            canvas_->DrawRect(&updateRect_);
    });
}

void CVnPageViewer::FitCanvas()
{
    if (!frame_ || !canvas_) return;
    const RECT area = ClientRectOf(frame_->Handle());
    canvas_->SetSize(Width(area), Height(area));
}

void CVnPageViewer::ShowChildWindows()
{
    if (!frame_) return;
    for (const HWND child : {frame_->Handle(), frame_->Client()})
        if (child && !IsWindowVisible(child)) ShowWindow(child, SW_SHOW);
}

void CVnPageViewer::FocusClientWindow()
{
    if (const HWND client = GetClientWindow()) SetFocus(client);
}

HWND CVnPageViewer::GetClientWindow() const
{
    return frame_ && frame_->Exists() ? frame_->Client() : nullptr;
}

void CVnPageViewer::InvalidateCanvas()
{
    // The view window is all that the user sees of the three, and the canvas invalidates it.
    if (canvas_) canvas_->Invalidate(VIEW_CANVAS_ALL);
}

void CVnPageViewer::Invalidate()
{
    if (settings_.paperVisible)
        ApplyColors(true);
    else
        InvalidateCanvas();
}

STDMETHODIMP CVnPageViewer::_InvalidateControl()
{
    return Enter([&] {
        if (Exists()) UpdateWindow(Handle());
    });
}

} // namespace mivra
