/*
 * Raises errors and warnings in the viewer and checks the text the host is given, the dialog the
 * user sees and what the answer does to the load. Reports come in through direct calls, through
 * the event sinks connected to a document or sheet, or from opening a file that is damaged, too
 * new or protected. They reach the host as OnShowUiItem events with the kind, the line and an info
 * item holding the text, which Reported and TakeReports read after dispatching messages.
 */
#include "resources/ids/shell.h"
#include "tests/support/model_sinks.h"
#include "tests/ui/dialog_user.h"
#include "tests/ui/shell_host.h"
#include "ui/error_text.h"

namespace mivra {
namespace {

using Reports = ShellTest;

std::wstring ResourceText(const RecordingHost& host, UINT id)
{
    Variant module;
    host->get__LocalizedResourceHandle(module.Put());
    const wchar_t* text = L"";
    // With a size of 0, LoadStringW hands out a pointer into the module's resources instead of a
    // copy. That text need not end in a null, so the returned length bounds it; a missing id gives
    // length 0 and an empty string.
    const int length = LoadStringW(static_cast<HMODULE>(PointerOf(module)), id, reinterpret_cast<wchar_t*>(&text), 0);
    return {text, static_cast<size_t>(length)};
}

std::wstring Reported(ShellHost& host, long group, long code, const wchar_t* source = nullptr, long line = 0)
{
    host.Forget();
    host->_ShowErrorDialog(group, code, Bstr(source), line);
    PumpMessages();
    const RecordedEvent* event = host.Last("OnShowUiItem ERROR");
    return event ? GetText(ObjectOf<IVnInfoItem>(event->arguments[2]), &IVnInfoItem::get_Value) : L"no report";
}

// Returns the first sink on the document's event connection, so that a test can call it and raise
// an event as the document would.
ComPtr<IVnMivraDocumentEvents> DocumentSink(const RecordingHost& host)
{
    ComPtr<IDispatch> document;
    host->get_Document(document.Put());
    return FirstSinkOf<IVnMivraDocumentEvents>(document);
}

/// The reports that have reached the host since the last call, each as its kind, its line and its detail.
EventLog TakeReports(ShellHost& host)
{
    PumpMessages();
    EventLog reports;
    for (const RecordedEvent& event : host.Events()) {
        if (!event.Matches("OnShowUiItem ERROR") && !event.Matches("OnShowUiItem WARNING")) continue;
        const std::wstring text = GetText(ObjectOf<IVnInfoItem>(event.arguments[2]), &IVnInfoItem::get_Value);
        // The detail starts at the second of the two spaces before the bracket, so one remains.
        // Without a bracket find gives npos, min cuts that to the size, and the detail is empty.
        const std::wstring detail = text.substr(std::min(text.find(L" ["), text.size()));
        reports.push_back(Narrow(std::wstring(TextOf(event.arguments[0])) + L' ' +
                                     std::to_wstring(*IntegerOf(event.arguments[1])) + detail,
                                 CP_UTF8));
    }
    host.Forget();
    return reports;
}

DialogUser::Step TypePassword(const ShellHost& host, const wchar_t* password)
{
    // The host is held by reference and must outlive the step; the password is kept as a pointer,
    // which suits the literals passed in.
    return [&host, password](HWND dialog) {
        EXPECT_EQ(host.ActiveWindow(), dialog);
        EXPECT_NE(SendDlgItemMessageW(dialog, IDC_PASSWORD_TEXT, EM_GETPASSWORDCHAR, 0, 0), 0);
        SetDlgItemTextW(dialog, IDC_PASSWORD_TEXT, password);
        DialogUser::Click(dialog, IDOK);
    };
}

TEST_F(Reports, TextsComeFromTheTableTheSystemOrTheNumbers)
{
    ShellHost host;
    EXPECT_EQ(Reported(host, 3, 5), ResourceText(host, 115));
    // The sign of the code is ignored, so -5 finds the row of 5. A negative line adds no number to
    // the source, while 12 gives [Read:12].
    EXPECT_EQ(Reported(host, 3, -5, L"Read", -3), ResourceText(host, 115) + L"  [Read]");
    EXPECT_EQ(Reported(host, 1, 0x80004010, L"Read", 12), ResourceText(host, 125) + L"  [Read:12]");
    // Without a row the numbers are shown, the group in three digits and the code in eight
    // hexadecimal ones, so 16 ends in 10 and -26 in 1A. LONG_MIN has no positive counterpart in a
    // long, but its magnitude must still print as 80000000.
    EXPECT_EQ(Reported(host, 2, 16), L"002-00000010");
    EXPECT_EQ(Reported(host, 3, -26), L"003-0000001A");
    EXPECT_EQ(Reported(host, 3, LONG_MIN), L"003-80000000");
    // The system's message is kept whole, its line end included.
    const std::wstring denied = Reported(host, 1, ERROR_ACCESS_DENIED);
    // A group 1 code without a row gets the system's text for it instead of the numbers.
    EXPECT_FALSE(denied.starts_with(L"001-"));
    EXPECT_TRUE(denied.ends_with(L"\r\n")) << Narrow(denied, CP_UTF8);
    // A row whose string is missing is still found, and gives no text at all.
    EXPECT_EQ(ErrorText(3, 5, [](UINT) { return std::wstring(); }), L"");
    EXPECT_EQ(ErrorText(2, 16, [](UINT) { return std::wstring(); }), L"002-00000010");
}

TEST_F(Reports, EveryKnownErrorHasItsOwnText)
{
    // Codes may share a text: 112 serves 0x80004008 in group 1, 11 in group 2 and -23 in group 3.
    // The gap at 16 in group 2 is the code that the test above expects as bare numbers.
    const struct {
        long group;
        long code;
        UINT text;
    } rows[] = {
        {1, static_cast<long>(0x80004006), 156},
        {1, static_cast<long>(0x80004008), 112},
        {1, static_cast<long>(0x80004009), 20045},
        {1, static_cast<long>(0x8000400A), 20005},
        {1, static_cast<long>(0x80004010), 125},
        {1, static_cast<long>(0x80004011), 126},
        {1, static_cast<long>(0x80004012), 192},
        {1, static_cast<long>(0x80004014), 191},
        {1, static_cast<long>(0x80004018), 199},
        {1, static_cast<long>(0x80004020), 201},
        {1, static_cast<long>(0x80004021), 200},
        {1, static_cast<long>(0x80004022), 202},
        {1, static_cast<long>(0x80004024), 157},
        {1, static_cast<long>(0x80004025), 485},
        {2, 1, 149},
        {2, 2, 133},
        {2, 3, 120},
        {2, 4, 115},
        {2, 5, 139},
        {2, 6, 150},
        {2, 7, 151},
        {2, 8, 114},
        {2, 9, 136},
        {2, 10, 116},
        {2, 11, 112},
        {2, 12, 147},
        {2, 13, 191},
        {2, 14, 152},
        {2, 15, 153},
        {2, 17, 133},
        {2, 18, 143},
        {2, 19, 144},
        {2, 20, 154},
        {2, 21, 155},
        {2, 22, 143},
        {2, 23, 192},
        {3, -1, 133},
        {3, -2, 134},
        {3, -3, 135},
        {3, -4, 136},
        {3, -5, 115},
        {3, -6, 114},
        {3, -7, 116},
        {3, -8, 117},
        {3, -9, 137},
        {3, -10, 126},
        {3, -11, 138},
        {3, -12, 141},
        {3, -13, 139},
        {3, -14, 140},
        {3, -15, 142},
        {3, -16, 143},
        {3, -17, 144},
        {3, -18, 123},
        {3, -19, 145},
        {3, -20, 146},
        {3, -21, 148},
        {3, -22, 147},
        {3, -23, 112},
        {3, -24, 162},
        {3, -25, 202},
        {6, 0x8000, 699},
        {6, 0x8001, 700},
        {6, 0x8002, 701},
        {6, 0x8003, 702},
        {6, 0x8004, 703},
        {6, 0x8005, 704},
        {6, 0x8006, 705},
        {6, 0x8007, 706},
        {6, 0x8008, 707},
        {6, 0x8009, 708},
        {6, 0x800A, 709},
        {6, 0x800B, 710},
        {6, 0x800C, 711},
        {6, 0x800D, 712},
        {6, 0x800E, 713},
        {6, 0x800F, 714},
    };
    ShellHost host;
    for (const auto& [group, code, id] : rows) {
        SCOPED_TRACE(Narrow(FormatText(L"group %ld code %lX", group, code), CP_UTF8));
        std::wstring expected = ResourceText(host, id);
        ASSERT_FALSE(expected.empty()) << id;
        // A text with blanks for a question is shown without them.
        if (const size_t blank = expected.find(L'%'); blank != expected.npos) expected.resize(blank);
        const std::wstring text = Reported(host, group, code);
        // A prefix passes, so a text may also be cut somewhat before its blank. An empty one,
        // which is a prefix of everything, is ruled out.
        EXPECT_TRUE(!text.empty() && expected.starts_with(text)) << Narrow(text, CP_UTF8);
        // The sign of a code does not count.
        EXPECT_EQ(Reported(host, group, -code), text);
    }
}

TEST_F(Reports, ADamagedFileShowsAnErrorAndASoundOneThenOpens)
{
    ShellHost host({.dialogs = true});
    DialogUser user;
    // The width in the file below is no number, which makes it damaged. This error offers no way
    // to go on, so Continue is hidden, and OK leads to the ABORT command.
    user.Then([&](HWND dialog) {
        EXPECT_EQ(WindowText(dialog), ResourceText(host, IDS_ERROR_TITLE));
        EXPECT_TRUE(ItemText(dialog, IDC_ERROR_MESSAGE).starts_with(ResourceText(host, IDS_ERR_DAMAGED) + L"  ["));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_ERROR_CONTINUE)));
        DialogUser::Click(dialog, IDOK);
    });
    host->put_SourcePath(Bstr(host.WriteFile(R"(<zpx version="1"><sheet id="a" width="wide" height="3"/></zpx>)")));
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(host.Last("OnExecuteCommandEx ABORT"));
    EXPECT_TRUE(host.Open(kThreeSheets));
}

