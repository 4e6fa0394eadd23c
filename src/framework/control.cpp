#include "framework/control.h"

#include "framework/dispatch.h"

namespace mivra {
namespace {

constexpr int kHimetricPerInch = 2540;
constexpr SIZEL kDefaultExtent{2 * kHimetricPerInch, 2 * kHimetricPerInch};
constexpr WindowClass kControlWindowClass{L"MivraControl"};

SIZE ScreenResolution()
{
    const WindowDc screen(nullptr);
    return {GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
}

bool IsReflectedNotification(UINT message)
{
    switch (message) {
    case OCM_COMMAND:
    case OCM_NOTIFY:
    case OCM_PARENTNOTIFY:
    case OCM_DRAWITEM:
    case OCM_MEASUREITEM:
    case OCM_DELETEITEM:
    case OCM_VKEYTOITEM:
    case OCM_CHARTOITEM:
    case OCM_COMPAREITEM:
    case OCM_HSCROLL:
    case OCM_VSCROLL: return true;
    default: return message >= OCM_CTLCOLORMSGBOX && message <= OCM_CTLCOLORSTATIC;
    }
}

/// The container's frame and document windows, and where it wants the control.
struct WindowContext {
    explicit WindowContext(IOleInPlaceSite& site)
    {
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof info;
        result = site.GetWindowContext(frame.Put(), document.Put(), &place, &clip, &info);
    }

    void SetActiveObject(IOleInPlaceActiveObject* object) const
    {
        if (frame) frame->SetActiveObject(object, nullptr);
        if (document) document->SetActiveObject(object, nullptr);
    }

    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT place{}, clip{};
    HRESULT result;
};

} // namespace

SIZEL PixelsToHimetric(SIZE pixels)
{
    const SIZE dpi = ScreenResolution();
    return {MulDiv(pixels.cx, kHimetricPerInch, dpi.cx), MulDiv(pixels.cy, kHimetricPerInch, dpi.cy)};
}

SIZE HimetricToPixels(SIZEL himetric)
{
    const SIZE dpi = ScreenResolution();
    return {MulDiv(himetric.cx, dpi.cx, kHimetricPerInch), MulDiv(himetric.cy, dpi.cy, kHimetricPerInch)};
}

ActiveXControl::ActiveXControl(const ControlDescription& description)
    : description_(description), extent_(kDefaultExtent), naturalExtent_(kDefaultExtent)
{
}

void* ActiveXControl::Offer(REFIID iid)
{
    void* found = nullptr;
    const auto offer = [&]<class Interface>(Interface* as, auto... bases) {
        if (iid == __uuidof(Interface) || (... || (iid == bases))) found = as;
    };
    offer(static_cast<IOleObject*>(this));
    offer(static_cast<IOleControl*>(this));
    offer(static_cast<IOleInPlaceActiveObject*>(this));
    offer(static_cast<IOleInPlaceObjectWindowless*>(this), IID_IOleInPlaceObject, IID_IOleWindow);
    offer(static_cast<IViewObjectEx*>(this), IID_IViewObject2, IID_IViewObject);
    offer(static_cast<IDataObject*>(this));
    offer(static_cast<IPersistStreamInit*>(this), IID_IPersist);
    offer(static_cast<IPersistStorage*>(this));
    offer(static_cast<IPersistPropertyBag*>(this));
    offer(static_cast<IQuickActivate*>(this));
    offer(static_cast<IProvideClassInfo2*>(this), IID_IProvideClassInfo);
    offer(static_cast<ISpecifyPropertyPages*>(this));
    offer(static_cast<ISupportErrorInfo*>(this));
    return found;
}

void ActiveXControl::FinalRelease()
{
    Destroy();
}

STDMETHODIMP ActiveXControl::SetClientSite(IOleClientSite* site)
{
    return Boundary([&] { clientSite_ = site; });
}

STDMETHODIMP ActiveXControl::Close(DWORD saveOption)
{
    return Boundary([&] {
        const auto keep = KeepAlive();
        InPlaceDeactivate();
        if (dirty_ && saveOption != OLECLOSE_NOSAVE) {
            if (const auto site = clientSite_) site->SaveObject();
            if (oleAdvise_) oleAdvise_->SendOnSave();
        }
        if (oleAdvise_) oleAdvise_->SendOnClose();
        viewAdvise_.Reset();
    });
}

STDMETHODIMP ActiveXControl::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*)
{
    return Boundary([&] {
        switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE: return InPlaceActivate(OLEIVERB_INPLACEACTIVATE);
        case OLEIVERB_UIACTIVATE: return InPlaceActivate(verb);
        case OLEIVERB_HIDE:
            UIDeactivate();
            if (Exists()) ShowWindow(Handle(), SW_HIDE);
            return S_OK;
        case OLEIVERB_DISCARDUNDOSTATE: return S_OK;
        default: break;
        }
        if (verb < 0) return E_NOTIMPL;
        // OLE treats a verb that the object does not know as the primary one.
        ThrowIfFailed(InPlaceActivate(OLEIVERB_INPLACEACTIVATE));
        return OLEOBJ_S_INVALIDVERB;
    });
}

