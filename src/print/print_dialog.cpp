/*
 * Extends the Windows print dialog with a scale, page ranges, a preview and a chooser for HPIP
 * printers. RunDialog opens the common dialog, whose hook subclasses the window, and from then on
 * OnMessage sees messages first and returns kUnhandled for those the common dialog should process.
 * Most control changes end in Refresh, which reads the controls into the settings, renews the
 * printer context and updates the preview. Leaving by OK, Cancel or Abort passes through
 * StopBackgroundWork, after which Refresh does nothing.
 */
#include "print/print_dialog.h"

#include "framework/boundary.h"
#include "framework/module.h"
#include "print/dialog_items.h"
#include "print/hpip_chooser.h"
#include "print/print_preview.h"
#include "resources/ids/print.h"
#include "resources/ids/shell.h"

#include <commctrl.h>
#include <commdlg.h>

namespace mivra {
namespace {

constexpr UINT WM_PRINTDIALOG_POLL = WM_APP + 1;
constexpr UINT_PTR kSettleTimer = 2;
constexpr UINT kSettlePeriodMs = 500;
constexpr DWORD kSettleDelayMs = 1000;
// Letter in landscape, for a page that names no paper.
constexpr TenthsSize kDefaultPageSize = {2790, 2159};

void FillCombo(HWND window, std::initializer_list<UINT> textIds, int row)
{
    ComboBox combo(window);
    for (const UINT id : textIds) combo.Add(LoadResourceString(id));
    combo.Select(row);
}

} // namespace

CCustomPrintDlg::CCustomPrintDlg(PrintedViewer& viewer, CHpipPrinterList* hpipPrinters, PrintSubject subject,
                                 CPrintSettings settings)
    : viewer_(viewer), subject_(std::move(subject)), settings_(std::move(settings))
{
    if (subject_.pageSize.IsEmpty()) subject_.pageSize = kDefaultPageSize;
    // Without a printer list there is no chooser, so later uses test for it first.
    if (hpipPrinters) chooser_ = std::make_unique<CHpipPrinterDlg>(*hpipPrinters, subject_.title);
}

CCustomPrintDlg::~CCustomPrintDlg() = default;

// True means that there is something to print: either `dc` was filled by the common dialog, or the
// settings hold an HPIP job and `dc` is left alone.
bool CCustomPrintDlg::RunDialog(HWND owner, LastPrinter& printer, bool startWithChooser, UniqueDc& dc)
{
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    startWithChooser_ = startWithChooser;
    // The name and mode are copied now, because both handles are handed over further down.
    initialPrinter_ = GetDevNamesDevice(printer.devNames.get());
    initialDevMode_ = DevMode::CopyDevMode(printer.devMode.get(), initialPrinter_);

    PRINTDLGW common{};
    common.lStructSize = sizeof common;
    common.hwndOwner = owner;
    common.Flags = PD_RETURNDC | PD_ENABLEPRINTHOOK | PD_ENABLEPRINTTEMPLATEHANDLE;
    common.nCopies = 1;
    common.hInstance = ResourceInstance();
    common.hPrintTemplate =
        LoadResource(common.hInstance, FindResourceW(common.hInstance, MAKEINTRESOURCEW(IDD_PRINT), RT_DIALOG));
    common.lpfnPrintHook = Hook;
    common.lCustData = reinterpret_cast<LPARAM>(this);
    // PrintDlgW may reallocate or replace these handles, so ownership is given up here and
    // whatever comes back is taken over after the call, confirmed or not.
    common.hDevMode = printer.devMode.release();
    common.hDevNames = printer.devNames.release();
    const bool confirmed = PrintDlgW(&common);
    printer = {UniqueGlobal(common.hDevMode), UniqueGlobal(common.hDevNames)};
    preview_.reset();

    // RunChooser ends the dialog by Cancel even when it has made a job, so a cancelled dialog may
    // still be a success.
    if (!confirmed) return settings_.useHPIP && settings_.hpipJob;
    dc.reset(common.hDC);
    // The dialog's own device mode, if there is one, takes the place of the mode that the common
    // dialog returned.
    if (devMode_) printer.devMode = devMode_.ToGlobal();
    return true;
}

void CCustomPrintDlg::Abort()
{
    // The chooser runs on top of this dialog, so it is ended first and RunChooser can return.
    if (chooser_ && chooser_->Exists()) chooser_->End(0);
    StopBackgroundWork();
    if (Exists()) EndDialog(Handle(), FALSE);
}

UINT_PTR CALLBACK CCustomPrintDlg::Hook(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG) return FALSE;
    // During WM_INITDIALOG lParam points to the PRINTDLGW that RunDialog filled in, which carries
    // the object.
    auto& dialog = *reinterpret_cast<CCustomPrintDlg*>(reinterpret_cast<const PRINTDLGW*>(lParam)->lCustData);
    // From here on the dialog's messages reach its object directly, ahead of the common dialog.
    if (!dialog.Subclass(window) || FAILED(OuterBoundary([&] { dialog.OnInitDialog(); }))) EndDialog(window, FALSE);
    const bool focusIsSet = dialog.settings_.rangeMode == RangeMode::Ranges;
    // A result of FALSE tells the dialog manager to leave the focus where it is, as the range mode
    // needs.
    return !focusIsSet;
}