TEST_F(Reports, ADocumentOpenedBehindTheErrorDialogIsNotAborted)
{
    ShellHost host({.dialogs = true});
    DialogUser user;
    user.Then([&](HWND dialog) {
        // Replaces the damaged document while its error is still open. The OK that follows belongs
        // to the old one, so it must not abort the new load.
        host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets)));
        DialogUser::Click(dialog, IDOK);
    });
    host->put_SourcePath(Bstr(host.WriteFile("not a document")));
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(host.Last("OnExecuteCommandEx ABORT"));
    EXPECT_TRUE(host.WaitUntilLoaded());
}

TEST_F(Reports, AnErrorAboutASheetAbortsItsLoadAlsoWhenNoSheetIsShown)
{
    ShellHost host({.dialogs = true});
    DialogUser user;
    user.ThenClick(IDOK);
    host->_ShowErrorDialog(3, -4, Bstr(L"Read"), -2);
    ASSERT_TRUE(user.Finish());
    PumpMessages();
    EXPECT_TRUE(host.Last("OnExecuteCommandEx ABORTPAGE"));
}

TEST_F(Reports, AReportThatOutlastsItsDocumentIsShownAndSparesTheNextOne)
{
    ShellHost host({.dialogs = true});
    DialogUser user;
    user.ThenClick(IDOK);
    ASSERT_TRUE(host.Open(kThreeSheets));
    // The test dispatches no messages between this error and the new path, so the report is still
    // waiting when its document is replaced. The queued click proves that it appears all the same.
    DocumentSink(host)->OnDocumentError(3, -4, Variant(L"old"), VARIANT_TRUE);
    host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets)));
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(host.Last("OnExecuteCommandEx ABORT"));
    EXPECT_TRUE(host.WaitUntilLoaded());
}

