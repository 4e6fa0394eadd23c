#include "tests/print/print_fixture.h"

#include "print/print_settings.h"
#include "print/progress_dialog.h"
#include "support/com_helpers.h"
#include "support/viewer_state.h"
#include "tests/print/held_sheet.h"
#include "tests/support/test_environment.h"

#include <algorithm>

namespace mivra {
namespace {

// The control finds out on a thread of its own, as it starts, whether it can offer instant printing. Until then the
// command is hidden and does nothing.
bool IsHpipShown(const RecordingHost& host)
{
    VARIANT_BOOL shown = VARIANT_FALSE;
    host->get__CommandShown(L"HPIP"_bstr, &shown);
    return shown;
}

class Printing : public PrintFixture {
protected:
    // The print thread needs this thread for every page, so the print stays where it is until messages are pumped.
    void StartPrintingAllPages()
    {
        ASSERT_HRESULT_SUCCEEDED(RunDialog([](const OpenDialog& dialog) { dialog.Click(IDC_PRINT_ALL_PAGES); }, IDOK));
        ASSERT_TRUE(IsPrinting());
    }

    // Dispatches one message at a time, so that no step of the progress is missed.
    static void PumpUntilProgressShows(const wchar_t* text)
    {
        const OpenDialog progress = OpenDialog::With(IDC_PRINT_PROGRESS_TEXT);
        for (MSG message; IsWindow(progress.Handle()) && progress.Text(IDC_PRINT_PROGRESS_TEXT) != text;)
            if (GetMessageW(&message, nullptr, 0, 0)) DispatchMessageW(&message);
        ASSERT_EQ(progress.Text(IDC_PRINT_PROGRESS_TEXT), text);
    }

    bool HasError(const wchar_t* words) const
    {
        return std::ranges::any_of(Errors(), [&](const std::wstring& text) { return text.find(words) != text.npos; });
    }

    // The sheets of a page at 150 % meet at 126 mm, to the right of the middle of the view.
    bool ShowsTileOutline() const
    {
        for (int x = 340; x < 370; ++x)
            for (int y = 30; y < 38; ++y)
                if (host.ViewPixel(x, y) == kBlue) return true;
        return false;
    }
};

TEST_F(Printing, ShowsItsProgressAndLeavesTheViewFreeButKeepsOtherPrintsOut)
{
    EXPECT_EQ(host->ShowPrintDialog(), E_FAIL);
    ASSERT_TRUE(Open(kColouredPages));
    // Each page fits on one sheet; the last waits until the view has been used.
    const HeldSheet last(3);
    StartPrintingAllPages();
    EXPECT_FALSE(CanOpenAndPrint());
    EXPECT_EQ(host->ShowPrintDialog(), E_FAIL);

    PumpUntilProgressShows(L"Printing page 2 of 3");
    ASSERT_TRUE(last.WaitUntilHeld());
    const HWND view = host.ViewWindow();
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(320, 240));
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 240));
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(120, 240));
    EXPECT_EQ(host.ViewPixel(120, 240), kRed);
    EXPECT_NE(host.ViewPixel(320, 240), kRed);
    ASSERT_TRUE(IsPrinting());

    last.Release();
    WaitUntilPrinted();
    EXPECT_EQ(PageColours(printer), "rgb");
}

TEST(ProgressDialog, CutsOnlyTheFoldersFromTheTitleInItsCaption)
{
    const UniqueLibrary resources(LoadLibraryW(ViewerPath(L"ENU\\MivraViewerRes.dll").c_str()));
    const ScopeExit restore(
        [previous = ExchangeResourceInstance(resources.get())] { ExchangeResourceInstance(previous); });
    const auto captionFor = [](const wchar_t* title) {
        CPrintProgressDlg dialog(3, title, [] {});
        return WindowText(dialog.Create(nullptr));
    };
    const std::wstring plain = captionFor(L"");
    ASSERT_FALSE(plain.empty());
    const struct {
        const wchar_t *title, *name;
    } cases[] = {{L"http://server/plans/a.zpx?page=2", L"a.zpx?page=2"},
                 {L"C:\\plans/b\\c.zpx", L"c.zpx"},
                 {L"?d.zpx", L"?d.zpx"},
                 {L"e.zpx", L"e.zpx"}};
    for (const auto& [title, name] : cases) EXPECT_EQ(captionFor(title), plain + L" - " + name);
}

