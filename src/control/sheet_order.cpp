#include "control/sheet_order.h"

#include "idl/model.h"
#include "support/com_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mivra {

void CompleteOrderKeys(IVnItemCollection* pages, std::vector<double>& keys)
{
    const auto known = static_cast<long>(keys.size());
    keys.resize(ComCollection::GetCount(pages), std::numeric_limits<double>::quiet_NaN());
    for (long i = known; i < std::ssize(keys); ++i)
        if (const auto page = ComCollection::GetItemByIndex<IVnPage>(pages, i + 1)) page->get_Order(&keys[i]);
}

SheetNeighbours NeighboursOf(std::span<const double> orderKeys, long index)
{
    if (index < 0 || index >= std::ssize(orderKeys)) return {};
    const double current = std::isnan(orderKeys[index]) ? 0.0 : orderKeys[index];
    // NaN compares false, so a sheet that cannot say its key, the current one included, is not counted.
    const auto position =
        std::count_if(orderKeys.begin(), orderKeys.end(), [&](double key) { return key <= current; }) - 1;
    return {.before = position > 0, .after = position >= 0 && position < std::ssize(orderKeys) - 1};
}

std::optional<size_t> FindSheet(SheetStep step, std::span<const double> orderKeys, double currentKey)
{
    if (step == SheetStep::First || step == SheetStep::Last) {
        // A sheet that cannot say its key is taken to have the key of the sheet before it. Only keys within
        // these bounds are ever chosen.
        constexpr double kBound = 1.7e308;
        const bool first = step == SheetStep::First;
        double best = first ? kBound : -kBound;
        double key = 0.0;
        std::optional<size_t> chosen;
        for (size_t i = 0; i < orderKeys.size(); ++i) {
            if (!std::isnan(orderKeys[i])) key = orderKeys[i];
            if (first ? key < best : key > best) {
                best = key;
                chosen = i;
            }
        }
        return chosen;
    }
    std::optional<size_t> best;
    for (size_t i = 0; i < orderKeys.size(); ++i) {
        const double key = orderKeys[i];
        if (std::isnan(key)) continue;
        if (step == SheetStep::Previous && !(key < currentKey)) continue;
        if (step == SheetStep::Next && !(key > currentKey)) continue;
        if (!best || (step == SheetStep::Next ? key < orderKeys[*best] : key > orderKeys[*best])) best = i;
    }
    return best;
}

} // namespace mivra
