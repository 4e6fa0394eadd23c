#pragma once

#include "framework/control.h"
#include "framework/dispatch.h"
#include "idl/control.h"
#include "support/ui_item_names.h"
#include "support/viewer_events.h"

namespace mivra {

/// What makes one pane class differ from the next. Lives as long as the library.
struct PaneDescription {
    ControlDescription control;
    UINT templateId;
    /// 0 for a pane without an accelerator table: it keeps a composite control's dialog keys.
    UINT acceleratorsId = 0;
    /// The list or tree of a ContentPane, and the band that it reports the focus for.
    int mainChildId = 0;
    std::wstring_view band = {};
    /// Whether the window is hidden when it is made, and whether Bind activates the pane and hides it. Whoever
    /// places a hidden pane shows it.
    bool hidesWhenCreated = true;
    bool hidesWhenBound = true;
    /// Whether WM_CLOSE destroys the window. Otherwise the composite control's own handling has it.
    bool destroysOnClose = true;
    /// WM_INITDIALOG's answer, whether the dialog manager may give the focus to the first child. It does so only for
    /// a template that is visible, and no pane's is, so a pane never takes the focus when it is made.
    BOOL initDialogAnswer = TRUE;
};

/// The frame of every pane: a composite control that is bound to a viewer, follows its events and has an accelerator
/// table. Panes with a list or a tree build on ContentPane. Either is a mixin:
///
///     class CFooCtrl : public ComObject<Dual<IFooCtrl>, ContentPane> {
///         CFooCtrl() : ComObject(kDescription) {}
///
/// A pane never keeps its viewer alive, and calls it no more once it has gone.
class PaneControl : public CompositeControl {
public:
    explicit PaneControl(const PaneDescription& description);

    /// The pane's table first, then PassOnKey. S_FALSE while another call runs.
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    /// TranslateAccelerator for a key message of the pane's own window.
    HRESULT TranslateKey(UINT message, WPARAM key, LPARAM flags);
    /// True when the table makes a command for the pane of this key, with the modifiers now held.
    bool IsCommandKey(WPARAM key) const;

protected:
    /// The common part of SetViewer. Ends an earlier binding; E_FAIL, and no viewer, for an object that is not one.
    HRESULT Bind(IUnknown* viewer);
    /// Null while unbound and once the viewer has gone. Hold it only for the length of a call.
    ComPtr<IVnPageViewer2> Viewer() const { return viewer_.Lock(); }
    bool ViewerIsIn(ULONG states) const;
    bool ViewerIsAborting() const;

    // These do nothing without a viewer.
    void ExecuteViewerCommand(BSTR command) const;
    /// Raises a UI item update with a number for its state and a text for its data.
    void UpdateUiItem(BSTR name, long state, std::wstring_view data) const;
    /// Takes the viewer to an address and records the step in its history.
    void Navigate(std::wstring_view url) const;

    const PaneDescription& Description() const { return description_; }
    /// Two levels up: the window that holds the pane's site.
    HWND HostWindow() const { return GetParent(GetParent(Handle())); }
    /// Makes the window exist, when there is a client site.
    void ActivateHidden();

    /// Bind asks for the pane's subscriptions here: `events.Hook(viewer, ViewerEvents::OnX, this, &CFooCtrl::OnX)`.
    virtual void HookViewerEvents(EventReceiver& /*events*/, IVnPageViewer2* /*viewer*/) {}
    /// Sets up the children at WM_INITDIALOG. It runs again when a container activates the pane anew.
    virtual void OnCreate() {}
    /// Takes a key that the table lacks: sends it to the host window and answers that window's result.
    virtual HRESULT PassOnKey(const MSG& message);

    bool ShowsNewWindow() const override { return !description_.hidesWhenCreated; }
    /// Handles WM_INITDIALOG and WM_CLOSE.
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FinalRelease() override;

private:
    const PaneDescription& description_;
    WeakRef<IVnPageViewer2> viewer_;
    EventReceiver viewerEvents_;
    UniqueAccelerators accelerators_;
    bool translating_ = false;
};

} // namespace mivra
