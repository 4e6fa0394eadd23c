#pragma once

#include "idl/panes.h"
#include "panes/markup_content.h"
#include "panes/markup_text_box.h"
#include "panes/property_list_pane.h"

namespace mivra {

/// The sheet, author, dates, status and label of the selected markup, above its history and its notes. The pane also
/// selects the markup's graphics in the view.
class CMarkupPropertiesCtrl
    : public PropertyPaneObject<PropertyListPane, IMarkupPropertiesCtrl2, IMarkupPropertiesCtrl> {
public:
    CMarkupPropertiesCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;

private:
    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    HRESULT OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    HRESULT OnInitLoadItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);
    void OnEndLoadItem(BSTR name, const VARIANT& data, const VARIANT& result);
    void OnUnloadItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);

    void HookMarkupEvents(EventReceiver& events, IUnknown* document);
    HRESULT OnDeletingMarkup(IDispatch* markup, BSTR sheet);
    HRESULT OnMarkupModified(IDispatch* markup, BSTR sheet);
    HRESULT OnMarkupSelected(IDispatch* markup, BSTR sheet);

    /// Null empties the pane.
    void ShowMarkup(ComPtr<IVnPageObject> markup, std::wstring sheet = {});
    bool IsSheetOfMarkup(IVnPage* page) const;
    void SelectInView() const;

    std::wstring CellText(int row, int column) const override;
    void CopySelectedRows() const override;
    void OnCreate() override;
    void OnSize(int width, int height) override;
    Reply OnNotify(NMHDR& notification) override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FinalRelease() override;

    void ShowListing();
    /// Answers the height of the list.
    int LayOutList(int width, int room) const;

    MarkupWatch markupEvents_;
    ComPtr<IVnPageObject> markup_;
    /// The descriptor of its sheet.
    std::wstring sheet_;
    /// False for a markup that is shown only because it changed.
    bool selected_ = false;
    MarkupListing listing_;
    /// What the texts of the listing need.
    int captionWidth_ = 0;
    int valueWidth_ = 0;

    CHistoryEdit history_;
    UniqueBrush boxBrush_;
};

} // namespace mivra
