#include "framework/control_site.h"

#include "framework/control.h"
#include "framework/dispatch.h"

#include <mshtmhst.h>
#include <servprov.h>

namespace mivra {
namespace {

constexpr WindowClass kSiteWindowClass{.name = L"MivraControlSite", .style = CS_DBLCLKS, .background = COLOR_BTNFACE};

const UINT kGetControlMessage = RegisterWindowMessageW(L"WM_ATLGETCONTROL");

template <class T>
HRESULT Refuse(T** out, HRESULT failure)
{
    if (out) *out = nullptr;
    return failure;
}

/// Makes a hosted web page a plain part of its window: no border, no scroll bar, no selection and no menu of its own.
class WebPageHost : public Chain<IDocHostUIHandler> {
public:
    ComPtr<IDispatch> external;

    STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) override
    {
        if (!info) return E_POINTER;
        info->dwFlags = DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
        return S_OK;
    }
    STDMETHODIMP GetExternal(IDispatch** out) override
    {
        return external ? external.CopyTo(out) : Refuse(out, S_FALSE);
    }
    STDMETHODIMP ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_OK; }

    STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                        IOleInPlaceUIWindow*) override
    {
        return S_OK;
    }
    STDMETHODIMP HideUI() override { return S_OK; }
    STDMETHODIMP UpdateUI() override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, const GUID*, DWORD) override { return S_FALSE; }
    STDMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD) override { return Refuse(key, S_FALSE); }
    STDMETHODIMP GetDropTarget(IDropTarget*, IDropTarget** target) override { return Refuse(target, E_NOTIMPL); }
    STDMETHODIMP TranslateUrl(DWORD, OLECHAR*, OLECHAR** url) override { return Refuse(url, S_FALSE); }
    STDMETHODIMP FilterDataObject(IDataObject*, IDataObject** filtered) override { return Refuse(filtered, S_FALSE); }
};

} // namespace

/// What the control sees of its container. It may outlive the ControlSite, and then knows no window.
class ControlSite::Site
    : public ComObject<IOleClientSite, Chain<IOleInPlaceSite, IOleWindow>, Chain<IOleInPlaceFrame, IOleInPlaceUIWindow>,
                       IOleControlSite, IServiceProvider, WebPageHost, PlainDispatch> {
public:
    struct Service {
        GUID id;
        ComPtr<IUnknown> provider;
    };

    ControlSite* owner = nullptr;
    std::vector<Service> services;

    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return Refuse(moniker, E_NOTIMPL); }
    STDMETHODIMP GetContainer(IOleContainer** container) override { return Refuse(container, E_NOINTERFACE); }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP GetWindow(HWND* window) override
    {
        return Handle() ? Return(Handle(), window) : Refuse(window, E_FAIL);
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return Handle() ? S_OK : S_FALSE; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }

    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* place, RECT* clip,
                                  OLEINPLACEFRAMEINFO* info) override
    {
        if (!frame || !document || !place || !clip || !info) return E_POINTER;
        *document = nullptr;
        *place = *clip = ClientRectOf(Handle());
        *info = {info->cb, FALSE, GetAncestor(Handle(), GA_ROOT), nullptr, 0};
        return ComPtr<IOleInPlaceFrame>(this).CopyTo(frame);
    }

    STDMETHODIMP OnPosRectChange(const RECT*) override
    {
        return Boundary([this] {
            if (owner) owner->FitControl();
        });
    }

    STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
    STDMETHODIMP GetExtendedControl(IDispatch** control) override { return Refuse(control, E_NOTIMPL); }
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

    STDMETHODIMP QueryService(REFGUID id, REFIID iid, void** out) override
    {
        for (const Service& service : services)
            if (service.id == id && service.provider) return service.provider->QueryInterface(iid, out);
        return Refuse(out, E_NOINTERFACE);
    }

    /// The ambient properties.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        return id == DISPID_AMBIENT_USERMODE ? ReturnVariant(true, result) : DISP_E_MEMBERNOTFOUND;
    }

