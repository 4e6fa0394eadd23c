#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mivra {

/// Property names and their values.
using Declarations = std::map<std::wstring, std::wstring, std::less<>>;

/// Reads "name: value; name: value".
Declarations ParseDeclarations(std::wstring_view text);

/// Rules whose selectors are single class names.
class StyleSheet {
public:
    void Add(std::wstring_view text);
    /// Empty when the class does not set the property.
    std::wstring_view Find(std::wstring_view className, std::wstring_view property) const;

private:
    std::map<std::wstring, Declarations, std::less<>> classes_;
};

} // namespace mivra
