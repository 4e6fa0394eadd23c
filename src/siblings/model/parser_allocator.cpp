#include "siblings/model/parser_allocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace mivra {
namespace {

constexpr SIZE_T kSmallestBlock = 256;

} // namespace

// The caller's memory follows it.
struct ParserAllocator::Block {
    SIZE_T capacity;
    Block* nextSpare;

    static Block* Of(void* memory) { return static_cast<Block*>(memory) - 1; }
};

STDMETHODIMP_(void*) ParserAllocator::Alloc(SIZE_T size)
{
    if (size <= kSmallestBlock && spare_) return std::exchange(spare_, spare_->nextSpare) + 1;

    const SIZE_T capacity = std::max(size, kSmallestBlock);
    void* memory = capacity <= SIZE_MAX - sizeof(Block) ? std::malloc(sizeof(Block) + capacity) : nullptr;
    return memory ? new (memory) Block{capacity, nullptr} + 1 : nullptr;
}

STDMETHODIMP_(void*) ParserAllocator::Realloc(void* memory, SIZE_T size)
{
    if (!memory) return Alloc(size);
    void* moved = nullptr;
    if (size > 0) {
        moved = Alloc(size);
        if (!moved) return nullptr;
        std::memcpy(moved, memory, std::min(size, GetSize(memory)));
    }
    Free(memory);
    return moved;
}

STDMETHODIMP_(void) ParserAllocator::Free(void* memory)
{
    if (!memory) return;
    Block* block = Block::Of(memory);
    if (block->capacity == kSmallestBlock)
        block->nextSpare = std::exchange(spare_, block);
    else
        std::free(block);
}

STDMETHODIMP_(SIZE_T) ParserAllocator::GetSize(void* memory)
{
    return memory ? Block::Of(memory)->capacity : static_cast<SIZE_T>(-1);
}

STDMETHODIMP_(void) ParserAllocator::HeapMinimize()
{
    while (spare_) std::free(std::exchange(spare_, spare_->nextSpare));
}

} // namespace mivra
