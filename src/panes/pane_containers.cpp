/*
 * Hosts several child panes in one window and keeps one of them visible. Entries of a
 * ContainerDescription are paired by index with ControlSites. SetViewer binds the container first
 * and then the children, and OnCreate repeats the second step for a window made later. Panes
 * switch through the viewer: a key runs a viewer command, the viewer raises the UI item of that
 * name, and OnShowUiItem leads to ShowChild. Other keys can go on to the viewer's window.
 */
#include "panes/pane_containers.h"

#include "resources/ids/navigator.h"
#include "support/ui_item_names.h"
#include "support/viewer_access.h"

namespace mivra {
namespace {

// The last number gives the order of binding: bookmarks, thumbnails, sheets, markups. These turns
// index a vector of the same length in HandViewerToChildren, so they must run from 0 to 3 with no
// gap or repeat.
const ContainedPane kNavigationPanes[] = {
    {UiItem::kSheets, IDC_SHEET_LIST_PANE, CLSID_CSheetListCtrl, 2},
    {UiItem::kThumbnails, IDC_THUMBNAILS_PANE, CLSID_CThumbnailCtrl, 1},
    {UiItem::kBookmarks, IDC_BOOKMARKS_PANE, CLSID_CBookmarksCtrl, 0},
    {UiItem::kMarkupsTab, IDC_MARKUPS_PANE, CLSID_CMarkupsCtrl, 3},
};

const ContainerDescription kNavigation{
    {
        .control = {CLSID_CNavigationCtrl},
        .templateId = IDD_NAVIGATION_CONTAINER,
        .acceleratorsId = IDR_CONTAINER_KEYS,
        .hidesWhenCreated = false,
        .hidesWhenBound = false,
    },
    kNavigationPanes,
    UiItem::kNavigation,
};

const ContainedPane kPropertyPanes[] = {
    {UiItem::kSheetProperties, IDC_SHEET_PROPERTIES_PANE, CLSID_CSheetPropertiesCtrl, 0},
    {UiItem::kObjectProperties, IDC_OBJECT_PROPERTIES_PANE, CLSID_CObjectPropertiesCtrl, 1},
    {UiItem::kMarkupProperties, IDC_MARKUP_PROPERTIES_PANE, CLSID_CMarkupPropertiesCtrl, 2},
};

const ContainerDescription kProperties{
    {.control = {CLSID_CPropertiesCtrl}, .templateId = IDD_PROPERTIES_CONTAINER, .acceleratorsId = IDR_CONTAINER_KEYS},
    kPropertyPanes,
    UiItem::kProperties,
};

} // namespace

CNavigationCtrl::CNavigationCtrl() : ContainerCtrl(kNavigation) {}

CPropertiesCtrl::CPropertiesCtrl() : ContainerCtrl(kProperties) {}

PaneContainer::PaneContainer(const ContainerDescription& description)
    : PaneControl(description.pane), container_(description), sites_(description.children.size())
{
}

HRESULT PaneContainer::BindChildren(IDispatch* viewer)
{
    // The container binds to what GetDocumentHandler returns, while the children are given the
    // viewer as it came. If binding fails, the children are not called.
    if (FAILED(Bind(GetDocumentHandler(viewer)))) return E_FAIL;
    HandViewerToChildren(viewer);
    return S_OK;
}

void PaneContainer::HandViewerToChildren(IDispatch* viewer)
{
    std::vector<ComPtr<IDispatch>> inTurn(sites_.size());
    for (size_t i = 0; i < sites_.size(); ++i)
        inTurn[container_.children[i].bindingTurn] =
            ControlSite::ControlIn(Item(container_.children[i].itemId)).As<IDispatch>();
    for (const auto& child : inTurn) CallMethod(child, L"SetViewer", {viewer});
    // Binding may hide a child, as hidesWhenBound is on by default, so the current one is shown
    // again.
    ShowCurrentChild();
}

void PaneContainer::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnShowUiItem, this, &PaneContainer::OnShowUiItem);
}

