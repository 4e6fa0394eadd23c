/*
 * Binds a pane to a viewer through a weak reference and routes its keys. A key is tried against
 * the pane's accelerator table first; what the table lacks goes to PassOnKey, by default to the
 * host's window. The table is loaded at WM_INITDIALOG, just before OnCreate sets up the children.
 * The viewer helpers lock the weak reference for one call and do nothing once the viewer has gone.
 */
#include "panes/pane_control.h"

#include "resources/ids/panes.h"
#include "support/viewer_state.h"

#include <commctrl.h>

namespace mivra {

PaneControl::PaneControl(const PaneDescription& description)
    : CompositeControl(description.control, description.templateId), description_(description)
{
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&classes);
}

STDMETHODIMP PaneControl::TranslateAccelerator(MSG* message)
{
    if (!description_.acceleratorsId) return CompositeControl::TranslateAccelerator(message);
    return Boundary([&] {
        if (!message) return E_POINTER;
        // Sending or dispatching the key below can lead back here, through the host or a child
        // that calls TranslateKey; the flag ends that loop with S_FALSE.
        if (translating_ || !Exists() || message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
            return S_FALSE;
        // A command may release the last outside reference. Declared before the flag's guard, this
        // one outlives it, so the flag is restored in a live object.
        const auto self = KeepAlive();
        const ScopedValue translating(translating_, true);
        if (!::TranslateAcceleratorW(Handle(), accelerators_.get(), message)) return PassOnKey(*message);
        // A matched key is dispatched as well, so that an entry with ID_PANE_CHILD_KEY reaches the
        // child. For other entries, a PaneChildWindow with takesCommandKeys drops it.
        TranslateMessage(message);
        DispatchMessageW(message);
        return S_OK;
    });
}

HRESULT PaneControl::TranslateKey(UINT message, WPARAM key, LPARAM flags)
{
    MSG record{Handle(), message, key, flags, 0, {}};
    return TranslateAccelerator(&record);
}

bool PaneControl::IsCommandKey(WPARAM key) const
{
    if (!accelerators_) return false;
    std::vector<ACCEL> table(CopyAcceleratorTableW(accelerators_.get(), nullptr, 0));
    CopyAcceleratorTableW(accelerators_.get(), table.data(), static_cast<int>(table.size()));
    const auto held = [](int modifier, int flag) { return GetKeyState(modifier) < 0 ? flag : 0; };
    // Modifiers must match exactly. Ctrl+C gives FVIRTKEY | FCONTROL, 9; an entry of 0x0B, with
    // FNOINVERT, is masked to 9 and matches, while Ctrl+Shift+C gives 0x0D and does not.
    const int flags = FVIRTKEY | held(VK_SHIFT, FSHIFT) | held(VK_CONTROL, FCONTROL) | held(VK_MENU, FALT);
    for (const ACCEL& entry : table)
        if (entry.key == key && (entry.fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT)) == flags)
            return entry.cmd != ID_PANE_CHILD_KEY;
    return false;
}

HRESULT PaneControl::Bind(IUnknown* object)
{
    viewerEvents_.UnhookAll();
    const auto viewer = QueryInterfaceOrNull<IVnPageViewer2>(object);
    // Set before ActivateHidden, since creating the window runs OnCreate, where a container
    // already asks for Viewer(). For an object of the wrong kind it becomes null.
    viewer_ = viewer.Get();
    if (!viewer) return E_FAIL;
    if (description_.hidesWhenBound) ActivateHidden();
    HookViewerEvents(viewerEvents_, viewer);
    return S_OK;
}

bool PaneControl::ViewerIsIn(ULONG states) const
{
    return ViewerState::IsInState(Viewer(), states);
}

bool PaneControl::ViewerIsAborting() const
{
    return ViewerIsIn(VIEWER_STATE_ABORTING_DOCUMENT);
}

void PaneControl::ExecuteViewerCommand(BSTR command) const
{
    if (const auto viewer = Viewer()) viewer->ExecuteCommand(command);
}

void PaneControl::UpdateUiItem(BSTR name, long state, std::wstring_view data) const
{
    if (const auto viewer = Viewer()) viewer->_CndUpdateUiItem(name, Variant(state), Variant(data));
}

void PaneControl::Navigate(std::wstring_view url) const
{
    const auto viewer = Viewer();
    if (!viewer) return;
    viewer->NavigateToUrl(Bstr(url));
    viewer->_SaveHistory();
}

void PaneControl::ActivateHidden()
{
    if (!Exists()) InPlaceActivate(OLEIVERB_INPLACEACTIVATE);
    if (Exists()) ShowWindow(Handle(), SW_HIDE);
}

HRESULT PaneControl::PassOnKey(const MSG& message)
{
    const HWND host = HostWindow();
    return host ? static_cast<HRESULT>(SendMessageW(host, message.message, message.wParam, message.lParam)) : S_FALSE;
}

Reply PaneControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        if (description_.acceleratorsId)
            accelerators_.reset(LoadAcceleratorsW(ResourceInstance(), MAKEINTRESOURCEW(description_.acceleratorsId)));
        OnCreate();
        return description_.initDialogAnswer;
    case WM_CLOSE:
        if (!description_.destroysOnClose) break;
        Destroy();
        return 0;
    }
    return CompositeControl::OnMessage(message, wParam, lParam);
}

void PaneControl::FinalRelease()
{
    // The subscriptions call methods of this object, so they end before the rest is torn down.
    viewerEvents_.UnhookAll();
    viewer_.Reset();
    CompositeControl::FinalRelease();
}

} // namespace mivra
