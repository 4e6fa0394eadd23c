#pragma once

#include "idl/model.h"
#include "idl/panes.h"
#include "panes/content_pane.h"
#include "panes/tree_window.h"

#include <unordered_map>
#include <unordered_set>

namespace mivra {

/// The document's bookmarks as a tree. The mouse goes to a bookmark at once, the keyboard with Enter or Space.
class CBookmarksCtrl : public ComObject<Dual<IBookmarksCtrl>, ContentPane> {
public:
    CBookmarksCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;

private:
    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    HRESULT OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void OnBeginLoadItem(BSTR name, const VARIANT& data);

    void OnCreate() override;
    /// Empty while no root is held or the root has no bookmarks.
    bool IsEmpty() const override;
    LRESULT OnCommand(int id) override;
    Reply OnNotify(NMHDR& notification) override;

    void ShowTree(ComPtr<IVnBookmark> root);
    void ClearTree();
    void AddChildren(IVnBookmark& parent, HTREEITEM parentItem, std::unordered_set<IVnBookmark*>& shown);
    void GoTo(HTREEITEM item) const;

    CTreeViewWindow tree_;
    ComPtr<IVnBookmark> root_;
    std::unordered_map<HTREEITEM, ComPtr<IVnBookmark>> bookmarks_;
    /// The item that the mouse chose last. It goes with the items, whose handles a new tree may give to others.
    HTREEITEM mouseSelected_ = nullptr;
};

} // namespace mivra
