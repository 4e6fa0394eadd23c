#pragma once

#include "framework/spooler.h"
#include "framework/window.h"
#include "print/page_ranges.h"
#include "print/print_settings.h"

namespace mivra {

class CHpipPrinterDlg;
class CHpipPrinterList;
class MivraPrintPreview;
class PrintedViewer;

// The printer of the last confirmed dialog, in the form in which the common dialog starts from it.
struct LastPrinter {
    UniqueGlobal devMode;
    UniqueGlobal devNames;
};

// What the dialog is told of the document.
struct PrintSubject {
    std::wstring title;
    int pageCount = 0;
    // The current page's paper, the part of it that the view shows, and its drawing.
    TenthsSize pageSize, viewSize, extentSize;
};

// The common print dialog with the viewer's own choices and a live preview. It works on a copy of the settings.
//
// Not every implementation of the common dialog keeps hDevNames and hDevMode current while it is open. So the chosen
// printer is read from its combo box, and the dialog keeps the device mode itself, the driver's own sheet included.
class CCustomPrintDlg : private Window {
public:
    // `hpipPrinters` may be null.
    CCustomPrintDlg(PrintedViewer& viewer, CHpipPrinterList* hpipPrinters, PrintSubject subject,
                    CPrintSettings settings);
    ~CCustomPrintDlg() override;

    // True when the user chose to print: on `dc`, or else on the settings' HP Instant Printing job.
    bool RunDialog(HWND owner, LastPrinter& printer, bool startWithChooser, UniqueDc& dc);
    // Ends a running dialog as if it had been cancelled.
    void Abort();

    const CPrintSettings& Settings() const { return settings_; }
    const PageList& Pages() const { return pageList_; }

private:
    static UINT_PTR CALLBACK Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    Reply OnCommand(WPARAM wParam, LPARAM lParam);
    void OnScroll(HWND sender, int position);
    void OnSettleTimer();

    void OnInitDialog();
    void InitChooser();

    bool IsChecked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) { CheckDlgButton(Handle(), id, checked); }
    int ShowMessage(UINT textId, UINT style);

    void SchedulePoll();
    void Refresh();
    bool ConfirmPrint();
    void StopBackgroundWork();

    void OnShowPreview();
    void ShowPreview(bool show);
    void NavigatePreview(int buttonId);
    int NarrowWidth() const;
    void ShowChooserButton();
    void RunChooser();

    // The choices, their limits and how they depend on each other: print_dialog_choices.cpp
    void InitSpinners();
    void InitRanges();
    void SelectOrientation(Orientation orientation);
    void SelectFitToPaper(bool fit);
    void SelectRangeMode(RangeMode mode);
    void SyncPrintWhat();
    void OnUseDocumentPaperSize();
    int Scale() const;
    void SetScale(int percent);
    int Copies();
    void PollControls();
    int ClampNumber(int id, int lowest, int highest);
    void PollRanges();
    bool ValidateRanges(bool report);
    bool BuildPageList(bool report);
    bool ReadControls(bool report);

    // Paper and device mode: print_dialog_paper.cpp
    void InitPaper();
    bool FollowChosenPrinter();
    void FillPaperList(TenthsSize pageSize);
    std::optional<size_t> SelectedPaper() const;
    Orientation SelectedOrientation() const;
    TenthsSize GetSelectedPrintableSize();
    void UpdateFitScale();
    void UpdateCollate();
    void UpdatePrinterContext();
    void EditPrinterProperties();
    void WriteControlsToDevMode();
    void ReadDevModeToControls();

    PrintedViewer& viewer_;
    PrintSubject subject_;
    CPrintSettings settings_;
    PageList pageList_;
    RangeSeparators separators_;
    // The device mode that the dialog was started with, and its printer.
    std::wstring initialPrinter_;
    DevMode initialDevMode_;

    std::wstring printerName_;
    DevMode devMode_;
    std::vector<PrinterPaper> papers_;
    // In portrait; each is measured when it is first needed.
    std::vector<TenthsSize> printableSizes_;
    // The paper of the settings once they have an orientation; the paper list is filled again with it.
    TenthsSize savedPaperSize_;

    UniqueBitmap landscapeImage_, portraitImage_;
    SIZE fullSize_{};
    bool fitting_ = false;
    // The user's own percentage while the box shows the fitted one.
    int rememberedScale_ = 100;
    int polledCopies_ = 1;
    bool pollPending_ = false;
    // The range text was checked since its box last had the focus.
    bool rangesValidated_ = true;
    // When a scale arrow was last clicked; set while the settle timer runs.
    std::optional<DWORD> lastScaleChange_;
    bool startWithChooser_ = false;
    bool ended_ = false;

    std::unique_ptr<MivraPrintPreview> preview_;
    std::unique_ptr<CHpipPrinterDlg> chooser_;
};

} // namespace mivra
