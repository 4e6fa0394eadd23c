/*
 * Builds text keys whose plain character order is the wanted order, and sorts indexes by them.
 * Numbers become zero-padded digits and Latin-1 capitals become small letters, so a simple string
 * comparison is enough. Callers make one key for each row and then reorder the rows by the
 * indexes.
 */
#include "panes/list_sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace mivra {
namespace {

/// The capitals of Latin-1 are lowered, A to Z and À to Þ but for the multiplication sign, so that names that
/// differ only in the case of these letters get equal keys. The lowering does not depend on whatever locale the
/// host has given the C runtime that it shares with us.
std::wstring Lowered(std::wstring text)
{
    // 32, which is also the distance between the accented Latin-1 pairs: 0xC0 becomes 0xE0.
    constexpr wchar_t kToLower = L'a' - L'A';
    for (wchar_t& c : text)
        if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += kToLower;
    return text;
}

std::wstring ZeroPadded(std::uint64_t number, size_t digits)
{
    const std::wstring text = std::to_wstring(number);
    // 42 in five digits gives 00042. The min keeps the subtraction from wrapping round when the
    // number is longer than asked; it then stays whole.
    return std::wstring(digits - std::min(digits, text.size()), L'0') + text;
}

double PaperArea(const std::wstring& paper, std::wstring_view inchText)
{
    constexpr std::wstring_view kTimes = L" x ";
    constexpr double kMillimetresPerInch = 25.4;

    const size_t times = paper.find(kTimes);
    if (times == std::wstring::npos) return 0;
    const size_t heightStart = times + kTimes.size();
    const size_t heightEnd = paper.find(L' ', heightStart);
    if (heightEnd == std::wstring::npos) return 0;

    // The whole rest after the height must equal the inch text; any other unit counts as
    // millimetres. 8.5 x 11.0 in inches gives 215.9 * 279.4.
    const double scale = paper.substr(heightEnd + 1) == inchText ? kMillimetresPerInch : 1;
    const double width = std::wcstod(paper.c_str(), nullptr) * scale;
    const double height = std::wcstod(paper.c_str() + heightStart, nullptr) * scale;
    return width * height;
}

} // namespace

std::vector<size_t> SortedIndexes(const std::vector<std::wstring>& keys, SortState direction, CompareKeys* compare)
{
    std::vector<size_t> indexes(keys.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    // Descending order turns the comparison round instead of reversing the result, which would
    // also reverse equal keys.
    std::stable_sort(indexes.begin(), indexes.end(), [&](size_t a, size_t b) {
        const int order = compare(keys[a].c_str(), keys[b].c_str());
        return direction == SortState::kDescending ? order > 0 : order < 0;
    });
    return indexes;
}

std::wstring NameSortKey(std::wstring text)
{
    constexpr wchar_t kLastLatin1 = 0xFF;
    const bool latin1 = std::all_of(text.begin(), text.end(), [](wchar_t c) { return c <= kLastLatin1; });
    return latin1 ? Lowered(std::move(text)) : text;
}

std::wstring PaperSortKey(const std::wstring& paper, std::wstring_view inchText)
{
    constexpr size_t kDigits = 20;
    constexpr double kLargestKey = 1e19;
    const double key = PaperArea(paper, inchText) * 1000;
    // The limit of 1e19 fits in 64 bits and has twenty digits, so the conversion cannot overflow.
    // For 210.0 x 297.0 mm the key is 62370000 after twelve zeros.
    return ZeroPadded(key > 0 ? static_cast<std::uint64_t>(std::min(key, kLargestKey)) : 0, kDigits);
}

std::wstring SheetSortKey(int column, int position, const SheetTexts& texts, std::wstring_view inchText)
{
    constexpr size_t kPositionDigits = 9;
    // The order must match SheetColumn. An empty description becomes a space, so that the
    // position's digits do not lead the key when that column is clicked.
    const std::wstring fields[kSheetColumns] = {ZeroPadded(position, kPositionDigits), texts.name,
                                                PaperSortKey(texts.paper, inchText),
                                                texts.description.empty() ? L" " : texts.description};
    std::wstring key = fields[column];
    for (int other = 0; other < kSheetColumns; ++other)
        if (other != column) key += fields[other];
    return Lowered(std::move(key));
}

} // namespace mivra
