#pragma once

#include "panes/pane_control.h"

namespace mivra {

/// A pane that is one list or tree (the description's main child): it sizes the child, hands it the focus and
/// reports the focus, takes its keys through the accelerator table, and forwards the menu commands to the viewer.
class ContentPane : public PaneControl {
public:
    using PaneControl::PaneControl;

protected:
    HWND MainChild() const { return Item(Description().mainChildId); }

    /// Raise "FOCUSBAND" and "SHOWBAND" for the pane's band.
    void ReportFocus(bool focused) const;
    void ShowBand(bool show = true) const;
    /// Runs the viewer command that `id` stands for; false for any other id.
    bool ForwardMenuCommand(int id) const;

    /// While this is true the main child is hidden and the pane says that there is nothing to show.
    virtual bool IsEmpty() const { return false; }
    /// Call it when IsEmpty may have changed.
    void UpdateEmptyState();

    /// WM_SIZE, and once after OnCreate. Gives the main child the whole client area.
    virtual void OnSize(int width, int height);
    /// WM_SETFOCUS. Gives the main child the focus.
    virtual void OnSetFocus();
    /// WM_COMMAND and WM_SYSCOMMAND. Forwards the menu commands and answers 1.
    virtual LRESULT OnCommand(int id);
    /// WM_NOTIFY from the main child. Handles its key and focus notifications.
    virtual Reply OnNotify(NMHDR& notification);

    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowMainChild(bool show) const;
    void DrawEmptyText() const;
};

} // namespace mivra
