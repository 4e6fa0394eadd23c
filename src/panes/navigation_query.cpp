#include "panes/navigation_query.h"

namespace mivra {
namespace {

/// Percent-encodes the characters that would end a value, add a key or be decoded again. Commas stay, because a
/// view is a list of numbers, and so does everything beyond ASCII.
std::wstring EncodeQueryValue(std::wstring_view value)
{
    constexpr std::wstring_view kReserved = L"%&=?#+;'\"";
    constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";

    std::wstring encoded;
    for (const wchar_t c : value) {
        if (c <= L' ' || kReserved.find(c) != std::wstring_view::npos)
            encoded += {L'%', kHexDigits[c / 16], kHexDigits[c % 16]};
        else
            encoded += c;
    }
    return encoded;
}

} // namespace

NavigationQuery& NavigationQuery::Add(std::wstring_view key, std::wstring_view value)
{
    text_.append(L"&").append(key).append(L"=").append(EncodeQueryValue(value));
    return *this;
}

} // namespace mivra
