#pragma once

// The texts by which layers are switched; docs/format.md describes them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivra {

// The entries of a comma-separated list without the blanks around them, their backslashes still in place.
std::vector<std::wstring_view> SplitLayerList(std::wstring_view list);

// Appends an entry that matches this name and no other. The sign is that of an expression's entry.
void AppendToLayerList(std::wstring& list, std::wstring_view name, std::wstring_view sign = {});

// The one name that an entry without wildcards stands for.
std::optional<std::wstring> ExactLayerName(std::wstring_view pattern);
bool MatchesLayerPattern(std::wstring_view pattern, std::wstring_view name);

// The names of a literal list, as they stand.
std::vector<std::wstring_view> SplitLiteralLayerList(std::wstring_view list);

} // namespace mivra
