#include "print/print_manager.h"

#include "framework/system_version.h"
#include "print/hpip_printers.h"
#include "print/print_run.h"
#include "print/shell_folder.h"
#include "resources/ids/shell.h"
#include "siblings/renderer/mivra_renderer.h"
#include "support/com_helpers.h"
#include "support/host_services.h"
#include "support/locale_resources.h"
#include "support/ui_item_names.h"
#include "support/viewer_events.h"
#include "support/viewer_state.h"
#include "support/wait_cursor.h"

#include <commdlg.h>

#include <algorithm>

namespace mivra {
namespace {

// Posted by the availability check; wParam is its answer.
constexpr UINT WM_PRINTMAN_HPIPCHECKED = WM_APP + 1;
constexpr WindowClass kCheckWindowClass{L"MivraInstantPrintingCheck"};
constexpr size_t kMaxDeviceNameLength = 120;

bool IsSavedHpipDeviceAvailable(const CHpipPrinterList* printers, const std::wstring& productName)
{
    CPrintSettings saved;
    if (!printers || !LoadPrintSettings(saved, productName) || !saved.useHPIP || !saved.HPIPDevice) return false;
    return std::ranges::count(ListPrinters(), *saved.HPIPDevice, &PrinterInfo::name) > 0;
}

bool IsDefaultPrinterUsable(const CHpipPrinterList* printers)
{
    if (!printers) return false;
    wchar_t entry[MAX_PATH] = {};
    GetProfileStringW(L"windows", L"device", L",,,", entry, MAX_PATH);
    const std::wstring text = entry;
    const size_t comma = text.find(L',');
    return printers->IsUsable(comma < kMaxDeviceNameLength ? text.substr(0, comma) : text);
}

// Finds out on a thread of its own whether instant printing has a printer, and has the control show or hide its
// command on the user-interface thread. It holds the control and this library until then, so that a control that
// is closed meanwhile neither waits for the printers nor goes while the thread still runs its code; the control is
// let go on the user-interface thread, where its teardown belongs.
class HpipCheck final : private Window {
public:
    static void Start(IVnPageViewer2& viewer, std::function<bool()> check)
    {
        auto* const self = new HpipCheck(viewer, std::move(check));
        if (!self->Create(kCheckWindowClass, HWND_MESSAGE, {}, 0)) {
            delete self;
            return;
        }
        const auto code = reinterpret_cast<const wchar_t*>(&HpipCheck::Run);
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, code, &self->library_)) {
            self->Destroy();
            return;
        }
        if (const UniqueHandle thread(CreateThread(nullptr, 0, Run, self, 0, nullptr)); !thread) {
            FreeLibrary(self->library_);
            self->Destroy();
        }
    }

private:
    HpipCheck(IVnPageViewer2& viewer, std::function<bool()> check) : viewer_(&viewer), check_(std::move(check)) {}

    static DWORD WINAPI Run(void* parameter)
    {
        auto* const self = static_cast<HpipCheck*>(parameter);
        const HMODULE library = self->library_;
        const HWND window = self->Handle();
        bool available = false;
        {
            const ComApartment apartment;
            OuterBoundary([&] { available = self->check_(); });
        }
        // From here on the object belongs to the user-interface thread. Without that thread it is left as it is.
        PostMessageW(window, WM_PRINTMAN_HPIPCHECKED, available, 0);
        FreeLibraryAndExitThread(library, 0);
    }

    Reply OnMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message != WM_PRINTMAN_HPIPCHECKED) return kUnhandled;
        viewer_->ShowCommand(UiItem::kHpip, ToVariantBool(wParam != 0));
        Destroy();
        return 0;
    }

    void OnFinalMessage(HWND) override { delete this; }

    ComPtr<IVnPageViewer2> viewer_;
    std::function<bool()> check_;
    HMODULE library_ = nullptr;
};

} // namespace

CPrintMan::CPrintMan(IVnPageViewer2& viewer, IViewCanvas* canvas, HWND parentWindow, std::unique_ptr<PrintOwner> owner)
    : viewer_(viewer, canvas, std::move(owner)), parentWindow_(parentWindow), productName_(GetHostProductName(&viewer))
{
    events_.Hook(&viewer, ViewerEvents::OnEndDraw, this, &CPrintMan::OnEndDraw);
    events_.Hook(&viewer, ViewerEvents::OnShowUiItem, this, &CPrintMan::OnShowUiItem);
    if (IsWindows2000OrLater()) CreatePrinterList();
}

CPrintMan::~CPrintMan()
{
    Reset();
}

