#pragma once

#include "framework/boundary.h"

namespace mivra {

/// What a processor fault becomes on its way to the nearest boundary.
struct Minidump_Exception {
    DWORD lastError;
    DWORD code;
    /// Empty when no dump was asked for.
    wchar_t dumpPath[MAX_PATH];
};

/// Writes a crash dump when the user's debug settings allow it. The library installs it as its FaultTranslator when
/// it is loaded, so that every Boundary of the library is a guarded entry point.
std::exception_ptr CrashTranslator(DWORD code, EXCEPTION_POINTERS* pointers);

} // namespace mivra
