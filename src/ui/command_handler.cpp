/*
 * Checks a script's call, enters the control and runs the stored callback.
 */
#include "ui/command_handler.h"

#include "control/page_viewer.h"
#include "ui/page_viewer_ui.h"

namespace mivra {

STDMETHODIMP CVnMivraViewerCommandHandler::Execute(IDispatch* viewer, VARIANT, VARIANT lParam, VARIANT_BOOL* handled)
{
    if (!callback_) return E_NOTIMPL;
    if (!handled) return E_POINTER;
    CVnPageViewer* control = CVnPageViewer::From(viewer);
    if (!control) return E_INVALIDARG;

    return control->Enter([&] {
        CVnPageViewerUI* ui = control->Ui();
        if (!ui || !ui->Exists()) return E_FAIL;
        // An absent or unusable argument becomes 0.
        const long argument = lParam.vt == VT_I8 ? static_cast<long>(lParam.llVal) : IntegerOf(lParam).value_or(0);
        CommandCall call{*control, *ui, argument};
        const HRESULT result = callback_(call);
        // The flag is only ever raised here, so the caller must set it to false beforehand.
        if (call.handled) *handled = VARIANT_TRUE;
        return result;
    });
}

} // namespace mivra
