#include "control/sheet_order.h"

#include <algorithm>

namespace mivra {

SheetNeighbours NeighboursOf(std::span<const double> orderKeys, long index)
{
    if (index < 0 || index >= std::ssize(orderKeys)) return {};
    const double current = orderKeys[index];
    const auto position =
        std::count_if(orderKeys.begin(), orderKeys.end(), [&](double key) { return key <= current; }) - 1;
    return {.before = position > 0, .after = position >= 0 && position < std::ssize(orderKeys) - 1};
}

} // namespace mivra
