#pragma once

#include "framework/win32.h"

namespace mivra {

/// A command state as either side spells it. Of a VARIANT_BOOL only VARIANT_TRUE counts as true.
class CommandFlag {
public:
    constexpr CommandFlag(bool value) : value_(value) {}
    constexpr CommandFlag(VARIANT_BOOL value) : value_(value == VARIANT_TRUE) {}
    constexpr operator bool() const { return value_; }

private:
    bool value_;
};

/// The state of a "COMMAND" update.
enum CommandState : LONG {
    COMMAND_STATE_ENABLED = 1,
    COMMAND_STATE_DISABLED = 2,
    COMMAND_STATE_TOGGLED = 3,
    COMMAND_STATE_UNTOGGLED = 4,
};

/// The high word of a WM_COMMAND's wParam.
enum CommandSource : WORD {
    kCommandFromMenu = 0,
    kCommandFromAccelerator = 1,
    kCommandFromAutomation = 2,
};

} // namespace mivra
