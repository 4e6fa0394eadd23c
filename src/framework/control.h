#pragma once

#include "framework/com_object.h"
#include "framework/window.h"

#include <span>

namespace mivra {

inline constexpr DWORD kControlMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                            OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;

SIZEL PixelsToHimetric(SIZE pixels);
SIZE HimetricToPixels(SIZEL himetric);

/// A text property that is saved with the control, read and written through the control's own IDispatch.
struct PersistedText {
    const wchar_t* name;
    DISPID id;
};

/// What makes one control class differ from the next. Lives as long as the library.
struct ControlDescription {
    const CLSID& classId;
    /// The default source interface, when the control raises events.
    const IID* events = nullptr;
    /// Saved after the extent ("_cx", "_cy").
    std::span<const PersistedText> properties = {};
    bool windowOnly = true;
};

struct DrawInfo {
    HDC dc;
    RECT bounds;
    DWORD aspect = DVASPECT_CONTENT;
    DVTARGETDEVICE* device = nullptr;
};

/// Mixin with everything that a container expects of a control:
///
///     class CFoo : public ComObject<Dual<IFoo>, ActiveXControl> {
///         CFoo() : ComObject(kDescription) {}
///
/// The control stays referenced during each of its window's messages and each activation or deactivation. A derived
/// OnMessage ends by calling this one's. FinalRelease destroys a window that the container left; a derived one that
/// does not call it leaves that window to the destructor, which unbinds it before destroying it.
class ActiveXControl : public IOleObject,
                       public IOleControl,
                       public IOleInPlaceActiveObject,
                       public IOleInPlaceObjectWindowless,
                       public IViewObjectEx,
                       public IDataObject,
                       public IPersistStreamInit,
                       public IPersistStorage,
                       public IPersistPropertyBag,
                       public IQuickActivate,
                       public IProvideClassInfo2,
                       public ISpecifyPropertyPages,
                       public ISupportErrorInfo,
                       public Window,
                       public virtual ComIdentity {
public:
    explicit ActiveXControl(const ControlDescription& description);

    void* Offer(REFIID iid);

    IOleClientSite* ClientSite() const { return clientSite_; }
    /// In HIMETRIC.
    SIZEL Extent() const { return extent_; }

    /// OLEIVERB_INPLACEACTIVATE or OLEIVERB_UIACTIVATE; S_OK without effect while there is no client site.
    HRESULT InPlaceActivate(LONG verb);
    /// Repaints the window, or tells the container that the picture has changed.
    void FireViewChange();
    void SetDirty() { dirty_ = true; }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override { return clientSite_.CopyTo(site); }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override { return OleRegEnumVerbs(description_.classId, verbs); }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* classId) override { return GetClassID(classId); }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* name) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** connections) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IOleWindow, IOleInPlaceActiveObject, IOleInPlaceObjectWindowless
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL active) override { return active ? S_OK : UIDeactivate(); }
    STDMETHODIMP ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(const RECT* place, const RECT* clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }
    STDMETHODIMP GetDropTarget(IDropTarget**) override { return E_NOTIMPL; }

    // IViewObjectEx
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE* device, HDC, HDC dc, const RECTL* bounds, const RECTL*,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* extent) override;
    STDMETHODIMP GetRect(DWORD, RECTL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetViewStatus(DWORD* status) override;
    STDMETHODIMP QueryHitPoint(DWORD aspect, const RECT* bounds, POINT point, LONG, DWORD* hit) override;
    STDMETHODIMP QueryHitRect(DWORD aspect, const RECT* bounds, const RECT* area, LONG, DWORD* hit) override;
    STDMETHODIMP GetNaturalExtent(DWORD aspect, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO* info, SIZEL* extent) override;

    // IDataObject. GetData renders OnDraw as a metafile picture.
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP DUnadvise(DWORD cookie) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** connections) override;

    // IPersistStreamInit, IPersistStorage, IPersistPropertyBag
    STDMETHODIMP GetClassID(CLSID* classId) override { return Return(description_.classId, classId); }
    STDMETHODIMP IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    STDMETHODIMP InitNew() override { return S_OK; }
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
    STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL) override;

    // IQuickActivate, IProvideClassInfo2, ISpecifyPropertyPages, ISupportErrorInfo
    STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) override;
    STDMETHODIMP SetContentExtent(SIZEL* extent) override { return SetExtent(DVASPECT_CONTENT, extent); }
    STDMETHODIMP GetContentExtent(SIZEL* extent) override { return GetExtent(DVASPECT_CONTENT, extent); }
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;
    STDMETHODIMP GetPages(CAUUID* pages) override { return Return(CAUUID{}, pages); }
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

protected:
    /// Null fails the activation. The window is moved to its place afterwards.
    virtual HWND CreateControlWindow(HWND parent, const RECT& place);

    /// False leaves a new window hidden until the control is activated once more or someone else shows it.
    virtual bool ShowsNewWindow() const { return true; }

    /// Draws for WM_PAINT, the view object and the data object. The default fills the bounds with the window colour.
    virtual HRESULT OnDraw(const DrawInfo& info);

    /// Handles WM_PAINT, WM_SETFOCUS, WM_KILLFOCUS, WM_MOUSEACTIVATE and notifications reflected by the container.
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    ComPtr<IUnknown> MessageOwner() override { return KeepAlive(); }
    void FinalRelease() override;

    /// Gives the control the extent that it asks for until the container sets another.
    void SetNaturalExtent(SIZEL extent) { extent_ = naturalExtent_ = extent; }

private:
    HRESULT EnterInPlace();
    void UiActivate();
    void Paint(HDC given);
    void TellSiteOfFocus(bool focused);
    bool HoldsFocus() const;
    std::string Serialized();
    ComPtr<IDispatch> OwnDispatch() { return static_cast<IDispatch*>(FindInterface(IID_IDispatch)); }

    const ControlDescription& description_;
    ComPtr<IOleClientSite> clientSite_;
    ComPtr<IOleInPlaceSite> inPlaceSite_;
    ComPtr<IOleAdviseHolder> oleAdvise_;
    ComPtr<IDataAdviseHolder> dataAdvise_;
    ComPtr<IAdviseSink> viewAdvise_;
    RECT place_{};
    SIZEL extent_;
    SIZEL naturalExtent_;
    bool inPlaceActive_ = false;
    bool uiActive_ = false;
    bool windowless_ = false;
    bool dirty_ = false;
};

/// A control whose window is a child dialog (WS_CHILD) from a template of the resource instance. The template's size
/// is its natural extent.
class CompositeControl : public ActiveXControl {
public:
    CompositeControl(const ControlDescription& description, UINT templateId);

    /// Moves the focus between the dialog's children, and hands what is left to the container.
    STDMETHODIMP TranslateAccelerator(MSG* message) override;

protected:
    HWND CreateControlWindow(HWND parent, const RECT& place) override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT templateId_;
};

} // namespace mivra
