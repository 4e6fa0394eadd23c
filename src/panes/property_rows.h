#pragma once

#include "idl/helpers.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace mivra {

enum PropertyColumn { kCategoryColumn, kNameColumn, kValueColumn, kPropertyColumnCount };

/// A line of a property list: a property, or in the categorised view the heading of a category.
struct PropertyRow {
    std::wstring key; // settles the order of rows that are alike in every column
    std::wstring category;
    std::wstring name;
    std::wstring value;
    std::wstring suffix;
    bool heading = false;

    /// The value followed by its suffix, such as a unit.
    std::wstring FullValue() const;
    /// What the list shows in a column; never empty.
    std::wstring CellText(int column) const;
};

using PropertyRows = std::vector<PropertyRow>;
/// Reads the properties to show, afresh at every call.
using PropertySource = std::function<PropertyRows()>;

/// The name of a category's heading.
inline constexpr wchar_t kCategoryMarker[] = L"<<<category entry>>>";

/// The properties of a collection in its order, without the document's bookkeeping entries, which no pane shows.
/// Whatever is not a readable property is left out.
PropertyRows ReadVisibleProperties(IVnItemCollection* properties);

/// Line breaks become blanks, and white space at the end goes.
std::wstring ToSingleLine(std::wstring text);

/// Orders rows by all three columns at once, each in its own direction.
class PropertyOrder {
public:
    void Reverse(int column) { ascending_.at(column) = !ascending_.at(column); }
    /// The other columns keep their order behind it.
    void MakeFirstSortKey(int column);
    void SortRows(PropertyRows& rows) const;

private:
    std::array<int, kPropertyColumnCount> priority_{kCategoryColumn, kNameColumn, kValueColumn};
    std::array<bool, kPropertyColumnCount> ascending_{true, true, true};
};

/// Puts a heading before each run of one category and leaves out the rows of the collapsed ones.
PropertyRows GroupByCategory(PropertyRows rows, const std::set<std::wstring>& collapsed);

} // namespace mivra
