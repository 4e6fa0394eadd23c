#pragma once

#include "control/viewer_scope.h"
#include "idl/control.h"
#include "idl/model.h"
#include "support/event_receiver.h"

namespace mivra {

// Listens to the document, to the page on display and to the control's own OnShowUiItem, and turns
// each event into a call of the control. A source that lacks an event interface is heard in part.
class CMivraViewerComReceiver : public ComObject<Dual<IMivraViewerComReceiver>> {
public:
    void Attach(ViewerLink viewer) { viewer_ = std::move(viewer); }

    void HookDocumentEvents(IVnDocument* document);
    void UnhookDocumentEvents() { documentEvents_.UnhookAll(); }
    void HookPageEvents(IVnPage* page);
    void UnhookPageEvents() { pageEvents_.UnhookAll(); }
    void HookViewerEvents();
    void UnhookViewerEvents() { viewerEvents_.UnhookAll(); }

private:
    template <class... Parameters, class Handler>
    void Route(EventReceiver& receiver, IUnknown* source, const Event<Parameters...>& event, Handler handler);

    ViewerLink viewer_;
    EventReceiver documentEvents_;
    EventReceiver pageEvents_;
    EventReceiver viewerEvents_;
};

} // namespace mivra
