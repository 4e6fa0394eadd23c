#pragma once

#include "framework/handles.h"
#include "idl/control.h"
#include "idl/helpers.h"

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

namespace mivra {

/// The frame's menu bar and toolbar. They hold no logic: every item runs one of the control's commands by name, and
/// shows the state that the control last reported for it.
class CommandBars {
public:
    void Create(HWND frame);
    /// Fills the toolbar with the control's own pictures.
    void AddButtons(IVnMivraViewer2& viewer);
    HWND Toolbar() const { return toolbar_; }

    /// The control's "COMMAND" item: a boolean for shown, or 1 to 4 for enabled, disabled, toggled and not toggled.
    void OnCommandItem(std::wstring_view command, const VARIANT& state);
    /// The control's "MRU" item: position 0 starts the list afresh.
    void OnRecentFileItem(long position, std::wstring_view path);

    /// Fills a menu of the bar as it opens.
    void FillMenu(HMENU menu);
    /// Runs the menu item or button of a WM_COMMAND.
    void Execute(IVnViewer& viewer, UINT id) const;

    /// Shows the context menu that the control describes in an event group; other groups are ignored.
    void ShowContextMenu(IVnMivraViewer2& viewer, IVnItemCollection& group) const;

private:
    struct State {
        bool shown = true;
        bool enabled = true;
        bool toggled = false;
    };

    void AppendRecentFiles(HMENU menu) const;
    void UpdateButtons();

    HWND frame_ = nullptr;
    HWND toolbar_ = nullptr;
    Unique<HIMAGELIST, ImageList_Destroy> images_;
    std::map<std::wstring, State> states_;
    std::vector<std::wstring> recentFiles_;
};

} // namespace mivra
