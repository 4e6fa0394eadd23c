/*
 * Keeps sheets sorted by rank and stores each name's rank instead of its position, so an insertion
 * leaves the name table's other entries valid.
 */
#include "panes/listed_sheets.h"

#include "framework/text.h"

#include <algorithm>

namespace mivra {

int ListedSheets::Add(double order, const std::wstring& name)
{
    // The count so far numbers the arrival: a third sheet gets 2 and follows earlier ones of equal
    // order.
    const Rank rank{order, sheets_.size()};
    const int position = PositionFor(rank);
    sheets_.insert(sheets_.begin() + position, {rank, name});
    ranks_.emplace(NameKey(name), rank);
    return position;
}

std::optional<int> ListedSheets::PositionOf(const std::wstring& name) const
{
    const auto found = ranks_.find(NameKey(name));
    if (found == ranks_.end()) return std::nullopt;
    return PositionFor(found->second);
}

int ListedSheets::PositionFor(Rank rank) const
{
    const auto before = [&](const Sheet& sheet) { return sheet.rank < rank; };
    return static_cast<int>(std::partition_point(sheets_.begin(), sheets_.end(), before) - sheets_.begin());
}

} // namespace mivra