TEST_F(Reports, ADocumentsErrorSurvivesASwitchOfSheets)
{
    ShellHost host({.frameHandler = true});
    ASSERT_TRUE(host.Open(kThreeSheets));
    host->put_Page(Variant(2));
    DocumentSink(host)->OnDocumentError(3, -4, Variant(L"document"), VARIANT_TRUE);
    // A report about a sheet is dropped when the sheet is left before the host was told; the one
    // about the document, with line -1, stays.
    FirstSinkOf<IVnMivraPageEvents>(GetCurrentPage(host.Viewer()))->OnPageError(2, 2, Variant(L"sheet"), VARIANT_TRUE);
    host->put_Page(Variant(3));
    EXPECT_EQ(TakeReports(host), EventLog{"ERROR -1 [document]"});
}

TEST_F(Reports, EachWarningIsShownOncePerDocumentAndEveryErrorAlways)
{
    ShellHost host({.frameHandler = true});
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(host.Open(kThreeSheets));
        const auto document = DocumentSink(host);
        const auto page = FirstSinkOf<IVnMivraPageEvents>(GetCurrentPage(host.Viewer()));
        document->OnDocumentWarning(3, -16, Variant(L"first"));
        document->OnDocumentWarning(3, -16, Variant(L"repeated"));
        // Group and code make a warning a repeat, whatever its text and whether the document or a
        // sheet raises it.
        page->OnPageWarning(3, -16, Variant(L"repeated by a sheet"));
        // A value that is no string gives no detail. From the document such a warning is not shown
        // but still counts as seen, so the next one is a repeat; from a sheet it is shown bare, as
        // WARNING -2.
        document->OnDocumentWarning(3, -17, Variant(7));
        document->OnDocumentWarning(3, -17, Variant(L"repeats one without a text"));
        page->OnPageWarning(2, 6, Variant(7));
        page->OnPageWarning(2, 6, Variant(L"repeated"));
        page->OnPageError(2, 6, Variant(L"once"), VARIANT_FALSE);
        page->OnPageError(2, 6, Variant(L"twice"), VARIANT_FALSE);
        EXPECT_EQ(TakeReports(host),
                  (EventLog{"WARNING -1 [first]", "WARNING -2", "ERROR -2 [once]", "ERROR -2 [twice]"}));
    }
}

