#pragma once

#include <cstddef>
#include <vector>

namespace mivra {

// A growing sequence that never moves what it holds. For a large sheet, a vector would go through
// twice the memory, and fresh pages are the dearest part of building it.
template <class Item>
class BlockVector {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Item& operator[](size_t position) const { return blocks_[position / kBlockItems][position % kBlockItems]; }
    const Item& back() const { return blocks_.back().back(); }

    void push_back(const Item& item)
    {
        // The first block grows as needed, so that a small sheet stays small.
        if (size_ == blocks_.size() * kBlockItems) blocks_.emplace_back().reserve(size_ ? kBlockItems : 0);
        blocks_.back().push_back(item);
        ++size_;
    }

private:
    static constexpr size_t kBlockItems = 1 << 14;

    std::vector<std::vector<Item>> blocks_;
    size_t size_ = 0;
};

} // namespace mivra
