#include "panes/bookmarks_ctrl.h"

#include "resources/ids/panes.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "support/viewer_access.h"

namespace mivra {
namespace {

const PaneDescription kDescription{.control = {CLSID_CBookmarksCtrl},
                                   .templateId = IDD_BOOKMARKS,
                                   .acceleratorsId = IDR_BOOKMARK_KEYS,
                                   .mainChildId = IDC_BOOKMARK_TREE,
                                   .band = UiItem::kBookmarksBand};

ComPtr<IVnItemCollection> DocumentItemsOf(IVnPageViewer2* viewer)
{
    ComPtr<IDispatch> items;
    if (const auto document = GetDocument(viewer).As<IVnMivraDocument>()) document->get_Items(items.Put());
    return items.As<IVnItemCollection>();
}

ComPtr<IVnItemCollection> ChildrenOf(IVnBookmark& bookmark)
{
    ComPtr<IDispatch> children;
    bookmark.get_Children(children.Put());
    return children.As<IVnItemCollection>();
}

LRESULT CustomDraw(NMTVCUSTOMDRAW& draw)
{
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        draw.clrText = GetSysColor(draw.nmcd.uItemState & CDIS_HOT ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT);
    }
    return CDRF_DODEFAULT;
}

} // namespace

CBookmarksCtrl::CBookmarksCtrl() : ComObject(kDescription), tree_(*this, {.tipResult = CDRF_NEWFONT}) {}

STDMETHODIMP CBookmarksCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        ThrowIfFailed(Bind(viewer));
        if (const auto items = DocumentItemsOf(Viewer()))
            OnUpdateUiItem(UiItem::kBookmarks, Variant(0), ComCollection::GetItem(items, kBookmarksEntry));
    });
}

void CBookmarksCtrl::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CBookmarksCtrl::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &CBookmarksCtrl::OnBeginLoadItem);
    events.Hook(viewer, ViewerEvents::OnEndLoadItem, [](auto&&...) {});
}

HRESULT CBookmarksCtrl::OnUpdateUiItem(BSTR name, const VARIANT&, const VARIANT& data)
{
    if (ViewerIsAborting()) return E_FAIL;
    if (IsSameName(TextOf(name), UiItem::kBookmarks)) ShowTree(ObjectOf<IVnBookmark>(data));
    return S_OK;
}

void CBookmarksCtrl::OnBeginLoadItem(BSTR name, const VARIANT&)
{
    // The root stays until the document's own "BOOKMARKS" update replaces it.
    if (IsSameName(TextOf(name), UiItem::kDocument)) ClearTree();
}

bool CBookmarksCtrl::IsEmpty() const
{
    return !root_ || ComCollection::GetCount(ChildrenOf(*root_)) == 0;
}

void CBookmarksCtrl::OnCreate()
{
    tree_.Attach(IDC_BOOKMARK_TREE);
    ShowTree(root_);
}

LRESULT CBookmarksCtrl::OnCommand(int id)
{
    if (id == ID_PANE_ENTER || id == ID_PANE_SPACE) GoTo(tree_.Selection());
    return ContentPane::OnCommand(id);
}

Reply CBookmarksCtrl::OnNotify(NMHDR& notification)
{
    switch (notification.code) {
    case NM_CUSTOMDRAW: return CustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(notification));
    case TVN_SELCHANGEDW: {
        // The keys and the program move the selection without going anywhere, and the mouse's choice stays.
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(notification);
        if (change.action != TVC_BYMOUSE) return 0;
        mouseSelected_ = change.itemNew.hItem;
        tree_.AfterPress([this, item = mouseSelected_] { GoTo(item); });
        return 0;
    }
    case NM_CLICK: {
        // The tree tells of a click before it moves the selection. A click on an item that is not selected changes
        // the selection next and goes there then, so the mouse's choice goes again only while it is still selected.
        const HTREEITEM clicked = tree_.HitTestMouse().hItem;
        if (clicked && clicked == mouseSelected_ && clicked == tree_.Selection())
            tree_.AfterPress([this] { GoTo(mouseSelected_); });
        return 0;
    }
    default: return ContentPane::OnNotify(notification);
    }
}

void CBookmarksCtrl::ShowTree(ComPtr<IVnBookmark> root)
{
    root_ = root;
    bookmarks_.clear();
    mouseSelected_ = nullptr;
    if (!Exists()) return;
    {
        const CTreeViewWindow::RedrawPause pause(tree_);
        tree_.Clear();
        std::unordered_set<IVnBookmark*> shown{root};
        if (root) AddChildren(*root, nullptr, shown);
    }
    UpdateEmptyState();
}

void CBookmarksCtrl::ClearTree()
{
    bookmarks_.clear();
    mouseSelected_ = nullptr;
    tree_.Clear();
    UpdateEmptyState();
}

void CBookmarksCtrl::AddChildren(IVnBookmark& parent, HTREEITEM parentItem, std::unordered_set<IVnBookmark*>& shown)
{
    const auto children = ChildrenOf(parent);
    const long count = ComCollection::GetCount(children);
    HTREEITEM previous = TVI_LAST;
    for (long index = 1; index <= count; ++index) {
        const auto child = ComCollection::GetItemByIndex<IVnBookmark>(children, index);
        // A script can put a bookmark among its own descendants.
        if (!child || !shown.insert(child).second) continue;
        const bool hasChildren = ComCollection::GetCount(ChildrenOf(*child)) > 0;
        const HTREEITEM item = tree_.Insert(parentItem, GetText(child, &IVnBookmark::get_Title), hasChildren, previous);
        if (!item) continue;
        bookmarks_[item] = child;
        if (hasChildren) AddChildren(*child, item, shown);
        previous = item;
    }
    if (count > 0) ShowBand();
}

void CBookmarksCtrl::GoTo(HTREEITEM item) const
{
    const auto found = bookmarks_.find(item);
    if (found == bookmarks_.end()) return;
    if (const std::wstring url = GetText(found->second, &IVnBookmark::get_Url); !url.empty()) Navigate(url);
}

} // namespace mivra