Reply CCustomPrintDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_PRINTDIALOG_POLL: PollControls(); return 0;
    case WM_VSCROLL: OnScroll(reinterpret_cast<HWND>(lParam), HIWORD(wParam)); return 0;
    case WM_TIMER:
        if (wParam != kSettleTimer) break;
        OnSettleTimer();
        return 0;
    }
    // Messages that are not handled above are offered to the preview, if one exists, before the
    // common dialog gets them.
    return preview_ ? preview_->OnDialogMessage(message, wParam, lParam) : kUnhandled;
}

void CCustomPrintDlg::OnInitDialog()
{
    AddTitleToCaption(Handle(), subject_.title);
    UseGuiFont(Handle(), {IDC_PRINT_STATUS, IDC_PRINT_TYPE, IDC_PRINT_WHERE, IDC_PRINT_COMMENT, IDC_PRINT_WHAT,
                          IDC_PRINT_PAPER, IDC_PRINT_HOW});
    // Comes before the controls are filled, since they take their first values from the settings.
    settings_.PrepareForDialog();
    // The rows stand in the order of the enum's values, so the value serves as the row.
    FillCombo(Item(IDC_PRINT_WHAT), {IDS_PRINT_WHAT_SHEET, IDS_PRINT_WHAT_VIEW}, static_cast<int>(settings_.printWhat));
    FillCombo(Item(IDC_PRINT_HOW), {IDS_PRINT_HOW_TILE, IDS_PRINT_HOW_CLIP},
              settings_.printHow == PrintHow::Tile ? 0 : 1);
    SetChecked(IDC_PRINT_REVERSE, settings_.reverseOrder);
    SetChecked(IDC_PRINT_COLLATE, settings_.collate);
    SetChecked(IDC_PRINT_BW, settings_.printBW);
    SetChecked(IDC_PRINT_DOCUMENT_PAPER, settings_.useZPXPaperSize);
    InitSpinners();
    InitPaper();
    InitRanges();
    SyncPrintWhat();
    SelectFitToPaper(settings_.fitToPaper);
    OnUseDocumentPaperSize();

    RECT place;
    GetWindowRect(Handle(), &place);
    // The template's full width is noted before ShowPreview can narrow the window; showing the
    // preview later restores it.
    fullSize_ = {Width(place), Height(place)};
    CenterOverOwner(Handle());
    ShowPreview(settings_.showPreview);
    // Last, because the chooser can end the dialog from within this call.
    InitChooser();
}

void CCustomPrintDlg::InitChooser()
{
    // The chooser opens by itself just when the settings last used HPIP or the caller asked for
    // it.
    if (!chooser_ || !(settings_.useHPIP || startWithChooser_)) return;
    // A quick print without a saved printer is meant for the default one.
    const bool saved = settings_.HPIPDevice && chooser_->SelectPrinterByName(settings_.HPIPDevice);
    if (!saved && !(startWithChooser_ && chooser_->SelectPrinterByName(printerName_))) return;
    // The saved media belongs to the saved printer, so it is not applied to the default one.
    if (saved) chooser_->SelectMediaById(settings_.HPIPMediaID);
    RunChooser();
}

