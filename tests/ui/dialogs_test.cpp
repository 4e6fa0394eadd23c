/*
 * Opens the viewer's dialogs in a test host and checks what the user's answers leave behind in
 * properties, stored settings and the host's event log. A test queues its steps on a DialogUser,
 * sets off the command or load that opens the dialog, and calls Finish, which dispatches messages
 * until the steps have run. Since an open dialog with no step left fails the test, an empty queue
 * also proves that a dialog has closed or did not open.
 */
#include "control/viewer_settings.h"
#include "resources/ids/shell.h"
#include "tests/ui/dialog_user.h"
#include "tests/ui/shell_host.h"

#include <commdlg.h>

#include <colordlg.h>

namespace mivra {
namespace {

using Dialogs = ShellTest;

long Property(const RecordingHost& host, const wchar_t* name)
{
    return IntegerOf(GetProperty(host.Viewer(), name)).value();
}

COLORREF SwatchColor(HWND dialog, int button)
{
    // The swatch is a bitmap on the button and is read through a memory DC. Locals are destroyed
    // in reverse order, so the bitmap is deselected before the DC goes.
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    const auto picture = reinterpret_cast<HBITMAP>(SendDlgItemMessageW(dialog, button, BM_GETIMAGE, IMAGE_BITMAP, 0));
    const SelectedObject selected(dc.get(), picture);
    return GetPixel(dc.get(), 1, 1);
}

DialogUser::Step PickColor(COLORREF color)
{
    return [color](HWND picker) {
        SendMessageW(picker, RegisterWindowMessageW(SETRGBSTRINGW), 0, color);
        SetDlgItemInt(picker, COLOR_RED, GetRValue(color), FALSE);
        SetDlgItemInt(picker, COLOR_GREEN, GetGValue(color), FALSE);
        SetDlgItemInt(picker, COLOR_BLUE, GetBValue(color), FALSE);
        DialogUser::Click(picker, IDOK);
    };
}

// A failed ASSERT_TRUE leaves just this function, and the caller goes on with its next line.
void OpenSampleWithMissingFont(RecordingHost& host)
{
    ASSERT_TRUE(host.OpenFile(ProjectPath(L"samples\\missing-font.zpx")));
    ASSERT_TRUE(host.WaitForEvent("OnShowUiItem MISSINGFONTS true"));
}

TEST_F(Dialogs, PreferencesAreAppliedAndSurviveARestart)
{
    constexpr COLORREF kCream = RGB(255, 250, 220);
    {
        ShellHost host;
        ASSERT_TRUE(host.Open(R"(<zpx version="1"><sheet id="a" width="4" height="3"/></zpx>)"));
        DialogUser user;
        // The second click opens the color picker over the preferences, so PickColor runs on the
        // picker and the step after it on the preferences again.
        user.ThenClick(IDC_PREF_TOOLTIPS).ThenClick(IDC_PREF_PAPER_COLOR).Then(PickColor(kCream));
        user.Then([&](HWND dialog) {
            EXPECT_EQ(SwatchColor(dialog, IDC_PREF_PAPER_COLOR), kCream);
            EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_PREF_OWN_PAPER_COLOR));
            DialogUser::Click(dialog, IDC_PREF_APPLY);
        });
        host.Run(L"PREFERENCES");
        ASSERT_TRUE(user.Finish());
        EXPECT_EQ(host.ViewPixel(320, 240), kCream);
    }
    // A second host has to learn the choices from what the first one stored. The tooltip box was
    // clicked once and is now off; the single click box was left alone and keeps its value.
    const ShellHost restarted;
    EXPECT_EQ(Property(restarted, L"PaperColor"), kCream);
    EXPECT_EQ(Property(restarted, L"HyperlinkTooltipsVisible"), VARIANT_FALSE);
    EXPECT_EQ(Property(restarted, L"SingleClickHyperlink"), VARIANT_TRUE);
}