TEST_F(Printing, CancelStopsBeforeTheNextPageWithoutAnError)
{
    ASSERT_TRUE(Open(kColouredPages));
    // The thread may begin the first page, but it gets no further until the cancel is in.
    const HeldSheet first(1);
    StartPrintingAllPages();
    const OpenDialog progress = OpenDialog::With(IDC_PRINT_PROGRESS_TEXT);
    SendMessageW(progress.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(progress.Text(IDC_PRINT_PROGRESS_TEXT), L"Cancelling...");
    EXPECT_TRUE(ViewerState::IsInState(host.Viewer(), VIEWER_STATE_PRINT_CANCELLED));
    first.Release();

    for (MSG message; IsPrinting() && GetMessageW(&message, nullptr, 0, 0); DispatchMessageW(&message))
        EXPECT_FALSE(message.message == WM_PRINTPROGRESS_PAGE && message.wParam > 0) << "The second page was begun.";
    WaitUntilPrinted();
    EXPECT_TRUE(Errors().empty());
    Print([](const OpenDialog& dialog) { dialog.Click(IDC_PRINT_ALL_PAGES); });
    EXPECT_EQ(PageColours(printer), "rgb");
}

// A host cancels by setting the bit while a page prints: no later page is begun or announced, the last one included.
TEST_F(Printing, AHostThatCancelsGetsNoProgressForThePagesLeftOut)
{
    ASSERT_TRUE(Open(kColouredPages));
    for (const int sheet : {2, 3}) {
        SCOPED_TRACE(sheet);
        const HeldSheet held(sheet);
        StartPrintingAllPages();
        ASSERT_TRUE(held.WaitUntilHeld());
        ViewerState::SetState(host.Viewer(), VIEWER_STATE_PRINT_CANCELLED);
        held.Release();

        // Each page is one sheet, and the progress counts the pages done.
        for (MSG message; IsPrinting() && GetMessageW(&message, nullptr, 0, 0); DispatchMessageW(&message))
            EXPECT_FALSE(message.message == WM_PRINTPROGRESS_PAGE && message.wParam >= static_cast<WPARAM>(sheet))
                << "Shown as begun: page " << message.wParam + 1;
        WaitUntilPrinted();
        EXPECT_EQ(held.SheetsBegun(), sheet);
        EXPECT_TRUE(Errors().empty());
        EXPECT_FALSE(ViewerState::IsInState(host.Viewer(), VIEWER_STATE_PRINT_CANCELLED));
    }
}

const HeldSheet* heldAtClose = nullptr;

// The control waits for the print thread as it closes. Only then does the held sheet go on, so that no later sheet can
// be begun before the close.
DWORD WINAPI ReleaseAndWait(DWORD count, const HANDLE* handles, BOOL all, DWORD milliseconds, DWORD wakeMask)
{
    heldAtClose->Release();
    return MsgWaitForMultipleObjects(count, handles, all, milliseconds, wakeMask);
}

TEST_F(Printing, EndsWhenTheHostClosesDuringAPrint)
{
    ASSERT_TRUE(Open(kColouredPages));
    // Each page has some 300 sheets, and the thread is kept at the second.
    const HeldSheet second(2);
    heldAtClose = &second;
    const auto choose = [](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_ALL_PAGES);
        dialog.UseScale(L"1500");
    };
    ASSERT_HRESULT_SUCCEEDED(RunDialog(choose, IDOK));
    ASSERT_TRUE(second.WaitUntilHeld());
    PumpUntilProgressShows(L"Printing page 1 of 3");
    ASSERT_TRUE(IsPrinting());
    {
        const ReplacedImport join(kViewerModule, "MsgWaitForMultipleObjects", ReleaseAndWait);
        host.Close();
    }
    EXPECT_FALSE(OpenDialog::With(IDC_PRINT_PROGRESS_TEXT));
    EXPECT_EQ(second.SheetsBegun(), 2);
    EXPECT_FALSE(second.WasLetGoByItself());
    PumpMessages();
    EXPECT_EQ(printer.PostScript().find("%%Page: 3"), std::string::npos);
}

