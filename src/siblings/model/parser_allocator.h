#pragma once

#include "framework/com_object.h"

namespace mivra {

// Memory for one XML parser, on one thread. The parser allocates and frees a few short strings for
// every element; on the process heap, with its lock, that is a third of the time that a dense sheet takes.
class ParserAllocator : public ComObject<IMalloc> {
public:
    ~ParserAllocator() override { HeapMinimize(); }

    STDMETHODIMP_(void*) Alloc(SIZE_T size) override;
    STDMETHODIMP_(void*) Realloc(void* memory, SIZE_T size) override;
    STDMETHODIMP_(void) Free(void* memory) override;
    STDMETHODIMP_(SIZE_T) GetSize(void* memory) override;
    STDMETHODIMP_(int) DidAlloc(void*) override { return kCannotTell; }
    STDMETHODIMP_(void) HeapMinimize() override;

private:
    static constexpr int kCannotTell = -1;

    struct Block;

    // Freed blocks of the smallest size.
    Block* spare_ = nullptr;
};

} // namespace mivra
