#pragma once

#include "framework/variant.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "ui/command_state.h"

// What the listeners of the control's UI items have in common.
namespace mivra {

/// Whether an item's state says "shown" or "on": VARIANT_TRUE in its low 16 bits.
inline bool IsOn(const VARIANT& state)
{
    return static_cast<VARIANT_BOOL>(IntegerOf(state).value_or(0)) == VARIANT_TRUE;
}

/// Marks a shown item as handled when it is the wanted one and no earlier listener has taken it.
inline bool TakeItem(bool isWanted, IDispatch* handled)
{
    if (!isWanted || HandledFlag::IsHandled(handled)) return false;
    HandledFlag::SetHandled(handled, true);
    return true;
}

/// Keeps `enabled` as the host was last told it for a command.
inline void FollowCommandEnabled(ConstBstr command, BSTR name, const VARIANT& state, const VARIANT& data, bool& enabled)
{
    if (UiItem::kCommand != name || command != TextOf(data)) return;
    const long change = IntegerOf(state).value_or(0);
    if (change == COMMAND_STATE_ENABLED || change == COMMAND_STATE_DISABLED) enabled = change == COMMAND_STATE_ENABLED;
}

/// Tells the IDCANCEL of the Escape key from one that a child or another program sent.
inline bool WasEscapePressed()
{
    return GetKeyState(VK_ESCAPE) != 0;
}

} // namespace mivra
