#include "tests/print/print_fixture.h"

#include "support/viewer_state.h"
#include "tests/print/replaced_import.h"

#include <commctrl.h>
#include <winspool.h>

namespace mivra {
namespace {

using PrintDialog = PrintFixture;

// The preview measures the paper in whole dots.
constexpr wchar_t kA4Portrait[] = L"210.0 x 296.9 mm", kA4Landscape[] = L"296.9 x 210.0 mm";

COLORREF PreviewCentre(const OpenDialog& dialog)
{
    const HWND picture = dialog.Item(IDC_PREVIEW_PICTURE);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(picture); }));
    RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT area = ClientRectOf(picture);
    return GetPixel(WindowDc(picture), area.right / 2, area.bottom / 2);
}

TEST_F(PrintDialog, KeepsItsControlsConsistentAndCancelSavesNothing)
{
    ASSERT_TRUE(Open(kColouredPages));
    const auto check = [](const OpenDialog& dialog) {
        EXPECT_TRUE(WindowText(dialog.Handle()).starts_with(L"Print - "));
        EXPECT_TRUE(dialog.IsChecked(IDC_PRINT_PORTRAIT));
        dialog.Click(IDC_PRINT_ALL_PAGES);
        dialog.Click(IDC_PRINT_REVERSE);
        dialog.Choose(IDC_PRINT_WHAT, L"Current view");
        EXPECT_TRUE(dialog.IsChecked(IDC_PRINT_CURRENT_PAGE));
        EXPECT_FALSE(dialog.IsEnabled(IDC_PRINT_ALL_PAGES) || dialog.IsChecked(IDC_PRINT_REVERSE));
        dialog.Choose(IDC_PRINT_WHAT, L"Full page");
        EXPECT_TRUE(dialog.IsEnabled(IDC_PRINT_RANGES));

        dialog.Click(IDC_PRINT_FIXED_SCALE);
        const struct {
            int box;
            const wchar_t *typed, *kept;
        } limits[] = {{IDC_PRINT_COPIES, L"0", L"1"},
                      {IDC_PRINT_COPIES, L"700", L"500"},
                      {IDC_PRINT_SCALE, L"0", L"1"},
                      {IDC_PRINT_SCALE, L"12345", L"9999"}};
        for (const auto& [box, typed, kept] : limits) {
            dialog.Type(box, typed);
            EXPECT_EQ(dialog.Text(box), kept);
        }

        dialog.Type(IDC_PRINT_SCALE, L"35");
        dialog.Click(IDC_PRINT_FIT);
        dialog.Click(IDC_PRINT_FIT);
        EXPECT_EQ(dialog.Text(IDC_PRINT_SCALE), L"100");
        dialog.Click(IDC_PRINT_FIXED_SCALE);
        EXPECT_EQ(dialog.Text(IDC_PRINT_SCALE), L"35");
    };
    EXPECT_EQ(RunDialog(check, IDCANCEL), S_FALSE);
    WaitUntilPrinted();
    EXPECT_EQ(host.Count("OnShowUiItem PRINT false"), 1u);
    EXPECT_EQ(printer.PostScript(), "");
    DWORD value = 0;
    EXPECT_FALSE(SavedSettings().ReadDword(L"zoomFactor", value));
}

TEST_F(PrintDialog, StaysOpenForAnInvalidRangeAndADeclinedQuestion)
{
    ASSERT_TRUE(Open(kColouredPages));
    Print([&](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_RANGES);
        dialog.Type(IDC_PRINT_RANGE_TEXT, L"2-4");
        ExpectMessage(L"range is not valid", IDOK);
        SetFocus(dialog.Item(IDC_PRINT_COPIES));
        PumpMessages();
        EXPECT_EQ(GetFocus(), dialog.Item(IDC_PRINT_RANGE_TEXT));
        ExpectMessage(L"range is not valid", IDOK);
        dialog.Click(IDOK);

        dialog.Type(IDC_PRINT_RANGE_TEXT, L"2-3");
        dialog.UseScale(L"50");
        ExpectMessage(L"spread over several sheets", IDCANCEL);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(PageColours(printer), "gb");
    DWORD zoom = 0;
    SavedSettings().ReadDword(L"zoomFactor", zoom);
    EXPECT_EQ(zoom, 50u);
}

int WINAPI CapabilitiesWithCollation(LPCWSTR printer, LPCWSTR port, WORD capability, LPWSTR out, const DEVMODEW* mode)
{
    return capability == DC_COLLATE ? 1 : DeviceCapabilitiesW(printer, port, capability, out, mode);
}

short lastCollate;

HDC WINAPI ResetDcAndNoteCollation(HDC dc, const DEVMODEW* mode)
{
    lastCollate = mode->dmCollate;
    return ResetDCW(dc, mode);
}

TEST_F(PrintDialog, CopiesAndCollationChosenLastReachThePrinter)
{
    ASSERT_TRUE(Open(kColouredPages));
    const ReplacedImport driver(kViewerModule, "DeviceCapabilitiesW", CapabilitiesWithCollation);
    const ReplacedImport witness(kViewerModule, "ResetDCW", ResetDcAndNoteCollation);
    lastCollate = DMCOLLATE_FALSE;
    Print([](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_ALL_PAGES);
        EXPECT_FALSE(dialog.IsEnabled(IDC_PRINT_COLLATE));
        dialog.Type(IDC_PRINT_COPIES, L"4");
        dialog.Click(IDC_PRINT_COLLATE);
    });
    EXPECT_NE(printer.PostScript().find("copies=4"), std::string::npos);
    EXPECT_EQ(lastCollate, DMCOLLATE_TRUE);
}

