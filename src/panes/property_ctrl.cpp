/*
 * Shows properties in an owner-drawn list with columns for category, name and value, either as a
 * flat table or grouped under headings that collapse. A source function supplies the rows;
 * BuildRows calls it, sorts the result, puts the leading rows in front and, outside table view,
 * groups them by category. New data, a column click, a change of view and a pressed heading lead
 * to Rebuild, which replaces rows_ and refills the list. Painting, cell text and presses look rows
 * up in rows_ by list index, so the two must stay in step.
 */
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

/// A semi-bold version of the context's current font, or none where that cannot be read.
UniqueFont CreateHeadingFont(HDC dc)
{
    TEXTMETRICW metrics{};
    LOGFONTW font{};
    if (!GetTextMetricsW(dc, &metrics) || !GetTextFaceW(dc, LF_FACESIZE, font.lfFaceName)) return {};
    // A positive lfHeight asks for a cell height, which is what tmHeight measures.
    font.lfHeight = metrics.tmHeight;
    font.lfWeight = FW_SEMIBOLD;
    font.lfItalic = metrics.tmItalic;
    font.lfUnderline = metrics.tmUnderlined;
    font.lfStrikeOut = metrics.tmStruckOut;
    font.lfCharSet = metrics.tmCharSet;
    return UniqueFont(CreateFontIndirectW(&font));
}

/// An ampersand in a property is shown as it is.
void DrawCellText(HDC dc, RECT cell, const std::wstring& text, int indent, UINT format)
{
    cell.left += indent;
    DrawTextCopy(dc, ToSingleLine(text), cell, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | format);
}

void DrawExpandBox(HDC dc, const RECT& cell, bool collapsed)
{
    {
        const SelectedObject fill(dc, GetSysColorBrush(COLOR_WINDOW));
        // In a cell of 15 by 17 at the origin the box covers 3 to 11 across and 3 to 14 down. The
        // minus runs from 5 to 9 at height 9, and the plus adds a stroke from 5 to 12 at 7, as GDI
        // leaves out the end points.
        Rectangle(dc, cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 2);
    }
    const UniquePen ink(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT)));
    const SelectedObject pen(dc, ink.get());
    const int middle = (cell.top + cell.bottom + 1) / 2;
    MoveToEx(dc, cell.left + 5, middle, nullptr);
    LineTo(dc, cell.right - 5, middle);
    if (!collapsed) return;
    const int centre = (cell.left + cell.right) / 2;
    MoveToEx(dc, centre, cell.top + 5, nullptr);
    LineTo(dc, centre, cell.bottom - 4);
}

} // namespace

// The sort order and the collapsed categories carry over to the new source. Without a window the
// rows are still kept, and OnCreate fills the list.
void CPropertyCtrl::ShowProperties(PropertySource source, PropertyRows leading)
{
    source_ = std::move(source);
    leading_ = std::move(leading);
    list_.Clear();
    Rebuild();
}

void CPropertyCtrl::Clear()
{
    list_.Clear();
    source_ = {};
    leading_ = rows_ = {};
    order_ = {};
    FitColumnsToHeaders();
}

const PropertyRow* CPropertyCtrl::RowAt(int row) const
{
    // The cast turns a negative row into a huge number, so one comparison rejects both ends.
    return static_cast<size_t>(row) < rows_.size() ? &rows_[row] : nullptr;
}

std::wstring CPropertyCtrl::CellText(int row, int column) const
{
    return RowAt(row) ? RowAt(row)->CellText(column) : L"";
}

void CPropertyCtrl::Rebuild()
{
    rows_ = BuildRows();
    hasRows_ = !rows_.empty();
    if (list_.Exists()) FillList();
}

