/*
 * Describes the page navigator control as a pane and passes its commands on to the bound viewer.
 */
#include "panes/page_navigator_ctrl.h"

#include "resources/ids/navigator.h"

namespace mivra {
namespace {

const PaneDescription kDescription{
    .control = {CLSID_CPageNavigatorCtrl},
    .templateId = IDD_PAGE_NAVIGATOR,
    .hidesWhenCreated = false,
    .hidesWhenBound = false,
    .destroysOnClose = false,
    .initDialogAnswer = FALSE,
};

} // namespace

CPageNavigatorCtrl::CPageNavigatorCtrl() : ComObject(kDescription) {}

STDMETHODIMP CPageNavigatorCtrl::SetViewer(IDispatch* viewer)
{
    // An object without IVnMivraViewer reaches Bind as null.
    return Boundary([&] { return Bind(QueryInterfaceOrNull<IVnMivraViewer>(viewer)); });
}

STDMETHODIMP CPageNavigatorCtrl::ExecuteCommandEx(BSTR command, long index)
{
    return Boundary([&] {
        const auto viewer = Viewer();
        // Commands fail until a viewer is bound; the index is passed on unchecked.
        if (!viewer) return E_FAIL;
        viewer->ExecuteCommandEx(command, index);
        return S_OK;
    });
}

} // namespace mivra
