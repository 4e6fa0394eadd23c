#include "framework/text.h"

#include "framework/bstr.h"
#include "framework/handles.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>

namespace mivra {

std::string Narrow(std::wstring_view text, UINT codePage)
{
    const int length = static_cast<int>(text.size());
    std::string narrow(WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, narrow.data(), static_cast<int>(narrow.size()), nullptr,
                        nullptr);
    return narrow;
}

std::wstring Widen(std::string_view text, UINT codePage)
{
    const int length = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::wstring FormatText(const wchar_t* format, ...)
{
    // The host may have set the locale of the C runtime that it shares with us.
    static const Unique<_locale_t, _free_locale> neutral(_create_locale(LC_ALL, "C"));
    va_list arguments;
    va_start(arguments, format);
    std::wstring text(std::max(_vscwprintf_l(format, neutral.get(), arguments), 0), L'\0');
    _vsnwprintf_l(text.data(), text.size(), format, neutral.get(), arguments);
    va_end(arguments);
    return text;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    const int length = static_cast<int>(a.size());
    return a.size() == b.size() &&
           (a.empty() || CompareStringOrdinal(a.data(), length, b.data(), length, TRUE) == CSTR_EQUAL);
}

bool IsSameName(std::wstring_view a, std::wstring_view b)
{
    if (a == b) return true;
    // Printable ASCII has no two ways of writing a letter and no invisible marks, so the locale need not be asked.
    const auto plain = [](std::wstring_view text) {
        return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L' ' && c <= L'~'; });
    };
    if (plain(a) && plain(b)) return false;
    return VarBstrCmp(Bstr(a), Bstr(b), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
}

std::string NameKey(std::wstring_view name)
{
    // The comparison takes an empty name for less than any other, even one of invisible marks alone.
    if (name.empty()) return {};
    const int length = static_cast<int>(name.size());
    std::string key(LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, name.data(), length, nullptr, 0), '\0');
    LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, name.data(), length, reinterpret_cast<wchar_t*>(key.data()),
                 static_cast<int>(key.size()));
    return key.insert(0, 1, '\1');
}

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix)
{
    return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::wstring_view Trimmed(std::wstring_view text)
{
    constexpr std::wstring_view kBlanks = L" \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::wstring GuidText(REFGUID guid)
{
    wchar_t text[39];
    StringFromGUID2(guid, text, static_cast<int>(std::size(text)));
    return text;
}

} // namespace mivra
