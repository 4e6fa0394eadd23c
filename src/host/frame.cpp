/*
 * Runs the top-level windows, each joining a menu bar and toolbar to a hosted viewer control. Open
 * creates the window first, then the control, and lists the frame in openFrames only when both
 * exist. Viewer events come in through Invoke and update the bars or the layout, while menu and
 * toolbar commands go from OnMessage to the viewer. Destroying a window undoes these links, and
 * the last listed frame ends the message loop.
 */
#include "host/frame.h"

#include "host/resource.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr WindowClass kFrameClass{.name = L"MivraHostFrame", .style = 0, .background = COLOR_BTNFACE};

enum ViewerEvent : DISPID { kOnShowUiItem = 24, kOnUpdateUiItem = 25, kOnEventGroup = 29 };

// These references keep the open frames alive until OnDestroy removes them.
std::vector<ComPtr<Frame>> openFrames;

/// Most of the work area, and a step further down for each window that is open already.
RECT InitialPlace()
{
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // Takes a tenth off every side, which leaves four fifths: a work area of 1920 by 1040 gives a
    // window of 1536 by 832.
    InflateRect(&area, -Width(area) / 10, -Height(area) / 10);
    // The new frame is not listed yet, so the first window gets step 0. The fifth gets 0 again.
    const int step = GetSystemMetrics(SM_CYCAPTION) * (openFrames.size() % 4);
    OffsetRect(&area, step, step);
    return area;
}

} // namespace

HRESULT Frame::Open(const Place& place)
{
    return Boundary([&] {
        const auto frame = Make<Frame>();
        frame->CreateWindows();
        // Destroys the window if CreateViewer throws. The frame is not listed at that point, so
        // OnDestroy erases nothing and posts no quit message.
        ScopeExit giveUp([&] { frame->Destroy(); });
        frame->CreateViewer();
        giveUp.Cancel();
        openFrames.push_back(frame);
        ShowWindow(frame->Handle(), SW_SHOWDEFAULT);
        frame->services_->GoTo(place);
    });
}

bool Frame::PreTranslateMessage(MSG& message)
{
    // A copy, because a key may open or close a window.
    return std::ranges::any_of(std::vector(openFrames),
                               [&](auto& frame) { return frame->site_.PreTranslateMessage(message); });
}

void Frame::CreateWindows()
{
    if (!Create(kFrameClass, nullptr, InitialPlace(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, kApplicationName))
        throw ComError{LastErrorResult()};
    const HICON icon = LoadIconW(OwnModule(), MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    bars_.Create(Handle());
}

void Frame::CreateViewer()
{
    // The control looks for the handler while it is being activated.
    services_ = Make<ServiceHandler>(Handle(), Open);
    site_.OfferService(IID_IVnServiceHandler, services_->KeepAlive());
    ThrowIfFailed(site_.Host(Handle(), ClientRectOf(Handle()), CLSID_CVnPageViewer));
    viewer_ = site_.Control<IVnMivraViewer2>();

    // Nothing is missed by connecting now: the first command states are still in the message queue.
    ThrowIfFailed(events_.Connect(viewer_, DIID_IVnViewerEvents, this));
    // Hidden by default in a host that offers no frame handler.
    viewer_->ShowCommand(L"OPEN"_bstr, VARIANT_TRUE);
    bars_.AddButtons(*viewer_);
    Layout();
}

void* Frame::FindInterface(REFIID iid)
{
    // The event interface is a dispinterface, whose calls all arrive through IDispatch::Invoke, so
    // the IDispatch pointer serves for it.
    return ComObject::FindInterface(iid == DIID_IVnViewerEvents ? IID_IDispatch : iid);
}

STDMETHODIMP Frame::Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*)
{
    return Boundary([&] {
        // Automation passes arguments in reverse: of three, argument(0) is rgvarg[2].
        const auto argument = [&](UINT index) { return parameters->rgvarg[parameters->cArgs - 1 - index]; };
        if (event == kOnShowUiItem || event == kOnUpdateUiItem) OnUiItem(TextOf(argument(0)), argument(1), argument(2));
        if (event == kOnEventGroup)
            if (const auto group = ObjectOf<IVnItemCollection>(argument(0)))
                bars_.ShowContextMenu(*ComPtr(viewer_), *group);
    });
}

void Frame::OnUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data)
{
    // The meaning of the two values depends on the name. COMMAND has the command's name in data
    // and its new state in state, while MRU has the path in data and the position in state.
    if (name == L"COMMAND") {
        bars_.OnCommandItem(TextOf(data), Dereferenced(state));
    } else if (name == L"MRU") {
        bars_.OnRecentFileItem(IntegerOf(state).value_or(0), TextOf(data));
    } else if (name == L"TOOLBAR") {
        // A state without a number compares unequal to 0, so the toolbar is then shown.
        toolbarVisible_ = IntegerOf(state) != 0;
        Layout();
    }
}

Reply Frame::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) Layout();
        return 0;
    case WM_SETFOCUS:
        if (site_.Exists()) SetFocus(site_.Handle());
        return 0;
    case WM_INITMENUPOPUP: bars_.FillMenu(reinterpret_cast<HMENU>(wParam)); return 0;
    case WM_COMMAND:
        // The temporary reference keeps the control alive during the command, even if OnDestroy
        // resets viewer_ meanwhile.
        if (viewer_) bars_.Execute(*ComPtr(viewer_), LOWORD(wParam));
        return 0;
    case WM_SYSCOLORCHANGE:
        // Only top-level windows are told.
        for (const HWND child : {bars_.Toolbar(), site_.ControlWindow()}) SendMessageW(child, message, 0, 0);
        return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    default: return kUnhandled;
    }
}

void Frame::Layout()
{
    // Sizing messages can arrive while the window is being created, before there is a control to
    // place.
    if (!site_.Exists()) return;
    ShowWindow(bars_.Toolbar(), toolbarVisible_ ? SW_SHOW : SW_HIDE);
    // The toolbar must settle its own height before its bottom edge is used as the top of the
    // control.
    SendMessageW(bars_.Toolbar(), TB_AUTOSIZE, 0, 0);
    RECT area = ClientRectOf(Handle());
    if (toolbarVisible_) area.top = PlaceInParent(bars_.Toolbar()).bottom;
    MoveTo(site_.Handle(), area);
}

void Frame::OnDestroy()
{
    // Events are cut off first, so that closing the control cannot call back into a frame that is
    // being taken apart.
    events_.Disconnect();
    site_.Close();
    if (services_) services_->Detach();
    viewer_.Reset();
    // Quits only if this frame was listed and was the last one.
    if (std::erase_if(openFrames, [&](const auto& frame) { return frame.Get() == this; }) && openFrames.empty())
        PostQuitMessage(0);
}

} // namespace mivra