TEST_F(Reports, ALoadWaitsForTheUserAndGoesOnOrEndsWithTheAnswer)
{
    const struct {
        long line;
        const char* begin;
        const char* end;
        int button;
    } cases[] = {
        {kReportAboutDocument, "OnInitLoadItem SHEET", "OnEndLoadItem DOCUMENT", IDC_ERROR_CONTINUE},
        {kReportAboutDocument, "OnInitLoadItem SHEET", "OnEndLoadItem DOCUMENT", IDCANCEL},
        {kReportAboutPage, "OnBeginLoadItem SHEET", "OnEndLoadItem SHEET", IDC_ERROR_CONTINUE},
        {kReportAboutPage, "OnBeginLoadItem SHEET", "OnEndLoadItem SHEET", IDCANCEL},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.end << ", button " << test.button);
        ShellHost host({.frameHandler = true, .dialogs = true});
        const bool aboutPage = test.line == kReportAboutPage;
        const auto isIn = [&](ULONG state) { return ViewerState::IsInState(host.Viewer(), state); };
        const ULONG loading = aboutPage ? VIEWER_STATE_LOADING_PAGE : VIEWER_STATE_LOADING_DOCUMENT;
        DialogUser user;
        user.Then([&](HWND dialog) {
            EXPECT_TRUE(isIn(loading));
            EXPECT_FALSE(host.Last(test.end));
            DialogUser::Click(dialog, test.button);
        });
        // The warning is raised from inside the event that begins the load, so the load has to
        // stop there, with its end event still to come, until the user answers.
        host.Once(test.begin, [&](const auto&) { host->_ShowWarningDialog(2, 18, nullptr, test.line); });
        host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets)));
        ASSERT_TRUE(user.Finish());
        // Finish returns once the dialog is answered, which may be before the load is over.
        ASSERT_TRUE(PumpUntil([&] { return !isIn(loading); }));
        EXPECT_EQ(isIn(aboutPage ? VIEWER_STATE_PAGE_LOADED : VIEWER_STATE_DOCUMENT_LOADED),
                  test.button == IDC_ERROR_CONTINUE);
    }
}