// A user who chooses A3 in landscape on the driver's own sheet.
LONG WINAPI PropertiesWithAUser(HWND owner, HANDLE printer, LPWSTR name, DEVMODEW* out, DEVMODEW* in, DWORD mode)
{
    const LONG result = DocumentPropertiesW(owner, printer, name, out, in, mode & ~DM_IN_PROMPT);
    if (mode & DM_IN_PROMPT) {
        out->dmPaperSize = DMPAPER_A3;
        out->dmOrientation = DMORIENT_LANDSCAPE;
    }
    return result;
}

// A driver whose sheet gives back no orientation.
LONG WINAPI PropertiesWithoutOrientation(HWND owner, HANDLE printer, LPWSTR name, DEVMODEW* out, DEVMODEW* in,
                                         DWORD mode)
{
    const LONG result = DocumentPropertiesW(owner, printer, name, out, in, mode & ~DM_IN_PROMPT);
    if (mode & DM_IN_PROMPT) out->dmFields &= ~DM_ORIENTATION;
    return result;
}

TEST_F(PrintDialog, TakesOverWhatWasChosenOnTheDriversSheet)
{
    ASSERT_TRUE(Open(kColouredPages));
    const ReplacedImport sheet(kViewerModule, "DocumentPropertiesW", PropertiesWithAUser);
    const auto check = [](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_PROPERTIES);
        EXPECT_EQ(dialog.Text(IDC_PRINT_PAPER), L"A3");
        EXPECT_TRUE(dialog.IsChecked(IDC_PRINT_LANDSCAPE));
    };
    RunDialog(check, IDCANCEL);

    // Then the orientation comes from the paper that the settings saved, and before any print there is none.
    const ReplacedImport silent(kViewerModule, "DocumentPropertiesW", PropertiesWithoutOrientation);
    const auto again = [](const OpenDialog& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_PRINT_PORTRAIT));
        dialog.Click(IDC_PRINT_PROPERTIES);
        EXPECT_TRUE(dialog.IsChecked(IDC_PRINT_LANDSCAPE));
    };
    RunDialog(again, IDCANCEL);
}

TEST_F(PrintDialog, PreviewFollowsPagesColoursPaperAndScale)
{
    ASSERT_TRUE(Open(kColouredPages));
    const auto check = [&](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_SHOW_PREVIEW);
        EXPECT_EQ(PreviewCentre(dialog), kRed);
        EXPECT_FALSE(dialog.IsEnabled(IDC_PREVIEW_NEXT));
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_PAPER_SIZE), kA4Portrait);

        dialog.Click(IDC_PRINT_ALL_PAGES);
        dialog.Click(IDC_PREVIEW_LAST);
        EXPECT_EQ(PreviewCentre(dialog), kBlue);
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_COUNTER), L"Page 3 of 3");

        // A new list that keeps the page on show counts it where it stands.
        dialog.Click(IDC_PRINT_RANGES);
        dialog.Type(IDC_PRINT_RANGE_TEXT, L"2-3");
        SetFocus(dialog.Item(IDC_PRINT_COPIES));
        PumpMessages();
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_COUNTER), L"Page 2 of 2");
        EXPECT_TRUE(dialog.IsEnabled(IDC_PREVIEW_PREVIOUS));
        EXPECT_FALSE(dialog.IsEnabled(IDC_PREVIEW_NEXT));
        EXPECT_EQ(PreviewCentre(dialog), kBlue);

        dialog.Click(IDC_PRINT_BW);
        for (int paint = 0; paint < 2; ++paint) EXPECT_EQ(PreviewCentre(dialog), kBlack);
        dialog.Click(IDC_PRINT_BW);
        EXPECT_EQ(PreviewCentre(dialog), kBlue);

        dialog.Choose(IDC_PRINT_PAPER, L"Letter");
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_PAPER_SIZE), L"8.5 x 11.0 in");
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_SCALE), dialog.Text(IDC_PRINT_SCALE) + L"%");
        dialog.UseScale(L"175");
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_TILE_COUNT), L"on 6 sheets");

        // The arrows reach the preview once they have rested.
        SendMessageW(dialog.Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50),
                     reinterpret_cast<LPARAM>(dialog.Item(IDC_PRINT_SCALE_SPIN)));
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_SCALE), L"175%");
        EXPECT_TRUE(PumpUntil([&] { return dialog.Text(IDC_PREVIEW_TILE_COUNT) == L"on one sheet"; }));
    };
    host.ClearEvents();
    RunDialog(check, IDCANCEL);
    WaitUntilPrinted();
    EXPECT_EQ(host.Log({"OnInitLoadItem", "OnEndLoadItem"}), EventLog{});
    EXPECT_EQ(host.ViewPixel(320, 240), kRed);
}

