#include "print/print_run.h"

#include "support/viewer_state.h"

namespace mivra {
namespace {

// Sent; wParam is the job, and the result is kPageReady, kPageSkipped or anything else for a failure. A handler that
// throws and a window that is gone both answer 0.
constexpr UINT WM_PRINTRUN_PREPARE = WM_APP + 1;
constexpr LRESULT kPageReady = 1, kPageSkipped = 2;
// Posted; wParam is the thread's HRESULT.
constexpr UINT WM_PRINTRUN_DONE = WM_APP + 2;
// Sent before each page and after the last; the result is kGoingOn unless the print was cancelled, by the user or by a
// host.
constexpr UINT WM_PRINTRUN_CANCELLED = WM_APP + 3;
constexpr LRESULT kGoingOn = 1;

constexpr WindowClass kWindowClass{L"MivraPrintRun"};

} // namespace

PrintRun::PrintRun(PrintedViewer& viewer, PrintTarget target, UniqueDc ownDc, std::vector<CPrintPageJob> jobs,
                   const std::wstring& title)
    : viewer_(viewer), target_(std::move(target)), ownDc_(std::move(ownDc)), jobs_(std::move(jobs)), title_(title),
      progress_(static_cast<int>(jobs_.size()), title, [this] {
          stop_ = true;
          viewer_.SetState(VIEWER_STATE_PRINT_CANCELLED);
      })
{
}

PrintRun::~PrintRun()
{
    stop_ = true;
    thread_.Join();
    if (documentOpen_) AbortDoc(target_.dc);
    if (progress_.Exists()) SendMessageW(progress_.Handle(), WM_PRINTPROGRESS_CLOSE, 0, 0);
}

bool PrintRun::Open(HWND parent)
{
    if (jobs_.empty()) return false;
    progress_.Create(parent);
    // Some drivers keep the paper that the document starts with.
    jobs_.front().ApplyPagePaper(target_);
    const DOCINFOW document{sizeof document, title_.c_str(), nullptr, nullptr, 0};
    return documentOpen_ = StartDocW(target_.dc, &document) > 0;
}

bool PrintRun::Start(std::function<void(bool, bool)> onEnd)
{
    onEnd_ = std::move(onEnd);
    const HWND window = Create(kWindowClass, HWND_MESSAGE, {}, 0);
    return window &&
           thread_.Start([this, window, progress = progress_.Handle()] { PrintThreadProc(window, progress); });
}

bool PrintRun::Finish()
{
    return std::exchange(documentOpen_, false) && EndDoc(target_.dc) > 0;
}

void PrintRun::PrintThreadProc(HWND window, HWND progress)
{
    const auto showProgress = [progress](size_t done) {
        if (progress) PostMessageW(progress, WM_PRINTPROGRESS_PAGE, done, 0);
    };
    const HRESULT result = OuterBoundary([&] {
        for (size_t index = 0; index < jobs_.size(); ++index) {
            // A host cancels only through the state, so the bit is read before a page is announced.
            if (stop_ || SendMessageW(window, WM_PRINTRUN_CANCELLED, 0, 0) != kGoingOn) return S_FALSE;
            showProgress(index);
            const LRESULT prepared = SendMessageW(window, WM_PRINTRUN_PREPARE, index, 0);
            if (prepared != kPageReady) return prepared == kPageSkipped ? S_FALSE : E_FAIL;
            if (const HRESULT printed = jobs_[index].PrintPage(target_, stop_); printed != S_OK) return printed;
        }
        if (SendMessageW(window, WM_PRINTRUN_CANCELLED, 0, 0) == kGoingOn) showProgress(jobs_.size());
        return S_OK;
    });
    PostMessageW(window, WM_PRINTRUN_DONE, static_cast<WPARAM>(result), 0);
}

Reply PrintRun::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_PRINTRUN_PREPARE:
        if (IsCancelled()) return kPageSkipped;
        return SUCCEEDED(PreparePage(wParam)) ? kPageReady : 0;
    case WM_PRINTRUN_DONE: OnThreadDone(static_cast<HRESULT>(wParam)); return 0;
    case WM_PRINTRUN_CANCELLED: return IsCancelled() ? 0 : kGoingOn;
    default: return kUnhandled;
    }
}

HRESULT PrintRun::PreparePage(size_t index)
{
    if (index > 0) jobs_.at(index - 1).CleanUp();
    return jobs_.at(index).PreparePage(viewer_, target_.choices.printBW);
}

void PrintRun::OnThreadDone(HRESULT result)
{
    viewer_.Owner().Enter([this, result] {
        thread_.Join();
        const bool cancelled = IsCancelled();
        std::exchange(onEnd_, {})(cancelled, !cancelled && FAILED(result));
    });
}

// A host may cancel too, by setting the bit.
bool PrintRun::IsCancelled() const
{
    return stop_ || viewer_.InState(VIEWER_STATE_PRINT_CANCELLED);
}

} // namespace mivra
