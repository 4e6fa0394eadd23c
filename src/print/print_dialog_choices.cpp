/*
 * Fills, links and reads the dialog's choices of scale, copies, page ranges and fitting.
 * InitSpinners and InitRanges put the settings into the controls; the Select methods then keep
 * dependent controls in step, some of them writing to settings_ at once. PollControls clamps typed
 * numbers, checks the range text and asks for a refresh once editing seems over. ReadControls
 * gathers the remaining choices into settings_ and has BuildPageList make pageList_.
 */
#include "print/print_dialog.h"

#include "framework/module.h"
#include "print/dialog_items.h"
#include "resources/ids/print.h"

#include <commctrl.h>

#include <algorithm>

namespace mivra {
namespace {

constexpr int kMaxCopies = 500;
// Eight digits fit an int, so a typed number cannot overflow and be read as 0.
constexpr int kMaxNumberLength = 8;
constexpr int kMaxRangeTextLength = 255;

std::wstring LocaleListSeparator()
{
    wchar_t separator[4] = {};
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, separator, ARRAYSIZE(separator)) ? separator : L"";
}

} // namespace

void CCustomPrintDlg::InitSpinners()
{
    for (const int box : {IDC_PRINT_SCALE, IDC_PRINT_COPIES})
        SendMessageW(Item(box), EM_LIMITTEXT, kMaxNumberLength, 0);
    SendMessageW(Item(IDC_PRINT_SCALE_SPIN), UDM_SETBUDDY, reinterpret_cast<WPARAM>(Item(IDC_PRINT_SCALE)), 0);
    SendMessageW(Item(IDC_PRINT_SCALE_SPIN), UDM_SETRANGE32, kMinScalePercent, kMaxScalePercent);
    // Clamped before it is remembered, so that switching fitting off later brings back a
    // percentage within the arrows' range.
    rememberedScale_ = std::clamp(settings_.zoomFactor, kMinScalePercent, kMaxScalePercent);
    SetScale(rememberedScale_);

    SendMessageW(Item(IDC_PRINT_COPIES_SPIN), UDM_SETRANGE32, 1, kMaxCopies);
    SendMessageW(Item(IDC_PRINT_COPIES_SPIN), UDM_SETPOS32, 0, settings_.copies);
    SetDlgItemInt(Handle(), IDC_PRINT_COPIES, settings_.copies, FALSE);
    polledCopies_ = settings_.copies;
}

void CCustomPrintDlg::InitRanges()
{
    separators_ = InitRangeSeparators(LocaleListSeparator(), LoadResourceString(IDS_PRINT_RANGE_SEPARATORS));
    SendMessageW(Item(IDC_PRINT_RANGE_TEXT), EM_LIMITTEXT, kMaxRangeTextLength, 0);
    const bool usable = subject_.pageCount > 1 && ParseRanges(settings_.rangeText, separators_, subject_.pageCount);
    // The text goes in before the mode is selected, because SelectRangeMode empties the box in
    // every mode but Ranges.
    SetDlgItemTextW(Handle(), IDC_PRINT_RANGE_TEXT, settings_.rangeText.c_str());
    SelectRangeMode(usable ? settings_.rangeMode : RangeMode::CurrentPage);
}

void CCustomPrintDlg::SelectOrientation(Orientation orientation)
{
    const bool landscape = orientation == Orientation::Landscape;
    SetChecked(IDC_PRINT_PORTRAIT, !landscape);
    SetChecked(IDC_PRINT_LANDSCAPE, landscape);
    ShowPicture(Item(IDC_PRINT_ORIENTATION_PICTURE), (landscape ? landscapeImage_ : portraitImage_).get());
    UpdateFitScale();
}

