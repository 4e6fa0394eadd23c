/*
 * Declares a pane fed by two sets of events: the viewer's, hooked in HookViewerEvents, and the
 * document's markup events, hooked in HookMarkupEvents for the document being watched.
 */
#pragma once

#include "idl/panes.h"
#include "panes/markup_content.h"
#include "panes/property_ctrl.h"

namespace mivra {

/// The properties of the selected object, or those of the selected markup that are not the markup's own.
class CObjectPropertiesCtrl : public PropertyPaneObject<CPropertyCtrl, IObjectPropertiesCtrl2, IObjectPropertiesCtrl> {
public:
    CObjectPropertiesCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;

private:
    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void OnBeginLoadItem(BSTR name, const VARIANT& data);
    // Returns a result, unlike the other viewer handlers, so that it can answer with a failure
    // while the viewer is aborting.
    HRESULT OnInitLoadItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);
    void OnUnloadItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);

    void HookMarkupEvents(EventReceiver& events, IUnknown* document);
    HRESULT OnDeletingMarkup(IDispatch* markup, BSTR sheet);
    HRESULT OnMarkupSelected(IDispatch* markup, BSTR sheet);

    void OnSetFocus() override { ReportFocus(true); }
    void FinalRelease() override;

    ComPtr<IVnItemCollection> PropertiesNamedBy(const VARIANT& data) const;
    void ShowNothing();

    // Its callback is bound to this object, so FinalRelease stops it before the base class cleans
    // up.
    MarkupWatch markupEvents_;
    // The markup selected last, or null; used only to recognise a repeated selection.
    ComPtr<IVnPageObject> markup_;
};

} // namespace mivra
