#pragma once

#include "panes/pane_child_window.h"

#include <functional>
#include <vector>

#include <string>

namespace mivra {

/// A pane's tree view. Every call is harmless while the window does not exist.
class CTreeViewWindow : public PaneChildWindow {
public:
    explicit CTreeViewWindow(PaneControl& pane, const ChildBehaviour& behaviour = {}) : PaneChildWindow(pane, behaviour)
    {
    }

    /// Takes over the pane's dialog item, with the window colour and tooltips that show at once.
    bool Attach(int id);

    /// Adds an item at the end of `parent` (null: the top level). Name the item that is the last there as `after`
    /// where it is known: the tree finds it only by walking.
    HTREEITEM Insert(HTREEITEM parent, const std::wstring& text, bool hasChildren, HTREEITEM after,
                     int image = 0) const;
    int Count() const;
    void Clear() const;
    HTREEITEM Selection() const;

    /// Tests where the mouse was last seen over the tree. The flags say which part of the item's row is there.
    TVHITTESTINFO HitTestMouse() const;
    /// Runs once the tree is done with the press that it is reporting. Whatever reaches the host has to wait for that:
    /// the host may empty or destroy the tree, which would go on using its items.
    void AfterPress(std::function<void()> action);

protected:
    HWND ToolTip() const override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    POINT mouse_{-1, -1};
    /// Null while no press is being handled.
    std::vector<std::function<void()>>* afterPress_ = nullptr;
};

} // namespace mivra
