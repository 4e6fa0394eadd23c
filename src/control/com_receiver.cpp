/*
 * Connects events of the document, the page and the control itself to calls on the control. Each
 * Hook method passes its events through Route, which stores a handler in the receiver for that
 * source; the matching Unhook method later drops that receiver's handlers together. When an event
 * arrives, the handler locks its link to the control and passes the arguments on. Attach has to
 * supply the link before anything is hooked.
 */
#include "control/com_receiver.h"

#include "control/page_viewer.h"
#include "support/model_events.h"
#include "support/viewer_events.h"
#include "ui/page_viewer_ui.h"

namespace mivra {

// Calls `handler(control, arguments...)`. The source never learns how the control fared.
template <class... Parameters, class Handler>
void CMivraViewerComReceiver::Route(EventReceiver& receiver, IUnknown* source, const Event<Parameters...>& event,
                                    Handler handler)
{
    // Each handler keeps its own copy of the link and locks it anew for every event. If no control
    // comes back, the event is dropped; otherwise the scope lasts until the call is over.
    receiver.Hook(source, event, [link = viewer_, handler](Parameters... arguments) {
        // std::invoke accepts both kinds of handler used below: member functions whose parameters
        // fit the event, and lambdas that drop or change some.
        if (const ViewerScope viewer = link.Lock()) std::invoke(handler, *viewer, arguments...);
    });
}

void CMivraViewerComReceiver::HookDocumentEvents(IVnDocument* document)
{
    using namespace DocumentEvents;
    using namespace MivraDocumentEvents;
    using Viewer = CVnPageViewer;
    // Binds the receiver once, so that each event hooked here is also released by
    // UnhookDocumentEvents.
    const auto route = [&](IUnknown* source, const auto& event, auto handler) {
        Route(documentEvents_, source, event, handler);
    };

    route(document, OnDocumentLoadBegin, [](Viewer& viewer, IDispatch*) { viewer.OnDocumentLoadBegin(); });
    route(document, OnDocumentLoadEnd,
          [](Viewer& viewer, IDispatch*, long result) { viewer.OnDocumentLoadEnd(result); });
    route(document, OnVnPageAvailable, &Viewer::OnPageAvailable);

    // These events belong to an interface that a document may lack. They share the receiver with
    // the standard ones, so both sets are unhooked together.
    const auto extended = QueryInterfaceOrNull<IVnMivraDocument>(document);
    route(extended, OnDocumentProgress, &Viewer::OnDocumentProgress);
    // The final flag of the event is not passed on.
    route(extended, OnDocumentError, [](Viewer& viewer, ULONG group, long code, const VARIANT& data, VARIANT_BOOL) {
        viewer.ReportError(group, code, data);
    });
    route(extended, OnDocumentWarning, &Viewer::ReportWarning);
    route(extended, OnBookmarks, [](Viewer& viewer, IDispatch*) { viewer.OnBookmarks(); });
    route(extended, OnDocumentProperties, &Viewer::OnDocumentProperties);
}

void CMivraViewerComReceiver::HookPageEvents(IVnPage* page)
{
    using namespace PageEvents;
    using namespace MivraPageEvents;
    using Viewer = CVnPageViewer;
    // Page events have their own receiver, so they can be unhooked for a change of page while the
    // document's stay connected.
    const auto route = [&](IUnknown* source, const auto& event, auto handler) {
        Route(pageEvents_, source, event, handler);
    };

    route(page, OnPageProgress, &Viewer::OnPageProgress);
    route(page, OnPageLoadBegin, [](Viewer& viewer, IDispatch*) { viewer.SuspendLinksForPageLoad(); });
    route(page, OnPageLoadEnd, &Viewer::OnPageLoadEnd);
    route(page, OnUpdatedThumbnail, &Viewer::OnUpdatedThumbnail);
    route(page, OnCollectionChanged, &Viewer::OnCollectionChanged);
    route(page, OnSetView, &Viewer::OnSetView);
    // The colour itself is dropped; the control learns only that one has arrived.
    route(page, OnPaperColorReceived, [](Viewer& viewer, OLE_COLOR) { viewer.OnPaperColorReceived(); });
    route(page, OnSceneWarning, &Viewer::OnSceneWarning);
    route(page, OnSceneError, &Viewer::OnSceneError);
    route(page, OnBeginCanvasUpdate, &Viewer::FireOnBeginDraw);
    // The page's event carries just a reason, so the control's second argument is filled with an
    // unsigned zero.
    route(page, OnEndCanvasUpdate, [](Viewer& viewer, ULONG reason) { viewer.FireOnEndDraw(reason, Variant(0ul)); });
    // A change of paper is treated as a new thumbnail of the page that is current when the event
    // arrives, whatever object the event names.
    route(page, OnPaperChanged, [](Viewer& viewer, IDispatch*) { viewer.OnUpdatedThumbnail(viewer.CurrentPage()); });

    const auto extended = QueryInterfaceOrNull<IVnMivraPage>(page);
    route(extended, OnPageError, [](Viewer& viewer, ULONG group, long code, const VARIANT& data, VARIANT_BOOL) {
        viewer.ReportPageError(group, code, data);
    });
    route(extended, OnPageWarning, &Viewer::ReportPageWarning);
    route(extended, OnObjectDefinitionChanged, &Viewer::OnObjectDefinitionChanged);
    route(extended, OnPagePropertiesChanged, &Viewer::OnPagePropertiesChanged);
}

// Here the control is the source as well as the target: its own automation object fires the event.
// Without a control there is nothing to hook, and the method returns.
void CMivraViewerComReceiver::HookViewerEvents()
{
    const ViewerScope scope = viewer_.Lock();
    if (!scope) return;
    Route(viewerEvents_, scope->Automation(), ViewerEvents::OnShowUiItem,
          [](CVnPageViewer& viewer, BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled) {
              // The user interface is looked up at each event, and without one the item is left
              // unhandled here.
              if (CVnPageViewerUI* ui = viewer.Ui()) ui->HandleShownItem(TextOf(name), state, data, handled);
          });
}

} // namespace mivra
