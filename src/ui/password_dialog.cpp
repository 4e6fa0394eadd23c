/*
 * Shows the password box and keeps the typed text in password_ when OK is pressed, for the caller
 * to take after the dialog has ended.
 */
#include "ui/password_dialog.h"

#include "resources/ids/shell.h"

namespace mivra {

CPasswordDialog::CPasswordDialog() : Dialog(IDD_PASSWORD) {}

Reply CPasswordDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        CenterOverOwner(Handle());
        SetFocus(Item(IDC_PASSWORD_TEXT));
        // FALSE tells the dialog manager to leave the focus where it was just put.
        return FALSE;
    }
    if (message == WM_KEYDOWN) {
        if (wParam == VK_ESCAPE) End(IDCANCEL);
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        const HWND box = Item(IDC_PASSWORD_TEXT);
        const int length = GetWindowTextLengthW(box);
        // The count passed to GetWindowTextW includes the terminator, so 8 characters need 9; a
        // BSTR has room for it past its length.
        password_ = Bstr(std::wstring(length, L'\0'));
        GetWindowTextW(box, password_, length + 1);
    }
    // OK passes through here too, after the text has been read, while the box still exists.
    return Dialog::OnMessage(message, wParam, lParam);
}

} // namespace mivra
