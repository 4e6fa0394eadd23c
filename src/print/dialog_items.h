#pragma once

#include "framework/window.h"

#include <initializer_list>
#include <string_view>

// What the dialogs of printing do to their controls.
namespace mivra {

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enable);
void ShowItems(HWND dialog, std::initializer_list<int> ids, bool show);
void UseGuiFont(HWND dialog, std::initializer_list<int> ids);
void ShowPicture(HWND item, HBITMAP picture);
// A picture of the resource library, its background in the dialog's colour.
UniqueBitmap LoadDialogPicture(UINT id);

enum class TitleQuery { Cut, Kept };
// Adds the file name of `title`, without its folders, to the dialog's caption.
void AddTitleToCaption(HWND dialog, std::wstring_view title, TitleQuery query = TitleQuery::Cut);

class ComboBox {
public:
    explicit ComboBox(HWND window) : window_(window) {}

    void Clear() { SendMessageW(window_, CB_RESETCONTENT, 0, 0); }
    int Add(const std::wstring& text);
    // A row that does not exist leaves no selection.
    void Select(int row) { SendMessageW(window_, CB_SETCURSEL, row, 0); }
    int Find(const std::wstring& text) const;
    // -1 and the empty text for no selection.
    int Selection() const;
    std::wstring SelectedText() const;

private:
    HWND window_;
};

} // namespace mivra