void CPrintMan::CreatePrinterList()
{
    const ComPtr<IVnServiceHandler> host = GetServiceHandler(viewer_.Get());
    const LANGID language = LanguageCodeToLangId(TextOf(AskService(host, HOST_SERVICE_LANGUAGE_FOLDER)));
    const std::wstring folder = HpipLogFolder(GetApplicationDataFolder(), LoadResourceString(IDS_PRODUCT_NAME),
                                              GetText(host.As<IVnZpxViewer>(), &IVnZpxViewer::get_ProductVersion));
    printerList_ = CHpipPrinterList::Create(CreateLocalFolder(folder) ? folder + L"\\HPIP.log" : L"", language);
}

void CPrintMan::Reset()
{
    if (std::exchange(closed_, true)) return;
    events_.UnhookAll();
    if (openDialog_) openDialog_->Abort();
    run_.reset();
    viewer_.ClearState(VIEWER_STATE_TILES_ENABLED | VIEWER_STATE_TILES_SHOWN | VIEWER_STATE_PRINT_CANCELLED |
                       VIEWER_STATE_HOST_RESTRICTED | VIEWER_STATE_PRINTING);
}

bool CPrintMan::CanPrint() const
{
    return !closed_ && ViewerState::AllowsPrinting(viewer_.Get());
}

HRESULT CPrintMan::ShowPrintDialog()
{
    return CanPrint() ? Print(Mode::Dialog) : E_FAIL;
}

HRESULT CPrintMan::QuickPrint()
{
    if (!CanPrint()) return E_FAIL;
    if (IsHpipDeviceAvailable()) return Print(Mode::SavedHpip);
    return IsDefaultPrinterHpip() ? Print(Mode::DialogOnHpip) : E_FAIL;
}

HRESULT CPrintMan::OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT&, IDispatch* handled)
{
    if (UiItem::kPrint != name || HandledFlag::IsHandled(handled)) return S_OK;
    HandledFlag::SetHandled(handled, true);
    return IntegerOf(state) == VARIANT_TRUE ? ShowPrintDialog() : S_OK;
}

HRESULT CPrintMan::Print(Mode mode)
{
    const HRESULT canvasResult = printCanvas_ ? S_FALSE : S_OK;
    if (!printCanvas_) printCanvas_ = std::make_unique<MivraPrintCanvas>();
    // A host may have cleared the bit under a print that still runs.
    if (run_ || openDialog_ || viewer_.InState(VIEWER_STATE_LOADING_DOCUMENT | VIEWER_STATE_PRINTING))
        return canvasResult;

    viewer_.SetState(VIEWER_STATE_PRINTING);
    EnableCommands(false);
    ScopeExit giveUp([this] {
        settings_.hpipJob.reset();
        viewer_.ClearState(VIEWER_STATE_PRINTING);
        EnableCommands(true);
        OfferTiles(false);
    });
    ShowTiles(false);
    LoadPrintSettings(settings_, productName_);

    UniqueDc dc;
    const std::optional<PageList> pages =
        mode == Mode::SavedHpip ? SetupHpipJob() : RunPrintDialog(mode == Mode::DialogOnHpip, dc);
    const bool dialogFailed = mode != Mode::SavedHpip && CommDlgExtendedError() != 0;
    AnnounceDialogClosed();
    if (!pages || closed_) return dialogFailed ? E_FAIL : S_FALSE;

    const HRESULT result = StartRun(PrepareRun(*pages, std::move(dc)), mode, canvasResult);
    giveUp.Cancel();
    return result;
}

std::optional<PageList> CPrintMan::RunPrintDialog(bool startWithChooser, UniqueDc& dc)
{
    const PageShape page = viewer_.CurrentPageShape().value_or(PageShape{});
    const PaperUnits units = page.paper.units;
    const PrintSubject subject{viewer_.GetDocumentTitle(), GetPageCount(viewer_.Get()),
                               PaperSizeToTenthsMm(page.paper.Area(), units), PaperSizeToTenthsMm(page.view, units),
                               RoundedSizeInTenthsMm(page.drawing, units)};
    CCustomPrintDlg dialog(viewer_, printerList_.get(), subject, settings_);
    const ScopedValue open(openDialog_, &dialog);
    if (!dialog.RunDialog(parentWindow_, lastPrinter_, startWithChooser, dc) || closed_) return std::nullopt;

    settings_ = dialog.Settings();
    settings_.printerIC.reset();
    SavePrintSettings(settings_, productName_);
    return dialog.Pages();
}

std::optional<PageList> CPrintMan::SetupHpipJob()
{
    if (!printerList_ || !settings_.loaded || !settings_.HPIPDevice || settings_.HPIPMediaID == kNoHpipMedia)
        return std::nullopt;
    CHpipPrinterEntry* const printer = printerList_->Find(*settings_.HPIPDevice);
    settings_.hpipJob = printer ? printer->CreateJobForMedia(settings_.HPIPMediaID) : nullptr;
    // A paper that the printer cannot give is as if nothing had been chosen.
    if (!settings_.hpipJob || !CreateHpipDc(*settings_.hpipJob)) return std::nullopt;

    settings_.scale = settings_.zoomFactor;
    settings_.copies = 1;
    settings_.orientation = Orientation::Landscape;
    settings_.reverseOrder = settings_.collate = false;
    return AllPages(GetPageCount(viewer_.Get()));
}

