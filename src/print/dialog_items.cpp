/*
 * Small helpers with which dialogs enable, show, fill and caption their controls, by sending
 * window messages to items found by id. ComboBox only wraps a window handle and keeps no state, so
 * each answer comes from the control itself.
 */
#include "print/dialog_items.h"

#include "framework/module.h"
#include "framework/user_text.h"

namespace mivra {

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids) EnableWindow(GetDlgItem(dialog, id), enable);
}

void ShowItems(HWND dialog, std::initializer_list<int> ids, bool show)
{
    for (const int id : ids) ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOWNA : SW_HIDE);
}

void UseGuiFont(HWND dialog, std::initializer_list<int> ids)
{
    // A stock font belongs to the system, so nobody has to delete it.
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    for (const int id : ids) SendDlgItemMessageW(dialog, id, WM_SETFONT, font, FALSE);
}

void ShowPicture(HWND item, HBITMAP picture)
{
    // The item does not take over the bitmap: the caller keeps it alive while it is shown and
    // deletes it afterwards.
    SendMessageW(item, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

UniqueBitmap LoadDialogPicture(UINT id)
{
    // LR_LOADTRANSPARENT recolours whatever matches the first pixel; together with
    // LR_LOADMAP3DCOLORS it uses the dialog face colour instead of the window colour.
    constexpr UINT kFlags = LR_LOADMAP3DCOLORS | LR_DEFAULTSIZE | LR_LOADTRANSPARENT;
    return UniqueBitmap(
        static_cast<HBITMAP>(LoadImageW(ResourceInstance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, kFlags)));
}

void AddTitleToCaption(HWND dialog, std::wstring_view title, TitleQuery query)
{
    title = WithoutFolders(title);
    // "plan?page=2" becomes "plan", while "?page=2" stays whole, since the cut would leave
    // nothing. Without a question mark, substr gets npos and keeps everything.
    if (const size_t start = title.rfind(L'?'); query == TitleQuery::Cut && start != 0) title = title.substr(0, start);
    if (!title.empty()) SetWindowTextW(dialog, (WindowText(dialog) + L" - " + std::wstring(title)).c_str());
}

int ComboBox::Add(const std::wstring& text)
{
    return static_cast<int>(SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int ComboBox::Find(const std::wstring& text) const
{
    return static_cast<int>(
        SendMessageW(window_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
}

int ComboBox::Selection() const
{
    // A message to a null window returns 0, which would pass for the first row.
    return window_ ? static_cast<int>(SendMessageW(window_, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

std::wstring ComboBox::SelectedText() const
{
    const int row = Selection();
    const LRESULT length = row < 0 ? 0 : SendMessageW(window_, CB_GETLBTEXTLEN, row, 0);
    if (length <= 0) return {};
    // One more character for the terminator that CB_GETLBTEXT writes; returning c_str() drops it
    // again.
    std::wstring text(length + 1, L'\0');
    SendMessageW(window_, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();
}

} // namespace mivra
