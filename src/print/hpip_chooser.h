#pragma once

#include "framework/window.h"
#include "print/hpip_printers.h"

namespace mivra {

// Lets the user pick an HP Instant Printing printer and paper. It lies exactly over the print dialog, which it
// seems to replace, and keeps its selection from one showing to the next.
class CHpipPrinterDlg : public Dialog {
public:
    enum class Outcome { Print = 1, Cancel, BackToPrintDialog };

    CHpipPrinterDlg(CHpipPrinterList& printers, std::wstring title);

    CHpipPrinterList& GetPrinterList() const { return printers_; }

    // These choose what the next showing starts with. No name stands for the first printer; an unknown one changes
    // nothing and answers false.
    bool SelectPrinterByName(const std::optional<std::wstring>& name);
    void SelectMediaById(int mediaId);

    // `width` is given to both windows.
    Outcome Run(HWND printDialog, int width);

    CHpipPrinterEntry* SelectedPrinter() const { return selected_; }
    // The job that OK created; null when there was no paper to choose.
    std::shared_ptr<CHpipJob> TakeJob() { return std::move(createdJob_); }

private:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(int width);
    void OnCommand(int id, int notification);
    void SelectPrinter(CHpipPrinterEntry* printer);
    void UpdatePrinterInfo();
    void CreateJob();
    void Finish(Outcome outcome);

    CHpipPrinterList& printers_;
    std::wstring title_;
    // The printer combo holds only the printers that the library accepts.
    std::vector<CHpipPrinterEntry*> rows_;
    CHpipPrinterEntry* selected_ = nullptr;
    int selectedMedia_ = 0;
    std::shared_ptr<CHpipJob> createdJob_;
    HWND printDialog_ = nullptr;
    RECT savedParentRect_{};
    UINT parentPosFlags_ = 0;
};

} // namespace mivra