TEST_F(PrintDialog, PreviewShowsThePaperWithItsShadowInTheUnitOfTheChosenPaper)
{
    ASSERT_TRUE(Open(kColouredPages));
    const auto check = [&](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_SHOW_PREVIEW);
        const HWND dimensions = dialog.Item(IDC_PREVIEW_DIMENSIONS);
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dialog.Item(IDC_PREVIEW_PICTURE)); }));
        RedrawWindow(dimensions, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT paper = ClientRectOf(dialog.Item(IDC_PREVIEW_PICTURE));
        MapWindowPoints(dialog.Item(IDC_PREVIEW_PICTURE), dimensions, reinterpret_cast<POINT*>(&paper), 2);
        // The shadow begins at the paper's own corner, below the paper and to its right.
        const WindowDc dc(dimensions);
        EXPECT_EQ(GetPixel(dc, paper.left + 2, paper.bottom + 3), kBlack);
        EXPECT_EQ(GetPixel(dc, paper.right + 3, paper.top + 2), kBlack);

        // Each page goes on the printer's paper nearest its own, A4, but the paper chosen names the unit.
        dialog.Choose(IDC_PRINT_PAPER, L"Letter");
        dialog.Click(IDC_PRINT_DOCUMENT_PAPER);
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_PAPER_SIZE), L"8.3 x 11.7 in");
        dialog.Click(IDC_PRINT_DOCUMENT_PAPER);

        // A page that would need more sheets than can be printed still has them counted.
        dialog.UseScale(L"9999");
        int sheets = 0;
        EXPECT_EQ(swscanf(dialog.Text(IDC_PREVIEW_TILE_COUNT).c_str(), L"on %d sheets", &sheets), 1);
        EXPECT_GT(sheets, 500);
    };
    RunDialog(check, IDCANCEL);
}

TEST_F(PrintDialog, PreviewLoadCanBeStoppedAndRetried)
{
    ASSERT_TRUE(Open(kColouredPages));
    const auto check = [&](const OpenDialog& dialog) {
        const auto press = [&](int down, int up) {
            const auto at = [&](int id) {
                const RECT place = PlaceInParent(dialog.Item(id));
                return MAKELPARAM(place.left + 1, place.top + 1);
            };
            SendMessageW(dialog.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at(down));
            SendMessageW(dialog.Handle(), WM_LBUTTONUP, 0, at(up));
        };
        const auto isLoading = [&] { return ViewerState::IsInState(host.Viewer(), VIEWER_STATE_NO_INIT_LOAD_EVENT); };
        dialog.Click(IDC_PRINT_ALL_PAGES);
        dialog.Click(IDC_PRINT_SHOW_PREVIEW);
        dialog.Click(IDC_PREVIEW_NEXT);
        press(IDC_PREVIEW_STOP, IDC_PREVIEW_COUNTER);
        EXPECT_TRUE(isLoading() && dialog.IsVisible(IDC_PREVIEW_ANIMATION));

        press(IDC_PREVIEW_STOP, IDC_PREVIEW_STOP);
        PumpMessages();
        EXPECT_TRUE(dialog.IsVisible(IDC_PREVIEW_RETRY));
        EXPECT_FALSE(isLoading() || dialog.IsVisible(IDC_PREVIEW_PICTURE));
        press(IDC_PREVIEW_RETRY, IDC_PREVIEW_RETRY);
        EXPECT_EQ(PreviewCentre(dialog), kGreen);

        // Cancel comes while this one loads.
        dialog.Click(IDC_PREVIEW_NEXT);
    };
    RunDialog(check, IDCANCEL);
    EXPECT_FALSE(ViewerState::IsInState(host.Viewer(), VIEWER_STATE_NO_INIT_LOAD_EVENT));
}

TEST_F(PrintDialog, PapersAndPreviewFollowTheChosenPrinter)
{
    const TestPrinter labels(L"Label printer", TestPrinter::Kind::kSmall);
    printer.MakeDefault();
    ASSERT_TRUE(Open(kColouredPages));
    Print([&](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_SHOW_PREVIEW);
        dialog.Choose(IDC_PRINT_PAPER, L"A1");
        dialog.Choose(IDC_PRINT_PRINTER, labels.Name());
        EXPECT_EQ(SendMessageW(dialog.Item(IDC_PRINT_PAPER), CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_PAPER_SIZE), kA4Portrait);
        dialog.Click(IDC_PRINT_LANDSCAPE);
    });
    EXPECT_EQ(PageColours(labels), "r");

    const auto check = [&](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Text(IDC_PRINT_PRINTER), labels.Name());
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_PAPER_SIZE), kA4Landscape);
    };
    RunDialog(check, IDCANCEL);
}

} // namespace
} // namespace mivra
