/*
 * Turns typed page ranges into a list of page numbers. ParseRanges first rejects foreign
 * characters, then splits the text at the list separators and hands each piece to AppendItem,
 * which expands it. One bad piece makes the whole text invalid, so a caller never gets part of a
 * list. Order and duplicates are kept: "1-3, 2" gives 1, 2, 3, 2.
 */
#include "print/page_ranges.h"

#include <algorithm>
#include <numeric>

namespace mivra {
namespace {

constexpr std::wstring_view kDigits = L"1234567890";
constexpr size_t npos = std::wstring_view::npos;

// The number that follows the leading blanks, when it is a page of the document.
std::optional<int> LeadingPageNumber(std::wstring_view text, int pageCount)
{
    // For text of blanks alone the search gives npos, and the minimum turns that into removing
    // everything.
    text.remove_prefix(std::min(text.find_first_not_of(L' '), text.size()));
    long long number = 0;
    for (const wchar_t digit : text.substr(0, text.find_first_not_of(kDigits))) {
        number = number * 10 + (digit - L'0');
        // Leaving at once also keeps long digit strings from overflowing. With 12 pages, "1234"
        // stops at 123.
        if (number > pageCount) return std::nullopt;
    }
    if (number < 1) return std::nullopt;
    return static_cast<int>(number);
}

bool AppendItem(std::wstring_view item, std::wstring_view rangeSeparators, int pageCount, PageList& pages)
{
    const size_t separator = item.find_first_of(rangeSeparators);
    // Reading stops at the first character that is no digit, so the whole item "3-5" yields 3 here
    // and the part after the separator yields 5.
    const std::optional<int> first = LeadingPageNumber(item, pageCount);
    const std::optional<int> last =
        separator == npos ? first : LeadingPageNumber(item.substr(separator + 1), pageCount);
    // A descending range such as "5-3" is refused, not reversed.
    if (!first || !last || *last < *first) return false;
    for (int page = *first; page <= *last; ++page) pages.push_back(page);
    return true;
}

} // namespace

PageList AllPages(int pageCount)
{
    // A negative count gives an empty list instead of a huge allocation.
    PageList pages(std::max(pageCount, 0));
    std::iota(pages.begin(), pages.end(), 1);
    return pages;
}

RangeSeparators InitRangeSeparators(std::wstring_view localeListSeparator, std::wstring_view rangeSeparators)
{
    // A separator holding a digit or a range character would split numbers or ranges apart, so a
    // comma replaces it.
    const bool usable = !localeListSeparator.empty() && localeListSeparator.find_first_of(kDigits) == npos &&
                        localeListSeparator.find_first_of(rangeSeparators) == npos;
    return {std::wstring(usable ? localeListSeparator : L","), std::wstring(rangeSeparators)};
}

std::optional<PageList> ParseRanges(std::wstring_view text, const RangeSeparators& separators, int pageCount)
{
    const std::wstring allowed = separators.list + separators.range + std::wstring(kDigits) + L' ';
    if (text.find_first_not_of(allowed) != npos) return std::nullopt;

    PageList pages;
    for (size_t start = text.find_first_not_of(separators.list); start != npos;) {
        const size_t end = text.find_first_of(separators.list, start);
        if (!AppendItem(text.substr(start, end - start), separators.range, pageCount, pages)) return std::nullopt;
        // Runs of separators are skipped, so "1,,3" gives 1 and 3. After the last item `end` is
        // npos, which ends the loop.
        start = text.find_first_not_of(separators.list, end);
    }
    if (pages.empty()) return std::nullopt;
    return pages;
}

} // namespace mivra
