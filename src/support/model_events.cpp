/*
 * Turns calls that arrive on five COM event interfaces into the typed events declared in
 * model_events.h. Each interface has one class here, whose methods hold no logic: they hand the
 * matching event object and their own arguments to Dispatch and return its HRESULT to the caller.
 * The kInterface definitions at the end tie an interface ID and an event count to the MakeSink
 * function for the class. Other sources reach the classes through those definitions, since the
 * class names are local to this one.
 */
#include "support/model_events.h"

#include "idl/model.h"

namespace mivra {
namespace {

// The inherited EventSink constructor is the only way to set the sink up, and the class adds no
// state of its own. An event added to the interface needs three edits that agree: an override
// here, an Event with the next index in the header, and a higher count in kInterface.
class Impl_IVnDocumentEvents : public ComObject<IVnDocumentEvents>, public EventSink {
public:
    using EventSink::EventSink;

    STDMETHODIMP OnDocumentLoadBegin(IDispatch* document) override
    {
        // The namespace prefix is needed: inside the class the plain name would find this method
        // and not the event object.
        return Dispatch(DocumentEvents::OnDocumentLoadBegin, document);
    }
    STDMETHODIMP OnDocumentLoadEnd(IDispatch* document, long result) override
    {
        return Dispatch(DocumentEvents::OnDocumentLoadEnd, document, result);
    }
    STDMETHODIMP OnVnPageAvailable(IDispatch* page) override
    {
        return Dispatch(DocumentEvents::OnVnPageAvailable, page);
    }
};

// Numbers its events apart from the other document interface: OnPageAvailable is index 0 here,
// while OnVnPageAvailable is index 2 there. They are two events, and each needs its own handler.
class Impl_IVnMivraDocumentEvents : public ComObject<IVnMivraDocumentEvents>, public EventSink {
public:
    using EventSink::EventSink;

    STDMETHODIMP OnPageAvailable(IDispatch* page) override
    {
        return Dispatch(MivraDocumentEvents::OnPageAvailable, page);
    }
    STDMETHODIMP OnDocumentProgress(long percent) override
    {
        return Dispatch(MivraDocumentEvents::OnDocumentProgress, percent);
    }
    // COM passes the VARIANT by value, and the parameter ends with the call. The event declares
    // const VARIANT&, so a handler that wants to keep the data must make its own copy.
    STDMETHODIMP OnDocumentError(ULONG group, long code, VARIANT data, VARIANT_BOOL fatal) override
    {
        return Dispatch(MivraDocumentEvents::OnDocumentError, group, code, data, fatal);
    }
    STDMETHODIMP OnDocumentWarning(ULONG group, long code, VARIANT data) override
    {
        return Dispatch(MivraDocumentEvents::OnDocumentWarning, group, code, data);
    }
    STDMETHODIMP OnBookmarks(IDispatch* root) override { return Dispatch(MivraDocumentEvents::OnBookmarks, root); }
    STDMETHODIMP OnDocumentProperties(IDispatch* properties) override
    {
        return Dispatch(MivraDocumentEvents::OnDocumentProperties, properties);
    }
    // A handler answers through handled. The pointer goes on as received and nothing is written
    // through it here, so the starting value is the caller's.
    STDMETHODIMP OnDocumentVersion(long version, BSTR type, VARIANT_BOOL* handled) override
    {
        return Dispatch(MivraDocumentEvents::OnDocumentVersion, version, type, handled);
    }
};

// The four events take the same argument types, so naming the wrong one in a Dispatch call would
// still compile. The event name has to be checked against the method by eye.
class Impl_IMarkupEvents : public ComObject<IMarkupEvents>, public EventSink {
public:
    using EventSink::EventSink;

    STDMETHODIMP OnMarkupCreated(IDispatch* markup, BSTR page) override
    {
        return Dispatch(MarkupEvents::OnMarkupCreated, markup, page);
    }
    STDMETHODIMP OnDeletingMarkup(IDispatch* markup, BSTR page) override
    {
        return Dispatch(MarkupEvents::OnDeletingMarkup, markup, page);
    }
    STDMETHODIMP OnMarkupModified(IDispatch* markup, BSTR page) override
    {
        return Dispatch(MarkupEvents::OnMarkupModified, markup, page);
    }
    STDMETHODIMP OnMarkupSelected(IDispatch* markup, BSTR page) override
    {
        return Dispatch(MarkupEvents::OnMarkupSelected, markup, page);
    }
};

// The overrides stand in index order, 0 to 13, which makes the count in kInterface easy to check.
// COM does not depend on that order, as the vtable layout comes from IVnPageEvents.
class Impl_IVnPageEvents : public ComObject<IVnPageEvents>, public EventSink {
public:
    using EventSink::EventSink;

