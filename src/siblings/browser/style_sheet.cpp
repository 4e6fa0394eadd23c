#include "siblings/browser/style_sheet.h"

#include "framework/text.h"

namespace mivra {
namespace {

/// Cuts off and answers what precedes the separator, or all of the text.
std::wstring_view TakeUntil(std::wstring_view& text, wchar_t separator)
{
    const std::wstring_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return Trimmed(taken);
}

} // namespace

Declarations ParseDeclarations(std::wstring_view text)
{
    Declarations declarations;
    while (!text.empty()) {
        const std::wstring name(TakeUntil(text, L':'));
        declarations[name] = TakeUntil(text, L';');
    }
    return declarations;
}

void StyleSheet::Add(std::wstring_view text)
{
    while (!text.empty()) {
        std::wstring_view selectors = TakeUntil(text, L'{');
        const Declarations declarations = ParseDeclarations(TakeUntil(text, L'}'));
        while (!selectors.empty()) {
            const std::wstring_view selector = TakeUntil(selectors, L',');
            if (!selector.starts_with(L'.')) continue;
            for (const auto& [name, value] : declarations) classes_[std::wstring(selector.substr(1))][name] = value;
        }
    }
}

std::wstring_view StyleSheet::Find(std::wstring_view className, std::wstring_view property) const
{
    const auto rule = classes_.find(className);
    if (rule == classes_.end()) return {};
    const auto declaration = rule->second.find(property);
    return declaration == rule->second.end() ? std::wstring_view() : declaration->second;
}

} // namespace mivra
