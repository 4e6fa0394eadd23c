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
    void OnUnloadItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);

    /// Follows the load of the sheet that the viewer begins to show.
    void FollowPage(ComPtr<IVnPage> page);
    HRESULT OnPageLoadEnd(IDispatch* page, long result);

    void HookMarkupEvents(EventReceiver& events, IUnknown* document);
    HRESULT OnDeletingMarkup(IDispatch* markup, BSTR sheet);
    HRESULT OnMarkupModified(IDispatch* markup, BSTR sheet);
    HRESULT OnMarkupSelected(IDispatch* markup, BSTR sheet);

    /// Null empties the pane. E_FAIL while there is no window to list it in; it is listed when the window comes.
    /// The markup on show is listed again only when asked to.
    HRESULT ShowMarkup(ComPtr<IVnPageObject> markup, std::wstring sheet, bool again = false);
    /// Empties the pane and lets go of the markup, which has gone or belongs to a document that has gone.
    void ForgetMarkup();
    /// Empties the list and the boxes, and keeps the markup.
    void ClearProperties();
    bool IsSheetOfMarkup(IVnPage* page) const;
    /// The first of the current page's nodes that belongs to the markup; null on any other sheet.
    ComPtr<IVnPageObjectNode> FindMarkupObjectNode(IVnPageObject* markup, std::wstring_view sheet) const;
    /// Null clears the view's selection.
    void SelectInView(IVnPageObject* markup, std::wstring_view sheet) const;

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
    /// The sheet whose load the pane follows, and the subscription to its end.
    ComPtr<IVnPage> page_;
    EventReceiver pageEvents_;
    ComPtr<IVnPageObject> markup_;
    /// The descriptor of its sheet.
    std::wstring sheet_;
    /// Null while the markup is shown only because it changed.
    ComPtr<IVnPageObject> selected_;
    /// From the emptying of the pane until the next markup is listed.
    bool cleared_ = true;
    /// The markup was chosen while the pane had no window.
    bool showWhenCreated_ = false;
    MarkupListing listing_;
    /// What the texts of the listing need.
    int captionWidth_ = 0;
    int valueWidth_ = 0;

    CHistoryEdit history_;
    UniqueBrush boxBrush_;
};

} // namespace mivra
