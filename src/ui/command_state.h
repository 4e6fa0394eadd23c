#pragma once

#include "support/ui_item_record.h"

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

/// The high word of a WM_COMMAND's wParam.
enum CommandSource : WORD {
    kCommandFromMenu = 0,
    kCommandFromAccelerator = 1,
    kCommandFromAutomation = 2,
};

} // namespace mivra
