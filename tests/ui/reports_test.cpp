#include "resources/ids/shell.h"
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

DialogUser::Step TypePassword(const ShellHost& host, const wchar_t* password)
{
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
    EXPECT_EQ(Reported(host, 3, -5, L"Read", -3), ResourceText(host, 115) + L"  [Read]");
    EXPECT_EQ(Reported(host, 1, 0x80004010, L"Read", 12), ResourceText(host, 125) + L"  [Read:12]");
    EXPECT_EQ(Reported(host, 2, 16), L"002-00000010");
    EXPECT_EQ(Reported(host, 3, -26), L"003-0000001A");
    EXPECT_EQ(Reported(host, 3, LONG_MIN), L"003-80000000");
    EXPECT_FALSE(Reported(host, 1, ERROR_ACCESS_DENIED).starts_with(L"001-"));
}

TEST_F(Reports, EveryKnownErrorHasAText)
{
    ShellHost host;
    int known = 0;
    const std::pair<long, long> ranges[] = {{1, 0x80004000}, {2, 0}, {3, 0}, {6, 0x8000}};
    for (const auto& [group, first] : ranges) {
        for (long code = first; code < first + 0x30; ++code) {
            const auto id = FindErrorStringId(group, code);
            if (!id) continue;
            ++known;
            const std::wstring text = Reported(host, group, code);
            EXPECT_TRUE(ResourceText(host, *id).starts_with(text)) << *id;
            EXPECT_EQ(text.find(L'%'), std::wstring::npos) << *id;
        }
    }
    EXPECT_EQ(known, 77);
}

TEST_F(Reports, ADamagedFileShowsAnErrorAndASoundOneThenOpens)
{
    ShellHost host({.dialogs = true});
    DialogUser user;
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
        host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets)));
        DialogUser::Click(dialog, IDOK);
    });
    host->put_SourcePath(Bstr(host.WriteFile("not a document")));
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(host.Last("OnExecuteCommandEx ABORT"));
    EXPECT_TRUE(host.WaitUntilLoaded());
}

TEST_F(Reports, AWarningAboutALoadLetsTheUserChoose)
{
    ShellHost host({.dialogs = true});
    ASSERT_TRUE(host.Open(kThreeSheets));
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
    const DialogUser nobody;
    const auto text = [&](const char* pattern) {
        return GetText(ObjectOf<IVnInfoItem>(host.Last(pattern)->arguments[2]), &IVnInfoItem::get_Value);
    };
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
    user.Then([&](HWND box) {
        EXPECT_EQ(WindowText(box), ResourceText(host, IDS_PASSWORD_REQUIRED));
        PostMessageW(box, WM_CLOSE, 0, 0);
    });
    user.Then(TypePassword(host, L"harbour"));
    EXPECT_TRUE(host.OpenFile(ProjectPath(L"samples\\protected.zpx")));
    EXPECT_TRUE(user.Finish());
    for (const std::string& event : host.Log()) EXPECT_EQ(event.find("harbo"), std::string::npos) << event;
}

TEST_F(Reports, ADeclinedPasswordEndsTheLoadQuietly)
{
    ShellHost host;
    DialogUser user;
    user.ThenClick(IDCANCEL);
    host->put_SourcePath(Bstr(ProjectPath(L"samples\\protected.zpx")));
    ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem DOCUMENT"));
    EXPECT_FALSE(host.Last("OnShowUiItem ERROR"));
    EXPECT_EQ(host.PageName(), L"");
}

} // namespace
} // namespace mivra
