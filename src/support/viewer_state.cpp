/*
 * Keeps the viewer's state flags in one atomic word and lets other code reach them through a
 * viewer pointer. The ViewerState functions look the state object up anew on each call and go
 * through its COM interface. Two calls in a row are not atomic together, so a test of several
 * flags has to work on a single reading.
 */
#include "support/viewer_state.h"

namespace mivra {

STDMETHODIMP CVnPageViewerState::setState(ULONG mask)
{
    // One atomic read-modify-write, so a bit that another thread changes at the same moment is not
    // lost.
    word_ |= mask;
    return S_OK;
}

STDMETHODIMP CVnPageViewerState::clearState(ULONG mask)
{
    word_ &= ~mask;
    return S_OK;
}

ComPtr<IVnPageViewerState> ViewerState::Of(IVnPageViewer2* viewer)
{
    ComPtr<IDispatch> state;
    if (!viewer || FAILED(viewer->get__StateManager(state.Put()))) return nullptr;
    return state.As<IVnPageViewerState>();
}

bool ViewerState::IsInState(IVnPageViewer2* viewer, ULONG mask)
{
    // Stays 0 without a state object. Otherwise it receives the masked bits themselves, not 1,
    // hence the comparison with 0.
    long isSet = 0;
    if (const auto state = Of(viewer)) state->isInState(mask, &isSet);
    return isSet != 0;
}

void ViewerState::SetState(IVnPageViewer2* viewer, ULONG mask)
{
    if (const auto state = Of(viewer)) state->setState(mask);
}

void ViewerState::ClearState(IVnPageViewer2* viewer, ULONG mask)
{
    if (const auto state = Of(viewer)) state->clearState(mask);
}

ULONG ViewerState::GetState(IVnPageViewer2* viewer)
{
    ULONG word = 0;
    if (const auto state = Of(viewer)) state->getState(&word);
    return word;
}

bool ViewerState::AllowsPrinting(IVnPageViewer2* viewer)
{
    constexpr ULONG kNeeded = VIEWER_STATE_DOCUMENT_LOADED | VIEWER_STATE_PAGE_LOADED;
    constexpr ULONG kBarring = VIEWER_STATE_ABORTING_DOCUMENT | VIEWER_STATE_ABORTING_PAGE | VIEWER_STATE_PRINTING |
                               VIEWER_STATE_HOST_RESTRICTED;
    // All needed bits must be set and all barring bits clear, judged on one snapshot. 0x30 passes,
    // 0x10 lacks the page, 0x20030 is printing; bits outside both masks, such as 0x80000, do not
    // matter.
    return (GetState(viewer) & (kNeeded | kBarring)) == kNeeded;
}

} // namespace mivra