int CCustomPrintDlg::ShowMessage(UINT textId, UINT style)
{
    return MessageBoxW(Handle(), LoadResourceString(textId).c_str(), LoadResourceString(IDS_PRODUCT_NAME).c_str(),
                       style);
}

Reply CCustomPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int notification = HIWORD(wParam);
    switch (id) {
    case IDOK:
        // Returning 0 keeps OK from the common dialog, so the dialog stays open after a refusal.
        if (!ConfirmPrint()) return 0;
        [[fallthrough]];
    // Background work stops before the common dialog closes the window.
    case IDCANCEL: StopBackgroundWork(); return kUnhandled;

    case IDC_PRINT_PRINTER: {
        // The common dialog handles the change first, so that FollowChosenPrinter finds its
        // controls already up to date.
        const LRESULT result = Default(WM_COMMAND, wParam, lParam);
        if (notification == CBN_SELCHANGE && FollowChosenPrinter()) Refresh();
        return result;
    }
    case IDC_PRINT_COPIES:
    case IDC_PRINT_SCALE:
    case IDC_PRINT_RANGE_TEXT:
        // These edits are checked later through a posted message; see SchedulePoll.
        if (notification == EN_CHANGE || notification == EN_SETFOCUS || notification == EN_KILLFOCUS) SchedulePoll();
        return kUnhandled;
    case IDC_PRINT_RANGES: SelectRangeMode(RangeMode::Ranges); return 0;
    // ShowPreview refreshes by itself when it shows the preview.
    case IDC_PRINT_SHOW_PREVIEW: OnShowPreview(); return 0;
    case IDC_PRINT_HIDE_PREVIEW: ShowPreview(false); return 0;
    case IDC_PRINT_DOCUMENT_PAPER: OnUseDocumentPaperSize(); return 0;
    case IDC_PRINT_HPIP:
        if (!chooser_) return 0;
        chooser_->SelectPrinterByName(printerName_);
        RunChooser();
        return 0;

    // The rest ends with a refresh.
    case IDC_PRINT_WHAT:
    case IDC_PRINT_PAPER:
    case IDC_PRINT_HOW:
        // Other notifications, such as the list dropping down, change no choice and need no
        // refresh.
        if (notification != CBN_SELCHANGE) return 0;
        SyncPrintWhat();
        break;
    case IDC_PRINT_PROPERTIES: EditPrinterProperties(); break;
    case IDC_PRINT_PORTRAIT: SelectOrientation(Orientation::Portrait); break;
    case IDC_PRINT_LANDSCAPE: SelectOrientation(Orientation::Landscape); break;
    case IDC_PRINT_FIT: SelectFitToPaper(true); break;
    case IDC_PRINT_FIXED_SCALE: SelectFitToPaper(false); break;
    case IDC_PRINT_ALL_PAGES: SelectRangeMode(RangeMode::All); break;
    case IDC_PRINT_CURRENT_PAGE: SelectRangeMode(RangeMode::CurrentPage); break;
    case IDC_PRINT_BW: break;
    case IDC_PREVIEW_FIRST:
    case IDC_PREVIEW_PREVIOUS:
    case IDC_PREVIEW_NEXT:
    case IDC_PREVIEW_LAST: NavigatePreview(id); break;
    default: return kUnhandled;
    }
    Refresh();
    return 0;
}

void CCustomPrintDlg::OnScroll(HWND sender, int position)
{
    if (sender != Item(IDC_PRINT_SCALE_SPIN)) return;
    // The preview waits until the arrows have rested, so that holding one does not redraw it at every step.
    SetDlgItemInt(Handle(), IDC_PRINT_SCALE, position, FALSE);
    // The timer is started at the first step of a series; later steps just move the time stamp.
    if (!lastScaleChange_) SetTimer(Handle(), kSettleTimer, kSettlePeriodMs, nullptr);
    lastScaleChange_ = GetTickCount();
}