PropertyRows CPropertyCtrl::BuildRows() const
{
    PropertyRows properties = source_ ? source_() : PropertyRows{};
    for (PropertyRow& property : properties) property.value = LocalizeIfDate(std::move(property.value));
    order_.SortRows(properties);
    // Added after the sort, so the leading rows keep their own order ahead of the others.
    PropertyRows rows = leading_;
    rows.insert(rows.end(), properties.begin(), properties.end());
    return tableView_ ? rows : GroupByCategory(std::move(rows), collapsed_);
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
    // Groups must stay together: after a click on the value column, category is again the first
    // key and value the second.
    if (!tableView_) order_.MakeFirstSortKey(kCategoryColumn);
    Rebuild();
}

void CPropertyCtrl::SetTableView(bool on)
{
    if (std::exchange(tableView_, on) == on) return;
    if (!on) {
        // Read before ShapeCategoryColumn narrows the column to the gutter; the return to table
        // view restores it.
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
    // erase gives 0 for a category that was open, which is then added; otherwise it has just been
    // reopened.
    if (!collapsed_.erase(pressed->category)) collapsed_.insert(pressed->category);
    Rebuild();
}

void CPropertyCtrl::CopySelectedRows() const
{
    // The rows as they are now, in the order of the list.
    const PropertyRows rows = BuildRows();
    std::wstring text;
    // The source may now give fewer rows than the list shows, hence the bounds check. Headings are
    // left out, and the full value is copied instead of the cell's text.
    for (const int selected : list_.SelectedRows())
        if (const size_t index = selected; index < rows.size() && !rows[index].heading)
            text += CommaSeparatedLine({rows[index].category, rows[index].name, rows[index].FullValue()});
    if (Exists()) CopyTextToClipboard(text, Handle(), CP_ACP);
}

int CPropertyCtrl::TextWidth(std::wstring_view text) const
{
    return ColumnWidthFor(Handle(), text, GetStockObject(DEFAULT_GUI_FONT));
}

void CPropertyCtrl::FitColumnsToHeaders() const
{
    // In category view the first column stays at the gutter's width, so fitting starts at the
    // name.
    for (int column = tableView_ ? kCategoryColumn : kNameColumn; column < kPropertyColumnCount; ++column)
        list_.SetColumnWidth(column, TextWidth(LoadResourceString(kCaptions[column])));
}

void CPropertyCtrl::WidenColumnsToRows() const
{
    const WindowDc dc(Handle());
    // DrawRow paints cells in this font; widths measured in another could cut a text off.
    const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (int column = tableView_ ? kCategoryColumn : kNameColumn; column < kPropertyColumnCount; ++column) {
        int width = 0;
        for (const PropertyRow& row : rows_) width = std::max(width, ColumnWidthFor(dc, row.CellText(column)));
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
    // The order counts: the column must exist before it is shaped, and the rows come last because
    // ShowProperties may have stored them before there was a window.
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
            // Each cell starts where the last one ended: from 0, widths of 15, 100 and 200 give 0
            // to 15, 15 to 115 and 115 to 315.
            cell.left = std::exchange(cell.right, cell.right + list_.ColumnWidth(column));
            const bool showsText = !row.heading && (tableView_ || column != kCategoryColumn);
            // Headings and the gutter keep the window colour even in a selected row.
            const bool highlighted = showsText && (draw.itemState & ODS_SELECTED);
            FillRect(dc, &cell, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

            if (showsText) {
                const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
                DrawCellText(dc, cell, row.CellText(column), kTextIndent, DT_MODIFYSTRING);
            } else if (row.heading && column == kCategoryColumn) {
                DrawExpandBox(dc, cell, collapsed_.contains(row.category));
            } else if (row.heading && column == kNameColumn) {
                const UniqueFont heading = CreateHeadingFont(dc);
                const SelectedObject font(dc, heading.get());
                DrawCellText(dc, cell, row.category, kHeadingIndent, 0);
            }
        }
    }
    // Drawn last, since the cell fills would cover it.
    if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &bounds);
}

} // namespace mivra
