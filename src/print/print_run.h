#pragma once

#include "print/page_job.h"
#include "print/progress_dialog.h"
#include "print/worker_thread.h"

namespace mivra {

// One spooler document on its way: its page jobs, its progress dialog and the print thread. The thread never calls
// the control or the model; it sends that work to a window of the user-interface thread.
//
// Deleting a run stops the thread before its next sheet, waits for it and aborts an unfinished document.
class PrintRun : private Window {
public:
    // `ownDc` is null when the target's context is an HP Instant Printing job's.
    PrintRun(PrintedViewer& viewer, PrintTarget target, UniqueDc ownDc, std::vector<CPrintPageJob> jobs,
             const std::wstring& title);
    ~PrintRun() override;

    // Shows the progress dialog and opens the spooler document.
    bool Open(HWND parent);
    // `onEnd(abort, failed)` is called on this thread when the print thread is done. It may delete the run.
    bool Start(std::function<void(bool, bool)> onEnd);
    // Ends the spooler document; false when the spooler does not take it.
    bool Finish();
    // The printer's device context, an HP Instant Printing job's included.
    HDC Dc() const { return target_.dc; }

private:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PrintThreadProc(HWND window, HWND progress);
    HRESULT PreparePage(size_t index);
    void OnThreadDone(HRESULT result);
    bool IsCancelled() const;

    PrintedViewer& viewer_;
    PrintTarget target_;
    UniqueDc ownDc_;
    std::vector<CPrintPageJob> jobs_;
    std::wstring title_;
    CPrintProgressDlg progress_;
    std::function<void(bool, bool)> onEnd_;
    bool documentOpen_ = false;
    std::atomic<bool> stop_ = false;
    WorkerThread thread_;
};

} // namespace mivra
