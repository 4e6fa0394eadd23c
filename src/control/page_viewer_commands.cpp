/*
 * Turns automation calls into viewer commands and user interface events. A command is first
 * offered to listeners as a record, and only if none of them marks it handled is it posted to the
 * UI window as WM_COMMAND. The _AddGroup methods collect event objects in eventGroup_, and
 * _FireEventGroup then hands the whole collection to _DoEventGroup, which sends or posts it as one
 * record. A group therefore has to be filled before it is fired, and firing it ends it.
 */
#include "control/page_viewer.h"
#include "idl/shell.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "support/viewer_state.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

// The states of a "CONTEXTMENU" item in a group.
constexpr long kMenuLocation = 0;
constexpr long kMenuShown = 1;

// A failed creation shows up as a null pointer and is turned into a ComError, so callers use the
// result without testing it.
template <class Interface>
ComPtr<Interface> CreateGroupMember(REFCLSID classId)
{
    auto member = CreateInstance<Interface>(classId);
    if (!member) throw ComError{E_FAIL};
    return member;
}

template <class Interface>
ComPtr<Interface> CreateItemEvent(REFCLSID classId, BSTR name, const Variant& state, const Variant& data)
{
    const auto event = CreateGroupMember<Interface>(classId);
    event->put_itemName(name);
    event->put_state(state);
    event->put_data(data);
    return event;
}

// A show event gets a new HandledFlag of its own, which the state events below do without.
ComPtr<IDispatch> ShowEvent(BSTR name, const Variant& state, const Variant& data)
{
    const auto event = CreateItemEvent<IVnViewerEvent_ShowUiItem>(CLSID_CVnViewerEvent_ShowUiItem, name, state, data);
    event->put_Handled(HandledFlag::Create());
    return event;
}

// The item name is the fixed UiItem::kCommand; the command's own name travels as the event's data,
// and its state as a long.
ComPtr<IDispatch> CommandStateEvent(BSTR command, CommandState state)
{
    return CreateItemEvent<IVnViewerEvent_UpdateUiItem>(CLSID_CVnViewerEvent_UpdateUiItem, UiItem::kCommand,
                                                        static_cast<long>(state), TextOf(command));
}

} // namespace

STDMETHODIMP CVnPageViewer::ExecuteCommand(BSTR command)
{
    return ExecuteCommandEx(command, 0);
}

// S_OK means that a WM_COMMAND was posted. S_FALSE covers a command kept for later, one that a
// listener handled and one for which there is no id.
STDMETHODIMP CVnPageViewer::ExecuteCommandEx(BSTR command, long value)
{
    return Enter([&] {
        if (InState(VIEWER_STATE_SHUTTING_DOWN)) return E_FAIL;
        // Until the window is ready, the command and its value are only stored, and listeners are
        // not told of it yet.
        if (!IsWindowReady()) {
            kept_.commands.emplace_back(TextOf(command), value);
            return S_FALSE;
        }

        // This stays 0 when the call below fails before setting it, so a command that could not be
        // offered still goes to the UI window.
        long handled = 0;
        DoExecuteCommandEx(command, value, &handled);
        const std::optional<int> id = handled || !ui_ ? std::nullopt : ui_->FindCommandId(TextOf(command));
        if (!id) return S_FALSE;
        PostToUiWindow(WM_COMMAND, MAKEWPARAM(*id, kCommandFromAutomation), value);
        return S_OK;
    });
}

// Only offers the command to listeners and reports whether one took it; carrying it out is left to
// the caller.
STDMETHODIMP CVnPageViewer::DoExecuteCommandEx(BSTR command, long value, long* handled)
{
    return Enter([&] {
        if (InState(VIEWER_STATE_SHUTTING_DOWN)) return E_FAIL;
        if (!handled) return E_POINTER;

        const UiItemRecord record{.name = Bstr(TextOf(command)), .data = value, .handled = HandledFlag::Create()};
        // Sent rather than posted, because the flag in the record is read straight afterwards.
        SendRecord(WM_VIEWER_EXECUTECOMMANDEX, record);
        *handled = HandledFlag::IsHandled(record.handled);
        // The viewer owns the context menu when nobody handled the latest command of that name; a
        // listener that handles it takes the menu over.
        if (UiItem::kContextMenu == record.name.View()) ownContextMenu_ = !*handled;
        return S_OK;
    });
}