TEST_F(Printing, EndsWhenTheHostClosesUnderTheOpenDialog)
{
    ASSERT_TRUE(Open(kColouredPages));
    Expect(IDC_PRINT_PAPER, [&](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_SHOW_PREVIEW);
        // Another control comes and goes without touching this dialog.
        RecordingHost().Close();
        dialog.Click(IDC_PRINT_ALL_PAGES);
        dialog.Click(IDC_PREVIEW_NEXT);
        EXPECT_EQ(dialog.Text(IDC_PREVIEW_COUNTER), L"Page 2 of 3");
        host.Close();
    });
    host->ExecuteCommand(L"PRINT"_bstr);
    ASSERT_TRUE(PumpUntil([&] { return !host.Viewer(); }));
    EXPECT_FALSE(OpenDialog::With(IDC_PRINT_PAPER));
    EXPECT_EQ(printer.PostScript(), "");
}

TEST_F(Printing, AControlLetGoUnderTheOpenDialogGoesOnceTheDialogEnds)
{
    RecordingHost careless({.services = true, .closes = false});
    careless.Services().productName = host.Services().productName;
    ASSERT_TRUE(careless.Open(kColouredPages));
    const HWND window = careless.ControlWindow();
    Expect(IDC_PRINT_PAPER, [&](const OpenDialog& dialog) {
        careless.ClearEvents();
        careless.Close();
        EXPECT_TRUE(IsWindow(window)) << "the dialog's call keeps the control";
        dialog.Click(IDCANCEL);
    });
    IVnMivraViewer2* const viewer = careless.Viewer();
    EXPECT_HRESULT_SUCCEEDED(viewer->ShowPrintDialog());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(careless.Log({"OnUnloadItem"}), EventLog{});
    EXPECT_FALSE(OpenDialog::With(IDC_PRINT_PAPER));
    EXPECT_EQ(printer.PostScript(), "");
}

TEST_F(Printing, AHostThatPrintsAsTheControlClosesIsRefused)
{
    ASSERT_TRUE(Open(kColouredPages));
    // A dialog that opened all the same is closed again, so that the test ends.
    const UINT_PTR closer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) CALLBACK {
        if (const OpenDialog dialog = OpenDialog::With(IDC_PRINT_PAPER))
            PostMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
    });
    HRESULT printed = S_OK;
    host.Once("OnUnloadItem DOCUMENT 57005", [&](auto&) { printed = host->ShowPrintDialog(); });
    host.Close();
    KillTimer(nullptr, closer);
    EXPECT_EQ(printed, E_FAIL);
}

TEST_F(Printing, SaysSoWhenThereIsNoPrinter)
{
    TestPrinter::RemoveAllPrinters();
    ASSERT_TRUE(Open(kColouredPages));
    ExpectMessage(L"printer", IDOK);
    EXPECT_NE(host->ShowPrintDialog(), S_OK);
    WaitUntilPrinted();
}

TEST_F(Printing, ReportsAPrinterThatDoesNotTakeTheDocument)
{
    const TestPrinter broken(L"Broken printer", TestPrinter::Kind::kBroken);
    ASSERT_TRUE(Open(kColouredPages));
    RunDialog({}, IDOK);
    WaitUntilPrinted();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(HasError(L"could not be printed"));
}

int refusals = 0;

template <class Result, class... Arguments>
Result WINAPI Refuse(Arguments...)
{
    ++refusals;
    return {};
}

TEST_F(Printing, ReportsTheFirstStepThatFailsAndCanPrintAgain)
{
    ASSERT_TRUE(Open(kColouredPages));
    const auto allPages = [](const OpenDialog& dialog) { dialog.Click(IDC_PRINT_ALL_PAGES); };
    const auto check = [&](const char* function, auto* refuse, bool starts) {
        SCOPED_TRACE(function);
        const ReplacedImport failing(kViewerModule, function, refuse);
        refusals = 0;
        EXPECT_EQ(SUCCEEDED(RunDialog(allPages, IDOK)), starts);
        WaitUntilPrinted();
        EXPECT_EQ(refusals, 1);
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_TRUE(HasError(L"could not be printed"));
        host.ClearEvents();
    };
    check("StartDocW", Refuse<int, HDC, void*>, false);
    check("CreateThread", Refuse<HANDLE, void*, SIZE_T, void*, void*, DWORD, DWORD*>, false);
    check("StartPage", Refuse<int, HDC>, true);
    check("EndPage", Refuse<int, HDC>, true);
    check("EndDoc", Refuse<int, HDC>, true);
    Print(allPages);
    EXPECT_EQ(PageColours(printer), "rgb");
}

