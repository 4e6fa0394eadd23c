#pragma once

#include "framework/window.h"

namespace mivra {

/// Subclasses a read-only text box of the markup properties pane. It leaves the focus to the pane, so its selection
/// is copied through its context menu.
class CHistoryEdit : public Window {
protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowMenu(POINT screenPoint);
};

} // namespace mivra
