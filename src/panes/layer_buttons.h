#pragma once

#include "framework/handles.h"
#include "framework/win32.h"

namespace mivra {

/// The buttons draw themselves; their images only tell anyone who asks what each one shows. The faces must outlive
/// the buttons.
void SetLayerButtonImages(HWND pane, UniqueBitmap (&faces)[2]);
/// Draws the layers pane's show or hide button; false for any other control.
bool DrawLayerButton(const DRAWITEMSTRUCT& button);

} // namespace mivra
