#include "framework/user_text.h"

#include "framework/text.h"

namespace mivra {

std::wstring_view WithoutFolders(std::wstring_view path)
{
    return path.substr(path.find_last_of(L"\\/") + 1);
}

std::wstring MenuLabel(std::wstring_view text)
{
    std::wstring label;
    for (const wchar_t c : text) label.append(c == L'&' ? 2 : 1, c);
    return label;
}

std::wstring WithWindowsLineEnds(std::wstring_view text)
{
    std::wstring converted;
    for (const wchar_t c : text) {
        if (c == L'\n' && !converted.ends_with(L'\r')) converted += L'\r';
        converted += c;
    }
    return converted;
}

std::wstring SystemMessage(DWORD code)
{
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM,
                       nullptr, code, LANG_USER_DEFAULT, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message(buffer ? buffer : L"", buffer ? length : 0);
    LocalFree(buffer);
    return message;
}

} // namespace mivra
