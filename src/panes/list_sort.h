#pragma once

#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace mivra {

enum class SortState { kUnsorted, kAscending, kDescending };

/// The state of a column after a click on its header. The first click sorts descending.
constexpr SortState AfterClick(SortState state)
{
    return state == SortState::kDescending ? SortState::kAscending : SortState::kDescending;
}

using CompareKeys = int(const wchar_t*, const wchar_t*);

/// The indexes of the keys in sorted order. Equal keys keep their order in either direction.
std::vector<size_t> SortedIndexes(const std::vector<std::wstring>& keys, SortState direction,
                                  CompareKeys* compare = std::wcscmp);

/// The rows in the order of their keys, one for each.
template <class Row>
std::vector<Row> SortedByKeys(std::vector<Row> rows, const std::vector<std::wstring>& keys, SortState direction)
{
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const size_t index : SortedIndexes(keys, direction)) sorted.push_back(std::move(rows[index]));
    return sorted;
}

/// The key by which views and layers are sorted: the text in lower case, unless it goes beyond Latin-1.
std::wstring NameSortKey(std::wstring text);

enum SheetColumn { kSheetNumberColumn, kSheetNameColumn, kSheetPaperColumn, kSheetDescriptionColumn, kSheetColumns };

struct SheetTexts {
    std::wstring name;
    std::wstring paper;
    std::wstring description;
};

/// The area of a paper text such as "210.0 x 297.0 mm" in thousandths of a square millimetre, as twenty digits.
/// A text without a unit counts as no area.
std::wstring PaperSortKey(const std::wstring& paper, std::wstring_view inchText);

/// The clicked column leads; the position in the document follows, so that no two keys are equal.
std::wstring SheetSortKey(int column, int position, const SheetTexts& texts, std::wstring_view inchText);

} // namespace mivra