// Works in two places: the group tells listeners once it is fired, while the viewer's own entry,
// if its interface has a window, changes at once, even if the group never fires.
STDMETHODIMP CVnPageViewer::_AddGroupShowUiItem(BSTR command, VARIANT_BOOL shown)
{
    return Enter([&] {
        AddToEventGroup(ShowEvent(UiItem::kCommand, shown == VARIANT_TRUE, TextOf(command)));
        if (ui_ && ui_->Handle()) ui_->SetEntryShown(TextOf(command), shown);
    });
}

STDMETHODIMP CVnPageViewer::_AddGroupEnableUiItem(BSTR command, VARIANT_BOOL enabled)
{
    return Enter([&] {
        AddToEventGroup(
            CommandStateEvent(command, enabled == VARIANT_TRUE ? COMMAND_STATE_ENABLED : COMMAND_STATE_DISABLED));
        if (ui_ && ui_->Handle()) ui_->SetEntryEnabled(TextOf(command), enabled);
    });
}

// A toggle is recorded only in the group; the viewer's own entry is not touched here.
STDMETHODIMP CVnPageViewer::_AddGroupToggleUiItem(BSTR command, VARIANT_BOOL toggled)
{
    return Enter([&] {
        AddToEventGroup(
            CommandStateEvent(command, toggled == VARIANT_TRUE ? COMMAND_STATE_TOGGLED : COMMAND_STATE_UNTOGGLED));
    });
}

STDMETHODIMP CVnPageViewer::_AddGroupContextMenuItem(BSTR id, BSTR command, BSTR image, BSTR text, BSTR mnemonic,
                                                     BSTR shortcut, long rollover, long enabled)
{
    return Enter([&] {
        // The menu item is itself the group member, with no show or update event around it.
        const auto item = CreateGroupMember<ICreateUIMenuItem>(CLSID_CreateUIMenuItem);
        item->CreateMenuItem(id, command, image, text, mnemonic, shortcut, rollover, enabled);
        AddToEventGroup(item);
    });
}

STDMETHODIMP CVnPageViewer::_AddGroupSetContextMenuLocation(long location)
{
    return Enter([&] { AddToEventGroup(ShowEvent(UiItem::kContextMenu, kMenuLocation, location)); });
}

STDMETHODIMP CVnPageViewer::_AddGroupShowContextMenu()
{
    return Enter([&] {
        // Showing needs a group that has already been begun, for instance by adding menu items;
        // the other add methods start one when there is none.
        if (!eventGroup_) return E_FAIL;
        AddToEventGroup(ShowEvent(UiItem::kContextMenu, kMenuShown, 0));
        return S_OK;
    });
}

// Starts a group on first use and reports failure by throwing, which is why its callers run it
// inside Enter.
void CVnPageViewer::AddToEventGroup(IDispatch* member)
{
    if (!eventGroup_) eventGroup_ = CreateItemCollection(false);
    if (!eventGroup_) throw ComError{E_FAIL};
    ThrowIfFailed(eventGroup_->Add(Variant(member), nullptr));
}

STDMETHODIMP CVnPageViewer::_FireEventGroup(VARIANT_BOOL block)
{
    return Enter([&] {
        // This second reference keeps the collection alive while listeners run, even if one of
        // them causes eventGroup_ to be reset.
        const ComPtr<IVnItemCollection> group = eventGroup_;
        if (!group) return E_FAIL;
        _DoEventGroup(Variant(group), block);
        // A listener may have fired this group itself and begun the next.
        if (eventGroup_.Get() == group.Get()) eventGroup_.Reset();
        return S_OK;
    });
}

STDMETHODIMP CVnPageViewer::_DoEventGroup(VARIANT data, VARIANT_BOOL block)
{
    return Enter([&] {
        if (InState(VIEWER_STATE_SHUTTING_DOWN)) return E_FAIL;
        UiItemRecord record{.data = Variant::Kept(data), .state = L""};
        // A blocking call sends the record while this method still holds it. Otherwise the record
        // is moved into the post, since it must outlive this call.
        if (block == VARIANT_TRUE)
            SendRecord(WM_VIEWER_EVENTGROUP, record);
        else
            PostRecord(WM_VIEWER_EVENTGROUP, std::move(record));
        return S_OK;
    });
}

} // namespace mivra
