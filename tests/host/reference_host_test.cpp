#include "framework/bstr.h"
#include "framework/text.h"
#include "host/frame.h"
#include "resources/ids/shell.h"
#include "tests/support/test_environment.h"
#include "tests/ui/dialog_user.h"

namespace mivra {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kBlack = 0,
                   kWhite = RGB(255, 255, 255);

// A sheet is known by its paper, and a view by whether the black square at its right fills the window.
constexpr char kFirstDocument[] = R"(<zpx version="1">
  <sheet id="a" width="100" height="100" paper="#f00"/>
  <sheet id="b" width="100" height="100" paper="#0f0">
    <path d="M70,40 h20 v20 h-20 z"/>
  </sheet>
</zpx>)";
constexpr char kSecondDocument[] = R"(<zpx version="1"><sheet id="a" width="9" height="9" paper="#00f"/></zpx>)";

/// Works the host's windows through their menus, as a user does.
class ReferenceHost : public testing::Test {
protected:
    void SetUp() override
    {
        InitCommonControls();
        CreateInstance<IRecentFilesList>(CLSID_RecentFilesList)
            ->Add(Bstr(folder_.Write(L"second.zpx", kSecondDocument)));
        ASSERT_EQ(Frame::Open({folder_.Write(L"first.zpx", kFirstDocument), {}, {}}), S_OK);
        ASSERT_TRUE(Shows(kRed));
    }

    void TearDown() override
    {
        while (TopFrame()) DestroyWindow(TopFrame());
        EXPECT_TRUE(TakeQuitMessage());
    }

    static HWND TopFrame() { return FindWindowW(L"MivraHostFrame", nullptr); }

    static bool TakeQuitMessage()
    {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
            DispatchMessageW(&message);
        return message.message == WM_QUIT;
    }

    /// The window that the sheet is drawn in.
    static HWND View()
    {
        const RECT area = ClientRectOf(TopFrame());
        HWND view = FindWindowExW(TopFrame(), nullptr, L"MivraControlSite", nullptr);
        while (const HWND child = ChildWindowFromPointEx(view, {area.right / 2, area.bottom / 2}, CWP_SKIPINVISIBLE)) {
            if (std::exchange(view, child) == child) break;
        }
        return view;
    }

    /// Waits until loading has ended with this colour in the middle of the window.
    static bool Shows(COLORREF colour)
    {
        return PumpUntil([&] {
                   const RECT area = ClientRectOf(View());
                   return GetPixel(WindowDc(View()), area.right / 2, area.bottom / 2) == colour &&
                          !IsEnabled(L"&Stop Loading");
               }) &&
               (PumpMessages(), true);
    }

    /// How wide the sheet of this colour is drawn, along the middle row of the window.
    static int WidthOf(COLORREF colour)
    {
        const HWND view = View();
        const RECT area = ClientRectOf(view);
        const WindowDc dc(view);
        int width = 0;
        for (int x = 0; x < area.right; ++x) width += GetPixel(dc, x, area.bottom / 2) == colour;
        return width;
    }

    static std::pair<HMENU, UINT> FindItem(HMENU menu, std::wstring_view text)
    {
        for (int position = 0; position < GetMenuItemCount(menu); ++position) {
            wchar_t label[MAX_PATH] = L"";
            GetMenuStringW(menu, position, label, MAX_PATH, MF_BYPOSITION);
            if (const HMENU submenu = GetSubMenu(menu, position)) {
                SendMessageW(TopFrame(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), position);
                if (const auto found = FindItem(submenu, text); found.first) return found;
            } else if (const std::wstring_view shown = label; shown.substr(0, shown.find(L'\t')).ends_with(text)) {
                return {menu, GetMenuItemID(menu, position)};
            }
        }
        return {};
    }

    static UINT StateOf(std::wstring_view text)
    {
        const auto [menu, id] = FindItem(GetMenu(TopFrame()), text);
        EXPECT_TRUE(menu) << text.data();
        return GetMenuState(menu, id, MF_BYCOMMAND);
    }
    static bool IsEnabled(std::wstring_view text) { return !(StateOf(text) & MF_GRAYED); }
    static bool IsChecked(std::wstring_view text) { return StateOf(text) & MF_CHECKED; }

