/*
 * Keeps each command's entry in the command map in step with what the host hears about it, and
 * runs a command when WM_COMMAND arrives. The SetCommand methods write the entry first and then
 * post a record through the control, while the queries read the entry alone, so they are right
 * even before the host has seen the record. OnCommand lets the host answer first, then runs the
 * handlers listed in the entry. PostShowUiItem and PostUpdateUiItem are the common way out for
 * reports from the other parts of the class.
 */
#include "ui/page_viewer_ui.h"

#include "control/page_viewer.h"
#include "framework/text.h"
#include "resources/ids/commands.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "support/viewer_access.h"
#include "ui/command_map.h"
#include "ui/item_state.h"

namespace mivra {
namespace {

/// The list is a copy, so that a handler may add and remove handlers while it runs.
void RunHandlers(std::vector<ComPtr<IVnMivraViewerCommandHandler>> handlers, CVnPageViewer& control, WPARAM wParam,
                 LPARAM lParam)
{
    // Handlers run in list order until one answers VARIANT_TRUE. The flag starts afresh for each,
    // and the result of Execute is not looked at, so a handler that fails without setting the flag
    // passes the command to the next one.
    for (const auto& handler : handlers) {
        VARIANT_BOOL handled = VARIANT_FALSE;
        handler->Execute(control.Automation(), Variant(static_cast<long>(wParam)),
                         Variant(static_cast<long long>(lParam)), &handled);
        if (handled == VARIANT_TRUE) return;
    }
}

} // namespace

void CVnPageViewerUI::SetCommandShown(std::wstring_view name, CommandFlag shown)
{
    // The entry changes whether or not there is a window; only the record to the host depends on
    // one.
    SetEntryShown(name, shown);
    PostShowUiItem(UiItem::kCommand, Variant(static_cast<bool>(shown)), Variant(name));
}

void CVnPageViewerUI::SetCommandEnabled(std::wstring_view name, CommandFlag enabled)
{
    SetEntryEnabled(name, enabled);
    PostCommandState(name, enabled ? COMMAND_STATE_ENABLED : COMMAND_STATE_DISABLED);
}

void CVnPageViewerUI::SetCommandToggle(std::wstring_view name, CommandFlag toggled)
{
    SetEntryToggled(name, toggled);
    PostCommandState(name, toggled ? COMMAND_STATE_TOGGLED : COMMAND_STATE_UNTOGGLED);
}

void CVnPageViewerUI::SetEntryShown(std::wstring_view name, CommandFlag shown)
{
    if (const auto entry = commands_->Find(name)) entry->shown = shown;
}

void CVnPageViewerUI::SetEntryEnabled(std::wstring_view name, CommandFlag enabled)
{
    if (const auto entry = commands_->Find(name)) entry->enabled = enabled;
}

void CVnPageViewerUI::SetEntryToggled(std::wstring_view name, CommandFlag toggled)
{
    // The state is a number: 0 is off, and IsCommandToggled reads anything else as on.
    if (const auto entry = commands_->Find(name)) entry->state = toggled ? 1 : 0;
}

bool CVnPageViewerUI::IsCommandShown(std::wstring_view name) const
{
    const auto entry = commands_->Find(name);
    // An unknown name counts as shown, but IsCommandEnabled and IsCommandToggled answer false for
    // it.
    return !entry || entry->shown;
}

bool CVnPageViewerUI::IsCommandEnabled(std::wstring_view name) const
{
    const auto entry = commands_->Find(name);
    return entry && entry->enabled;
}

bool CVnPageViewerUI::IsCommandToggled(std::wstring_view name) const
{
    const auto entry = commands_->Find(name);
    return entry && entry->state != 0;
}

std::optional<int> CVnPageViewerUI::FindCommandId(std::wstring_view name) const
{
    const auto entry = commands_->Find(name);
    return entry ? std::optional<int>(entry->commandId) : std::nullopt;
}

HRESULT CVnPageViewerUI::CreateCommandMap(IDispatch** map)
{
    return Make<CVnMivraViewerCommandMap>(commands_).CopyTo(map);
}

void CVnPageViewerUI::PostCommandState(std::wstring_view name, CommandState state)
{
    PostUpdateUiItem(UiItem::kCommand, Variant(static_cast<long>(state)), Variant(name));
}

void CVnPageViewerUI::PostShowUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data, HWND focus)
{
    // The focus moves before the record is posted, and does so even if the post is then skipped
    // for want of a window.
    if (focus) SetFocus(focus);
    if (Exists()) {
        control_.PostRecord(WM_VIEWER_SHOWUIITEM, {.name = Bstr(name),
                                                   .data = Variant::Kept(data),
                                                   .state = Variant::Kept(state),
                                                   .handled = HandledFlag::Create()});
    }
    // Showing or hiding an item also toggles the command of the same name. For kCommand the name
    // is only the kind of item and the command's own name travels in data, as SetCommandShown
    // sends it, so there is nothing to toggle.
    if (!IsSameName(name, UiItem::kCommand)) SetCommandToggle(name, IsOn(state));
}

void CVnPageViewerUI::PostUpdateUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data)
{
    if (!Exists()) return;
    control_.PostRecord(WM_VIEWER_UPDATEUIITEM,
                        {.name = Bstr(name), .data = Variant::Kept(data), .state = Variant::Kept(state)});
}

void CVnPageViewerUI::OnCommand(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (control_.IsAborting()) return;

    const auto handled = HandledFlag::Create();
    control_.FireOnCommand(message, static_cast<long>(wParam), static_cast<long>(lParam), handled);
    const WORD id = LOWORD(wParam);
    const WORD source = HIWORD(wParam);
    // The window is asked for only after the event, since the host may have closed it from there.
    // A high word above kCommandFromAutomation is taken for something other than a command, such
    // as a child control's notification code.
    if (HandledFlag::IsHandled(handled) || !Exists() || source > kCommandFromAutomation || !commands_->KnowsId(id))
        return;

    if (const auto entry = commands_->FindById(id); entry && !entry->handlers.empty()) {
        if (entry->enabled && entry->shown) {
            RunHandlers(entry->handlers, control_, wParam, lParam);
        } else if (source == kCommandFromAutomation && (id == COMMAND_ID_LAYERS || id == COMMAND_ID_VIEWS)) {
            // A sheet without layers or views has no band to open, but the host still asked for the navigator.
            control_.ExecuteCommandEx(UiItem::kNavigation, kSwitchOn);
        }
    }
    // Reached even when the command had no handlers or was disabled, so the viewer gets the
    // keyboard back after a menu choice.
    if (source == kCommandFromMenu) Focus();
}

} // namespace mivra
