/*
 * Runs the viewer control in a popup window and keeps a log of the events it raises, each as a
 * line of text with its arguments. An event travels from the control to Sink, which names and
 * describes it, and on to Record, which logs it and runs the hooks whose patterns match. Tests
 * open documents, pump messages until a condition holds, and query the log by the same patterns.
 * Depending on the options, the control sits in a regular ControlSite or in a CarelessSite that
 * never deactivates it.
 */
#include "tests/support/recording_host.h"

#include "framework/text.h"
#include "idl/helpers.h"
#include "idl/model.h"

#include <algorithm>

namespace mivra {
namespace {

// Cuts the first word off the text and returns it: "a b" gives "a" and leaves "b". The last word
// has no space after it, hence the min. An empty text gives an empty word.
std::string_view TakeWord(std::string_view& text)
{
    const std::string_view word = text.substr(0, text.find(' '));
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    return word;
}

std::wstring Describe(const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY: return L"empty";
    case VT_BOOL: return value.boolVal ? L"true" : L"false";
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // Pages are told apart by name, as in "page:Alpha"; other objects only as present or null.
        if (const auto page = ObjectOf<IVnPage>(value)) return L"page:" + GetText(page, &IVnPage::get_Name);
        return value.punkVal ? L"object" : L"null";
    default:
        Variant text;
        // Numbers and the like are logged as the text they convert to. Text with spaces counts as
        // several words when a pattern is matched.
        if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR))) return L"other";
        return std::wstring(TextOf(text));
    }
}

// Names come from the control's own description of its events, as a script host would find them.
ComPtr<ITypeInfo> EventTypeInfo(IDispatch& viewer)
{
    // The viewer's own type information leads to the library that contains it, and the events are
    // looked up there by their identifier.
    ComPtr<ITypeInfo> viewerInfo, eventInfo;
    ComPtr<ITypeLib> library;
    UINT index = 0;
    ThrowIfFailed(viewer.GetTypeInfo(0, LOCALE_USER_DEFAULT, viewerInfo.Put()));
    ThrowIfFailed(viewerInfo->GetContainingTypeLib(library.Put(), &index));
    ThrowIfFailed(library->GetTypeInfoOfGuid(DIID_IVnViewerEvents, eventInfo.Put()));
    return eventInfo;
}

} // namespace

// Each page is filled with one colour, red, green or blue, so a single pixel tells which one is
// shown.
const std::string_view kThreeSheets = R"(<zpx version="1">
  <sheet id="a" name="Alpha" width="400" height="300"><path d="M0,0 H400 V300 H0 z" fill="#f00"/></sheet>
  <sheet id="b" name="Beta" width="400" height="300"><path d="M0,0 H400 V300 H0 z" fill="#0f0"/></sheet>
  <sheet id="c" name="Gamma" width="400" height="300"><path d="M0,0 H400 V300 H0 z" fill="#00f"/></sheet>
</zpx>)";

// Compares word by word and stops at the end of the pattern, so "OnShowUiItem ERROR" also matches
// an event with further words. A "*" takes whatever word stands in its place, and an empty pattern
// matches every event.
bool RecordedEvent::Matches(std::string_view pattern) const
{
    for (std::string_view rest = text; !pattern.empty();) {
        const std::string_view wanted = TakeWord(pattern);
        if (const std::string_view word = TakeWord(rest); wanted != "*" && wanted != word) return false;
    }
    return true;
}

// The flag is looked for in the last argument, so the event must have at least one. If that
// argument is no flag, nothing happens.
void RecordedEvent::MarkHandled() const
{
    if (const auto flag = ObjectOf<IVnHandledFlag>(arguments.back())) flag->put_State(VARIANT_TRUE);
}

// Stays connected for as long as the control lives, so that events raised while it goes are recorded too.
class RecordingHost::Sink : public ComObject<PlainDispatch> {
public:
    // Reads the type information from the host's viewer, which must exist by now.
    explicit Sink(RecordingHost& host) : host_(&host), names_(EventTypeInfo(*host.viewer_.Get())) {}
    // The control's reference can keep the sink alive longer than the host, so the pointer is
    // cleared before the host goes.
    void Detach() { host_ = nullptr; }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return Boundary([&] {
            Bstr name;
            ThrowIfFailed(names_->GetDocumentation(id, name.Put(), nullptr, nullptr, nullptr));
            std::wstring text = name.Text();
            RecordedEvent event;
            // COM passes arguments last first; counting down restores the declared order.
            for (UINT i = parameters->cArgs; i-- > 0;) {
                const Variant& argument = event.arguments.emplace_back(Variant::Kept(parameters->rgvarg[i]));
                // The flag is left out of the text but stays among the arguments, where
                // MarkHandled finds it.
                if (!ObjectOf<IVnHandledFlag>(argument)) text += L' ' + Describe(argument);
            }
            event.text = Narrow(text, CP_UTF8);
            if (host_) host_->Record(event);
        });
    }