HRESULT ActiveXControl::InPlaceActivate(LONG verb)
{
    return Boundary([&] {
        if (!clientSite_) return S_OK;
        const auto keep = KeepAlive();
        const bool show = Exists() || ShowsNewWindow();
        if (!inPlaceActive_) ThrowIfFailed(EnterInPlace());
        if (show && Exists()) ShowWindow(Handle(), SW_SHOWNA);
        if (verb == OLEIVERB_UIACTIVATE) UiActivate();
        if (const auto site = clientSite_) site->ShowObject();
        return S_OK;
    });
}

HRESULT ActiveXControl::EnterInPlace()
{
    const auto site = clientSite_.As<IOleInPlaceSite>();
    if (!site || site->CanInPlaceActivate() != S_OK) return E_FAIL;
    const auto windowlessSite = description_.windowOnly ? nullptr : site.As<IOleInPlaceSiteWindowless>();
    windowless_ = windowlessSite && windowlessSite->CanWindowlessActivate() == S_OK;
    BOOL noRedraw = FALSE;
    ThrowIfFailed(windowless_ ? windowlessSite->OnInPlaceActivateEx(&noRedraw, ACTIVATE_WINDOWLESS)
                              : site->OnInPlaceActivate());
    inPlaceSite_ = site;
    inPlaceActive_ = true;
    ScopeExit undo([this] { InPlaceDeactivate(); });

    const WindowContext context(*site);
    ThrowIfFailed(context.result);
    place_ = context.place;
    if (!windowless_ && !Exists()) {
        HWND parent = nullptr;
        ThrowIfFailed(site->GetWindow(&parent));
        if (!CreateControlWindow(parent, context.place)) return E_FAIL;
    }
    // The container may have closed the control from inside an event that its creation raised.
    if (!inPlaceActive_) return E_FAIL;
    undo.Cancel();
    return SetObjectRects(&context.place, &context.clip);
}

void ActiveXControl::UiActivate()
{
    const auto site = inPlaceSite_;
    if (uiActive_ || !site) return;
    uiActive_ = true;
    if (FAILED(site->OnUIActivate())) {
        uiActive_ = false;
        return;
    }
    if (Exists() && !HoldsFocus()) ::SetFocus(Handle());
    const WindowContext context(*site);
    context.SetActiveObject(this);
    if (context.frame) context.frame->SetBorderSpace(nullptr);
    if (context.document) context.document->SetBorderSpace(nullptr);
}

STDMETHODIMP ActiveXControl::UIDeactivate()
{
    return Boundary([&] {
        const auto site = inPlaceSite_;
        if (!std::exchange(uiActive_, false) || !site) return;
        const auto keep = KeepAlive();
        WindowContext(*site).SetActiveObject(nullptr);
        site->OnUIDeactivate(FALSE);
    });
}

STDMETHODIMP ActiveXControl::InPlaceDeactivate()
{
    return Boundary([&] {
        if (!inPlaceActive_) return;
        const auto keep = KeepAlive();
        UIDeactivate();
        inPlaceActive_ = false;
        const auto site = std::move(inPlaceSite_);
        Destroy();
        if (site) site->OnInPlaceDeactivate();
    });
}

