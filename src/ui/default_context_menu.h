#pragma once

#include "idl/shell.h"

namespace mivra {

/// What the host does itself, so that the control's menu need not offer it.
struct HostFeatures {
    /// Save As, Full View and the navigator.
    bool frame = false;
    bool navigator = false;
};

/// Replaces the menu's rows with the default ones.
void FillDefaultContextMenu(IVnContextMenu& menu, HostFeatures host);

} // namespace mivra
