#pragma once

#include "idl/panes.h"
#include "panes/content_pane.h"
#include "panes/markup_content.h"
#include "panes/markup_tree.h"

namespace mivra {

/// The document's markups under their sheets. Choosing one takes the viewer there and selects it.
class CMarkupsCtrl : public ComObject<Dual<IMarkupsCtrl2, IMarkupsCtrl>, ContentPane> {
public:
    CMarkupsCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;
    STDMETHODIMP UpdatePageItem() override;
    STDMETHODIMP DeleteSelectedItem() override;
    STDMETHODIMP SetSelectedItem() override;

    /// The navigation window calls these two for what happened before it could bind the pane.
    HRESULT OnInitLoadItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);
    HRESULT OnMarkupCreated(IDispatch* markup, BSTR sheet);

private:
    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void OnUnloadItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);

    void HookMarkupEvents(EventReceiver& events, IUnknown* document);
    /// The markup of an event; throws the event's result when it cannot be handled.
    ComPtr<IVnPageObject> RequireMarkup(IDispatch* instance, BSTR sheet) const;
    HRESULT OnDeletingMarkup(IDispatch* markup, BSTR sheet);
    HRESULT OnMarkupModified(IDispatch* markup, BSTR sheet);
    HRESULT OnMarkupSelected(IDispatch* markup, BSTR sheet);

    bool IsEmpty() const override { return tree_.IsEmpty(); }
    void OnCreate() override;
    void OnSetFocus() override;
    LRESULT OnCommand(int id) override;
    Reply OnNotify(NMHDR& notification) override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FinalRelease() override;
    void OnSelectionChanged(const NMTREEVIEWW& change);
    LRESULT OnClick();
    LRESULT CustomDraw(NMTVCUSTOMDRAW& draw) const;

    /// Null without a viewer or a document.
    ComPtr<IVnMarkupEditor> GetMarkupDocumentInterface() const;
    /// False when the item is no node.
    bool ActivateMarkupItem(HTREEITEM item);
    /// True when that is the sheet which was on display already.
    bool GoTo(IVnPageViewer2& viewer, const MarkupTree::Record& record) const;
    void DeleteMarkupItem(HTREEITEM item);
    void ClearTree();

    MarkupWatch markupEvents_;
    MarkupTree tree_{*this};
    /// The node last chosen with the mouse, until the tree loses its selection.
    HTREEITEM chosen_ = nullptr;
    bool activating_ = false;
};

} // namespace mivra
