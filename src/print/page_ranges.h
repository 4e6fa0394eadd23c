#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivra {

// Page numbers in print order, counted from 1 in document order.
using PageList = std::vector<int>;
// Stands in a page list for the page that the view shows.
constexpr int kCurrentPage = 0;

PageList AllPages(int pageCount);

struct RangeSeparators {
    std::wstring list;
    std::wstring range;
};

// Takes the locale's list separator unless it could be mistaken for part of a range.
RangeSeparators InitRangeSeparators(std::wstring_view localeListSeparator, std::wstring_view rangeSeparators);

// The pages that a text such as "1-3, 7" names, or nothing when it is invalid.
std::optional<PageList> ParseRanges(std::wstring_view text, const RangeSeparators& separators, int pageCount);

} // namespace mivra
