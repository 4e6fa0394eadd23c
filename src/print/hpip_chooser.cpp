/*
 * Shows a modal printer and paper chooser on top of the print dialog and makes the job when the
 * user confirms. Run notes the print dialog's place, OnInitDialog fills the combos and gives both
 * windows one rectangle, and Finish decides whether the print dialog is shown or hidden when
 * WM_DESTROY gives it back its size. The selection outlives each showing. selected_ and rows_
 * point into the printer list, which therefore has to outlive the dialog.
 */
#include "print/hpip_chooser.h"

#include "framework/text.h"
#include "print/dialog_items.h"
#include "resources/ids/print.h"

#include <algorithm>

namespace mivra {

CHpipPrinterDlg::CHpipPrinterDlg(CHpipPrinterList& printers, std::wstring title)
    : Dialog(IDD_HPIP), printers_(printers), title_(std::move(title))
{
}

bool CHpipPrinterDlg::SelectPrinterByName(const std::optional<std::wstring>& name)
{
    for (const auto& entry : printers_.Entries()) {
        if (name && !EqualsIgnoringCase(entry->Name(), *name)) continue;
        SelectPrinter(entry.get());
        return true;
    }
    return false;
}

void CHpipPrinterDlg::SelectPrinter(CHpipPrinterEntry* printer)
{
    // Choosing the same printer again keeps the chosen paper.
    if (std::exchange(selected_, printer) == printer) return;
    // A paper row means something only for its own printer, so SelectMediaById has to come after
    // the printer is chosen.
    selectedMedia_ = 0;
    if (Exists()) UpdatePrinterInfo();
}

void CHpipPrinterDlg::SelectMediaById(int mediaId)
{
    selectedMedia_ = 0;
    if (!selected_) return;
    const std::vector<HpipMediaRecord>& media = selected_->GetMedia();
    // A negative id asks for no particular paper and leaves the first one chosen.
    if (mediaId < 0) return;
    // An unknown paper is left unchosen rather than replaced by the first, so that OK cannot print on a paper the
    // user never saw chosen.
    const auto found = std::ranges::find(media, static_cast<uint32_t>(mediaId), &HpipMediaRecord::id);
    // With ids 3, 7 and 9, id 7 gives row 1, and the unknown id 8 gives 3, a row that the combo
    // does not have.
    selectedMedia_ = static_cast<int>(found - media.begin());
}

CHpipPrinterDlg::Outcome CHpipPrinterDlg::Run(HWND printDialog, int width)
{
    printDialog_ = printDialog;
    // Taken before OnInitDialog resizes the print dialog; WM_DESTROY restores this size.
    GetWindowRect(printDialog, &savedParentRect_);
    const INT_PTR result = DoModal(printDialog, width);
    // A dialog that could not be run counts as cancelled.
    return result > 0 ? static_cast<Outcome>(result) : Outcome::Cancel;
}

Reply CHpipPrinterDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(static_cast<int>(lParam)); return TRUE;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_MOVE: {
        RECT place;
        GetWindowRect(Handle(), &place);
        // The print dialog follows every move, so it is in the chooser's place when the user goes
        // back to it.
        SetWindowPos(printDialog_, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        // SWP_NOMOVE makes the zeros meaningless: the size is restored, but the place to which the
        // user dragged the windows stays.
        SetWindowPos(printDialog_, nullptr, 0, 0, Width(savedParentRect_), Height(savedParentRect_),
                     SWP_NOMOVE | SWP_NOZORDER | parentPosFlags_);
        return 0;
    default: return kUnhandled;
    }
}

void CHpipPrinterDlg::OnInitDialog(int width)
{
    AddTitleToCaption(Handle(), title_);
    UseGuiFont(Handle(), {IDC_HPIP_PAPER});
    // Comes before UpdatePrinterInfo, which shows the status and driver that this fetches.
    printers_.Refresh();

    ComboBox printerCombo(Item(IDC_HPIP_PRINTER));
    rows_.clear();
    for (const auto& entry : printers_.Entries()) {
        if (!entry->IsHpipPrinter()) continue;
        printerCombo.Add(entry->Name());
        // Combo row n is looked up as rows_[n], so the combo must keep the order in which names
        // are added.
        rows_.push_back(entry.get());
    }
    // A selected printer that is not in rows_ gives rows_.size(), which leaves the combo without a
    // selection.
    printerCombo.Select(static_cast<int>(std::ranges::find(rows_, selected_) - rows_.begin()));
    UpdatePrinterInfo();

    RECT own;
    GetWindowRect(Handle(), &own);
    const auto [left, top, right, bottom] = savedParentRect_;
    SetWindowPos(printDialog_, nullptr, left, top, width, Height(own), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // For a print dialog at (100, 50), a width of 400 and a chooser 300 high, both windows get
    // {100, 50, 500, 350}.
    MoveTo(Handle(), {left, top, left + width, top + Height(own)});
    SetChecked(IDC_PRINT_HPIP, true);
}

void CHpipPrinterDlg::UpdatePrinterInfo()
{
    if (!selected_) return;
    SetDlgItemTextW(Handle(), IDC_HPIP_STATUS, selected_->StatusText().c_str());
    SetDlgItemTextW(Handle(), IDC_HPIP_DRIVER, selected_->Info().driver.c_str());
    SetDlgItemTextW(Handle(), IDC_HPIP_LOCATION, selected_->Info().location.c_str());
    SetDlgItemTextW(Handle(), IDC_HPIP_COMMENT, selected_->Info().comment.c_str());

    ComboBox papers(Item(IDC_HPIP_PAPER));
    papers.Clear();
    // The name is measured within its array, since it may fill it without a terminator.
    for (const HpipMediaRecord& medium : selected_->GetMedia())
        papers.Add({medium.name, wcsnlen(medium.name, ARRAYSIZE(medium.name))});
    papers.Select(selectedMedia_);
    // The message is handled later, so the text must still exist then: it is the entry's constant
    // name, which lives as long as the list.
    PostMessageW(printDialog_, WM_COMMAND, ID_HPIP_PRINTER_CHANGED,
                 reinterpret_cast<LPARAM>(selected_->Name().c_str()));
}

void CHpipPrinterDlg::OnCommand(int id, int notification)
{
    switch (id) {
    case IDC_HPIP_PRINTER:
        // No selection is -1, which becomes a huge size_t and fails the row test.
        if (const size_t row = ComboBox(Item(id)).Selection(); notification == CBN_SELCHANGE && row < rows_.size())
            SelectPrinter(rows_[row]);
        break;
    case IDC_HPIP_PAPER:
        if (notification == CBN_SELCHANGE) selectedMedia_ = ComboBox(Item(id)).Selection();
        break;
    case IDC_HPIP_OK:
        // Reads the paper combo, so it has to run before the dialog ends.
        CreateJob();
        Finish(Outcome::Print);
        break;
    case IDC_HPIP_CANCEL:
    case IDCANCEL: Finish(Outcome::Cancel); break;
    case IDC_PRINT_HPIP: Finish(Outcome::BackToPrintDialog); break;
    }
}

void CHpipPrinterDlg::CreateJob()
{
    // Without a printer or a valid paper row no job is made, yet the outcome is still Print; the
    // caller has to test TakeJob for null.
    if (!selected_) return;
    const std::vector<HpipMediaRecord>& media = selected_->GetMedia();
    if (const size_t row = ComboBox(Item(IDC_HPIP_PAPER)).Selection(); row < media.size())
        createdJob_ = selected_->CreateJobForMedia(media[row].id);
}

void CHpipPrinterDlg::Finish(Outcome outcome)
{
    const bool back = outcome == Outcome::BackToPrintDialog;
    // Set before End, because WM_DESTROY uses these flags.
    parentPosFlags_ = back ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    // Hidden first, so that the print dialog does not show up when the chooser above it goes.
    if (!back) ShowWindow(printDialog_, SW_HIDE);
    End(static_cast<INT_PTR>(outcome));
}

} // namespace mivra