void CCustomPrintDlg::SelectFitToPaper(bool fit)
{
    // Only a real change of state moves the percentage. With 150 in the box, fitting remembers 150
    // and may then show 83; a second call must not remember that 83. Switching fitting off puts
    // 150 back.
    if (fit && !fitting_) rememberedScale_ = Scale();
    if (!fit && fitting_) SetScale(rememberedScale_);
    fitting_ = fit;
    SetChecked(IDC_PRINT_FIT, fit);
    SetChecked(IDC_PRINT_FIXED_SCALE, !fit);
    EnableItems(Handle(), {IDC_PRINT_SCALE, IDC_PRINT_SCALE_SPIN, IDC_PRINT_PERCENT, IDC_PRINT_HOW}, !fit);
    UpdateFitScale();
}

void CCustomPrintDlg::SelectRangeMode(RangeMode mode)
{
    settings_.rangeMode = mode;
    SetChecked(IDC_PRINT_ALL_PAGES, mode == RangeMode::All);
    SetChecked(IDC_PRINT_CURRENT_PAGE, mode == RangeMode::CurrentPage);
    SetChecked(IDC_PRINT_RANGES, mode == RangeMode::Ranges);
    EnableItems(Handle(), {IDC_PRINT_REVERSE}, mode != RangeMode::CurrentPage);
    // The tick is removed as well, because ReadControls reads it even from a disabled box.
    if (mode == RangeMode::CurrentPage) SetChecked(IDC_PRINT_REVERSE, false);

    const HWND box = Item(IDC_PRINT_RANGE_TEXT);
    // A disabled window cannot take the focus, so the box is enabled first. Leaving Ranges
    // discards the text.
    EnableWindow(box, mode == RangeMode::Ranges);
    if (mode == RangeMode::Ranges)
        SetFocus(box);
    else
        SetWindowTextW(box, L"");
}

void CCustomPrintDlg::SyncPrintWhat()
{
    settings_.printWhat = ComboBox(Item(IDC_PRINT_WHAT)).Selection() > 0 ? PrintWhat::View : PrintWhat::Sheet;
    const bool severalPages = settings_.printWhat == PrintWhat::Sheet && subject_.pageCount > 1;
    // The current page is selected before the other two buttons are disabled, so neither stays
    // checked out of the user's reach.
    if (!severalPages) SelectRangeMode(RangeMode::CurrentPage);
    EnableItems(Handle(), {IDC_PRINT_ALL_PAGES, IDC_PRINT_RANGES}, severalPages);
    UpdateFitScale();
}

void CCustomPrintDlg::OnUseDocumentPaperSize()
{
    EnableItems(Handle(), {IDC_PRINT_PAPER, IDC_PRINT_PORTRAIT, IDC_PRINT_LANDSCAPE},
                !IsChecked(IDC_PRINT_DOCUMENT_PAPER));
    Refresh();
}

int CCustomPrintDlg::Scale() const
{
    // An empty box reads as 0 and yields the lowest percentage. Unlike ClampNumber, this leaves
    // the box as it is.
    return std::clamp<int>(GetDlgItemInt(Handle(), IDC_PRINT_SCALE, nullptr, TRUE), kMinScalePercent, kMaxScalePercent);
}

void CCustomPrintDlg::SetScale(int percent)
{
    SendMessageW(Item(IDC_PRINT_SCALE_SPIN), UDM_SETPOS32, 0, percent);
    SetDlgItemInt(Handle(), IDC_PRINT_SCALE, percent, FALSE);
}

int CCustomPrintDlg::Copies()
{
    return ClampNumber(IDC_PRINT_COPIES, 1, kMaxCopies);
}

void CCustomPrintDlg::PollControls()
{
    pollPending_ = false;
    if (ended_) return;
    const int copies = Copies();
    // The new number is stored before the call because UpdateCollate reads polledCopies_; going
    // from 1 to 3 copies can then offer collation at once.
    if (std::exchange(polledCopies_, copies) != copies) UpdateCollate();

    const int scale = ClampNumber(IDC_PRINT_SCALE, kMinScalePercent, kMaxScalePercent);
    // A half-typed percentage or a run of arrow clicks must not cause a refresh. Focus on the Fit
    // button counts too, since fitting would replace the percentage.
    const bool editing = lastScaleChange_ || GetFocus() == Item(IDC_PRINT_SCALE) || GetFocus() == Item(IDC_PRINT_FIT);
    if (!fitting_ && !editing && scale != settings_.zoomFactor) Refresh();
    PollRanges();
}