    STDMETHODIMP OnBeginCanvasUpdate(ULONG reason, IDispatch* area) override
    {
        return Dispatch(PageEvents::OnBeginCanvasUpdate, reason, area);
    }
    // Only the reason comes with the end of an update. A handler that needs the area then has to
    // remember it from OnBeginCanvasUpdate.
    STDMETHODIMP OnEndCanvasUpdate(ULONG reason) override { return Dispatch(PageEvents::OnEndCanvasUpdate, reason); }
    STDMETHODIMP OnPageProgress(long percent) override { return Dispatch(PageEvents::OnPageProgress, percent); }
    STDMETHODIMP OnPageLoadBegin(IDispatch* page) override { return Dispatch(PageEvents::OnPageLoadBegin, page); }
    STDMETHODIMP OnPageLoadEnd(IDispatch* page, long result) override
    {
        return Dispatch(PageEvents::OnPageLoadEnd, page, result);
    }
    STDMETHODIMP OnUpdatedThumbnail(IDispatch* page) override { return Dispatch(PageEvents::OnUpdatedThumbnail, page); }
    STDMETHODIMP OnCollectionChanged(BSTR collection, BSTR item) override
    {
        return Dispatch(PageEvents::OnCollectionChanged, collection, item);
    }
    STDMETHODIMP OnSetView(BSTR view) override { return Dispatch(PageEvents::OnSetView, view); }
    STDMETHODIMP OnPaperColorReceived(OLE_COLOR color) override
    {
        return Dispatch(PageEvents::OnPaperColorReceived, color);
    }
    // Scene warnings and errors carry no group, unlike OnPageWarning and OnPageError, so the two
    // kinds cannot share a handler signature.
    STDMETHODIMP OnSceneWarning(ULONG code, VARIANT data) override
    {
        return Dispatch(PageEvents::OnSceneWarning, code, data);
    }
    STDMETHODIMP OnSceneError(ULONG code, VARIANT data) override
    {
        return Dispatch(PageEvents::OnSceneError, code, data);
    }
    STDMETHODIMP OnResourceLoadBegin(IDispatch* resource, VARIANT_BOOL* handled) override
    {
        return Dispatch(PageEvents::OnResourceLoadBegin, resource, handled);
    }
    // Takes the same arguments as OnPageLoadEnd but is an event of its own, index 12 against 4.
    STDMETHODIMP OnPageLoadPrivateData(IDispatch* page, long result) override
    {
        return Dispatch(PageEvents::OnPageLoadPrivateData, page, result);
    }
    STDMETHODIMP OnPaperChanged(IDispatch* page) override { return Dispatch(PageEvents::OnPaperChanged, page); }
};

class Impl_IVnMivraPageEvents : public ComObject<IVnMivraPageEvents>, public EventSink {
public:
    using EventSink::EventSink;

    STDMETHODIMP OnPageError(ULONG group, long code, VARIANT data, VARIANT_BOOL fatal) override
    {
        return Dispatch(MivraPageEvents::OnPageError, group, code, data, fatal);
    }
    STDMETHODIMP OnPageWarning(ULONG group, long code, VARIANT data) override
    {
        return Dispatch(MivraPageEvents::OnPageWarning, group, code, data);
    }
    // With no arguments the event is passed alone, which matches Event<> in the header.
    STDMETHODIMP OnObjectDefinitionChanged() override { return Dispatch(MivraPageEvents::OnObjectDefinitionChanged); }
    STDMETHODIMP OnPagePropertiesChanged() override { return Dispatch(MivraPageEvents::OnPagePropertiesChanged); }
};

} // namespace

// The count must stay one above the highest index in the namespace: 3 for the indices 0 to 2. It
// is written by hand and does not follow the header.
const EventInterface DocumentEvents::kInterface{IID_IVnDocumentEvents, 3, MakeSink<Impl_IVnDocumentEvents>};
const EventInterface MivraDocumentEvents::kInterface{IID_IVnMivraDocumentEvents, 7,
                                                     MakeSink<Impl_IVnMivraDocumentEvents>};
const EventInterface MarkupEvents::kInterface{IID_IMarkupEvents, 4, MakeSink<Impl_IMarkupEvents>};
const EventInterface PageEvents::kInterface{IID_IVnPageEvents, 14, MakeSink<Impl_IVnPageEvents>};
const EventInterface MivraPageEvents::kInterface{IID_IVnMivraPageEvents, 4, MakeSink<Impl_IVnMivraPageEvents>};

} // namespace mivra
