#pragma once

#include "idl/panes.h"
#include "panes/pane_control.h"

namespace mivra {

/// Shows nothing. Through it the navigation page's script runs the viewer's commands.
class CPageNavigatorCtrl : public ComObject<Dual<IVnPageNavigatorCtrl>, PaneControl> {
public:
    CPageNavigatorCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;
    STDMETHODIMP ExecuteCommandEx(BSTR command, long index) override;
};

} // namespace mivra
