/*
 * Keeps the paper controls and the device mode in step with the chosen printer.
 * FollowChosenPrinter replaces printerName_ and devMode_ and refills the paper list, on which
 * orientation, printable size and fitted scale depend. WriteControlsToDevMode carries the choices
 * to the device mode before it is used for a context or the driver's sheet, and
 * ReadDevModeToControls brings the sheet's changes back.
 */
#include "print/print_dialog.h"

#include "framework/text.h"
#include "print/dialog_items.h"
#include "resources/ids/print.h"

#include <algorithm>

namespace mivra {

void CCustomPrintDlg::InitPaper()
{
    // Both pictures must be loaded first: FollowChosenPrinter can reach SelectOrientation, which
    // shows one of them.
    landscapeImage_ = LoadDialogPicture(IDB_PRINT_LANDSCAPE);
    portraitImage_ = LoadDialogPicture(IDB_PRINT_PORTRAIT);
    FollowChosenPrinter();
    if (settings_.orientation == Orientation::Unset) return;
    savedPaperSize_ = settings_.paperSize;
    SelectOrientation(settings_.orientation);
}

// True when the printer has changed.
bool CCustomPrintDlg::FollowChosenPrinter()
{
    const std::wstring chosen = ComboBox(Item(IDC_PRINT_PRINTER)).SelectedText();
    if (chosen.empty() || EqualsIgnoringCase(chosen, printerName_)) return false;
    printerName_ = chosen;
    // Coming back to the starting printer restores the device mode the dialog began with; changes
    // made to it in between are dropped.
    devMode_ =
        initialDevMode_ && EqualsIgnoringCase(chosen, initialPrinter_) ? initialDevMode_ : DevMode::Default(chosen);
    FillPaperList(subject_.pageSize);
    UpdateCollate();
    ShowChooserButton();
    return true;
}

void CCustomPrintDlg::FillPaperList(TenthsSize pageSize)
{
    papers_ = GetPrinterPapers(printerName_, devMode_);
    // Empty sizes mark papers not yet measured. Both vectors share the row index, so they must be
    // refilled together.
    printableSizes_.assign(papers_.size(), {});
    ComboBox combo(Item(IDC_PRINT_PAPER));
    combo.Clear();
    for (const PrinterPaper& paper : papers_) combo.Add(paper.name);
    const auto current = devMode_.Has(DM_PAPERSIZE)
                             ? std::ranges::find(papers_, static_cast<WORD>(devMode_->dmPaperSize), &PrinterPaper::id)
                             : papers_.end();
    combo.Select(current == papers_.end() ? 0 : static_cast<int>(current - papers_.begin()));
    // A page of 2100 by 2970 gives portrait; a square one gives landscape. The paper is selected
    // before this, since the call may compute a fitted scale from it.
    SelectOrientation(pageSize.width < pageSize.height ? Orientation::Portrait : Orientation::Landscape);
}

std::optional<size_t> CCustomPrintDlg::SelectedPaper() const
{
    // A negative row turns into a huge size_t, so the one comparison rejects it as well as a row
    // past the end.
    const size_t row = ComboBox(Item(IDC_PRINT_PAPER)).Selection();
    return row < papers_.size() ? std::optional(row) : std::nullopt;
}

Orientation CCustomPrintDlg::SelectedOrientation() const
{
    return IsChecked(IDC_PRINT_LANDSCAPE) ? Orientation::Landscape : Orientation::Portrait;
}

TenthsSize CCustomPrintDlg::GetSelectedPrintableSize()
{
    const std::optional<size_t> row = SelectedPaper();
    if (!row) return {};
    TenthsSize& printable = printableSizes_[*row];
    // A measurement that comes back empty is not remembered as done and is tried again on the next
    // call.
    if (printable.IsEmpty()) {
        const SIZE measured = GetPrintableSize(printerName_, devMode_, papers_[*row].id);
        printable = {measured.cx, measured.cy};
    }
    return InOrientation(printable, SelectedOrientation());
}

void CCustomPrintDlg::UpdateFitScale()
{
    const std::optional<size_t> row = SelectedPaper();
    if (!fitting_ || !row) return;
    const TenthsSize paper = InOrientation({papers_[*row].size.cx, papers_[*row].size.cy}, SelectedOrientation());
    const bool view = settings_.printWhat == PrintWhat::View;
    SetScale(FitPercent(paper, GetSelectedPrintableSize(), view ? subject_.viewSize : subject_.pageSize,
                        view ? subject_.viewSize : subject_.extentSize));
}

void CCustomPrintDlg::UpdateCollate()
{
    // The printer is asked last, and only when there are several pages and several copies to
    // collate.
    const bool offered = subject_.pageCount > 1 && polledCopies_ > 1 && CanCollate(printerName_, devMode_);
    EnableItems(Handle(), {IDC_PRINT_COLLATE}, offered);
    if (!offered) SetChecked(IDC_PRINT_COLLATE, false);
}

void CCustomPrintDlg::UpdatePrinterContext()
{
    WriteControlsToDevMode();
    settings_.printerIC = CreatePrinterIC(printerName_, devMode_);
}

void CCustomPrintDlg::EditPrinterProperties()
{
    WriteControlsToDevMode();
    if (devMode_.Edit(printerName_, Handle())) ReadDevModeToControls();
}

void CCustomPrintDlg::WriteControlsToDevMode()
{
    if (const std::optional<size_t> row = SelectedPaper()) devMode_.SetPaper(papers_[*row].id);
    devMode_.SetLandscape(SelectedOrientation() == Orientation::Landscape);
    devMode_.SetCopies(Copies(), IsChecked(IDC_PRINT_COLLATE));
}

void CCustomPrintDlg::ReadDevModeToControls()
{
    // The sheet may have changed margins or trays, so the papers are asked for afresh.
    FillPaperList(savedPaperSize_);
    // Overrides the orientation that FillPaperList has just derived from the paper's shape. The
    // cast needs Orientation to share the values of the DMORIENT constants.
    if (devMode_.Has(DM_ORIENTATION)) SelectOrientation(static_cast<Orientation>(devMode_->dmOrientation));
    // Set before UpdateCollate, which removes the tick again if collation is not on offer.
    if (devMode_.Has(DM_COLLATE)) SetChecked(IDC_PRINT_COLLATE, devMode_->dmCollate == DMCOLLATE_TRUE);
    UpdateCollate();
}

} // namespace mivra
