// Stands for a sibling library with a bug. Copies of it under other names stand for libraries that the viewer must
// not run.

#include <windows.h>

#include <string>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    // Leaves a mark that a test can read: "Ran NAME", where NAME is the file name of this copy.
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(instance, path, MAX_PATH);
        const std::wstring file(path), name = file.substr(file.find_last_of(L'\\') + 1);
        SetEnvironmentVariableW((L"Ran " + name).c_str(), L"1");
    }
    return TRUE;
}

extern "C" __declspec(dllexport) void WriteThrough(volatile int* address)
{
    *address = 1;
}
