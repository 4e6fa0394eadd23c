/*
 * Matches a host's text for a page against the page's name and title, or reads a number from its
 * start. Names tries the spellings as given before it rewrites the slashes.
 */
#include "control/page_descriptor.h"

#include "framework/text.h"

#include <algorithm>
#include <cwchar>

namespace mivra {
namespace {

std::wstring Replaced(std::wstring_view text, wchar_t from, wchar_t to)
{
    std::wstring replaced(text);
    std::replace(replaced.begin(), replaced.end(), from, to);
    return replaced;
}

} // namespace

bool IsSamePageName(std::wstring_view a, std::wstring_view b)
{
    return IsSameName(a, b);
}

bool PageDescriptor::Names(std::wstring_view name, std::wstring_view title) const
{
    if (Is(name) || Is(title)) return true;
    if (name.find_first_of(L"/\\") == name.npos) return false;
    // The text "a/b" finds the page "a\b" through the second replacement.
    return Is(Replaced(name, L'/', L'\\')) || Is(Replaced(name, L'\\', L'/'));
}

bool PageDescriptor::Is(std::wstring_view candidate) const
{
    const bool rooted = text_.starts_with(L'/') || text_.starts_with(L'\\');
    return (rooted && std::wstring_view(text_).substr(1) == candidate) || IsSamePageName(text_, candidate);
}

std::optional<long> PageDescriptor::LeadingNumber() const
{
    // Without digits to read, end stays at the start, which tells "rd" from a real "0". Numbers
    // too large for a long are clamped to its limits.
    wchar_t* end = nullptr;
    const long number = std::wcstol(text_.c_str(), &end, 10);
    return end != text_.c_str() ? std::optional(number) : std::nullopt;
}

} // namespace mivra
