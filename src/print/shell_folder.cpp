#include "print/shell_folder.h"

#include "framework/system_version.h"
#include "framework/text.h"

#include <shlobj.h>

#include <cwchar>

namespace mivra {

UniqueLibrary LoadShellFolderLibrary()
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring path = std::wstring(system) + (IsWindows2000OrLater() ? L"\\shell32.dll" : L"\\SHFolder.dll");
    return UniqueLibrary(LoadLibraryW(path.c_str()));
}

std::wstring GetApplicationDataFolder()
{
    constexpr int kFolder = CSIDL_APPDATA | CSIDL_FLAG_CREATE;
    const UniqueLibrary library = LoadShellFolderLibrary();
    if (IsWin9x()) {
        char path[MAX_PATH] = {};
        const auto getPath = FindExport<decltype(SHGetFolderPathA)>(library.get(), "SHGetFolderPathA");
        return getPath && getPath(nullptr, kFolder, nullptr, 0, path) == S_OK ? Widen(path, CP_ACP) : L"";
    }
    wchar_t path[MAX_PATH] = {};
    const auto getPath = FindExport<decltype(SHGetFolderPathW)>(library.get(), "SHGetFolderPathW");
    return getPath && getPath(nullptr, kFolder, nullptr, 0, path) == S_OK ? path : L"";
}

std::wstring HpipLogFolder(std::wstring_view applicationData, std::wstring_view product, std::wstring_view version)
{
    int major = 6, minor = 0;
    std::swscanf(std::wstring(version).c_str(), L"%d.%d", &major, &minor);
    return std::wstring(applicationData) + L"\\Vantreel\\" + std::wstring(product) +
           FormatText(L"\\%d.%d\\logs", major, minor);
}

bool CreateLocalFolder(const std::wstring& path)
{
    constexpr size_t kRootLength = 3;
    if (path.size() <= kRootLength || path[1] != L':') return false;
    const auto create = [&] {
        return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    };
    if (create()) return true;
    const size_t parentEnd = path.rfind(L'\\');
    return parentEnd != std::wstring::npos && CreateLocalFolder(path.substr(0, parentEnd)) && create();
}

} // namespace mivra
