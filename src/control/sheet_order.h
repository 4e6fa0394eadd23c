#pragma once

#include <optional>
#include <span>
#include <vector>

struct IVnItemCollection;

namespace mivra {

// Reads the order keys of the pages that `keys` does not reach yet; NaN for a page that cannot say.
void CompleteOrderKeys(IVnItemCollection* pages, std::vector<double>& keys);

// Which way the sheet commands can go from the current sheet.
struct SheetNeighbours {
    bool before = false;
    bool after = false;

    bool operator==(const SheetNeighbours&) const = default;
};

// Sheets follow each other by their order keys, not by their places in the collection. A sheet stands
// behind all that share its key, and a NaN key has no place; a current sheet without a key is placed as if its
// key were 0. An index out of range has no neighbours.
SheetNeighbours NeighboursOf(std::span<const double> orderKeys, long index);

enum class SheetStep { First, Previous, Next, Last };

// The index of the sheet that a step leads to. Of equal keys the earlier sheet wins. Empty when no sheet
// lies in that direction. Previous and Next pass over sheets without a key.
std::optional<size_t> FindSheet(SheetStep step, std::span<const double> orderKeys, double currentKey);

} // namespace mivra
