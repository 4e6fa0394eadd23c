#pragma once

#include "framework/control_site.h"
#include "idl/panes.h"
#include "panes/pane_control.h"

#include <deque>

namespace mivra {

struct ContainedPane {
    /// The UI item that shows the pane, and the command that raises that item.
    ConstBstr name;
    int itemId;
    const CLSID& classId;
    /// The pane's turn in being given the viewer, from 0.
    size_t bindingTurn;
};

struct ContainerDescription {
    PaneDescription pane;
    /// In the order in which the user steps through them.
    std::span<const ContainedPane> children;
    /// Switched off by Escape.
    ConstBstr closingCommand;
};

/// A pane that holds several others and shows one of them at a time.
class PaneContainer : public PaneControl {
public:
    explicit PaneContainer(const ContainerDescription& description);

protected:
    HRESULT BindChildren(IDispatch* viewer);
    HRESULT ShowChild(BSTR name);
    void FocusCurrentChild() const;
    /// Without a window of its own the container takes the focus from every window.
    void FocusCurrentChildWithoutWindowToo() const;

private:
    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    void OnCreate() override;
    HRESULT PassOnKey(const MSG& message) override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HRESULT OnShowUiItem(BSTR name, const VARIANT&, const VARIANT&, IDispatch*) { return ShowChild(name); }
    LRESULT OnCommand(int id);
    LRESULT OnKeyUp(WPARAM key, LPARAM flags);
    void HandViewerToChildren(IDispatch* viewer);
    void ShowCurrentChild();
    void FitChildren();

    const ContainerDescription& container_;
    std::deque<ControlSite> sites_;
    std::optional<size_t> current_;
};

/// Both containers' interfaces have the same members.
template <class Interface>
class ContainerCtrl : public ComObject<Dual<Interface>, PaneContainer> {
public:
    using ComObject<Dual<Interface>, PaneContainer>::ComObject;

    STDMETHODIMP SetViewer(IDispatch* viewer) override
    {
        return Boundary([&] { return this->BindChildren(viewer); });
    }
    STDMETHODIMP ShowPane(BSTR name) override
    {
        return Boundary([&] { return this->ShowChild(name); });
    }
    STDMETHODIMP SetFocus() override
    {
        return Boundary([&] { this->FocusCurrentChild(); });
    }
};

/// The sheet list, the thumbnails, the bookmarks and the markups.
class CNavigationCtrl : public ContainerCtrl<INavigationCtrl> {
public:
    CNavigationCtrl();
};

/// The properties of the sheet, of the selected object and of the selected markup.
class CPropertiesCtrl : public ContainerCtrl<IPropertiesCtrl> {
public:
    CPropertiesCtrl();

    STDMETHODIMP SetFocus() override
    {
        return Boundary([&] { FocusCurrentChildWithoutWindowToo(); });
    }
};

} // namespace mivra