int CCustomPrintDlg::ClampNumber(int id, int lowest, int highest)
{
    const int typed = GetDlgItemInt(Handle(), id, nullptr, TRUE);
    const int number = std::clamp(typed, lowest, highest);
    // Written back only when it differs, or each poll would disturb the caret. With a lowest value
    // of 1, an emptied box becomes a selected 1, and typing 5 gives 5, not 15.
    if (number != typed) {
        SetDlgItemInt(Handle(), id, number, FALSE);
        // Selected, so that whoever has just emptied the box can type on.
        SendMessageW(Item(id), EM_SETSEL, 0, -1);
    }
    return number;
}

void CCustomPrintDlg::PollRanges()
{
    if (settings_.rangeMode != RangeMode::Ranges) return;
    const HWND focus = GetFocus();
    // While the box has the focus its text counts as unchecked; the first poll that finds the
    // focus on another control, apart from the exits below, checks it once.
    if (focus == Item(IDC_PRINT_RANGE_TEXT)) {
        rangesValidated_ = false;
        return;
    }
    // The text does not matter to someone who is giving it up, and OK checks it itself.
    constexpr int kExits[] = {IDC_PRINT_ALL_PAGES, IDC_PRINT_CURRENT_PAGE, IDCANCEL, IDOK};
    if (!IsChild(Handle(), focus) || std::ranges::count(kExits, GetDlgCtrlID(focus))) return;
    // The flag is set before the check, so that a poll arriving during the message box does not
    // report the same text again.
    if (!std::exchange(rangesValidated_, true) && ValidateRanges(true)) Refresh();
}

bool CCustomPrintDlg::ValidateRanges(bool report)
{
    const auto pages = ParseRanges(WindowText(Item(IDC_PRINT_RANGE_TEXT)), separators_, subject_.pageCount);
    // Unreadable text leaves an empty page list, not the previous one.
    pageList_ = pages.value_or(PageList{});
    if (pages || !report) return pages.has_value();
    rangesValidated_ = true;
    ShowMessage(IDS_PRINT_INVALID_RANGE, MB_OK);
    SetFocus(Item(IDC_PRINT_RANGE_TEXT));
    return false;
}

bool CCustomPrintDlg::BuildPageList(bool report)
{
    if (settings_.rangeMode == RangeMode::Ranges) return ValidateRanges(report);
    pageList_ = settings_.rangeMode == RangeMode::All ? AllPages(subject_.pageCount) : PageList{kCurrentPage};
    return true;
}

bool CCustomPrintDlg::ReadControls(bool report)
{
    settings_.printHow = ComboBox(Item(IDC_PRINT_HOW)).Selection() > 0 ? PrintHow::Clip : PrintHow::Tile;
    settings_.scale = Scale();
    settings_.fitToPaper = fitting_;
    // With fitting at 83 and a remembered 150, scale becomes 83 and zoomFactor 150, so the user's
    // own percentage is not lost.
    settings_.zoomFactor = fitting_ ? rememberedScale_ : settings_.scale;
    settings_.orientation = SelectedOrientation();
    settings_.rangeText = WindowText(Item(IDC_PRINT_RANGE_TEXT));
    if (const std::optional<size_t> row = SelectedPaper()) {
        settings_.paperId = papers_[*row].id;
        settings_.paperSize = {papers_[*row].size.cx, papers_[*row].size.cy};
    }
    settings_.copies = Copies();
    settings_.reverseOrder = IsChecked(IDC_PRINT_REVERSE);
    settings_.collate = IsChecked(IDC_PRINT_COLLATE);
    settings_.printBW = IsChecked(IDC_PRINT_BW);
    settings_.useZPXPaperSize = IsChecked(IDC_PRINT_DOCUMENT_PAPER);
    settings_.printerName = printerName_;
    // Comes last because it may show a message and fail. The settings above are stored by then,
    // and a false result does not undo them.
    return BuildPageList(report);
}

} // namespace mivra
