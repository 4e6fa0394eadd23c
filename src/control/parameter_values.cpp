#include "control/parameter_values.h"

#include <cstdlib>
#include <cwchar>

namespace mivra {
namespace {

template <class Number>
std::optional<Number> ParseNumber(const std::wstring& text)
{
    // System colours are written as unsigned numbers above LONG_MAX, so the conversion wraps and does not clamp.
    const auto value = static_cast<Number>(std::wcstoll(text.c_str(), nullptr, 10));
    if (value == 0 && text != L"0") return std::nullopt;
    return value;
}

} // namespace

std::optional<bool> ParseBoolWord(const std::wstring& text)
{
    for (const wchar_t* word : {L"true", L"on", L"1", L"yes"})
        if (_wcsicmp(text.c_str(), word) == 0) return true;
    for (const wchar_t* word : {L"false", L"off", L"0", L"no"})
        if (_wcsicmp(text.c_str(), word) == 0) return false;
    return std::nullopt;
}

std::optional<long> ParseLongNumber(const std::wstring& text)
{
    return ParseNumber<long>(text);
}

std::optional<unsigned short> ParseShortNumber(const std::wstring& text)
{
    return ParseNumber<unsigned short>(text);
}

} // namespace mivra