void PaneContainer::OnCreate()
{
    for (size_t i = 0; i < sites_.size(); ++i)
        sites_[i].HostInPlaceOf(Handle(), container_.children[i].itemId, container_.children[i].classId);
    FitChildren();
    // The children are made anew with every window, which a host may create after it has given the viewer.
    if (const auto viewer = Viewer()) HandViewerToChildren(viewer);
}

// Events for other UI items arrive here too: a name that matches no child leaves the current one
// in place and still gives S_OK.
HRESULT PaneContainer::ShowChild(BSTR name)
{
    if (ViewerIsAborting()) return E_FAIL;
    // Read before the switch, which may hide the window that has the focus.
    const bool hadFocus = IsChild(Handle(), GetFocus());
    for (size_t i = 0; i < sites_.size(); ++i) {
        if (!IsSameName(container_.children[i].name, TextOf(name))) continue;
        current_ = i;
        ShowCurrentChild();
    }
    if (hadFocus) FocusCurrentChild();
    return S_OK;
}

void PaneContainer::ShowCurrentChild()
{
    if (!current_) return;
    // The pane's window and its site's window are shown separately, because a pane hidden at
    // creation stays invisible inside a visible site.
    ShowWindow(sites_[*current_].ControlWindow(), SW_SHOW);
    ShowWindow(sites_[*current_].Handle(), SW_SHOW);
    for (size_t i = 0; i < sites_.size(); ++i)
        if (i != current_) ShowWindow(sites_[i].Handle(), SW_HIDE);
}

void PaneContainer::FocusCurrentChild() const
{
    if (current_ && Exists()) ::SetFocus(sites_[*current_].Handle());
}

void PaneContainer::FocusCurrentChildWithoutWindowToo() const
{
    if (current_) ::SetFocus(Item(container_.children[*current_].itemId));
}

void PaneContainer::FitChildren()
{
    for (const ControlSite& site : sites_) MoveTo(site.Handle(), ClientRectOf(Handle()));
}

HRESULT PaneContainer::PassOnKey(const MSG& message)
{
    const auto viewer = Viewer();
    if (!viewer) return S_FALSE;
    if (message.wParam == VK_ESCAPE) return viewer->ExecuteCommandEx(container_.closingCommand, kSwitchOff);
    // A host may offer a key here before the pane that has the focus has seen it. That pane sends back what it leaves.
    if (IsChild(Handle(), message.hwnd)) return S_FALSE;
    const HWND view = GetViewerClientWindow(viewer);
    return view ? static_cast<HRESULT>(SendMessageW(view, message.message, message.wParam, message.lParam)) : S_FALSE;
}

LRESULT PaneContainer::OnKeyUp(WPARAM key, LPARAM flags)
{
    // IsChild is false for the container's own handle, so PassOnKey can forward this message to
    // the view. Escape with a viewer answers 0 whatever the command returned.
    const HRESULT passed = PassOnKey({Handle(), WM_KEYUP, key, flags, 0, {}});
    return key == VK_ESCAPE && Viewer() ? 0 : passed;
}

LRESULT PaneContainer::OnCommand(int id)
{
    if (id != ID_CONTAINER_NEXT_PANE && id != ID_CONTAINER_PREVIOUS_PANE) return 1;
    // Stepping back adds one less than the number of panes, which avoids a negative index: from 0
    // among four, (0 + 3) % 4 gives 3, the last.
    const size_t step = id == ID_CONTAINER_NEXT_PANE ? 1 : sites_.size() - 1;
    // The pane changes when the viewer raises the command's item.
    if (current_) ExecuteViewerCommand(container_.children[(*current_ + step) % sites_.size()].name);
    return 0;
}

Reply PaneContainer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: FitChildren(); return 0;
    case WM_SETFOCUS: FocusCurrentChild(); return 0;
    // The children are sized to the whole client area, so erasing it first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_KEYDOWN: return TranslateKey(message, wParam, lParam);
    case WM_KEYUP: return OnKeyUp(wParam, lParam);
    case WM_COMMAND:
    case WM_SYSCOMMAND: return OnCommand(LOWORD(wParam));
    default: return PaneControl::OnMessage(message, wParam, lParam);
    }
}

} // namespace mivra
