/*
 * Raises the viewer's events for its listeners. The FireOn methods pass their arguments on under
 * an event id, and where a listener may answer, it does so by setting a handled flag object that
 * travels with the event. The Do methods create such a flag, fire the event and return what the
 * flag says, and their underscored counterparts give automation callers the same answer as a
 * VARIANT_BOOL. FireOnEndDraw also completes a history save that a page load has asked for.
 */
#include "control/page_viewer.h"

#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/viewer_events.h"

namespace mivra {

void CVnPageViewer::FireOnBeginDraw(long reason, IDispatch* rect)
{
    Fire(ViewerEvents::OnBeginDraw, reason, rect);
}

void CVnPageViewer::FireOnEndDraw(long reason, const VARIANT& result)
{
    Enter([&] {
        Fire(ViewerEvents::OnEndDraw, reason, result);
        // Saving waits until listeners have been told. The flag is cleared only when the save
        // succeeds, so a failed save is tried again after the next draw; without the flag,
        // _SaveHistory is not called at all.
        if (history_.saveAfterDraw && SUCCEEDED(_SaveHistory())) history_.saveAfterDraw = false;
    });
}

// In this and the other input events the flag belongs to the caller, who has to create it
// beforehand and read it after the call, as DoExecuteURL does for links.
void CVnPageViewer::FireOnMouseMove(long buttons, long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnMouseMove, buttons, x, y, handled);
}

void CVnPageViewer::FireOnLButtonDown(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnLButtonDown, x, y, handled);
}

void CVnPageViewer::FireOnLButtonUp(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnLButtonUp, x, y, handled);
}

void CVnPageViewer::FireOnLButtonDblClick(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnLButtonDblClick, x, y, handled);
}

void CVnPageViewer::FireOnMButtonDown(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnMButtonDown, x, y, handled);
}

void CVnPageViewer::FireOnMButtonUp(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnMButtonUp, x, y, handled);
}

void CVnPageViewer::FireOnMButtonDblClick(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnMButtonDblClick, x, y, handled);
}

void CVnPageViewer::FireOnRButtonDown(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnRButtonDown, x, y, handled);
}

void CVnPageViewer::FireOnRButtonUp(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnRButtonUp, x, y, handled);
}

void CVnPageViewer::FireOnRButtonDblClick(long x, long y, IDispatch* handled)
{
    Fire(ViewerEvents::OnRButtonDblClick, x, y, handled);
}

void CVnPageViewer::FireOnMouseWheel(long x, long y, long delta, IDispatch* handled)
{
    Fire(ViewerEvents::OnMouseWheel, x, y, delta, handled);
}

void CVnPageViewer::FireOnKeyDown(long key, IDispatch* handled)
{
    Fire(ViewerEvents::OnKeyDown, key, handled);
}

void CVnPageViewer::FireOnKeyUp(long key, IDispatch* handled)
{
    Fire(ViewerEvents::OnKeyUp, key, handled);
}

void CVnPageViewer::FireOnOverObject(IDispatch* node, IDispatch* handled)
{
    Fire(ViewerEvents::OnOverObject, node, handled);
}

// Carries no flag, unlike the over and select events, so a listener is told of the leaving but
// cannot answer.
void CVnPageViewer::FireOnLeaveObject(IDispatch* node)
{
    Fire(ViewerEvents::OnLeaveObject, node);
}

void CVnPageViewer::FireOnSelectObject(IDispatch* node, IDispatch* handled)
{
    Fire(ViewerEvents::OnSelectObject, node, handled);
}

void CVnPageViewer::FireOnCommand(long message, long wParam, long lParam, IDispatch* handled)
{
    Fire(ViewerEvents::OnCommand, message, wParam, lParam, handled);
}

void CVnPageViewer::FireOnExecuteURL(IDispatch* link, long index, IDispatch* handled)
{
    Fire(ViewerEvents::OnExecuteURL, link, index, handled);
}

void CVnPageViewer::FireOnOverURL(long x, long y, IDispatch* link, IDispatch* handled)
{
    Fire(ViewerEvents::OnOverURL, x, y, link, handled);
}

void CVnPageViewer::FireOnLeaveURL(long x, long y, IDispatch* link)
{
    Fire(ViewerEvents::OnLeaveURL, x, y, link);
}

// True means that a listener set the flag. Both branches pass the same arguments, with an empty
// Variant in the place where FireOnUnloadItem gives the item's state.
bool CVnPageViewer::FireOnInitLoadItem(std::wstring_view type, IDispatch* item)
{
    const auto handled = HandledFlag::Create();
    // Only a sheet's load can be refused.
    if (type == UiItem::kSheet)
        Fire(ViewerEvents::OnInitLoadItem, type, Variant(), item, handled);
    else
        Announce(ViewerEvents::OnInitLoadItem, type, Variant(), item, handled);
    return HandledFlag::IsHandled(handled);
}

bool CVnPageViewer::FireOnUnloadItem(std::wstring_view type, const VARIANT& state, IDispatch* item)
{
    const auto handled = HandledFlag::Create();
    Fire(ViewerEvents::OnUnloadItem, type, state, item, handled);
    // The selection is cleared after listeners have been told and whatever they answered, so no
    // node of the departing item stays selected. Boundary contains a failure here, so the
    // listeners' answer is still returned.
    Boundary([&] { DoSelectObject(nullptr); });
    return HandledFlag::IsHandled(handled);
}

// The flag is new for each call, so an answer to an earlier link cannot carry over. True means
// that a listener dealt with the link; nothing is opened here, so false leaves that to the caller.
bool CVnPageViewer::DoExecuteURL(IDispatch* link, long index)
{
    const auto handled = HandledFlag::Create();
    FireOnExecuteURL(link, index, handled);
    return HandledFlag::IsHandled(handled);
}

// Works like DoExecuteURL, with the pointer's position in place of the link index.
bool CVnPageViewer::DoOverURL(long x, long y, IDispatch* link)
{
    const auto handled = HandledFlag::Create();
    FireOnOverURL(x, y, link, handled);
    return HandledFlag::IsHandled(handled);
}

void CVnPageViewer::DoLeaveURL(long x, long y, IDispatch* link)
{
    FireOnLeaveURL(x, y, link);
}

// Lets automation raise the event and learn the outcome: the HRESULT tells whether the call
// worked, and handled tells what the listeners decided.
STDMETHODIMP CVnPageViewer::_DoExecuteURL(IDispatch* link, long index, VARIANT_BOOL* handled)
{
    return Enter([&] { return Return(ToVariantBool(DoExecuteURL(link, index)), handled); });
}

STDMETHODIMP CVnPageViewer::_DoOverURL(long x, long y, IDispatch* link, VARIANT_BOOL* handled)
{
    return Enter([&] { return Return(ToVariantBool(DoOverURL(x, y, link)), handled); });
}

STDMETHODIMP CVnPageViewer::_DoLeaveURL(long x, long y, IDispatch* link, VARIANT_BOOL* handled)
{
    return Enter([&] {
        DoLeaveURL(x, y, link);
        // The leave event has no flag to set, so the answer is false in every case; the parameter
        // keeps the same shape as in the two methods above.
        return Return(VARIANT_FALSE, handled);
    });
}

} // namespace mivra
