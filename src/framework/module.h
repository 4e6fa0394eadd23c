#pragma once

#include "framework/win32.h"

#include <string>

// Every library and program that is built on the framework has these to itself.
namespace mivra {

HMODULE OwnModule();

/// The full file name of a loaded module (null: the program); empty when it cannot be read in MAX_PATH characters.
std::wstring GetModulePath(HMODULE module);

/// The module's folder, with its trailing backslash.
std::wstring GetModuleDirectory(HMODULE module);

/// Where texts, dialogs, menus and pictures are loaded from; the own module until it is replaced.
HMODULE ResourceInstance();

/// Answers the instance that was replaced.
HMODULE ExchangeResourceInstance(HMODULE instance);

/// Empty when the resource instance has no such text.
std::wstring LoadResourceString(UINT id);

/// Keeps COM from unloading the library. Every COM object holds one; so must a thread that runs the library's code.
class ModuleLock {
public:
    ModuleLock() { Add(1); }
    ModuleLock(const ModuleLock&) : ModuleLock() {}
    ModuleLock& operator=(const ModuleLock&) = default;
    ~ModuleLock() { Add(-1); }

    static void Add(long locks);
    static long Count();
};

} // namespace mivra