void CPrintMan::AnnounceDialogClosed()
{
    const auto viewer = QueryInterfaceOrNull<IVnMivraViewer>(viewer_.Get());
    if (Variant view; viewer && SUCCEEDED(viewer->get__ClientWindow(view.Put())))
        viewer->_CndShowUiItem(UiItem::kPrint, Variant(false), Variant(0), view);
}

HDC CPrintMan::CreateHpipDc(CHpipJob& job) const
{
    const PagePaper paper = ReadPagePaper(GetCurrentPage(viewer_.Get())).value_or(PagePaper{});
    return job.CreateDC(PaperSizeToTenthsMm(paper.Area(), paper.units));
}

// Null when the printer gives no device context.
std::unique_ptr<PrintRun> CPrintMan::PrepareRun(const PageList& pages, UniqueDc dc)
{
    PrintTarget target{dc.get(), {}, settings_, printCanvas_.get()};
    // From here on the job is the run's alone, so that none is left over for a later print.
    if (const std::shared_ptr<CHpipJob> job = std::move(settings_.hpipJob)) {
        target.dc = job->Dc() ? job->Dc() : CreateHpipDc(*job);
    } else if (dc && (target.devMode = DevMode::FromGlobal(lastPrinter_.devMode.get()))) {
        // Copies and collation are the driver's work: each page is sent once.
        target.devMode.ApplyTo(target.dc);
    }
    if (!target.dc) return nullptr;
    return std::make_unique<PrintRun>(viewer_, std::move(target), std::move(dc),
                                      BuildPageJobs(viewer_, pages, settings_.reverseOrder),
                                      viewer_.GetDocumentTitle());
}

HRESULT CPrintMan::StartRun(std::unique_ptr<PrintRun> run, Mode mode, HRESULT result)
{
    // A driver may ask questions as the document opens, and meanwhile the control may be closed. So the run becomes a
    // member, which Reset deletes, only afterwards.
    const bool opened = run && (WaitCursor(), run->Open(parentWindow_));
    if (closed_) return S_FALSE;
    if (!opened) {
        // The job ends at once, and the printer with it.
        run.reset();
        EndPrintJob(true, true);
        if (closed_) return E_FAIL;
        result = E_FAIL;
    }

    // Also when the chooser ended the dialog: the user chose the tiles in it.
    const bool tiled = mode == Mode::Dialog && !settings_.fitToPaper && settings_.printHow == PrintHow::Tile;
    if (tiled) {
        HRESULT laidOut = E_FAIL;
        if (opened)
            result = laidOut = LayoutTiles(run->Dc());
        else
            layout_ = {}; // A printer that is gone leaves nothing to measure the sheets on.
        if (FAILED(laidOut))
            ShowTiles(true);
        else
            OfferTiles(true);
    } else {
        OfferTiles(false);
    }
    if (!opened) return result;

    run_ = std::move(run);
    if (run_->Start([this](bool abort, bool failed) { EndPrintJob(abort, failed); })) return result;
    EndPrintJob(true, true);
    return E_FAIL;
}

void CPrintMan::EndPrintJob(bool abort, bool failed)
{
    if (const std::unique_ptr<PrintRun> run = std::move(run_); run && !abort && !run->Finish()) failed = true;
    viewer_.ClearState(VIEWER_STATE_PRINTING | VIEWER_STATE_PRINT_CANCELLED);
    if (failed && !closed_) viewer_.Owner().ReportError(kErrorPrintFailed);
    EnableCommands(true);
    viewer_->ShowCommand(UiItem::kHpip, ToVariantBool(settings_.useHPIP));
}

void CPrintMan::EnableCommands(bool enable)
{
    viewer_->put__EnablePrint(ToVariantBool(enable));
    viewer_->put__EnableOpen(ToVariantBool(enable));
}

bool CPrintMan::IsHpipDeviceAvailable() const
{
    return IsSavedHpipDeviceAvailable(printerList_.get(), productName_);
}

bool CPrintMan::IsDefaultPrinterHpip() const
{
    return IsDefaultPrinterUsable(printerList_.get());
}

void CPrintMan::StartHpipCheckThread()
{
    HpipCheck::Start(*viewer_.Get(), [printers = printerList_, productName = productName_] {
        return IsSavedHpipDeviceAvailable(printers.get(), productName) || IsDefaultPrinterUsable(printers.get());
    });
}

} // namespace mivra
