/*
 * Carries out the viewer commands that concern the host or the interface around the page, such as
 * opening, saving, menus and the navigator. Each command receives a CommandCall with the control,
 * its UI and an argument, and answers in two ways: by its HRESULT and by call.handled, which is
 * cleared when the command is left to others. Work goes to the host through a service handler
 * where one is needed, and to the interface as updates of named UI items. Layers and Views share
 * OpenBand, and Navigation falls back on NavigationPane.
 */
#include "ui/command_callbacks.h"

#include "control/page_viewer.h"
#include "idl/shell.h"
#include "resources/ids/shell.h"
#include "support/host_services.h"
#include "support/registry.h"
#include "support/ui_item_names.h"
#include "support/viewer_access.h"
#include "support/viewer_state.h"
#include "ui/page_viewer_ui.h"
#include "ui/proposed_file_name.h"

namespace mivra::Commands {
namespace {

// Places count from 1, so OpenRecent accepts arguments 1 to 8.
constexpr long kRecentFileCount = 8;

/// Such a host has its own Save As, Properties and navigator.
bool HostHasFrame(CVnPageViewer& control)
{
    return GetFrameHandler(control.Automation()) != nullptr;
}

// Clears the flag and passes the result through, so that a command can do both in its return
// statement.
HRESULT LeaveUnhandled(CommandCall& call, HRESULT result)
{
    call.handled = false;
    return result;
}

Bstr ResourceText(UINT id)
{
    return Bstr(LoadResourceString(id));
}

/// True or false for kSwitchOn and kSwitchOff, empty for every other argument.
std::optional<bool> SwitchOf(long argument)
{
    if (argument != kSwitchOn && argument != kSwitchOff) return std::nullopt;
    return argument == kSwitchOn;
}

// Switches the navigator on first, whatever the argument says, and then updates the band inside
// it.
HRESULT OpenBand(CommandCall& call, ConstBstr band)
{
    call.control.ExecuteCommandEx(UiItem::kNavigation, kSwitchOn);
    // Only an argument with the high word of kSwitchOn states what is wanted: kSwitchOn sends 1
    // and kSwitchOff 0, while another low word sends no update. Any other high word means open.
    const bool explicitState = HIWORD(call.argument) == HIWORD(kSwitchOn);
    if (const auto open = explicitState ? SwitchOf(call.argument) : true)
        call.control._CndUpdateUiItem(UiItem::kOpenBand, Variant(*open ? 1 : 0), Variant(band));
    return S_OK;
}

} // namespace

HRESULT Open(CommandCall& call)
{
    // During printing the command is dropped without clearing handled, so it still counts as dealt
    // with here.
    if (call.control.InState(VIEWER_STATE_PRINTING)) return S_OK;
    // A host that offers services is asked first; the dialog component serves only where there is
    // no such handler.
    if (const auto handler = GetServiceHandler(call.control.Automation())) {
        handler->RequestService(HOST_SERVICE_OPEN, nullptr);
    } else if (const auto dialogs = CreateInstance<IOpenSaveComponent>(CLSID_OpenSaveComponent)) {
        const Bstr title = ResourceText(IDS_OPEN_TITLE), filter = ResourceText(IDS_OPEN_FILTER),
                   extension = ResourceText(IDS_OPEN_DEFAULT_EXTENSION);
        // The dialog is skipped if any of its strings could not be loaded.
        if (!title.Empty() && !filter.Empty() && !extension.Empty())
            dialogs->Open(title, filter, extension, call.control.Automation());
    }
    return S_OK;
}

HRESULT OpenRecent(CommandCall& call)
{
    // Cleared in advance, so that each early return below leaves the command unhandled. Only a
    // path that the host viewer accepts sets it again.
    call.handled = false;
    if (call.argument < 1 || call.argument > kRecentFileCount) return S_OK;
    const auto list = CreateInstance<IRecentFilesList>(CLSID_RecentFilesList);
    if (!list) return S_OK;

    ComPtr<IOleClientSite> site;
    call.control.GetClientSite(site.Put());
    if (const auto embedded = list.As<IOleObject>()) embedded->SetClientSite(site);
    Bstr path;
    // An empty place answers S_FALSE with an empty path, which is no file to open.
    if (list->GetEntry(call.argument, path.Put()) != S_OK) return S_OK;
    const auto hostViewer = call.control.HostViewer();
    call.handled = hostViewer && SUCCEEDED(hostViewer->put_SourcePath(path));
    return S_OK;
}

HRESULT SaveAs(CommandCall& call)
{
    CVnPageViewer& control = call.control;
    // Tested before the printing state, so a host with a frame gets the command even while the
    // viewer prints.
    if (HostHasFrame(control)) return LeaveUnhandled(call, S_OK);
    if (control.InState(VIEWER_STATE_PRINTING)) return S_OK;

    if (const auto dialogs = CreateInstance<IOpenSaveComponent>(CLSID_OpenSaveComponent)) {
        const std::wstring name = GetText(control.Automation(), &IVnPageViewer2::get_DocumentName);
        const std::wstring localFile = GetText(control.Automation(), &IVnViewer::get__LocalFilePath);
        dialogs->SaveAs(ResourceText(IDS_SAVE_TITLE), ResourceText(IDS_SAVE_FILTER), control.Automation(),
                        Bstr(ProposedFileName(name)), Bstr(localFile));
    }
    return S_OK;
}

HRESULT CloseFile(CommandCall& call)
{
    call.ui.PostUpdateUiItem(L"UISTATEGROUP", Variant(0), Variant(L"FILECLOSE"));
    return S_OK;
}

HRESULT Properties(CommandCall& call)
{
    return HostHasFrame(call.control) ? LeaveUnhandled(call, S_FALSE) : S_OK;
}

HRESULT Quit(CommandCall& call)
{
    // Posted and not sent, so the command can return before the window starts to close.
    if (call.control.IsQuitAllowed() && call.ui.QuitWindow()) PostMessageW(call.ui.QuitWindow(), WM_CLOSE, 0, 0);
    return S_OK;
}

HRESULT About(CommandCall& call)
{
    const auto handler = GetServiceHandler(call.control.Automation());
    if (!handler) return LeaveUnhandled(call, S_FALSE);
    AskService(handler, HOST_SERVICE_ABOUT);
    return S_OK;
}

HRESULT Update(CommandCall& call)
{
    // Asks the host viewer object itself for the service interface, not GetServiceHandler as Open
    // does.
    if (const auto handler = call.control.HostViewer().As<IVnServiceHandler>())
        handler->RequestService(HOST_SERVICE_UPDATE, nullptr);
    return S_OK;
}

HRESULT FullView(CommandCall& call)
{
    ComPtr<IVnServiceHandler> handler;
    const HRESULT found = FindServiceHandler(call.control.Automation(), handler);
    // The lookup's own error code goes back to the caller; there is no fallback without a handler.
    if (FAILED(found)) return found;
    Variant nothing;
    return handler->RequestService(HOST_SERVICE_NEW_WINDOW, &nothing);
}

HRESULT VisitProductPage(CommandCall& call)
{
    call.control.NavigateAndSaveHistory(LoadResourceString(IDS_PRODUCT_ADDRESS));
    call.ui.Focus();
    return S_OK;
}

HRESULT OfferMarkupProduct(CommandCall& call)
{
    // Any answer but Yes leaves the page as it is, and the command still succeeds.
    if (call.ui.ShowMessageBox(IDS_MARKUP_OFFER, IDS_PRODUCT_NAME, MB_YESNO | MB_ICONINFORMATION) == IDYES)
        call.control.NavigateAndSaveHistory(LoadResourceString(IDS_MARKUP_OFFER_ADDRESS));
    return S_OK;
}

HRESULT SuppressStartupPage(CommandCall& call)
{
    RegistryKey key;
    LSTATUS status = RegistryStore::OpenUserInterfaceKey(key, GetHostProductName(call.control.Automation()));
    // Written only if the key could be opened. The status then holds the first failure of the two
    // steps, which is returned as an HRESULT with handled cleared.
    if (status == ERROR_SUCCESS) status = key.SetDword(L"Suppress Startup Page", 1);
    return status == ERROR_SUCCESS ? S_OK : LeaveUnhandled(call, HRESULT_FROM_WIN32(status));
}

HRESULT OpenMenu(CommandCall& call, Menu menu)
{
    call.ui.PostUpdateUiItem(UiItem::kMenuBar, Variant(static_cast<int>(menu)), Variant(L""));
    return S_OK;
}

HRESULT ShowDropDown(CommandCall& call)
{
    call.control.ForwardUiItem(UiItem::kShowDropDown, Variant(0), Variant(call.argument));
    return S_OK;
}

HRESULT ShowContextMenu(CommandCall& call)
{
    const ComPtr<IVnContextMenu> menu = call.control.ContextMenu();
    if (!menu) return S_OK;
    // Starts at 0, so a count that is not filled in leads to the default menu.
    long rows = 0;
    menu->get_Count(&rows);
    // Rows that are already there are kept; the defaults fill only an empty menu. This has to
    // happen before Show, which ignores a menu without rows.
    if (rows <= 0) call.ui.BuildDefaultContextMenu();
    menu->Show(call.argument);
    return S_OK;
}

HRESULT ContextMenuRollover(CommandCall& call)
{
    return call.control.OwnsContextMenu() ? S_OK : LeaveUnhandled(call, E_FAIL);
}

HRESULT Navigation(CommandCall& call)
{
    if (HostHasFrame(call.control) || call.ui.HostHasNavigator()) {
        // The pane is switched here even though the command is then reported as unhandled; the
        // pane's own result is dropped.
        NavigationPane(call);
        return LeaveUnhandled(call, S_FALSE);
    }
    // An explicit on or off is obeyed, and any other argument reverses the present state.
    const bool shown = SwitchOf(call.argument).value_or(!call.ui.IsCommandToggled(UiItem::kNavigation));
    call.control.ForwardUiItem(UiItem::kNavigation, Variant(shown), Variant(0), call.ui.NavigationWindow());
    return S_OK;
}

// A nonzero high word makes the low word the wanted state: 0x00010000 hides the pane and
// 0x00010001 shows it. With a high word of 0 the present state is reversed.
HRESULT NavigationPane(CommandCall& call)
{
    // A host may have taken the row away; the pane then counts as hidden.
    const bool shown =
        call.ui.FindCommandId(UiItem::kNavigationPane) &&
        (HIWORD(call.argument) ? LOWORD(call.argument) != 0 : !call.ui.IsCommandToggled(UiItem::kNavigationPane));
    call.control.ShowUiItem(UiItem::kNavigationPane, shown);
    return S_OK;
}

HRESULT DockNavigator(CommandCall& call)
{
    // A host with a frame has its own navigator, so there is nothing to dock and the toggle stays
    // as it was.
    if (HostHasFrame(call.control)) return S_OK;
    call.ui.SetCommandToggle(UiItem::kDockNavigator, true);
    CVnPageViewerUI::StopAskingForHostNavigator();
    return S_OK;
}

HRESULT CloseDialogs(CommandCall& call)
{
    // Hides the navigator whatever the argument is, unlike Navigation, which may also show it.
    call.control.ShowUiItem(UiItem::kNavigation, false);
    return S_OK;
}

HRESULT Layers(CommandCall& call)
{
    // An argument of kSwitchOff closes the band but still leaves the navigator switched on.
    return OpenBand(call, UiItem::kLayersBand);
}

HRESULT Views(CommandCall& call)
{
    // With Alt, the key of this command is the mnemonic of the View menu.
    return GetKeyState(VK_MENU) < 0 ? OpenMenu(call, Menu::kView) : OpenBand(call, UiItem::kViewsBand);
}

} // namespace mivra::Commands
