/*
 * Wraps the messages of a tree view and holds work back until the control has finished with a left
 * press. AfterPress queues its action while OnMessage is inside Default for a press, and runs it
 * at once at other times. Moves and presses also record the point that HitTestMouse tests.
 */
#include "panes/tree_window.h"

namespace mivra {

bool CTreeViewWindow::Attach(int id)
{
    if (!PaneChildWindow::Attach(id)) return false;
    ShowTipsAtOnce();
    Send(TVM_SETBKCOLOR, 0, GetSysColor(COLOR_WINDOW));
    return true;
}

HTREEITEM CTreeViewWindow::Insert(HTREEITEM parent, const std::wstring& text, bool hasChildren, HTREEITEM after,
                                  int image) const
{
    TVINSERTSTRUCTW insertion{};
    insertion.hParent = parent;
    insertion.hInsertAfter = after;
    TVITEMW& item = insertion.item;
    item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // The structure wants a mutable pointer, but an insertion only reads the text.
    item.pszText = const_cast<wchar_t*>(text.c_str());
    item.cChildren = hasChildren;
    // Both images are the same, so selecting an item does not change its picture.
    item.iImage = item.iSelectedImage = image;
    return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, &insertion));
}

int CTreeViewWindow::Count() const
{
    return static_cast<int>(Send(TVM_GETCOUNT));
}

void CTreeViewWindow::Clear() const
{
    Send(TVM_DELETEITEM, 0, TVI_ROOT);
}

HTREEITEM CTreeViewWindow::Selection() const
{
    return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CARET));
}

TVHITTESTINFO CTreeViewWindow::HitTestMouse() const
{
    TVHITTESTINFO hit{};
    hit.pt = mouse_;
    Send(TVM_HITTEST, 0, &hit);
    return hit;
}

HWND CTreeViewWindow::ToolTip() const
{
    return reinterpret_cast<HWND>(Send(TVM_GETTOOLTIPS));
}

Reply CTreeViewWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A touch or a pen presses without having moved there.
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) mouse_ = PointOf(lParam);
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
        return PaneChildWindow::OnMessage(message, wParam, lParam);

    std::vector<std::function<void()>> actions;
    {
        // The scope ends before the actions run. An action that calls AfterPress then no longer
        // adds to the vector being walked, which could invalidate the loop's iterators.
        const ScopedValue collecting(afterPress_, &actions);
        Default(message, wParam, lParam);
    }
    for (const auto& action : actions) action();
    return 0;
}

void CTreeViewWindow::AfterPress(std::function<void()> action)
{
    if (afterPress_)
        afterPress_->push_back(std::move(action));
    else
        action();
}

} // namespace mivra
