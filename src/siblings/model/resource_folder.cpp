#include "siblings/model/resource_folder.h"

#include <algorithm>

#include "framework/boundary.h"
#include "framework/text.h"

namespace mivra {
namespace {

bool IsDeviceName(std::wstring_view name)
{
    const std::wstring_view stem = Trimmed(name.substr(0, name.find(L'.')));
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (EqualsIgnoringCase(stem, device)) return true;
    }
    constexpr std::wstring_view kPortDigits = L"0123456789\u00B9\u00B2\u00B3";
    return stem.size() == 4 && kPortDigits.find(stem[3]) != kPortDigits.npos &&
           (StartsWithIgnoringCase(stem, L"COM") || StartsWithIgnoringCase(stem, L"LPT"));
}

// The name cannot be guessed, and a folder that is there already is refused.
std::wstring CreateTemporaryFolder()
{
    wchar_t temporary[MAX_PATH + 1];
    const DWORD length = GetTempPathW(std::size(temporary), temporary);
    if (length == 0 || length >= std::size(temporary)) throw ComError{LastErrorResult()};
    GUID unique;
    ThrowIfFailed(CoCreateGuid(&unique));
    const std::wstring folder = temporary + (L"Mivra" + GuidText(unique));
    if (!CreateDirectoryW(folder.c_str(), nullptr)) throw ComError{LastErrorResult()};
    return folder;
}

} // namespace

bool IsPlainFileName(std::wstring_view name)
{
    constexpr size_t kLongestName = 100;
    // The comma would end the path on the shell's command line.
    constexpr std::wstring_view kForbidden = L"\\/:*?\"<>|,";
    return !name.empty() && name.size() <= kLongestName && name.find_first_of(kForbidden) == name.npos &&
           std::ranges::min(name) >= L' ' && name.back() != L'.' && name.back() != L' ' && !IsDeviceName(name);
}

std::wstring ResourceFolder::Extract(std::wstring_view fullName)
{
    for (Entry& entry : entries_) {
        if (entry.resource.section + L'\\' + entry.resource.name != fullName) continue;
        if (entry.file.empty()) Write(entry);
        return entry.file;
    }
    return {};
}

void ResourceFolder::Clear()
{
    for (Entry& entry : entries_) Remove(entry);
    entries_.clear();
}

void ResourceFolder::Write(Entry& entry)
{
    entry.folder = CreateTemporaryFolder();
    ScopeExit undo([&] { Remove(entry); });
    entry.file = entry.folder + L'\\' + entry.resource.name;

    const Bytes& content = entry.resource.content;
    const UniqueHandle file =
        OwnFile(CreateFileW(entry.file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr))
        throw ComError{LastErrorResult()};
    undo.Cancel();
}

// A file that another program still has open stays behind.
void ResourceFolder::Remove(Entry& entry)
{
    if (entry.folder.empty()) return;
    DeleteFileW(entry.file.c_str());
    RemoveDirectoryW(entry.folder.c_str());
    entry.file.clear();
    entry.folder.clear();
}

} // namespace mivra
