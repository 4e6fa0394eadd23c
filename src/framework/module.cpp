/*
 * Answers where the module lies and which module supplies resources, and counts what keeps the
 * library loaded. The resource instance and the lock count are atomics shared by all threads.
 */
#include "framework/module.h"

#include <atomic>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace mivra {
namespace {

std::atomic<HMODULE> resourceInstance{reinterpret_cast<HMODULE>(&__ImageBase)};
std::atomic<long> lockCount;

} // namespace

HMODULE OwnModule()
{
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::wstring GetModulePath(HMODULE module)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut off; a failed call gives 0 and so an empty
    // string.
    if (length < MAX_PATH) return {path, length};
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return {};
}

std::wstring GetModuleDirectory(HMODULE module)
{
    const std::wstring path = GetModulePath(module);
    // Without a backslash, rfind gives npos, and npos + 1 wraps to 0, so the result is empty.
    return path.substr(0, path.rfind(L'\\') + 1);
}

HMODULE ResourceInstance()
{
    return resourceInstance;
}

HMODULE ExchangeResourceInstance(HMODULE instance)
{
    return resourceInstance.exchange(instance);
}

std::wstring LoadResourceString(UINT id)
{
    // A buffer size of 0 asks for a pointer into the resource.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(ResourceInstance(), id, reinterpret_cast<wchar_t*>(&text), 0);
    // The text in the resource has no terminator, so the length must be passed along.
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

void ModuleLock::Add(long locks)
{
    lockCount += locks;
}

long ModuleLock::Count()
{
    return lockCount;
}

} // namespace mivra
