#pragma once

#include "framework/win32.h"

#include <string>
#include <string_view>

namespace mivra {

/// Converts between UTF-16 and a code page: CP_UTF8, or CP_ACP for the narrow system calls.
std::string Narrow(std::wstring_view text, UINT codePage);
std::wstring Widen(std::string_view text, UINT codePage);

/// printf into a string of any length, with the Windows meaning of %s (wide) and a point for decimals in any locale.
std::wstring FormatText(const wchar_t* format, ...);

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b);

/// Whether two names are one as the user's locale reads them: case counts, but a letter written with a combining
/// accent is the same as the accented letter, and invisible marks such as a soft hyphen do not count.
bool IsSameName(std::wstring_view a, std::wstring_view b);
/// A key for maps of names: equal for two names exactly when IsSameName holds them one.
std::string NameKey(std::wstring_view name);
bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix);

/// Without leading and trailing blanks, tabs and line breaks.
std::wstring_view Trimmed(std::wstring_view text);

/// In braces and capitals, as the registry has it.
std::wstring GuidText(REFGUID guid);

} // namespace mivra
