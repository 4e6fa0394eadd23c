#include "panes/property_rows.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <optional>

namespace mivra {
namespace {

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

bool IsHiddenProperty(const std::wstring& name, const std::wstring& category)
{
    return name.starts_with(L'_') || category == L"hidden";
}

void PropertyOrder::MakeFirstSortKey(int column)
{
    std::stable_partition(priority_.begin(), priority_.end(), [&](int other) { return other == column; });
}

void PropertyOrder::SortRows(PropertyRows& rows) const
{
    std::stable_sort(rows.begin(), rows.end(), [&](const PropertyRow& a, const PropertyRow& b) {
        for (const int column : priority_)
            if (const int order = std::wcscoll(SortText(a, column), SortText(b, column)))
                return (order < 0) == ascending_[column];
        return lstrcmpW(a.key.c_str(), b.key.c_str()) < 0;
    });
}

PropertyRows GroupByCategory(PropertyRows rows, const std::set<std::wstring>& collapsed)
{
    PropertyRows grouped;
    std::optional<std::wstring> category;
    bool expanded = true;
    for (PropertyRow& row : rows) {
        if (category != row.category) {
            category = row.category;
            expanded = !collapsed.contains(row.category);
            PropertyRow& heading = grouped.emplace_back();
            heading.category = row.category;
            heading.heading = true;
        }
        if (expanded) grouped.push_back(std::move(row));
    }
    return grouped;
}

} // namespace mivra
