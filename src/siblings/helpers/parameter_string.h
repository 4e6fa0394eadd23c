#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivra {

struct Parameter {
    std::wstring name;
    std::wstring value;
    bool operator==(const Parameter&) const = default;
};

/// The parameters of "?name=value&name='value'" in their order, with the names in lower case.
std::vector<Parameter> ParseParameters(std::wstring_view text);

/// The string that ParseParameters turns back into the same list; empty for an empty list.
std::wstring FormatParameters(const std::vector<Parameter>& parameters);

std::wstring ParameterName(std::wstring_view name);

/// Leaves letters, digits and the punctuation that means nothing in a parameter string.
std::wstring PercentEncoded(std::wstring_view text);

/// A "%" that is not followed by two hexadecimal digits stands for itself.
std::wstring PercentDecoded(std::wstring_view text);

} // namespace mivra