HWND ActiveXControl::CreateControlWindow(HWND parent, const RECT& place)
{
    return Create(kControlWindowClass, parent, place, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

STDMETHODIMP ActiveXControl::SetObjectRects(const RECT* place, const RECT* clip)
{
    return Boundary([&] {
        if (!place) return E_POINTER;
        place_ = *place;
        if (!Exists()) return S_OK;
        UniqueRegion region;
        if (RECT shown; clip && IntersectRect(&shown, place, clip) && !EqualRect(&shown, place)) {
            OffsetRect(&shown, -place->left, -place->top);
            region.reset(CreateRectRgnIndirect(&shown));
        }
        if (RECT old; region || GetWindowRgnBox(Handle(), &old) != ERROR)
            SetWindowRgn(Handle(), region.release(), TRUE);
        MoveTo(Handle(), *place);
        return S_OK;
    });
}

STDMETHODIMP ActiveXControl::GetWindow(HWND* window)
{
    if (!window) return E_POINTER;
    *window = Handle();
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP ActiveXControl::TranslateAccelerator(MSG* message)
{
    return Boundary([&] {
        if (!message) return E_POINTER;
        const auto site = clientSite_.As<IOleControlSite>();
        const auto held = [](int key, DWORD modifier) { return GetKeyState(key) < 0 ? modifier : 0; };
        const DWORD modifiers = held(VK_SHIFT, 1) | held(VK_CONTROL, 2) | held(VK_MENU, 4);
        return site && site->TranslateAccelerator(message, modifiers) == S_OK ? S_OK : S_FALSE;
    });
}

STDMETHODIMP ActiveXControl::GetUserType(DWORD form, LPOLESTR* name)
{
    return name ? OleRegGetUserType(description_.classId, form, name) : E_POINTER;
}

STDMETHODIMP ActiveXControl::SetExtent(DWORD aspect, SIZEL* extent)
{
    return Boundary([&] {
        if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
        if (!extent) return E_POINTER;
        const SIZEL old = std::exchange(extent_, *extent);
        if (old.cx == extent_.cx && old.cy == extent_.cy) return S_OK;
        if (dataAdvise_) dataAdvise_->SendOnDataChange(this, 0, 0);
        if (!Exists()) FireViewChange();
        return S_OK;
    });
}

STDMETHODIMP ActiveXControl::GetExtent(DWORD aspect, SIZEL* extent)
{
    return aspect == DVASPECT_CONTENT ? Return(extent_, extent) : DV_E_DVASPECT;
}

STDMETHODIMP ActiveXControl::Advise(IAdviseSink* sink, DWORD* cookie)
{
    return Boundary([&] {
        if (!oleAdvise_) ThrowIfFailed(CreateOleAdviseHolder(oleAdvise_.Put()));
        return sink && cookie ? oleAdvise_->Advise(sink, cookie) : E_POINTER;
    });
}

STDMETHODIMP ActiveXControl::Unadvise(DWORD cookie)
{
    return Boundary([&] { return oleAdvise_ ? oleAdvise_->Unadvise(cookie) : OLE_E_NOCONNECTION; });
}

STDMETHODIMP ActiveXControl::EnumAdvise(IEnumSTATDATA** connections)
{
    if (!connections) return E_POINTER;
    *connections = nullptr;
    return oleAdvise_ ? oleAdvise_->EnumAdvise(connections) : E_FAIL;
}

STDMETHODIMP ActiveXControl::GetMiscStatus(DWORD aspect, DWORD* status)
{
    return Return(aspect == DVASPECT_CONTENT ? kControlMiscStatus : 0, status);
}

STDMETHODIMP ActiveXControl::QuickActivate(QACONTAINER* container, QACONTROL* control)
{
    return Boundary([&] {
        if (!container || !control) return E_POINTER;
        // Either structure may be an older, shorter one.
        QACONTAINER given{};
        memcpy(&given, container, std::min<size_t>(container->cbSize, sizeof given));
        QACONTROL answer{};
        answer.cbSize = control->cbSize;

        SetClientSite(given.pClientSite);
        if (given.pAdviseSink) SetAdvise(DVASPECT_CONTENT, 0, given.pAdviseSink);
        const auto connect = [&](const IID* events, IUnknown* sink, DWORD& cookie) {
            auto* source = static_cast<IConnectionPointContainer*>(FindInterface(IID_IConnectionPointContainer));
            ComPtr<IConnectionPoint> point;
            if (events && sink && source && SUCCEEDED(source->FindConnectionPoint(*events, point.Put())))
                point->Advise(sink, &cookie);
        };
        connect(&IID_IPropertyNotifySink, given.pPropertyNotifySink, answer.dwPropNotifyCookie);
        connect(description_.events, given.pUnkEventSink, answer.dwEventCookie);
        GetMiscStatus(DVASPECT_CONTENT, &answer.dwMiscStatus);
        GetViewStatus(&answer.dwViewStatus);
        memcpy(control, &answer, std::min<size_t>(answer.cbSize, sizeof answer));
        return S_OK;
    });
}

STDMETHODIMP ActiveXControl::GetClassInfo(ITypeInfo** info)
{
    return ReturnTypeInfo(description_.classId, info);
}

STDMETHODIMP ActiveXControl::GetGUID(DWORD kind, GUID* guid)
{
    if (!guid) return E_POINTER;
    const bool known = kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID && description_.events;
    *guid = known ? *description_.events : GUID_NULL;
    return known ? S_OK : E_FAIL;
}

STDMETHODIMP ActiveXControl::InterfaceSupportsErrorInfo(REFIID iid)
{
    const void* asked = FindInterface(iid);
    return asked && asked == FindInterface(IID_IDispatch) ? S_OK : S_FALSE;
}

bool ActiveXControl::HoldsFocus() const
{
    const HWND focus = GetFocus();
    return focus && (focus == Handle() || IsChild(Handle(), focus));
}

void ActiveXControl::TellSiteOfFocus(bool focused)
{
    if (const auto site = clientSite_.As<IOleControlSite>(); site && inPlaceActive_) site->OnFocus(focused);
}

Reply ActiveXControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_MOUSEACTIVATE: UiActivate(); break;
    case WM_SETFOCUS:
        UiActivate();
        TellSiteOfFocus(true);
        break;
    case WM_KILLFOCUS:
        if (!IsChild(Handle(), reinterpret_cast<HWND>(wParam))) TellSiteOfFocus(false);
        break;
    default:
        if (IsReflectedNotification(message)) return DefWindowProcW(Handle(), message - OCM__BASE, wParam, lParam);
    }
    return kUnhandled;
}

} // namespace mivra