private:
    void* FindInterface(REFIID iid) override
    {
        // The control may ask for the event interface by its own identifier. As a dispinterface it
        // is called through IDispatch, so that is what it gets.
        return ComObject::FindInterface(iid == DIID_IVnViewerEvents ? IID_IDispatch : iid);
    }

    RecordingHost* host_;
    ComPtr<ITypeInfo> names_;
};

// Activates the control in the host's window and never deactivates it. It holds no reference to the control.
class RecordingHost::CarelessSite
    : public ComObject<IOleClientSite, Chain<IOleInPlaceSite, IOleWindow>, IServiceProvider> {
public:
    // Copies what it needs and shares the services, so it does not refer to the host afterwards.
    CarelessSite(const RecordingHost& host)
        : window_(host.TopWindow()), options_(host.options_), services_(host.services_)
    {
    }

    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return Refuse(moniker); }
    STDMETHODIMP GetContainer(IOleContainer** container) override { return Refuse(container); }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP GetWindow(HWND* window) override { return Return(window_, window); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* place, RECT* clip,
                                  OLEINPLACEFRAMEINFO*) override
    {
        if (!frame || !document || !place || !clip) return E_POINTER;
        *frame = nullptr;
        *document = nullptr;
        *place = *clip = ClientRectOf(window_);
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(const RECT*) override { return S_OK; }

    STDMETHODIMP QueryService(REFGUID id, REFIID iid, void** out) override
    {
        // The options decide what is offered, as they do for the regular site in the host's
        // constructor.
        const bool offered =
            (id == IID_IVnServiceHandler && options_.services) || (id == IID_IVnFrameHandler && options_.frameHandler);
        return offered ? services_->QueryInterface(iid, out) : Refuse(out);
    }

private:
    template <class T>
    static HRESULT Refuse(T** out)
    {
        // COM callers expect a null pointer beside a failure.
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }

    HWND window_;
    HostOptions options_;
    ComPtr<RecordingServices> services_;
};

RecordingHost::RecordingHost(HostOptions options) : options_(options), services_(Make<RecordingServices>())
{
    static constexpr WindowClass kClass{L"RecordingHost"};
    top_.Create(kClass, nullptr, {0, 0, options.size.cx, options.size.cy}, WS_POPUP | WS_CLIPCHILDREN);
    ShowWindow(TopWindow(), SW_SHOWNA);
    // Offered before the control is activated, so that it can find the services from the start.
    if (options.services) site_.OfferService(IID_IVnServiceHandler, services_->KeepAlive());
    if (options.frameHandler) site_.OfferService(IID_IVnFrameHandler, services_->KeepAlive());

    ThrowIfFailed(
        CoCreateInstance(CLSID_CVnPageViewer, nullptr, CLSCTX_INPROC_SERVER, IID_IVnMivraViewer2, viewer_.PutVoid()));
    // Connected before activation, so that events raised during it are recorded too. The cookie is
    // not kept, because the sink is never disconnected.
    sink_ = Make<Sink>(*this);
    ComPtr<IConnectionPoint> events;
    DWORD cookie = 0;
    ThrowIfFailed(viewer_.As<IConnectionPointContainer>()->FindConnectionPoint(DIID_IVnViewerEvents, events.Put()));
    ThrowIfFailed(events->Advise(sink_, &cookie));
    if (options.activate) ThrowIfFailed(Activate());
}

RecordingHost::~RecordingHost()
{
    // Hooks refer to the test's variables, which may be gone by now.
    ClearHooks();
    services_->onCall = nullptr;
    // Closing may raise more events, which must not reach a host that is being destroyed. A test
    // that wants to see them calls Close itself, while the sink is still attached.
    sink_->Detach();
    Close();
}

HRESULT RecordingHost::Activate()
{
    // The regular site can be closed later; the careless one goes through the bare steps of
    // setting the site and asking for in-place activation.
    if (options_.closes) return site_.Host(TopWindow(), ClientRectOf(TopWindow()), viewer_);
    const auto control = viewer_.As<IOleObject>();
    const auto site = Make<CarelessSite>(*this);
    const RECT area = ClientRectOf(TopWindow());
    ThrowIfFailed(control->SetClientSite(site));
    return control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, TopWindow(), &area);
}

void RecordingHost::Close()
{
    site_.Close();
    // Code that runs after this finds viewer_ null, as WaitUntilLoaded allows for.
    viewer_.Reset();
}

HWND RecordingHost::ControlWindow() const
{
    // With the careless site, site_ hosts nothing, so the control itself is asked. The result is
    // null when it has no window.
    if (options_.closes) return site_.ControlWindow();
    HWND window = nullptr;
    const auto control = viewer_.As<IOleWindow>();
    return control && SUCCEEDED(control->GetWindow(&window)) ? window : nullptr;
}

void RecordingHost::Resize(int width, int height)
{
    MoveTo(TopWindow(), {0, 0, width, height});
    MoveTo(site_.Handle(), {0, 0, width, height});
}

HWND RecordingHost::ViewWindow() const
{
    Variant window;
    viewer_->get__ClientWindow(window.Put());
    return static_cast<HWND>(HandleOf(window));
}

