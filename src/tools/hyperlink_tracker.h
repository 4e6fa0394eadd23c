#pragma once

#include "control/viewer_scope.h"
#include "framework/handles.h"
#include "idl/model.h"
#include "idl/renderer.h"
#include "siblings/renderer/mivra_renderer.h"

#include <memory>

namespace mivra {

class CHyperlinkTooltip;

/// Finds the link under the pointer, tells the host of it, shows its tooltip and follows it on a click.
/// Every call may reach the host, so the owner must keep itself alive across it.
class HyperlinkTracker : Immovable {
public:
    explicit HyperlinkTracker(ViewerLink viewer);
    ~HyperlinkTracker();

    /// Without a canvas no link is ever found.
    void Attach(HMODULE resources, IViewCanvas* canvas);
    void Detach();

    void TrackMouse(POINT point);

    /// True when a link was pressed; the owner then leaves the click alone.
    bool OnLeftButtonDown(bool ctrlDown);
    void OnLeftButtonUp(bool ctrlDown);

    /// The cursor for a link that a click with or without Ctrl would follow; else null.
    HCURSOR LinkCursor(bool ctrlDown) const;

private:
    ComPtr<IVnPageLink> HitTest(CVnPageViewer& viewer, POINT point);
    void ShowTooltip(CVnPageViewer& viewer, IVnPageLink& link);
    void HideTooltip();
    /// The index of the URL chosen; 0 for none.
    short ShowLinkMenu(CVnPageViewer& viewer, IVnPageLink& link, long count) const;
    void Navigate(CVnPageViewer& viewer, std::wstring_view url);
    POINT PointerOnScreen() const;

    ViewerLink viewer_;
    ComPtr<IViewCanvas> canvas_;
    MivraSelectCanvas selectCanvas_;
    HCURSOR linkCursor_ = nullptr;
    std::unique_ptr<CHyperlinkTooltip> tooltip_;

    POINT pointer_{};
    ComPtr<IVnPageLink> current_;
    /// The link whose tooltip is due: the last one reported that the host did not handle.
    ComPtr<IVnPageLink> previous_;
    ComPtr<IVnPageLink> pressed_;
};

} // namespace mivra