void CCustomPrintDlg::OnSettleTimer()
{
    // With steps at 0 and 700 ms, the tick at 1500 finds 800 ms of rest and waits, and the one at
    // 2000 refreshes. The unsigned difference stays right when the tick count wraps around.
    if (lastScaleChange_ && GetTickCount() - *lastScaleChange_ < kSettleDelayMs) return;
    KillTimer(Handle(), kSettleTimer);
    lastScaleChange_.reset();
    Refresh();
}

// A check may show a message, which must not happen in the middle of a change of focus.
void CCustomPrintDlg::SchedulePoll()
{
    // While a poll is pending, further notifications post nothing, so a burst of them leads to one
    // check.
    if (!std::exchange(pollPending_, true)) PostMessageW(Handle(), WM_PRINTDIALOG_POLL, 0, 0);
}

void CCustomPrintDlg::Refresh()
{
    if (ended_) return;
    // The order matters: the printer context depends on the settings just read, and the preview on
    // both.
    ReadControls(false);
    UpdatePrinterContext();
    if (preview_) preview_->Update(pageList_, settings_);
}

// False keeps the dialog open, either because the controls did not pass ReadControls or because
// the user declined the question.
bool CCustomPrintDlg::ConfirmPrint()
{
    if (!ReadControls(true)) return false;

    TenthsSize printed = settings_.printWhat == PrintWhat::View ? subject_.viewSize : subject_.pageSize;
    // The printed size is turned instead of the paper: 2790 by 2159 in landscape becomes 2159 by
    // 2790, which fits a paper of 2159 by 2794 at 100 percent.
    if (settings_.orientation == Orientation::Landscape) std::swap(printed.width, printed.height);
    const double scale = settings_.scale / 100.0;
    const bool big = TruncateToInt(printed.width * scale) > settings_.paperSize.width ||
                     TruncateToInt(printed.height * scale) > settings_.paperSize.height;
    // A fitted print never asks. At a fixed scale the size test covers just the subject's own page
    // or view, so any choice beyond the current page asks regardless of size.
    if (!fitting_ && (big || settings_.rangeMode != RangeMode::CurrentPage)) {
        const UINT question = settings_.printHow == PrintHow::Tile ? IDS_PRINT_CONFIRM_TILES : IDS_PRINT_CONFIRM_CLIP;
        if (ShowMessage(question, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return false;
    }
    settings_.useHPIP = false;
    // Follows the last point at which the user can back out, so a declined question leaves the
    // device mode unwritten.
    WriteControlsToDevMode();
    return true;
}

void CCustomPrintDlg::StopBackgroundWork()
{
    // Set first, so that a Refresh arriving while the dialog closes returns at once.
    ended_ = true;
    // A value here means that the settle timer is running; taking it away also makes a second call
    // harmless.
    if (std::exchange(lastScaleChange_, std::nullopt)) KillTimer(Handle(), kSettleTimer);
    if (preview_) preview_->StopLoading();
}

void CCustomPrintDlg::OnShowPreview()
{
    BuildPageList(true);
    ShowPreview(true);
}

void CCustomPrintDlg::ShowPreview(bool show)
{
    settings_.showPreview = show;
    SetWindowPos(Handle(), nullptr, 0, 0, show ? fullSize_.cx : NarrowWidth(), fullSize_.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Asked before the buttons are switched, since hiding the focused one would leave the keyboard
    // without a target.
    const bool toggleHadFocus = GetFocus() == Item(show ? IDC_PRINT_SHOW_PREVIEW : IDC_PRINT_HIDE_PREVIEW);
    ShowItems(Handle(), {IDC_PRINT_HIDE_PREVIEW}, show);
    ShowItems(Handle(), {IDC_PRINT_SHOW_PREVIEW}, !show);
    if (toggleHadFocus) SetFocus(Item(show ? IDC_PRINT_HIDE_PREVIEW : IDC_PRINT_SHOW_PREVIEW));
    SetDlgItemTextW(Handle(), IDC_PRINT_PREVIEW_LABEL,
                    LoadResourceString(show ? IDS_PRINT_PREVIEW_SHOWN : IDS_PRINT_PREVIEW_HIDDEN).c_str());
    // Beyond the edge of the narrow dialog they would still be tab stops.
    ShowItems(Handle(), {IDC_PREVIEW_FIRST, IDC_PREVIEW_PREVIOUS, IDC_PREVIEW_NEXT, IDC_PREVIEW_LAST}, show);

    // Made on first use and kept when hidden, so showing it again does not build a new one. It has
    // to exist before Refresh, which passes it the pages and settings.
    if (show && !preview_) preview_ = std::make_unique<MivraPrintPreview>(viewer_, Handle());
    if (show) Refresh();
    if (preview_) preview_->Show(show && !ended_);
}

void CCustomPrintDlg::NavigatePreview(int buttonId)
{
    if (!preview_) return;
    switch (buttonId) {
    // Positions count from 0 within the page list and are not page numbers.
    case IDC_PREVIEW_FIRST: preview_->GoTo(0); break;
    case IDC_PREVIEW_PREVIOUS: preview_->GoTo(preview_->Position() - 1); break;
    case IDC_PREVIEW_NEXT: preview_->GoTo(preview_->Position() + 1); break;
    case IDC_PREVIEW_LAST: preview_->GoTo(static_cast<int>(pageList_.size()) - 1); break;
    }
    // A button that has disabled itself would swallow the keyboard.
    if (!IsWindowEnabled(Item(buttonId))) SetFocus(Item(IDC_PRINT_HIDE_PREVIEW));
}

int CCustomPrintDlg::NarrowWidth() const
{
    RECT outer;
    GetWindowRect(Handle(), &outer);
    const int frame = Width(outer) - Width(ClientRectOf(Handle()));
    // The marker control's right edge sets the client width, and the frame is added to get a
    // window width. An edge at 400 with a frame of 16 gives 415.
    return PlaceInParent(Item(IDC_PRINT_NARROW_EDGE)).right - 1 + frame;
}

void CCustomPrintDlg::ShowChooserButton()
{
    // The button appears just for a printer that the chooser could take over.
    ShowItems(Handle(), {IDC_PRINT_HPIP}, chooser_ && chooser_->GetPrinterList().IsUsable(printerName_));
}

// Runs the chooser in place of this dialog. Going back carries its printer over to this dialog;
// any other outcome closes this dialog, with a job in the settings if one was made.
void CCustomPrintDlg::RunChooser()
{
    const CHpipPrinterDlg::Outcome outcome = chooser_->Run(Handle(), NarrowWidth());
    const CHpipPrinterEntry* const printer = chooser_->SelectedPrinter();
    if (outcome == CHpipPrinterDlg::Outcome::BackToPrintDialog) {
        ShowWindow(Handle(), SW_SHOW);
        ComboBox printers(Item(IDC_PRINT_PRINTER));
        const int row = printer ? printers.Find(printer->Name()) : CB_ERR;
        // A printer that the common dialog does not list leaves the present choice alone.
        if (row == CB_ERR) return;
        printers.Select(row);
        // Selecting a row from code sends no notification, so it is sent by hand and OnCommand
        // treats it like a choice by the user.
        SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(IDC_PRINT_PRINTER, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(IDC_PRINT_PRINTER)));
        return;
    }
    // Print without a job to take falls through to a plain cancel, as useHPIP is set only along
    // with a job.
    if (outcome == CHpipPrinterDlg::Outcome::Print && (settings_.hpipJob = chooser_->TakeJob())) {
        settings_.useHPIP = true;
        settings_.HPIPDevice = printer->Name();
        settings_.HPIPMediaID = settings_.hpipJob->MediaId();
        // Such a job prints the whole document, whatever range the dialog showed.
        pageList_ = AllPages(subject_.pageCount);
    }
    // The common dialog makes no device context for such a job, so it ends by Cancel either way.
    SendMessageW(Handle(), WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(Item(IDCANCEL)));
}

} // namespace mivra