    static void Choose(std::wstring_view text)
    {
        ASSERT_TRUE(IsEnabled(text)) << text.data();
        SendMessageW(TopFrame(), WM_COMMAND, FindItem(GetMenu(TopFrame()), text).second, 0);
        PumpMessages();
    }

    /// The middle of sheet "b" is paper, until the sheet has been moved so that its square is there.
    static void ShowTheSquare()
    {
        const HWND view = GetFocus();
        const RECT area = ClientRectOf(view);
        SendMessageW(view, WM_LBUTTONDOWN, 0, MAKELPARAM(area.right / 2 + area.bottom * 3 / 10, 100));
        SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(area.right / 2, 100));
        SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(area.right / 2, 100));
        ASSERT_TRUE(Shows(kBlack));
    }

    TemporaryFolder folder_;
};

TEST_F(ReferenceHost, MenusAndToolbarFollowTheControl)
{
    EXPECT_EQ(WindowText(TopFrame()), L"Mivra Viewer - first.zpx");
    EXPECT_TRUE(IsEnabled(L"&Open..."));
    EXPECT_FALSE(IsEnabled(L"&Previous Sheet"));
    EXPECT_TRUE(IsChecked(L"Pa&n"));

    Choose(L"&Next Sheet");
    ASSERT_TRUE(Shows(kGreen));
    Choose(L"Zoom &Rectangle");
    EXPECT_FALSE(IsChecked(L"Pa&n"));
    const HWND toolbar = FindWindowExW(TopFrame(), nullptr, TOOLBARCLASSNAMEW, nullptr);
    const auto buttonState = [&](const wchar_t* text) {
        return SendMessageW(toolbar, TB_GETSTATE, FindItem(GetMenu(TopFrame()), text).second, 0);
    };
    EXPECT_EQ(buttonState(L"Zoom &Rectangle"), TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_EQ(buttonState(L"&Next Sheet"), 0);

    Choose(L"&Toolbar");
    EXPECT_FALSE(IsWindowVisible(toolbar));
}

TEST_F(ReferenceHost, DrawsTheContextMenuFromTheControlsEventGroup)
{
    const HWND view = GetFocus();
    SendMessageW(view, WM_RBUTTONUP, 0, 0);
    // The mnemonics of Go and Next Sheet, which the open menu will find in the queue.
    for (const WPARAM key : {'g', 'n'}) PostMessageW(view, WM_CHAR, key, 0);
    EXPECT_TRUE(Shows(kGreen));
}

TEST_F(ReferenceHost, PreviousAndNextViewLeadThroughViewsSheetsAndDocuments)
{
    EXPECT_FALSE(IsEnabled(L"Previous &View"));
    Choose(L"&Next Sheet");
    ASSERT_TRUE(Shows(kGreen));
    ShowTheSquare();
    Choose(folder_.Path() + L"second.zpx");
    ASSERT_TRUE(Shows(kBlue));

    for (const COLORREF colour : {kBlack, kGreen, kRed}) {
        Choose(L"Previous &View");
        ASSERT_TRUE(Shows(colour)) << std::hex << colour;
    }
    EXPECT_FALSE(IsEnabled(L"Previous &View"));
    EXPECT_EQ(WindowText(TopFrame()), L"Mivra Viewer - first.zpx");
    for (const COLORREF colour : {kGreen, kBlack, kBlue}) {
        Choose(L"Next Vie&w");
        ASSERT_TRUE(Shows(colour)) << std::hex << colour;
    }
    EXPECT_FALSE(IsEnabled(L"Next Vie&w"));
}

DialogUser::Step Close(const std::wstring& title)
{
    return [=](HWND dialog) {
        EXPECT_EQ(WindowText(dialog), title);
        DialogUser::Click(dialog, IDOK);
    };
}

TEST_F(ReferenceHost, EveryMenuItemRunsItsCommand)
{
    const int fitted = WidthOf(kRed);
    const auto flips = [](const wchar_t* item) {
        return [item](bool before) { EXPECT_NE(IsChecked(item), before) << Narrow(item, CP_UTF8); };
    };
    const struct {
        const wchar_t* item;
        std::function<void(bool checkedBefore)> check;
        DialogUser::Step user = nullptr;
    } cases[] = {
        // Without its paper, the sheet's paper colour fills the window.
        {L"&Paper Background",
         [](bool) { EXPECT_TRUE(!IsChecked(L"&Paper Background") && WidthOf(kRed) == ClientRectOf(View()).right); }},
        {L"&Paper Background", [&](bool) { EXPECT_TRUE(IsChecked(L"&Paper Background") && WidthOf(kRed) == fitted); }},
        {L"&Zoom In", [&](bool) { EXPECT_GT(WidthOf(kRed), fitted * 11 / 10); }},
        {L"&Fit to Window", [&](bool) { EXPECT_NEAR(WidthOf(kRed), fitted, 2); }},
        {L"Zoom &Out", [&](bool) { EXPECT_LT(WidthOf(kRed), fitted * 9 / 10); }},
        {L"&Last Sheet", [](bool) { EXPECT_TRUE(Shows(kGreen)); }},
        {L"&Previous Sheet", [](bool) { EXPECT_TRUE(Shows(kRed)); }},
        {L"&Next Sheet", [](bool) { EXPECT_TRUE(Shows(kGreen)); }},
        {L"&First Sheet", [](bool) { EXPECT_TRUE(Shows(kRed)); }},
        {L"&Reload Sheet", [](bool) { EXPECT_TRUE(Shows(kRed)); }},
        {L"&Zoom", [](bool) { EXPECT_TRUE(IsChecked(L"&Zoom") && !IsChecked(L"Pa&n")); }},
        {L"Pa&n", [](bool) { EXPECT_TRUE(IsChecked(L"Pa&n") && !IsChecked(L"&Zoom")); }},
        {L"&Hyperlinks", flips(L"&Hyperlinks")},
        {L"&Markups", flips(L"&Markups")},
        {L"&Help", nullptr, Close(L"Mouse and Keys")},
        {L"A&bout...", nullptr, Close(L"About")},
        {L"&Open...", [](bool) { EXPECT_TRUE(Shows(kBlue)); }, ChooseFile(L"", folder_.Path() + L"second.zpx")},
        {L"Save &As...", [&](bool) { EXPECT_EQ(ReadWholeFile(folder_.Path() + L"copy.zpx"), kSecondDocument); },
         ChooseFile(L"second.zpx", folder_.Path() + L"copy.zpx")},
    };
    for (const auto& [item, check, step] : cases) {
        DialogUser user;
        if (step) user.Then(step);
        const bool checked = IsChecked(item);
        Choose(item);
        ASSERT_TRUE(user.Finish()) << Narrow(item, CP_UTF8);
        if (check) check(checked);
    }

    SendMessageW(TopFrame(), WM_COMMAND, FindItem(GetMenu(TopFrame()), L"E&xit").second, 0);
    EXPECT_TRUE(TakeQuitMessage());
    EXPECT_FALSE(TopFrame());
    ASSERT_EQ(Frame::Open({folder_.Path() + L"first.zpx", {}, {}}), S_OK);
}

TEST_F(ReferenceHost, OptionsSurviveARestart)
{
    const ScopeExit forget([] {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, LR"(Software\Vantreel\ZPX Viewer\Preferences\User Interface)",
                           L"Paper Color");
    });
    DialogUser user;
    user.ThenClick(IDC_PREF_OWN_PAPER_COLOR).ThenClick(IDC_PREF_APPLY);
    Choose(L"&Options...");
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(Shows(kWhite));

    DestroyWindow(TopFrame());
    ASSERT_TRUE(TakeQuitMessage());
    ASSERT_EQ(Frame::Open({folder_.Path() + L"first.zpx", {}, {}}), S_OK);
    EXPECT_TRUE(Shows(kWhite));
}

TEST_F(ReferenceHost, ANewWindowShowsTheSameViewAndOutlivesTheFirst)
{
    Choose(L"&Next Sheet");
    ASSERT_TRUE(Shows(kGreen));
    ShowTheSquare();
    const HWND first = TopFrame();
    Choose(L"New &Window");
    DestroyWindow(first);
    EXPECT_FALSE(TakeQuitMessage());
    EXPECT_TRUE(Shows(kBlack));
}

} // namespace
} // namespace mivra
