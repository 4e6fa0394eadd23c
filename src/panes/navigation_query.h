#pragma once

#include <string>
#include <string_view>

namespace mivra {

/// Percent-encodes the characters that would end a value, add a key or be decoded again. Commas stay, because a
/// view is a list of numbers, and so does everything beyond ASCII.
std::wstring EncodeQueryValue(std::wstring_view value);

/// Builds the queries that the panes hand to the viewer's NavigateToUrl.
class NavigationQuery {
public:
    NavigationQuery& Add(std::wstring_view key, std::wstring_view value);
    const std::wstring& Text() const { return text_; }

private:
    std::wstring text_ = L"?doctype=mivra";
};

} // namespace mivra
