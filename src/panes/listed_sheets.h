#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mivra {

/// The names of the sheets that a pane lists, in document order: by order value, and equal ones as they arrived.
/// Positions count from 0. Two names are one sheet when IsSameName holds them one.
class ListedSheets {
public:
    /// Answers the position of the new sheet; those from there on move down. The name must be a new one.
    int Add(double order, const std::wstring& name);
    void Clear() { *this = {}; }

    int Count() const { return static_cast<int>(sheets_.size()); }
    std::optional<int> PositionOf(const std::wstring& name) const;
    const std::wstring& NameAt(int position) const { return sheets_.at(position).name; }

private:
    /// The order value and the number of arrival.
    using Rank = std::pair<double, size_t>;
    struct Sheet {
        Rank rank;
        std::wstring name;
    };

    int PositionFor(Rank rank) const;

    std::vector<Sheet> sheets_;
    /// By NameKey.
    std::unordered_map<std::string, Rank> ranks_;
};

} // namespace mivra
