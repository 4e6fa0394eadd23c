/*
 * Shows an error or a warning in a dialog, with a single OK button or with a choice between
 * continuing and stopping. OnMessage passes WM_INITDIALOG to OnInitDialog, which fills the
 * controls from the stored report and brings up the window at once. Clicks on Continue and on the
 * details box are handled here, and other messages go to the base class.
 */
#include "ui/error_dialog.h"

#include "framework/module.h"
#include "resources/ids/shell.h"

namespace mivra {

CErrorDialog::CErrorDialog(Report report) : Dialog(IDD_ERROR), report_(std::move(report)) {}

Reply CErrorDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        OnInitDialog();
        // FALSE keeps the dialog manager from moving the focus away from the button that
        // OnInitDialog chose.
        return FALSE;
    }
    // The whole wParam is compared, so other notifications from the same control fall through.
    if (message == WM_COMMAND && wParam == MAKEWPARAM(IDC_ERROR_CONTINUE, BN_CLICKED)) {
        End(IDOK);
        return 0;
    }
    if (message == WM_COMMAND && wParam == MAKEWPARAM(IDC_ERROR_DETAILS, BN_CLICKED)) {
        ShowWindow(Item(IDC_ERROR_MESSAGE), IsChecked(IDC_ERROR_DETAILS) ? SW_SHOW : SW_HIDE);
        return 0;
    }
    return Dialog::OnMessage(message, wParam, lParam);
}

void CErrorDialog::OnInitDialog()
{
    const bool warning = report_.isWarning;
    SetWindowTextW(Handle(), LoadResourceString(warning ? IDS_WARNING_TITLE : IDS_ERROR_TITLE).c_str());
    SetWindowTextW(Item(IDC_ERROR_PROMPT), LoadResourceString(warning ? IDS_WARNING_PROMPT : IDS_ERROR_PROMPT).c_str());
    SetWindowTextW(Item(IDC_ERROR_HEADING), report_.heading.c_str());
    SetWindowTextW(Item(IDC_ERROR_MESSAGE), report_.message.c_str());
    SendMessageW(Item(IDC_ERROR_ICON), STM_SETICON,
                 reinterpret_cast<WPARAM>(LoadIconW(nullptr, warning ? IDI_WARNING : IDI_ERROR)), 0);
    SendMessageW(Item(IDC_ERROR_MESSAGE), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    EmboldenHeading();
    SetChecked(IDC_ERROR_DETAILS, true);

    ShowWindow(Item(IDOK), report_.offersToStop ? SW_HIDE : SW_SHOW);
    for (const int id : {IDC_ERROR_CONTINUE, IDCANCEL}) ShowWindow(Item(id), report_.offersToStop ? SW_SHOW : SW_HIDE);
    // Where stopping is offered, it is the default, so Enter stops instead of continuing.
    const int defaultButton = report_.offersToStop ? IDCANCEL : IDOK;
    SendMessageW(Handle(), DM_SETDEFID, defaultButton, 0);

    // A load may keep the thread busy, and the dialog's loop shows the window only once the queue is empty.
    CenterOverOwner(Handle());
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    SetFocus(Item(defaultButton));
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CErrorDialog::EmboldenHeading()
{
    LOGFONTW font{};
    // WM_GETFONT answers null for a window in the system font; GetObjectW then fails and the
    // heading keeps its normal weight.
    if (!GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)), sizeof font, &font)) return;
    font.lfWeight = FW_BOLD;
    // WM_SETFONT does not pass ownership, so the member has to keep the font alive while the
    // heading uses it.
    headingFont_.reset(CreateFontIndirectW(&font));
    SendMessageW(Item(IDC_ERROR_HEADING), WM_SETFONT, reinterpret_cast<WPARAM>(headingFont_.get()), FALSE);
}

} // namespace mivra
