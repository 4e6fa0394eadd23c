#pragma once

#include "framework/window.h"

#include <commctrl.h>

namespace mivra {

class PaneControl;

using UniqueImageList = Unique<HIMAGELIST, ImageList_Destroy>;

/// What differs between the lists and trees of the panes.
struct ChildBehaviour {
    /// Messages that the pane window is sent before the child handles them.
    bool forwardsKeyUp = true;
    bool forwardsSysKeyDown = true;
    /// WM_SETFOCUS and WM_KILLFOCUS.
    bool forwardsFocus = false;
    /// Whether a key that stands for one of the pane's commands is taken from the child. Without this the child
    /// handles every key itself and hands it to the pane as its key-down notification.
    bool takesCommandKeys = true;
    /// The DrawText format of the tooltip.
    UINT tipFormat = DT_WORDBREAK | DT_WORD_ELLIPSIS;
    /// Instead of that format, the tooltip is wrapped at the width of the pane.
    bool wrapsTipsAtPane = false;
    /// The custom-draw result for the tooltip.
    LRESULT tipResult = CDRF_DODEFAULT;
};

/// Subclasses a pane's list or tree. A key that stands for one of the pane's commands goes to the pane and not to
/// the child as well, which would move its focus and scroll a second time.
class PaneChildWindow : public Window {
public:
    /// Stops the child's painting until the scope ends, then repaints it once.
    class [[nodiscard]] RedrawPause : Immovable {
    public:
        explicit RedrawPause(const PaneChildWindow& child);
        ~RedrawPause();

    private:
        const PaneChildWindow& child_;
    };

    template <class WParam = WPARAM, class LParam = LPARAM>
    LRESULT Send(UINT message, WParam wParam = {}, LParam lParam = {}) const
    {
        return SendMessageW(Handle(), message, Word(wParam), Word(lParam));
    }

    /// For rows that come one to an event, each of which would redraw the child: stops its painting until the
    /// thread has been idle for a moment, or until EndBurst.
    void BeginBurst();
    void EndBurst();
    bool IsInBurst() const { return burst_.has_value(); }

    void ShowTipsAtOnce() const;
    void ForwardSysKeyDown(bool forwards) { behaviour_.forwardsSysKeyDown = forwards; }

protected:
    PaneChildWindow(PaneControl& pane, const ChildBehaviour& behaviour) : pane_(pane), behaviour_(behaviour) {}

    /// Subclasses the pane's dialog item and asks it for Unicode notifications.
    bool Attach(int id);
    virtual HWND ToolTip() const = 0;
    /// The answer to NM_CUSTOMDRAW from one of the child's own children.
    virtual LRESULT DrawOwnChild(NMCUSTOMDRAW& draw);

    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    ComPtr<IUnknown> MessageOwner() override;

private:
    template <class Value>
    static LPARAM Word(Value value)
    {
        if constexpr (std::is_pointer_v<Value>)
            return reinterpret_cast<LPARAM>(value);
        else
            return static_cast<LPARAM>(value);
    }

    bool Forwards(UINT message) const;
    void FormatTip(NMTTCUSTOMDRAW& tip) const;

    PaneControl& pane_;
    ChildBehaviour behaviour_;
    std::optional<RedrawPause> burst_;
};

} // namespace mivra
