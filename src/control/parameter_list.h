#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/com_ptr.h"
#include "idl/helpers.h"

namespace mivra {

// A parameter string taken apart. Its syntax is the UrlParameterHelper's; names are given in lower case.
class ParameterList {
public:
    // Nothing when the helper is missing or refuses the text.
    static std::optional<ParameterList> Parse(std::wstring_view text);
    // The entries of both strings, those of `overrides` where a name is in both.
    static std::wstring Merged(std::wstring_view overrides, std::wstring_view base);

    std::optional<std::wstring> Find(std::wstring_view name) const;
    // Finds a value and removes it from the list.
    std::optional<std::wstring> Take(std::wstring_view name);
    void Set(std::wstring_view name, std::wstring_view value);
    std::wstring Text() const;

private:
    ParameterList() = default;

    ComPtr<IUrlParameterHelper> helper_;
    ComPtr<IVnItemCollection> entries_;
};

} // namespace mivra