TEST_F(Printing, LeavesOutAPageThatHasGoneAndPrintsTheOthers)
{
    ASSERT_TRUE(Open(kColouredPages));
    const auto choose = [&](const OpenDialog& dialog) {
        ASSERT_EQ(GetPagesCollection(host.Viewer())->Remove(Variant(3)), S_OK);
        dialog.Click(IDC_PRINT_ALL_PAGES);
        dialog.Click(IDC_PRINT_SHOW_PREVIEW);
        dialog.Click(IDC_PREVIEW_LAST);
        EXPECT_FALSE(dialog.IsVisible(IDC_PREVIEW_PICTURE) || dialog.IsVisible(IDC_PREVIEW_STATUS));
        EXPECT_FALSE(ViewerState::IsInState(host.Viewer(), VIEWER_STATE_NO_INIT_LOAD_EVENT));
    };
    EXPECT_HRESULT_SUCCEEDED(RunDialog(choose, IDOK));
    WaitUntilPrinted();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(PageColours(printer), "rg");
}

TEST_F(Printing, ReportsTooManyTiles)
{
    ASSERT_TRUE(Open(kColouredPages));
    EXPECT_EQ(RunDialog([](const OpenDialog& dialog) { dialog.UseScale(L"9999"); }, IDOK), E_FAIL);
    WaitUntilPrinted();
    EXPECT_TRUE(HasError(L"500"));
    EXPECT_EQ(printer.PostScript().find("%%Page:"), std::string::npos);
}

TEST_F(Printing, OutlinesTheTilesOverTheViewUntilTheNextPrint)
{
    ASSERT_TRUE(Open(kColouredPages));
    EXPECT_FALSE(ShowsTileOutline());
    Print([](const OpenDialog& dialog) { dialog.UseScale(L"150"); });
    EXPECT_TRUE(ShowsTileOutline());
    Print([](const OpenDialog& dialog) { dialog.Click(IDC_PRINT_FIT); });
    EXPECT_FALSE(ShowsTileOutline());

    // A printer that does not take the document is let go before the sheets could be measured on it.
    {
        const ReplacedImport failing(kViewerModule, "StartDocW", Refuse<int, HDC, void*>);
        EXPECT_EQ(RunDialog([](const OpenDialog& dialog) { dialog.UseScale(L"150"); }, IDOK), E_FAIL);
    }
    WaitUntilPrinted();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_FALSE(ShowsTileOutline());
}

TEST_F(Printing, TilesChosenInTheDialogAreOutlinedAlsoWhenTheChooserPrintsThem)
{
    const TestPrinter plotter(L"Plotter", TestPrinter::Kind::kHp);
    ASSERT_TRUE(Open(kColouredPages));
    Expect(IDC_PRINT_PAPER, [](const OpenDialog& dialog) {
        dialog.UseScale(L"150");
        dialog.Click(IDC_PRINT_HPIP);
    });
    Expect(IDC_HPIP_PAPER, [](const OpenDialog& chooser) { chooser.Click(IDC_HPIP_OK); });
    EXPECT_HRESULT_SUCCEEDED(host->ShowPrintDialog());
    WaitUntilPrinted();
    EXPECT_NE(plotter.PostScript(), "");
    EXPECT_TRUE(ShowsTileOutline());
}

TEST_F(Printing, CopiesTheViewAsBitmapAndMetafile)
{
    ASSERT_TRUE(Open(kColouredPages));
    host->SetView(105, 100, 205, 175);
    host->ExecuteCommand(L"COPY"_bstr);
    PumpMessages();
    host.Close();

    ASSERT_TRUE(OpenClipboard(nullptr));
    const ScopeExit close([] { CloseClipboard(); });
    const WindowDc screen(nullptr);
    const UniqueDc dc(CreateCompatibleDC(screen));
    const auto expectView = [&] {
        EXPECT_EQ(GetPixel(dc.get(), 310, 240), kRed);
        EXPECT_EQ(GetPixel(dc.get(), 330, 240), RGB(255, 255, 255));
    };
    {
        const SelectedObject bitmap(dc.get(), GetClipboardData(CF_BITMAP));
        expectView();
    }
    const auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    const UniqueBitmap blank(CreateCompatibleBitmap(screen, 640, 480));
    const SelectedObject selected(dc.get(), blank.get());
    const RECT whole{0, 0, 640, 480};
    ASSERT_TRUE(PlayEnhMetaFile(dc.get(), metafile, &whole));
    expectView();
    wchar_t description[MAX_PATH] = {};
    const UINT length = GetEnhMetaFileDescriptionW(metafile, MAX_PATH, description);
    EXPECT_TRUE(std::wstring_view(description, length).ends_with(std::wstring_view(L".zpx\0\0\0", 7)));
}

