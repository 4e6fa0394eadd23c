#pragma once

#include "panes/property_list_pane.h"
#include "panes/property_rows.h"

namespace mivra {

/// A sortable list of properties, as a table or grouped under categories that open and close. The sheet and object
/// properties panes say where the properties come from.
class CPropertyCtrl : public PropertyListPane {
public:
    using PropertyListPane::PropertyListPane;

protected:
    /// The source is read again for every order, view and copy. The leading rows stay on top whatever the order.
    void ShowProperties(PropertySource source, PropertyRows leading = {});
    const PropertyRows& LeadingRows() const { return leading_; }
    /// Also returns to the first order and widths. The list stays on show, since new rows usually follow at once.
    void Clear();

    std::wstring CellText(int row, int column) const override;
    void CopySelectedRows() const override;
    void SetTableView(bool on) override;
    void OnRowPressed(int row) override;

    bool IsEmpty() const override { return !hasRows_; }
    void OnCreate() override;
    Reply OnNotify(NMHDR& notification) override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    /// Null for a row that the list no longer has.
    const PropertyRow* RowAt(int row) const;
    void Rebuild();
    /// What the list shows, read from the source.
    PropertyRows BuildRows() const;
    void FillList();
    void OnColumnClick(int column);

    int TextWidth(std::wstring_view text) const;
    void FitColumnsToHeaders() const;
    void WidenColumnsToRows() const;
    void ShapeCategoryColumn();
    void DrawRow(const DRAWITEMSTRUCT& draw, const PropertyRow& row) const;

    PropertySource source_;
    PropertyRows leading_;
    /// As the list shows them.
    PropertyRows rows_;
    bool hasRows_ = false;
    PropertyOrder order_;
    bool tableView_ = true;
    /// The category column's width in the table, while it is a gutter.
    int savedColumnWidth_ = 0;
    std::set<std::wstring> collapsed_;
};

} // namespace mivra
