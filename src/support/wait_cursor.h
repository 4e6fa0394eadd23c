#pragma once

#include "framework/handles.h"

namespace mivra {

/// Shows the wait cursor until the scope ends.
class [[nodiscard]] WaitCursor : Immovable {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) { ShowCursor(TRUE); }
    ~WaitCursor()
    {
        ShowCursor(FALSE);
        SetCursor(previous_);
    }

private:
    HCURSOR previous_;
};

} // namespace mivra
