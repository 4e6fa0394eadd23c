#include "panes/property_ctrl.h"

#include "panes/clipboard_text.h"
#include "panes/iso8601.h"
#include "resources/ids/property_panes.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr UINT kCaptions[kPropertyColumnCount] = {IDS_PROPERTY_CATEGORY, IDS_PROPERTY_NAME, IDS_PROPERTY_VALUE};
/// The width of the category column while it holds only the boxes that open and close categories.
constexpr int kGutterWidth = 15;
constexpr int kTextIndent = 2;
constexpr int kHeadingIndent = 5;

UniqueFont CreateHeadingFont()
{
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = FW_SEMIBOLD;
    return UniqueFont(CreateFontIndirectW(&font));
}

void DrawCellText(HDC dc, RECT cell, const std::wstring& text, int indent, HGDIOBJ font)
{
    const SelectedObject selected(dc, font);
    cell.left += indent;
    DrawTextW(dc, ToSingleLine(text).c_str(), -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void DrawExpandBox(HDC dc, const RECT& cell, bool collapsed)
{
    constexpr int kBoxReach = 4;
    constexpr int kSignReach = 2;
    const int x = (cell.left + cell.right) / 2;
    const int y = (cell.top + cell.bottom) / 2;
    const auto around = [&](int dx, int dy) { return RECT{x - dx, y - dy, x + dx + 1, y + dy + 1}; };
    const RECT box = around(kBoxReach, kBoxReach), minus = around(kSignReach, 0), upright = around(0, kSignReach);

    const HBRUSH ink = GetSysColorBrush(COLOR_WINDOWTEXT);
    FrameRect(dc, &box, ink);
    FillRect(dc, &minus, ink);
    if (collapsed) FillRect(dc, &upright, ink);
}

} // namespace

void CPropertyCtrl::ShowProperties(PropertyRows properties, PropertyRows leading)
{
    for (PropertyRow& property : properties) property.value = LocalizeIfDate(std::move(property.value));
    properties_ = std::move(properties);
    leading_ = std::move(leading);
    list_.Clear();
    Rebuild();
}

void CPropertyCtrl::Clear()
{
    list_.Clear();
    properties_ = leading_ = rows_ = {};
    order_ = {};
    FitColumnsToHeaders();
}

const PropertyRow* CPropertyCtrl::RowAt(int row) const
{
    return static_cast<size_t>(row) < rows_.size() ? &rows_[row] : nullptr;
}

std::wstring CPropertyCtrl::CellText(int row, int column) const
{
    return RowAt(row) ? RowAt(row)->CellText(column) : L"";
}

void CPropertyCtrl::Rebuild()
{
    BuildRows();
    if (list_.Exists()) FillList();
}

void CPropertyCtrl::BuildRows()
{
    order_.SortRows(properties_);
    rows_ = leading_;
    rows_.insert(rows_.end(), properties_.begin(), properties_.end());
    if (!tableView_) rows_ = GroupByCategory(std::move(rows_), collapsed_);
    hasRows_ = !rows_.empty();
}

void CPropertyCtrl::FillList()
{
    SetRowCount(rows_.size());
    WidenColumnsToRows();
    UpdateEmptyState();
}

void CPropertyCtrl::OnColumnClick(int column)
{
    if (column < 0 || column >= kPropertyColumnCount) return;
    order_.Reverse(column);
    order_.MakeFirstSortKey(column);
    if (!tableView_) order_.MakeFirstSortKey(kCategoryColumn);
    Rebuild();
}

void CPropertyCtrl::SetTableView(bool on)
{
    if (std::exchange(tableView_, on) == on) return;
    if (!on) {
        savedColumnWidth_ = list_.ColumnWidth(kCategoryColumn);
        order_.MakeFirstSortKey(kCategoryColumn);
    }
    ShapeCategoryColumn();
    Rebuild();
}

void CPropertyCtrl::OnRowPressed(int row)
{
    const PropertyRow* pressed = RowAt(row);
    if (!pressed || !pressed->heading) return;
    if (!collapsed_.erase(pressed->category)) collapsed_.insert(pressed->category);
    Rebuild();
}

void CPropertyCtrl::CopySelectedRows() const
{
    std::wstring text;
    for (const int selected : list_.SelectedRows())
        if (const PropertyRow* row = RowAt(selected); row && !row->heading)
            text += CommaSeparatedLine({row->category, row->name, row->FullValue()});
    if (Exists()) CopyTextToClipboard(text, Handle(), CP_ACP);
}

int CPropertyCtrl::TextWidth(std::wstring_view text) const
{
    return ColumnWidthFor(Handle(), text, GetStockObject(DEFAULT_GUI_FONT));
}

void CPropertyCtrl::FitColumnsToHeaders() const
{
    for (int column = tableView_ ? kCategoryColumn : kNameColumn; column < kPropertyColumnCount; ++column)
        list_.SetColumnWidth(column, TextWidth(LoadResourceString(kCaptions[column])));
}

void CPropertyCtrl::WidenColumnsToRows() const
{
    const UniqueFont headingFont = CreateHeadingFont();
    const WindowDc dc(Handle());
    const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (int column = tableView_ ? kCategoryColumn : kNameColumn; column < kPropertyColumnCount; ++column) {
        int width = 0;
        for (const PropertyRow& row : rows_)
            width = std::max(width, row.heading && column == kNameColumn
                                        ? ColumnWidthFor(Handle(), row.category, headingFont.get())
                                        : ColumnWidthFor(dc, row.CellText(column)));
        list_.WidenColumn(column, width);
    }
}

void CPropertyCtrl::ShapeCategoryColumn()
{
    std::wstring caption = tableView_ ? LoadResourceString(IDS_PROPERTY_CATEGORY) : L"";
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = caption.data();
    // No width was saved when the view changed before the window was made.
    column.cx = !tableView_ ? kGutterWidth : savedColumnWidth_ ? savedColumnWidth_ : TextWidth(caption);
    list_.Send(LVM_SETCOLUMNW, kCategoryColumn, &column);
    list_.Header().FixColumn(tableView_ ? -1 : kCategoryColumn);
}

void CPropertyCtrl::OnCreate()
{
    PropertyListPane::OnCreate();
    for (int column = 0; column < kPropertyColumnCount; ++column)
        list_.InsertColumn(column, LoadResourceString(kCaptions[column]), 0);
    ShapeCategoryColumn();
    FitColumnsToHeaders();
    list_.AttachHeader();
    Rebuild();
}

Reply CPropertyCtrl::OnNotify(NMHDR& notification)
{
    if (notification.code != LVN_COLUMNCLICK) return PropertyListPane::OnNotify(notification);
    OnColumnClick(reinterpret_cast<const NMLISTVIEW&>(notification).iSubItem);
    return 0;
}

Reply CPropertyCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_DRAWITEM) return PropertyListPane::OnMessage(message, wParam, lParam);
    const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    const PropertyRow* row = RowAt(static_cast<int>(draw.itemID));
    if (row) DrawRow(draw, *row);
    return row != nullptr;
}

void CPropertyCtrl::DrawRow(const DRAWITEMSTRUCT& draw, const PropertyRow& row) const
{
    const HDC dc = draw.hDC;
    const RECT bounds = list_.RowRect(static_cast<int>(draw.itemID));
    {
        const SavedDc saved(dc);
        SetBkMode(dc, TRANSPARENT);
        RECT cell{bounds.left, bounds.top, bounds.left, bounds.bottom};
        for (int column = 0; column < kPropertyColumnCount; ++column) {
            cell.left = std::exchange(cell.right, cell.right + list_.ColumnWidth(column));
            const bool showsText = !row.heading && (tableView_ || column != kCategoryColumn);
            const bool highlighted = showsText && (draw.itemState & ODS_SELECTED);
            FillRect(dc, &cell, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

            if (showsText)
                DrawCellText(dc, cell, row.CellText(column), kTextIndent, GetStockObject(DEFAULT_GUI_FONT));
            else if (row.heading && column == kCategoryColumn)
                DrawExpandBox(dc, cell, collapsed_.contains(row.category));
            else if (row.heading && column == kNameColumn)
                DrawCellText(dc, cell, row.category, kHeadingIndent, CreateHeadingFont().get());
        }
    }
    if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &bounds);
}

} // namespace mivra
