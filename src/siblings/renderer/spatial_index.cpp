/*
 * Finds the boxes that touch an area without testing them all. The constructor sorts the boxes
 * along a Z-order curve, surrounds each run of neighbours with a box, and repeats this level by
 * level until one root is left. Find descends from the root through the nodes that touch the area,
 * then sorts the hits back into ascending positions, which for shapes is painting order. The boxes
 * themselves stay with the caller, who must pass the same ones to each search.
 */
#include "siblings/renderer/spatial_index.h"

#include <bit>
#include <numeric>

namespace mivra {
namespace {

constexpr size_t kFanOut = 16;

// Moves bit n to bit 2n, leaving gaps for the other coordinate: 11 (binary 1011) becomes 69
// (binary 1000101).
uint32_t SpreadBits(uint32_t low16)
{
    low16 = (low16 | low16 << 8) & 0x00FF00FF;
    low16 = (low16 | low16 << 4) & 0x0F0F0F0F;
    low16 = (low16 | low16 << 2) & 0x33333333;
    return (low16 | low16 << 1) & 0x55555555;
}

// The positions of the keys, by ascending key. A comparison sort would take a tenth of the time that
// opening a large sheet may take.
std::vector<uint32_t> RadixOrder(const std::vector<uint32_t>& keys)
{
    constexpr int kDigitBits = 11;
    constexpr uint32_t kDigitMask = (1 << kDigitBits) - 1;
    std::vector<uint32_t> order(keys.size()), sorted(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    // Three passes, at shifts 0, 11 and 22, cover all 32 bits.
    for (int shift = 0; shift < 32; shift += kDigitBits) {
        std::vector<uint32_t> starts(kDigitMask + 1);
        for (const uint32_t key : keys) ++starts[key >> shift & kDigitMask];
        // Turns counts into first places: 2, 0, 3 becomes 0, 2, 2.
        std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), 0u);
        // Walks the previous pass's order, so equal digits keep it. Without this stability the
        // lower digits' sorting would be lost.
        for (const uint32_t position : order) sorted[starts[keys[position] >> shift & kDigitMask]++] = position;
        order.swap(sorted);
    }
    return order;
}

// Along the Z-order curve through the boxes' centres.
std::vector<uint32_t> NeighbourOrder(const BlockVector<PackedBox>& boxes)
{
    constexpr double kLastCell = 0xFFFF;
    Box centres;
    for (size_t i = 0; i < boxes.size(); ++i) centres.Add(boxes[i].Unpacked().Centre());
    const double extent = std::max(centres.Width(), centres.Height());
    // One scale for both axes keeps the cells square and each coordinate within 16 bits. If all
    // centres coincide, it is 0 and so are all keys.
    const double scale = extent > 0 ? kLastCell / extent : 0;

    std::vector<uint32_t> keys(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const MivraPoint cell = (boxes[i].Unpacked().Centre() - centres.TopLeft()) * scale;
        keys[i] = SpreadBits(FloorToPixel(cell.x)) | SpreadBits(FloorToPixel(cell.y)) << 1;
    }
    return RadixOrder(keys);
}

// Boxes in each run of kFanOut: 40 boxes give runs of 16, 16 and 8.
template <class BoxAt>
std::vector<PackedBox> SurroundRuns(size_t count, BoxAt boxAt)
{
    std::vector<PackedBox> runs;
    runs.reserve(count / kFanOut + 1);
    for (size_t first = 0; first < count; first += kFanOut) {
        Box run;
        for (size_t i = first; i < std::min(first + kFanOut, count); ++i) run.Add(boxAt(i).Unpacked());
        runs.push_back(PackedBox::Of(run));
    }
    return runs;
}

// The positions are distinct and below the limit.
void SortPositions(std::vector<uint32_t>& positions, size_t limit)
{
    constexpr size_t kWordBits = 32;
    constexpr size_t kFew = 256;
    if (positions.size() <= kFew) return std::sort(positions.begin(), positions.end());

    // One bit for each possible position, read back in ascending order. Position 70 sets bit 6 of
    // word 2 and returns as 2 * 32 + 6. Being distinct matters, since a duplicate would vanish.
    std::vector<uint32_t> marks(limit / kWordBits + 1);
    for (const uint32_t position : positions) marks[position / kWordBits] |= 1u << position % kWordBits;
    auto next = positions.begin();
    for (uint32_t word = 0; word < marks.size(); ++word) {
        for (uint32_t bits = marks[word]; bits; bits &= bits - 1) *next++ = word * kWordBits + std::countr_zero(bits);
    }
}

} // namespace

SpatialIndex::SpatialIndex(const BlockVector<PackedBox>& boxes)
{
    if (boxes.empty()) return;
    order_ = NeighbourOrder(boxes);
    levels_.push_back(SurroundRuns(order_.size(), [&](size_t i) { return boxes[order_[i]]; }));
    // 1000 boxes give levels of 63, 4 and 1. Each level is finished before push_back can move the
    // one it reads.
    while (levels_.back().size() > 1) {
        const std::vector<PackedBox>& below = levels_.back();
        levels_.push_back(SurroundRuns(below.size(), [&](size_t i) { return below[i]; }));
    }
}

void SpatialIndex::Find(const BlockVector<PackedBox>& boxes, const Box& area, std::vector<uint32_t>& found) const
{
    found.clear();
    if (levels_.empty()) return;
    // An area around the root takes everything, already in order, so neither descent nor sort is
    // needed.
    if (area.Contains(levels_.back().front().Unpacked())) {
        found.resize(boxes.size());
        std::iota(found.begin(), found.end(), 0u);
        return;
    }
    Collect(boxes, levels_.size() - 1, 0, area, found);
    SortPositions(found, boxes.size());
}

void SpatialIndex::Collect(const BlockVector<PackedBox>& boxes, size_t level, size_t node, const Box& area,
                           std::vector<uint32_t>& found) const
{
    const Box bounds = levels_[level][node].Unpacked();
    if (!area.Touches(bounds)) return;

    // Children are found by arithmetic instead of stored links: node 2 has children 32 to 47 in
    // the level below, or in order_ at level 0.
    const size_t first = node * kFanOut;
    const size_t end = std::min(first + kFanOut, level ? levels_[level - 1].size() : order_.size());
    // Inside a node wholly within the area, the boxes need no test of their own.
    const bool allInside = area.Contains(bounds);
    for (size_t child = first; child < end; ++child) {
        if (level > 0)
            Collect(boxes, level - 1, child, area, found);
        else if (allInside || area.Touches(boxes[order_[child]].Unpacked()))
            found.push_back(order_[child]);
    }
}

} // namespace mivra
