#pragma once

#include "framework/win32.h"

namespace mivra {

/// Draws the layers pane's show or hide button; false for any other control.
bool DrawLayerButton(const DRAWITEMSTRUCT& button);

} // namespace mivra