TEST_F(Reports, AWarningAboutALoadLetsTheUserChoose)
{
    ShellHost host({.dialogs = true});
    ASSERT_TRUE(host.Open(kThreeSheets));
    // No load is running here, so the answer shows as a command: none for Continue, and ABORTPAGE
    // or ABORT for Cancel, depending on what the line says the warning is about.
    const struct {
        long line;
        int button;
        EventLog commands;
    } cases[] = {
        {kReportAboutPage, IDC_ERROR_CONTINUE, {}},
        {kReportAboutPage, IDCANCEL, {"OnExecuteCommandEx ABORTPAGE -1 0"}},
        {kReportAboutDocument, IDCANCEL, {"OnExecuteCommandEx ABORT -1 0"}},
    };
    DialogUser user;
    for (const auto& [line, button, commands] : cases) {
        host.Forget();
        user.ThenClick(button);
        host->_ShowWarningDialog(2, 18, nullptr, line);
        ASSERT_TRUE(user.Finish());
        EXPECT_EQ(host.Log({"OnExecuteCommandEx"}), commands);
    }
}

TEST_F(Reports, VersionsAreNamedAndAHandledReportOpensNoDialog)
{
    ShellHost host;
    // It has no steps, so its mere existence turns a dialog that opens into a failure.
    const DialogUser nobody;
    const auto text = [&](const char* pattern) {
        return GetText(ObjectOf<IVnInfoItem>(host.Last(pattern)->arguments[2]), &IVnInfoItem::get_Value);
    };
    // Version 1.05 still opens, with a warning, while 12 below brings an error that writes it with
    // two decimals, as 12.00.
    ASSERT_TRUE(host.Open(R"(<zpx version="1.05"><sheet id="a" width="4" height="3"/></zpx>)"));
    ASSERT_TRUE(host.WaitForEvent("OnShowUiItem WARNING 0"));
    EXPECT_EQ(text("OnShowUiItem WARNING"), ResourceText(host, IDS_ERR_DOCUMENT_NEWER) + L"  [1.05]");

    host.Forget();
    host->put_SourcePath(Bstr(host.WriteFile(R"(<zpx version="12"/>)")));
    ASSERT_TRUE(host.WaitForEvent("OnShowUiItem ERROR -1"));
    EXPECT_EQ(text("OnShowUiItem ERROR"), ResourceText(host, IDS_ERR_DOCUMENT_TOO_NEW) + L"  [12.00]");
    EXPECT_TRUE(host.WaitForEvent("OnEndLoadItem DOCUMENT"));
}

TEST_F(Reports, AProtectedDocumentAsksAgainAfterAWrongPassword)
{
    ShellHost host;
    DialogUser user;
    user.Then(TypePassword(host, L"harbor"));
    // The wrong password brings up a message box first; closing it leads back to the password
    // dialog, where the next step types the right one.
    user.Then([&](HWND box) {
        EXPECT_EQ(WindowText(box), ResourceText(host, IDS_PASSWORD_REQUIRED));
        PostMessageW(box, WM_CLOSE, 0, 0);
    });
    user.Then(TypePassword(host, L"harbour"));
    EXPECT_TRUE(host.OpenFile(ProjectPath(L"samples\\protected.zpx")));
    EXPECT_TRUE(user.Finish());
    // The text sought is the start that both passwords share, so neither may appear in a logged
    // event.
    for (const std::string& event : host.Log()) EXPECT_EQ(event.find("harbo"), std::string::npos) << event;
}

TEST_F(Reports, ADeclinedPasswordEndsTheLoadQuietly)
{
    ShellHost host;
    DialogUser user;
    user.ThenClick(IDCANCEL);
    host->put_SourcePath(Bstr(ProjectPath(L"samples\\protected.zpx")));
    // Cancel still leads to the usual end event, but without an error report and with no sheet
    // shown.
    ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem DOCUMENT"));
    EXPECT_FALSE(host.Last("OnShowUiItem ERROR"));
    EXPECT_EQ(host.PageName(), L"");
}

} // namespace
} // namespace mivra
