#pragma once

#include "print/print_dialog.h"
#include "print/printed_viewer.h"
#include "support/event_receiver.h"

namespace mivra {

class MivraPrintCanvas;
class PrintRun;

// Everything that one control prints, and its picture for the clipboard. All members are for the user-interface
// thread, and are called while the control keeps the manager alive (see PrintOwner::Enter).
class CPrintMan : Immovable {
public:
    // Holds the viewer without a reference.
    CPrintMan(IVnPageViewer2& viewer, IViewCanvas* canvas, HWND parentWindow, std::unique_ptr<PrintOwner> owner);
    ~CPrintMan();

    // Ends an open dialog and a running print for good, and clears printing's bits of the state word. When it
    // returns, no thread of the manager runs any more.
    void Reset();

    bool CanPrint() const;
    // S_FALSE when the user cancels, but also for a print that starts, unless it is the first or a tiled one.
    HRESULT ShowPrintDialog();
    // Prints through HP Instant Printing, without a dialog when a printer was saved.
    HRESULT QuickPrint();
    // Shows or hides the "HPIP" command, once it is known whether QuickPrint has a printer.
    void StartHpipCheckThread();

    HRESULT CopyToClipboard();

private:
    enum class Mode { Dialog, DialogOnHpip, SavedHpip };

    HRESULT OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);
    void CreatePrinterList();

    HRESULT Print(Mode mode);
    // These two answer the pages to print; nothing when no printer was chosen.
    std::optional<PageList> RunPrintDialog(bool startWithChooser, UniqueDc& dc);
    std::optional<PageList> SetupHpipJob();
    // For the current page's paper; it stays the job's.
    HDC CreateHpipDc(CHpipJob& job) const;
    std::unique_ptr<PrintRun> PrepareRun(const PageList& pages, UniqueDc dc);
    HRESULT StartRun(std::unique_ptr<PrintRun> run, Mode mode, HRESULT result);
    void EndPrintJob(bool abort, bool failed);
    void EnableCommands(bool enable);
    void AnnounceDialogClosed();

    bool IsHpipDeviceAvailable() const;
    bool IsDefaultPrinterHpip() const;

    // Tiles and clipboard: print_manager_view.cpp
    // Measures `printer`, else the chosen printer.
    HRESULT LayoutTiles(HDC printer);
    void OfferTiles(bool offer);
    void ShowTiles(bool show);
    void OnEndDraw(long reason, const VARIANT& result);
    HRESULT RenderToMetafile(UniqueEnhMetafile& metafile);

    PrintedViewer viewer_;
    const HWND parentWindow_;
    const std::wstring productName_;
    // Null without HPIP.dll.
    // Shared with a running availability check.
    std::shared_ptr<CHpipPrinterList> printerList_;
    std::unique_ptr<MivraPrintCanvas> printCanvas_;
    CPrintSettings settings_;
    LastPrinter lastPrinter_;
    // The tiles shown over the view.
    CPrintLayout layout_;

    CCustomPrintDlg* openDialog_ = nullptr;
    std::unique_ptr<PrintRun> run_;
    bool closed_ = false;
    EventReceiver events_;
};

} // namespace mivra