private:
    HWND Handle() const { return owner ? owner->Handle() : nullptr; }
};

ControlSite::ControlSite() : site_(Make<Site>())
{
    site_->owner = this;
}

ControlSite::~ControlSite()
{
    Boundary([this] { Close(); });
    site_->owner = nullptr;
    site_->services.clear();
    site_->external.Reset();
}

void ControlSite::OfferService(REFGUID service, IUnknown* provider)
{
    std::erase_if(site_->services, [&](const Site::Service& offered) { return offered.id == service; });
    site_->services.push_back({service, provider});
}

void ControlSite::SetExternalDispatch(IDispatch* external)
{
    site_->external = external;
}

HRESULT ControlSite::Host(HWND parent, const RECT& place, REFCLSID classId, UINT id)
{
    ComPtr<IUnknown> control;
    const HRESULT created = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, control.PutVoid());
    if (FAILED(created)) return created;
    if (const auto persist = control.As<IPersistStreamInit>()) persist->InitNew();
    return Host(parent, place, control, id);
}

HRESULT ControlSite::Host(HWND parent, const RECT& place, IUnknown* unknown, UINT id)
{
    Close();
    const auto control = QueryInterfaceOrNull<IOleObject>(unknown);
    if (!control) return E_NOINTERFACE;
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
    if (!Create(kSiteWindowClass, parent, place, kStyle, 0, nullptr, id)) return LastErrorResult();

    control_ = control;
    const RECT area = ClientRectOf(Handle());
    const HRESULT sited = control->SetClientSite(site_);
    if (FAILED(sited)) return sited;
    FitControl();
    return control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, Handle(), &area);
}

HRESULT ControlSite::HostInPlaceOf(HWND dialog, int placeholderId, REFCLSID classId)
{
    const UniqueWindow placeholder(GetDlgItem(dialog, placeholderId));
    if (!placeholder) return E_INVALIDARG;
    const HRESULT hosted = Host(dialog, PlaceInParent(placeholder.get()), classId, placeholderId);
    if (Exists()) SetWindowPos(Handle(), placeholder.get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return hosted;
}

void ControlSite::Close()
{
    CloseControl();
    Destroy();
}

void ControlSite::CloseControl()
{
    const auto control = std::move(control_);
    if (!control) return;
    control->Close(OLECLOSE_NOSAVE);
    control->SetClientSite(nullptr);
}

void ControlSite::FitControl()
{
    const auto control = control_;
    if (!control) return;
    const RECT area = ClientRectOf(Handle());
    SIZEL extent = PixelsToHimetric({area.right, area.bottom});
    control->SetExtent(DVASPECT_CONTENT, &extent);
    if (const auto inPlace = control.As<IOleInPlaceObject>()) inPlace->SetObjectRects(&area, &area);
}

ComPtr<IUnknown> ControlSite::ControlIn(HWND site)
{
    return ComPtr<IUnknown>::Adopt(reinterpret_cast<IUnknown*>(SendMessageW(site, kGetControlMessage, 0, 0)));
}

HWND ControlSite::ControlWindow() const
{
    HWND window = nullptr;
    const auto inPlace = control_.As<IOleWindow>();
    return inPlace && SUCCEEDED(inPlace->GetWindow(&window)) ? window : nullptr;
}

bool ControlSite::PreTranslateMessage(MSG& message)
{
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !IsChild(Handle(), message.hwnd)) return false;
    const auto active = control_.As<IOleInPlaceActiveObject>();
    return active && active->TranslateAccelerator(&message) == S_OK;
}

Reply ControlSite::OnMessage(UINT message, WPARAM, LPARAM)
{
    if (message == kGetControlMessage) return reinterpret_cast<LRESULT>(Control<IUnknown>().Detach());
    switch (message) {
    case WM_SIZE: FitControl(); return 0;
    case WM_SETFOCUS:
        if (const HWND window = ControlWindow()) SetFocus(window);
        return 0;
    case WM_DESTROY: CloseControl(); return 0;
    default: return kUnhandled;
    }
}

} // namespace mivra
