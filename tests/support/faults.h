#pragma once

#include "framework/handles.h"

namespace mivra {

// Processor faults of the kinds that a guarded call must survive.

inline int* volatile nowhere = nullptr;

inline void FaultInAnotherLibrary()
{
    static const UniqueLibrary library(LoadLibraryW(L"FaultyLibrary.dll"));
    FindExport<void(int*)>(library.get(), "WriteThrough")(nowhere);
}

inline void FaultInASystemLibrary()
{
    // Through a pointer, because the compiler takes the declared function for one that never throws.
    void(WINAPI* volatile fill)(SYSTEM_INFO*) = GetSystemInfo;
    fill(reinterpret_cast<SYSTEM_INFO*>(nowhere));
}

} // namespace mivra
