/*
 * Feeds a list that asks for each cell's text when it needs it, and passes commands and presses on
 * to hooks that a concrete pane fills in. SetRowCount tells the list how many rows there are; from
 * then on OnNotify answers LVN_GETDISPINFOW from CellText, so a pane must have its rows ready
 * before it sets the count. Gaining and losing the focus are both reported from here.
 */
#include "panes/property_list_pane.h"

#include "resources/ids/property_panes.h"

namespace mivra {

PaneDescription DescribePropertyPane(const CLSID& classId, UINT templateId, BOOL initDialogAnswer)
{
    return {.control = {classId},
            .templateId = templateId,
            .acceleratorsId = IDR_PROPERTY_KEYS,
            .mainChildId = IDC_PROPERTY_LIST,
            .band = UiItem::kPropertiesBand,
            .hidesWhenCreated = false,
            .hidesWhenBound = false,
            .initDialogAnswer = initDialogAnswer};
}

PropertyListPane::List::List(PropertyListPane& pane)
    : CListViewWnd(pane, {.forwardsKeyUp = false,
                          .forwardsSysKeyDown = false,
                          .forwardsFocus = true,
                          .takesCommandKeys = false,
                          .wrapsTipsAtPane = true}),
      pane_(pane)
{
}

Reply PropertyListPane::List::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The press before a double click has opened or closed the category already.
    if (message == WM_LBUTTONDOWN && !(wParam & (MK_SHIFT | MK_CONTROL)) && GetKeyState(VK_MENU) >= 0)
        if (const int row = RowAt(PointOf(lParam)); row != kNoRow) pane_.OnRowPressed(row);
    return CListViewWnd::OnMessage(message, wParam, lParam);
}

void PropertyListPane::SetRowCount(size_t count) const
{
    // kNoRow addresses all rows here. The list keeps its selection by row number, so without this
    // the old numbers would stay selected on whatever rows come next.
    list_.SetState(CListViewWnd::kNoRow, 0, CListViewWnd::kSelectedAndFocused);
    list_.Send(LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL);
    // Needed even when the count stays the same: the repaint makes the list ask for the new texts.
    if (list_.Exists()) InvalidateRect(list_.Handle(), nullptr, TRUE);
}

void PropertyListPane::OnCreate()
{
    list_.Attach(IDC_PROPERTY_LIST, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    list_.Send(LVM_SETBKCOLOR, 0, GetSysColor(COLOR_WINDOW));
    list_.ShowTipsAtOnce();
}

void PropertyListPane::OnSetFocus()
{
    ContentPane::OnSetFocus();
    ReportFocus(true);
}

LRESULT PropertyListPane::OnCommand(int id)
{
    if (id == ID_PROPERTIES_COPY) CopySelectedRows();
    if (id == ID_PROPERTIES_SELECT_ALL) SelectAllRows();
    // The base class gets both commands as well, and its answer is the result.
    return ContentPane::OnCommand(id);
}

Reply PropertyListPane::OnNotify(NMHDR& notification)
{
    if (notification.code != LVN_GETDISPINFOW) return ContentPane::OnNotify(notification);
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(notification).item;
    if (item.mask & LVIF_TEXT) list_.LendText(item, CellText(item.iItem, item.iSubItem));
    return 0;
}

Reply PropertyListPane::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KILLFOCUS) ReportFocus(false);
    return ContentPane::OnMessage(message, wParam, lParam);
}

} // namespace mivra
