#pragma once

#include "idl/model.h"
#include "idl/panes.h"
#include "panes/property_ctrl.h"

namespace mivra {

/// The name, size and properties of the sheet on display.
class CSheetPropertiesCtrl : public PropertyPaneObject<CPropertyCtrl, ISheetPropertiesCtrl2, ISheetPropertiesCtrl> {
public:
    CSheetPropertiesCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;

private:
    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void OnBeginLoadItem(BSTR name, const VARIANT& data);
    void OnEndLoadItem(BSTR name, const VARIANT& data, const VARIANT& result);
    void OnUnloadItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);

    /// A null page changes nothing.
    void SetSheet(IVnPage* page);
    /// Reads the sheet's properties again and keeps its name and paper.
    void ReadProperties();
    PropertyRows ReadMappedProperties() const;

    /// The descriptor of the sheet that is listed.
    std::wstring sheet_;
    ComPtr<IVnItemCollection> source_;
    bool standsForDocument_ = false;
};

} // namespace mivra