COLORREF RecordingHost::ViewPixel(int x, int y) const
{
    // Lets waiting paint messages through first, so that the pixel is up to date.
    PumpMessages();
    return GetPixel(WindowDc(ViewWindow()), x, y);
}

bool RecordingHost::Open(std::string_view documentText)
{
    return OpenFile(WriteFile(documentText));
}

bool RecordingHost::OpenFile(const std::wstring& path)
{
    // Only S_OK will do: any other result, even another success code, returns false without
    // waiting.
    return viewer_->put_SourcePath(Bstr(path)) == S_OK && WaitUntilLoaded();
}

std::wstring RecordingHost::WriteFile(std::string_view content)
{
    // The counter gives every document a new name, document1.zpx and then document2.zpx, so
    // opening the same text twice uses two paths.
    return folder_.Write(FormatText(L"document%d.zpx", ++filesWritten_), content);
}

bool RecordingHost::WaitUntilLoaded()
{
    // Also false once the viewer is gone, since a hook may close the host while messages are
    // pumped.
    const auto is = [&](HRESULT (STDMETHODCALLTYPE IVnPageViewer2::*getter)(VARIANT_BOOL*)) {
        VARIANT_BOOL answer = VARIANT_FALSE;
        return viewer_ && SUCCEEDED((viewer_.Get()->*getter)(&answer)) && answer;
    };
    // Waiting ends when the viewer is gone, or when the document is loaded and its page is too. A
    // document without a current page has an empty page name and ends the wait as well, rather
    // than running into the time limit; the final check then returns false.
    const auto settled = [&] {
        PumpMessages();
        return !viewer_ ||
               (is(&IVnPageViewer2::get_DocumentLoaded) && (is(&IVnPageViewer2::get_PageLoaded) || PageName().empty()));
    };
    return PumpUntil(settled) && is(&IVnPageViewer2::get_PageLoaded);
}

std::wstring RecordingHost::PageName() const
{
    Variant page;
    viewer_->get_Page(page.Put());
    return GetText(ObjectOf<IVnPage>(page), &IVnPage::get_Name);
}

void RecordingHost::On(std::string pattern, std::function<void(const RecordedEvent&)> hook)
{
    // The false keeps the hook for every later match, where Once passes true to have it dropped
    // after the first.
    hooks_.push_back({std::move(pattern), std::move(hook), false});
}

void RecordingHost::Once(std::string pattern, std::function<void(const RecordedEvent&)> hook)
{
    hooks_.push_back({std::move(pattern), std::move(hook), true});
}

void RecordingHost::Veto(std::string pattern)
{
    // Stays in force like any hook from On. The events it matches must carry the flag as their
    // last argument for this to have an effect.
    On(std::move(pattern), &RecordedEvent::MarkHandled);
}

EventLog RecordingHost::Log(std::initializer_list<std::string_view> patterns) const
{
    EventLog log;
    // Keeps the order of arrival, and an event that matches several patterns is listed once.
    for (const RecordedEvent& event : events_)
        if (std::any_of(patterns.begin(), patterns.end(), [&](auto pattern) { return event.Matches(pattern); }))
            log.push_back(event.text);
    return log;
}

const RecordedEvent* RecordingHost::Last(std::string_view pattern) const
{
    // Searches from the newest event back. The pointer leads into the host's own log, so copy
    // whatever must outlast a change to it.
    const auto found =
        std::find_if(events_.rbegin(), events_.rend(), [&](auto& event) { return event.Matches(pattern); });
    return found == events_.rend() ? nullptr : &*found;
}

bool RecordingHost::WaitForEvent(std::string_view pattern)
{
    // Events already in the log count too; to wait for a new one, clear the log first.
    return PumpUntil([&] { return Last(pattern) != nullptr; });
}

void RecordingHost::Record(const RecordedEvent& event)
{
    // Logged before the hooks run, so a hook can already find the event with Last.
    events_.push_back(event);
    // Unless the test asks for dialogs, these three are marked as handled before any hook sees
    // them.
    for (const char* dialog : {"OnShowUiItem ERROR", "OnShowUiItem WARNING", "OnShowUiItem MISSINGFONTS"})
        if (!options_.dialogs && event.Matches(dialog)) event.MarkHandled();

    // A hook may raise further events and change the hooks.
    std::vector<Hook> due;
    std::copy_if(hooks_.begin(), hooks_.end(), std::back_inserter(due),
                 [&](auto& hook) { return event.Matches(hook.pattern); });
    // One-time hooks go before any hook runs, so the same event raised again from inside a hook
    // does not run them twice.
    std::erase_if(hooks_, [&](const Hook& hook) { return hook.once && event.Matches(hook.pattern); });
    // Runs the copies, so a hook that clears or adds hooks does not disturb this loop. The event
    // is the caller's object and not the entry in the log, so it stays valid when nested events
    // make the log grow.
    for (const Hook& hook : due) hook.run(event);
}

} // namespace mivra
