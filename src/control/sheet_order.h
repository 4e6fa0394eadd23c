#pragma once

#include <span>

namespace mivra {

// Which way the sheet commands can go from the current sheet.
struct SheetNeighbours {
    bool before = false;
    bool after = false;

    bool operator==(const SheetNeighbours&) const = default;
};

// Sheets follow each other by their order keys, not by their places in the collection. A sheet stands
// behind all that share its key, and a NaN key has no place. An index out of range has no neighbours.
SheetNeighbours NeighboursOf(std::span<const double> orderKeys, long index);

} // namespace mivra