TEST_F(Printing, InstantPrintingRemembersThePrinterAndPaperOfTheChooser)
{
    const TestPrinter first(L"First plotter", TestPrinter::Kind::kHp),
        second(L"Second plotter", TestPrinter::Kind::kHp);
    const TestPrinter ordinary(L"An ordinary printer");
    first.MakeDefault();
    ASSERT_TRUE(Open(kColouredPages));
    ASSERT_TRUE(PumpUntil([&] { return IsHpipShown(host); }));

    Expect(IDC_HPIP_PAPER, [&](const OpenDialog& chooser) {
        EXPECT_EQ(SendMessageW(chooser.Item(IDC_HPIP_PRINTER), CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(chooser.Text(IDC_HPIP_STATUS), L"Ready");
        chooser.Choose(IDC_HPIP_PRINTER, second.Name());
        chooser.Choose(IDC_HPIP_PAPER, L"A3");
        chooser.Click(IDC_HPIP_OK);
    });
    host->ExecuteCommand(L"HPIP"_bstr);
    ASSERT_TRUE(PumpUntil([&] { return !second.PostScript().empty(); }));
    WaitUntilPrinted();
    EXPECT_EQ(PageColours(second), "rgb");

    // Another control, and no dialog.
    ordinary.MakeDefault();
    const std::string before = second.PostScript();
    RecordingHost other({.activate = false, .services = true});
    other.Services().productName = host.Services().productName;
    other.Activate();
    ASSERT_TRUE(
        other.Open(OnePage(R"(width="841" height="1189")", R"(<path d="M20,20 h801 v1149 h-801 z" fill="#f00"/>)")));
    ASSERT_TRUE(PumpUntil([&] { return IsHpipShown(other); }));
    other->ExecuteCommand(L"HPIP"_bstr);
    ASSERT_TRUE(PumpUntil([&] { return second.PostScript() != before; }));
    const std::vector<PrintedSheet> sheets = second.Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NEAR(sheets[0].WidthMm(), 297, 1);
    EXPECT_NEAR(sheets[0].BoxOf(kRed).value().Width(), 801 * 0.35, 2);
    EXPECT_EQ(first.PostScript(), "");
}

// Keeps the availability check at the default printer until the test lets it go.
struct HeldCheck {
    static inline std::atomic<bool> reached = false, letGoByItself = false;
    static inline HANDLE release = nullptr;

    static DWORD WINAPI ReadProfile(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, wchar_t* out,
                                    DWORD size)
    {
        reached = true;
        if (WaitForSingleObject(release, 20'000) == WAIT_TIMEOUT) letGoByItself = true;
        return GetProfileStringW(section, key, fallback, out, size);
    }
};

bool IsCheckRunning()
{
    return FindWindowExW(HWND_MESSAGE, nullptr, L"MivraInstantPrintingCheck", nullptr) != nullptr;
}

TEST(InstantPrintingCheck, AControlClosedMeanwhileNeitherWaitsForItNorGoesBeforeIt)
{
    const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HeldCheck::release = release.get();
    const ReplacedImport held(kViewerModule, "GetProfileStringW", HeldCheck::ReadProfile);
    auto host = std::make_unique<RecordingHost>();
    ASSERT_TRUE(PumpUntil([] { return HeldCheck::reached.load(); }));
    host->Close();
    host.reset();
    EXPECT_FALSE(HeldCheck::letGoByItself) << "the close waited for the check";
    EXPECT_TRUE(IsCheckRunning());

    SetEvent(release.get());
    EXPECT_TRUE(PumpUntil([] { return !IsCheckRunning(); })) << "the control is let go once the answer is in";
    EXPECT_FALSE(HeldCheck::letGoByItself);
}

HMODULE WINAPI AnyModuleButHpip(const wchar_t* name)
{
    return name && std::wstring_view(name) == L"HPIP.dll" ? nullptr : GetModuleHandleW(name);
}

TEST_F(Printing, WorksWithoutTheInstantPrintingLibrary)
{
    const TestPrinter plotter(L"Plotter", TestPrinter::Kind::kHp);
    const ReplacedImport missing(kViewerModule, "GetModuleHandleW", AnyModuleButHpip);
    ASSERT_TRUE(Open(kColouredPages));
    Print([](const OpenDialog& dialog) { EXPECT_FALSE(dialog.IsVisible(IDC_PRINT_HPIP)); });
    EXPECT_EQ(PageColours(plotter), "r");
    EXPECT_FALSE(IsHpipShown(host));
}

TEST_F(Printing, GoingBackFromTheChooserPrintsWithTheDialogsChoices)
{
    const TestPrinter plotter(L"Plotter", TestPrinter::Kind::kHp);
    ASSERT_TRUE(Open(kColouredPages));
    Expect(IDC_HPIP_PAPER, [](const OpenDialog& chooser) { chooser.Click(IDC_PRINT_HPIP); });
    Expect(IDC_PRINT_PAPER, [&](const OpenDialog& dialog) {
        EXPECT_TRUE(dialog.IsVisible(IDC_PRINT_HPIP));
        dialog.Choose(IDC_PRINT_PRINTER, printer.Name());
        EXPECT_FALSE(dialog.IsVisible(IDC_PRINT_HPIP));
        dialog.Choose(IDC_PRINT_PAPER, L"A2");
        dialog.Click(IDC_PRINT_LANDSCAPE);
        dialog.Type(IDC_PRINT_COPIES, L"2");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(PumpUntil([&] { return IsHpipShown(host); }));
    host->ExecuteCommand(L"HPIP"_bstr);
    ASSERT_TRUE(PumpUntil([&] { return !printer.PostScript().empty(); }));
    WaitUntilPrinted();
    EXPECT_NEAR(printer.Sheets().at(0).WidthMm(), 420, 1);
    EXPECT_NE(printer.PostScript().find("%%Orientation: Landscape"), std::string::npos);
    EXPECT_NE(printer.PostScript().find("copies=2"), std::string::npos);
    EXPECT_FALSE(IsHpipShown(host));
}

TEST_F(Printing, AnInstantPrintWithoutItsPaperPrintsNothingAndSaysNothing)
{
    const TestPrinter plotter(L"Plotter", TestPrinter::Kind::kHp);
    CPrintSettings saved;
    saved.PrepareForDialog();
    saved.useHPIP = true;
    saved.HPIPDevice = plotter.Name();
    // A control reads the settings once, so each paper has a control of its own.
    const auto printWithout = [&](RecordingHost& viewer, int medium) {
        SCOPED_TRACE(medium);
        saved.HPIPMediaID = medium;
        ASSERT_TRUE(SavePrintSettings(saved, host.Services().productName));
        ASSERT_HRESULT_SUCCEEDED(viewer.Activate());
        ASSERT_TRUE(viewer.Open(kColouredPages));
        ASSERT_TRUE(PumpUntil([&] { return IsHpipShown(viewer); }));
        viewer->ExecuteCommand(L"HPIP"_bstr);
        PumpMessages();
        VARIANT_BOOL printing = VARIANT_TRUE;
        viewer->get__IsPrinting(&printing);
        EXPECT_FALSE(printing);
        EXPECT_FALSE(std::ranges::any_of(
            viewer.Events(), [](const RecordedEvent& event) { return event.Matches("OnShowUiItem ERROR"); }));
    };
    // -1 names no paper, and the printer has no paper 77.
    {
        RecordingHost other({.activate = false, .services = true});
        other.Services().productName = host.Services().productName;
        printWithout(other, kNoHpipMedia);
    }
    printWithout(host, 77);
    EXPECT_TRUE(CanOpenAndPrint());

    // The chooser leaves the unknown paper unchosen, and its OK then prints nothing.
    Expect(IDC_HPIP_PAPER, [](const OpenDialog& chooser) {
        EXPECT_EQ(SendMessageW(chooser.Item(IDC_HPIP_PAPER), CB_GETCURSEL, 0, 0), CB_ERR);
        chooser.Click(IDC_HPIP_OK);
    });
    EXPECT_EQ(host->ShowPrintDialog(), S_FALSE);
    EXPECT_FALSE(IsPrinting());
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(plotter.PostScript(), "");
}

} // namespace
} // namespace mivra