TEST_F(Dialogs, PreferencesFollowTheControlAndKeepTheUsersOtherEdits)
{
    // Starts from a stored paper color, so that ticking the own paper color box has something to
    // replace: the swatch turns to 192, 192, 192, and PAPER_COLOR_NONE is what ends up stored.
    UserInterfaceKey().SetDword(L"Paper Color", RGB(1, 2, 3));
    ShellHost host;
    DialogUser user;
    user.ThenClick(IDC_PREF_SINGLE_CLICK).ThenClick(IDC_PREF_OWN_PAPER_COLOR).Then([&](HWND dialog) {
        EXPECT_EQ(SwatchColor(dialog, IDC_PREF_PAPER_COLOR), RGB(192, 192, 192));
        host->_CndUpdateUiItem(Bstr(L"PREFERENCES"), Variant(RGB(9, 8, 7)), Variant(L"BACKGROUNDCOLOR"));
        // Neither of these may disturb the open dialog.
        host->ExecuteCommand(Bstr(L"PREFERENCES"));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // Meeting the dialog again shows that it stayed open. The background color set from outside
    // has arrived in it, and the earlier click on the single click box is kept and applied below.
    user.Then([&](HWND dialog) {
        EXPECT_EQ(host.ActiveWindow(), dialog);
        EXPECT_EQ(SwatchColor(dialog, IDC_PREF_BACKGROUND_COLOR), RGB(9, 8, 7));
        DialogUser::Click(dialog, IDC_PREF_APPLY);
    });
    host.Run(L"PREFERENCES");
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(StoredValue(L"Paper Color"), PAPER_COLOR_NONE);
    EXPECT_EQ(Property(host, L"SingleClickHyperlink"), VARIANT_FALSE);
    EXPECT_EQ(host.ActiveWindow(), host.ViewWindow());
}

TEST_F(Dialogs, PreferencesAreDiscardedOrRestoredOnlyOnRequest)
{
    ShellHost host;
    DialogUser user;
    // Restore opens a question. Cancel answers that question alone, so a fourth click is needed to
    // leave the preferences, and no restore request reaches the host.
    user.ThenClick(IDC_PREF_TOOLTIPS).ThenClick(IDC_PREF_RESTORE).ThenClick(IDCANCEL).ThenClick(IDC_PREF_DISCARD);
    host.Run(L"PREFERENCES");
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(Property(host, L"HyperlinkTooltipsVisible"), VARIANT_TRUE);
    EXPECT_EQ(host.Services().Count(HOST_SERVICE_RESTORE_DEFAULTS), 0u);

    host->put_BackColor(RGB(1, 2, 3));
    // Here OK both answers the question and closes the preferences, for no step is left to meet a
    // dialog that stayed open.
    user.ThenClick(IDC_PREF_RESTORE).ThenClick(IDOK);
    host.Run(L"PREFERENCES");
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(Property(host, L"BackColor"), 0x787878);
}

TEST_F(Dialogs, MissingFontsAreListedUntilTheUserSuppressesThem)
{
    ShellHost host({.dialogs = true});
    DialogUser user;
    user.ThenClick(IDC_MISSING_FONTS_SUPPRESS).Then([&](HWND dialog) {
        EXPECT_EQ(WindowText(dialog), L"Missing Fonts-missing-font.zpx");
        std::wstring listed;
        const auto readList = [](HWND window, LPARAM out) CALLBACK -> BOOL {
            wchar_t text[200]{};
            // The list is found by asking the children in turn for their row count; the first to
            // answer 1 ends the search.
            if (SendMessageW(window, LB_GETCOUNT, 0, 0) != 1) return TRUE;
            SendMessageW(window, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
            *reinterpret_cast<std::wstring*>(out) = text;
            return FALSE;
        };
        EnumChildWindows(dialog, readList, reinterpret_cast<LPARAM>(&listed));
        EXPECT_NE(listed.find(L"Quayside Engraved"), std::wstring::npos) << listed;
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    OpenSampleWithMissingFont(host);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(StoredValue(L"Suppress Missing Font Dialog"), 0u) << "only OK keeps the choice";

    for (const bool suppressed : {false, true}) {
        host.Forget();
        // The first round ticks the box and confirms. The second queues nothing, so a list that
        // opened in spite of the stored choice would fail the test.
        if (!suppressed) user.ThenClick(IDC_MISSING_FONTS_SUPPRESS).ThenClick(IDOK);
        OpenSampleWithMissingFont(host);
        ASSERT_TRUE(user.Finish());
        EXPECT_EQ(StoredValue(L"Suppress Missing Font Dialog"), 1u);
    }
}

TEST_F(Dialogs, TheMissingFontListClosesWithItsSheet)
{
    ShellHost host({.dialogs = true});
    DialogUser user;
    // No click follows: opening another document has to close the list.
    user.Then([&](HWND) { EXPECT_TRUE(host.Open(kThreeSheets)); });
    OpenSampleWithMissingFont(host);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(host.ActiveWindow(), host.ViewWindow());
}

TEST_F(Dialogs, AreClosedAndNotOpenedWhileTheirCommandIsDisabled)
{
    const std::pair<const wchar_t*, std::function<void(ShellHost&)>> cases[] = {
        {L"PREFERENCES", [](auto& host) { host.Run(L"PREFERENCES"); }},
        {L"MISSINGFONTS", [](auto& host) { OpenSampleWithMissingFont(host); }},
    };
    for (const auto& [command, open] : cases) {
        ShellHost host({.dialogs = true});
        const auto show = [&] { host->_CndShowUiItem(Bstr(command), Variant(true), Variant(0), Variant(0)); };
        HWND opened = nullptr;
        DialogUser user;
        user.Then([&](HWND dialog) {
            opened = dialog;
            // Disabling the command must close the dialog, and the show request right after it
            // must not open another.
            host->EnableCommand(Bstr(command), VARIANT_FALSE);
            show();
        });
        open(host);
        ASSERT_TRUE(user.Finish()) << Narrow(command, CP_UTF8);
        EXPECT_FALSE(IsWindow(opened));
        // With no step left, a dialog that opened now would fail the test.
        show();
        PumpMessages();
    }
}

TEST_F(Dialogs, KnowTheirItemsAsTheUsersLocaleReadsThem)
{
    // Each name differs from the item's own only by a soft hyphen, which the locale does not count.
    ShellHost host;
    DialogUser user;
    user.ThenClick(IDC_PREF_DISCARD);
    host->_CndShowUiItem(Bstr(L"PREF\u00adERENCES"), Variant(true), Variant(0), Variant(0));
    EXPECT_TRUE(user.Finish());

    host.Forget();
    host->_CndShowUiItem(Bstr(L"PRO\u00adGRESS"), Variant(true), Variant(0), Variant(0));
    // Like the commands' own item, it toggles no command.
    host->_CndShowUiItem(Bstr(L"COMM\u00adAND"), Variant(true), Variant(L"PAN"), Variant(0));
    PumpMessages();
    // With no visible child at that point the call returns the view itself, so a different window
    // is the progress display.
    EXPECT_NE(ChildWindowFromPointEx(host.ViewWindow(), {10, 10}, CWP_SKIPINVISIBLE), host.ViewWindow());
    EXPECT_EQ(host.Count("OnUpdateUiItem COMMAND 3 " + Narrow(L"COMM\u00adAND", CP_UTF8)), 0u)
        << testing::PrintToString(host.Log());
}

TEST_F(Dialogs, EndWhenTheHostClosesTheControlUnderThem)
{
    const std::function<void(ShellHost&)> openers[] = {
        [](auto& host) { host->ExecuteCommand(Bstr(L"PREFERENCES")); },
        [](auto& host) { host->put_SourcePath(Bstr(host.WriteFile("damaged"))); },
        [](auto& host) { host->put_SourcePath(Bstr(ProjectPath(L"samples\\protected.zpx"))); },
        [](auto& host) { host->put_SourcePath(Bstr(ProjectPath(L"samples\\missing-font.zpx"))); },
    };
    for (const auto& open : openers) {
        ShellHost host({.dialogs = true});
        DialogUser user;
        HWND opened = nullptr;
        user.Then([&](HWND dialog) {
            opened = dialog;
            host.Close();
        });
        open(host);
        ASSERT_TRUE(user.Finish());
        EXPECT_FALSE(IsWindow(opened));
        // A modal dialog disables its owner while it is open, so the top window must be enabled
        // again even though the control went away first.
        EXPECT_TRUE(IsWindowEnabled(host.TopWindow()));
    }
}

} // namespace
} // namespace mivra
