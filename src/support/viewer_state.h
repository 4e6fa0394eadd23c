#pragma once

#include "framework/dispatch.h"
#include "idl/control.h"

namespace mivra {

/// The bits of the word that says what the control is doing.
enum : ULONG {
    VIEWER_STATE_LOADING_DOCUMENT = 0x1,
    VIEWER_STATE_LOADING_PAGE = 0x2,
    VIEWER_STATE_ABORTING_DOCUMENT = 0x4,
    VIEWER_STATE_ABORTING_PAGE = 0x8,
    /// The last document load ended without being aborted.
    VIEWER_STATE_DOCUMENT_LOADED = 0x10,
    VIEWER_STATE_PAGE_LOADED = 0x20,
    VIEWER_STATE_WINDOW_CREATED = 0x40,
    /// Printing is rendering one page.
    VIEWER_STATE_HOST_RESTRICTED = 0x10000,
    VIEWER_STATE_PRINTING = 0x20000,
    VIEWER_STATE_PRINT_CANCELLED = 0x40000,
    VIEWER_STATE_TILES_ENABLED = 0x80000,
    VIEWER_STATE_TILES_SHOWN = 0x100000,
    /// The sheet on display is being switched.
    VIEWER_STATE_DISPLAYING_PAGE = 0x200000,
    /// The print dialog is loading a sheet for its preview.
    VIEWER_STATE_NO_INIT_LOAD_EVENT = 0x400000,
    VIEWER_STATE_SHUTTING_DOWN = 0x800000,
};

/// Holds the state word. The print thread uses it too, so every change is atomic.
class CVnPageViewerState : public ComObject<Dual<IVnPageViewerState>> {
public:
    STDMETHODIMP setState(ULONG mask) override;
    STDMETHODIMP clearState(ULONG mask) override;
    STDMETHODIMP isInState(ULONG mask, long* isSet) override { return Return(static_cast<long>(word_ & mask), isSet); }
    STDMETHODIMP getState(ULONG* state) override { return Return(word_.load(), state); }

private:
    std::atomic<ULONG> word_ = 0;
};

/// A viewer that is null or has no state object reads as 0 and is not changed.
namespace ViewerState {

ComPtr<IVnPageViewerState> Of(IVnPageViewer2* viewer);
/// True when any bit of the mask is set.
bool IsInState(IVnPageViewer2* viewer, ULONG mask);
void SetState(IVnPageViewer2* viewer, ULONG mask);
void ClearState(IVnPageViewer2* viewer, ULONG mask);
ULONG GetState(IVnPageViewer2* viewer);
/// A document and a sheet are loaded, and nothing is being aborted or printed.
bool AllowsPrinting(IVnPageViewer2* viewer);

} // namespace ViewerState
} // namespace mivra
