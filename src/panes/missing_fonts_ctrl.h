#pragma once

#include "idl/helpers.h"
#include "idl/panes.h"
#include "panes/pane_control.h"

namespace mivra {

/// The fonts of the sheet on display that the system lacks, each with its substitute.
class CMissingFontsCtrl : public ComObject<Dual<IMissingFontsCtrl>, PaneControl> {
public:
    CMissingFontsCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;

private:
    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    HRESULT OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    HRESULT OnBeginLoadItem(BSTR name, const VARIANT& data);

    void OnCreate() override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HRESULT ListFonts(ComPtr<IVnItemCollection> fonts);

    ComPtr<IVnItemCollection> fonts_;
};

} // namespace mivra
