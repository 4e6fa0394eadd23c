#pragma once

#include <vector>

#include "siblings/renderer/block_vector.h"
#include "siblings/renderer/box.h"

namespace mivra {

// A packed R-tree over boxes that never change.
class SpatialIndex {
public:
    SpatialIndex() = default;
    explicit SpatialIndex(const BlockVector<PackedBox>& boxes);

    // Replaces found with the positions, ascending, of those boxes that touch the area. The boxes
    // are the ones that the index was built from.
    void Find(const BlockVector<PackedBox>& boxes, const Box& area, std::vector<uint32_t>& found) const;

private:
    void Collect(const BlockVector<PackedBox>& boxes, size_t level, size_t node, const Box& area,
                 std::vector<uint32_t>& found) const;

    // Positions in an order that keeps neighbours together.
    std::vector<uint32_t> order_;
    // Each box of the first level surrounds a run of order_, each further one a run of the level
    // before it. The last level is the root alone.
    std::vector<std::vector<PackedBox>> levels_;
};

} // namespace mivra
