/*
 * Turns a collection of properties into rows, sorts them and puts headings between categories.
 * Sorting has to come before grouping, because GroupByCategory compares neighbouring rows only;
 * with another column as the first key, one category can get several headings. Sorting and display
 * both use SortText, but a shown value also carries its suffix.
 */
#include "panes/property_rows.h"

#include "support/com_helpers.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <optional>

namespace mivra {
namespace {

// The pointer belongs to the text, so it holds only while that string lives unchanged.
const wchar_t* OrSpace(const std::wstring& text)
{
    return text.empty() ? L" " : text.c_str();
}

const wchar_t* SortText(const PropertyRow& row, int column)
{
    return OrSpace(column == kCategoryColumn ? row.category : column == kNameColumn ? row.name : row.value);
}

} // namespace

std::wstring PropertyRow::FullValue() const
{
    return suffix.empty() ? value : value + L' ' + suffix;
}

std::wstring PropertyRow::CellText(int column) const
{
    if (column == kValueColumn && !value.empty()) return FullValue();
    return SortText(*this, column);
}

PropertyRows ReadVisibleProperties(IVnItemCollection* properties)
{
    PropertyRows rows;
    for (long index = 1, count = ComCollection::GetCount(properties); index <= count; ++index) {
        const auto property = ComCollection::GetItemByIndex<IVnProperty>(properties, index);
        Bstr name, value;
        if (!property || FAILED(property->get_Name(name.Put())) || FAILED(property->get_Value(value.Put()))) continue;

        PropertyRow row{GetIndexedString(properties, index), GetText(property, &IVnProperty::get_Category), name.Text(),
                        value.Text(), GetText(property, &IVnProperty::get_ValueSuffix)};
        if (!row.name.starts_with(L'_') && row.category != L"hidden") rows.push_back(std::move(row));
    }
    return rows;
}

std::wstring ToSingleLine(std::wstring text)
{
    // Each character is replaced on its own, so a carriage return and line feed between two words
    // leave two blanks.
    std::replace_if(
        text.begin(), text.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    while (!text.empty() && std::iswspace(text.back())) text.pop_back();
    return text;
}

void PropertyOrder::MakeFirstSortKey(int column)
{
    // From 0, 1, 2 a call with 2 gives 2, 0, 1, and a further call with 1 gives 1, 2, 0.
    std::stable_partition(priority_.begin(), priority_.end(), [&](int other) { return other == column; });
}

void PropertyOrder::SortRows(PropertyRows& rows) const
{
    std::stable_sort(rows.begin(), rows.end(), [&](const PropertyRow& a, const PropertyRow& b) {
        // In a descending column a positive order makes false == false, so the larger text goes
        // first. Rows equal in each column are settled by the key, whatever the directions.
        for (const int column : priority_)
            if (const int order = std::wcscoll(SortText(a, column), SortText(b, column)))
                return (order < 0) == ascending_[column];
        return lstrcmpW(a.key.c_str(), b.key.c_str()) < 0;
    });
}

PropertyRows GroupByCategory(PropertyRows rows, const std::set<std::wstring>& collapsed)
{
    PropertyRows grouped;
    // Unset at first, so that even an empty category gets its heading. Categories A, A, B with B
    // collapsed give four rows: heading A, its two rows, heading B.
    std::optional<std::wstring> category;
    bool expanded = true;
    for (PropertyRow& row : rows) {
        if (category != row.category) {
            category = row.category;
            expanded = !collapsed.contains(row.category);
            PropertyRow& heading = grouped.emplace_back();
            heading.category = row.category;
            heading.name = kCategoryMarker;
            heading.heading = true;
        }
        if (expanded) grouped.push_back(std::move(row));
    }
    return grouped;
}

} // namespace mivra
