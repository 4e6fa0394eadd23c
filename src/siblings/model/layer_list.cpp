/*
 * Splits, builds and matches the texts that name layers. In a comma-separated list a backslash
 * takes the next character literally, and SplitLayerList leaves it in place for ExactLayerName and
 * MatchesLayerPattern to interpret. A literal list has a separator of its own and no escapes. The
 * split functions return views into their argument, which must outlive them.
 */
#include "siblings/model/layer_list.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr wchar_t kEscape = L'\\';
constexpr wchar_t kLiteralSeparator = 0x1F;

} // namespace

std::vector<std::wstring_view> SplitLayerList(std::wstring_view list)
{
    std::vector<std::wstring_view> entries;
    size_t start = 0;
    size_t end = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        // The end of the list acts as a last comma. From "A\,B , C" come "A\,B" and "C"; empty
        // entries are dropped.
        if (i == list.size() || list[i] == L',') {
            if (end > start) entries.push_back(list.substr(start, end - start));
            start = end = i + 1;
        } else if (list[i] != L' ') {
            // Steps over the escaped character, so it neither separates nor counts as an outer
            // blank. A backslash at the very end stands for itself.
            if (list[i] == kEscape && i + 1 < list.size()) ++i;
            end = i + 1;
        } else if (start == i) {
            start = end = i + 1;
        }
    }
    return entries;
}

void AppendToLayerList(std::wstring& list, std::wstring_view name, std::wstring_view sign)
{
    constexpr std::wstring_view kSpecial = L",*?\\";

    if (!list.empty()) list += L',';
    list += sign;
    for (size_t i = 0; i < name.size(); ++i) {
        const bool outerBlank = name[i] == L' ' && (i == 0 || i + 1 == name.size());
        if (outerBlank || kSpecial.find(name[i]) != kSpecial.npos) list += kEscape;
        list += name[i];
    }
}

std::optional<std::wstring> ExactLayerName(std::wstring_view pattern)
{
    std::wstring name;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Tested before the escape is resolved, so "A\*" gives the name "A*" while "A*" gives
        // none.
        if (pattern[i] == L'*' || pattern[i] == L'?') return std::nullopt;
        if (pattern[i] == kEscape && i + 1 < pattern.size()) ++i;
        name += pattern[i];
    }
    return name;
}

// Only the last star is ever returned to, so the work is at most the product of the two lengths.
bool MatchesLayerPattern(std::wstring_view pattern, std::wstring_view name)
{
    size_t inPattern = 0;
    size_t afterStar = pattern.npos;
    size_t starEnd = 0;
    for (size_t inName = 0; inName < name.size();) {
        if (inPattern < pattern.size()) {
            if (pattern[inPattern] == L'*') {
                afterStar = ++inPattern;
                starEnd = inName;
                continue;
            }
            // Zero or one, used as an offset to the character that the backslash protects.
            const size_t escaped = pattern[inPattern] == kEscape && inPattern + 1 < pattern.size();
            if (pattern[inPattern] == L'?' || pattern[inPattern + escaped] == name[inName]) {
                inPattern += 1 + escaped;
                ++inName;
                continue;
            }
        }
        if (afterStar == pattern.npos) return false;
        // Lets the last star take one more character and tries again. For "A*B" and "AXBYB" the
        // first B matches too early; the star then grows to "XBY" and the last B fits.
        inPattern = afterStar;
        inName = ++starEnd;
    }
    // The name is used up, so only stars, which may match nothing, can remain.
    return pattern.find_first_not_of(L'*', inPattern) == pattern.npos;
}

std::vector<std::wstring_view> SplitLiteralLayerList(std::wstring_view list)
{
    std::vector<std::wstring_view> names;
    while (!list.empty()) {
        const size_t length = std::min(list.find(kLiteralSeparator), list.size());
        if (length > 0) names.push_back(list.substr(0, length));
        // The limit covers the last name, which has no separator after it to remove.
        list.remove_prefix(std::min(length + 1, list.size()));
    }
    return names;
}

} // namespace mivra
