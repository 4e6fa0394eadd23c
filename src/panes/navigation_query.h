#pragma once

#include <string>
#include <string_view>

namespace mivra {

/// Builds the queries that the panes hand to the viewer's NavigateToUrl.
class NavigationQuery {
public:
    NavigationQuery& Add(std::wstring_view key, std::wstring_view value);
    const std::wstring& Text() const { return text_; }

private:
    std::wstring text_ = L"?doctype=mivra";
};

} // namespace mivra
