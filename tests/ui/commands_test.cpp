#include "resources/ids/commands.h"
#include "support/viewer_access.h"
#include "tests/ui/dialog_user.h"
#include "tests/ui/shell_host.h"

#include <algorithm>

namespace mivra {
namespace {

using Commands = ShellTest;

constexpr COLORREF kRed = RGB(255, 0, 0);

double ViewWidth(const RecordingHost& host)
{
    const Variant view = GetProperty(host.Viewer(), L"View");
    const auto edge = [&](const wchar_t* name) { return *NumberOf(GetProperty(ObjectOf<IDispatch>(view), name)); };
    return edge(L"Right") - edge(L"Left");
}

TEST_F(Commands, ANewControlReportsItsStatesInOrder)
{
    UserInterfaceKey().SetDword(L"Navigator Pane Hidden", 1);
    ShellHost host({.activate = false, .frameHandler = true});
    ASSERT_EQ(host.Activate(), S_OK);
    PumpMessages();

    std::string states;
    for (const std::string& line : host.Log({"OnUpdateUiItem COMMAND"}))
        states += line.substr(std::size("OnUpdateUiItem COMMAND")) + ", ";
    const std::string expected =
        "2 INITIAL, 1 OPEN, 1 OPEN, 2 PRINT, 1 QUIT, 1 COPY, 1 SELECT, 1 PAN, 1 ZOOM, 1 ZOOMRECT, 1 FITTOWINDOW, "
        "2 PREVIOUSVIEW, 2 NEXTVIEW, 2 VIEWS, 2 LAYERS, 1 PREFERENCES, 1 HELP, 1 ABOUT, 2 SAVEAS, 1 QUIT, 1 FILEMENU, "
        "1 EDITMENU, 1 VIEWMENU, 1 TOOLSMENU, 1 HELPMENU, 2 CM_ROLLOVER, 1 NAVIGATION, 1 TOOLBAR, 3 TOOLBAR, 3 PAPER, "
        "4 HYPERLINKS, 4 TILES, 3 MARKUPS, 1 NAVIGATIONPANE, 4 NAVIGATIONPANE, ";
    EXPECT_EQ(states.substr(0, expected.size()), expected);
    EXPECT_TRUE(host.Last("OnShowUiItem COMMAND true OPEN"));
    EXPECT_TRUE(host.Last("OnShowUiItem COMMAND false MODELBAND"));
    EXPECT_FALSE(host.Last("OnUpdateUiItem COMMAND * FULLVIEW"));
}

TEST_F(Commands, ABareHostGetsFullViewAndIsNotAskedAboutANavigatorOnceDocked)
{
    // From now on, no control of this program asks its host whether it has a navigator of its own.
    ShellHost first;
    first.Enable(L"DOCKNAVIGATOR");
    first.Run(L"DOCKNAVIGATOR");
    ShellHost host({.activate = false});
    ASSERT_EQ(host.Activate(), S_OK);
    PumpMessages();
    EXPECT_TRUE(host.Last("OnShowUiItem COMMAND false OPEN"));
    EXPECT_EQ(host.Log({"OnUpdateUiItem COMMAND * OPEN"}),
              (EventLog{"OnUpdateUiItem COMMAND 2 OPEN", "OnUpdateUiItem COMMAND 1 OPEN"}));
    EXPECT_TRUE(host.Last("OnUpdateUiItem COMMAND 1 FULLVIEW"));
    EXPECT_EQ(host.Log({"OnUpdateUiItem COMMAND * DOCKNAVIGATOR"}), EventLog{});
}

TEST_F(Commands, RaiseTheirItems)
{
    const struct {
        const wchar_t* command;
        long argument;
        const char* event;
    } cases[] = {
        {L"PREFERENCES", 0, "OnShowUiItem PREFERENCES true 0"},
        {L"PRINT", 0, "OnShowUiItem PRINT true 0"},
        {L"HELP", 0, "OnShowUiItem HELP true 0"},
        {L"BOOKMARKS", 0, "OnShowUiItem BOOKMARKS true 0"},
        {L"THUMBNAILS", 0, "OnShowUiItem THUMBNAILS true 0"},
        {L"SHEETS", 0, "OnShowUiItem SHEETS true 0"},
        {L"MARKUPSTAB", 0, "OnShowUiItem MARKUPSTAB true 0"},
        {L"OBJECTPROPERTIES", 0, "OnShowUiItem OBJECTPROPERTIES true 0"},
        {L"SHEETPROPERTIES", 0, "OnShowUiItem SHEETPROPERTIES true 0"},
        {L"MARKUPPROPERTIES", 0, "OnShowUiItem MARKUPPROPERTIES true 0"},
        {L"CLOSEPOPUPS", 0, "OnShowUiItem CLOSEPOPUPS true 0"},
        {L"SHOWDROPDOWN", -7, "OnShowUiItem SHOWDROPDOWN 0 -7"},
        {L"CLOSEFILE", 0, "OnUpdateUiItem UISTATEGROUP 0 FILECLOSE"},
        {L"FILEMENU", 0, "OnUpdateUiItem MENUBAR 0"},
        {L"EDITMENU", 0, "OnUpdateUiItem MENUBAR 1"},
        {L"VIEWMENU", 0, "OnUpdateUiItem MENUBAR 2"},
        {L"TOOLSMENU", 0, "OnUpdateUiItem MENUBAR 3"},
        {L"HELPMENU", 0, "OnUpdateUiItem MENUBAR 4"},
        {L"NAVIGATION", 0, "OnShowUiItem NAVIGATION true"},
        {L"NAVIGATION", 0, "OnShowUiItem NAVIGATION false"},
        {L"NAVIGATION", kSwitchOff, "OnShowUiItem NAVIGATION false"},
        {L"CLOSEUIDIALOGS", 0, "OnShowUiItem NAVIGATION false"},
        {L"NAVIGATIONPANE", 0, "OnShowUiItem NAVIGATIONPANE false"},
        {L"NAVIGATIONPANE", 0, "OnShowUiItem NAVIGATIONPANE true"},
        {L"NAVIGATIONPANE", kSwitchOn, "OnShowUiItem NAVIGATIONPANE true"},
        {L"LAYERS", 0, "OnUpdateUiItem OPENBAND 1 LAYERSBAND"},
        {L"LAYERS", 0, "OnShowUiItem NAVIGATION true"},
        {L"VIEWS", kSwitchOff, "OnUpdateUiItem OPENBAND 0 VIEWSBAND"},
        {L"STANDARDTOOLS", 2, "OnExecuteCommandEx ZOOMRECT"},
        {L"DOCKNAVIGATOR", 0, "OnUpdateUiItem COMMAND 3 DOCKNAVIGATOR"},
    };
    ShellHost host;
    host.Veto("OnShowUiItem");
    for (const auto& [command, argument, event] : cases) {
        host.Enable(command);
        host.Forget();
        host.Run(command, argument);
        EXPECT_EQ(host.Count(event), 1u) << event << " among " << testing::PrintToString(host.Log());
    }
}

TEST_F(Commands, AskTheHostForItsServices)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"ABOUT", "RequestService 10"},    {L"OPEN", "RequestService 11"}, {L"UPDATE", "RequestService 27"},
        {L"FULLVIEW", "RequestService 14"}, {L"HELP", "_ShowHelp"},         {L"VIEWNEWWINDOW", "RequestService 14"},
        {L"PREVIOUSVIEW", "_GoBack"},       {L"NEXTVIEW", "_GoForward"},    {L"FITTOWINDOW", "_SaveHistory"},
    };
    ShellHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host->ShowCommand(Bstr(L"OPEN"), VARIANT_TRUE);
    for (const auto& [command, call] : cases) {
        host.Forget();
        host.Enable(command);
        host.Run(command);
        EXPECT_EQ(host.Services().Count(call), 1u)
            << call << " among " << testing::PrintToString(host.Services().calls);
    }

    host.Forget();
    ViewerState::SetState(host.Viewer(), VIEWER_STATE_PRINTING);
    host.Run(L"OPEN");
    ViewerState::ClearState(host.Viewer(), VIEWER_STATE_PRINTING);
    EXPECT_EQ(host.Services().Count(HOST_SERVICE_OPEN), 0u);
}

TEST_F(Commands, FlipDisplayProperties)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"MARKUPS", L"MarkupsVisible"}, {L"HYPERLINKS", L"HighlightLinks"}, {L"PAPER", L"PaperVisible"},
        {L"TOOLBAR", L"ToolbarVisible"}, {L"TILES", L"TilesVisible"},
    };
    ShellHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host->put__TilesEnabled(VARIANT_TRUE);
    for (const auto& [command, property] : cases) {
        const auto read = [&] { return IntegerOf(GetProperty(host.Viewer(), property)).value() != 0; };
        const bool before = read();
        for (const bool expected : {!before, before}) {
            host.Run(command);
            EXPECT_EQ(read(), expected) << command;
        }
    }
}

TEST_F(Commands, StepThroughTheSheets)
{
    ShellHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    const std::pair<const wchar_t*, const wchar_t*> steps[] = {
        {L"NEXT", L"b"},  {L"NEXTPAGE", L"c"},     {L"NEXTPAGE", L"c"}, {L"PREVIOUS", L"b"},
        {L"FIRST", L"a"}, {L"PREVIOUSPAGE", L"a"}, {L"LAST", L"c"},     {L"PREVIOUSPAGE", L"b"},
    };
    for (const auto& [command, sheet] : steps) {
        host.Run(command);
        ASSERT_TRUE(host.WaitUntilLoaded());
        PumpMessages();
        EXPECT_EQ(host.PageName(), sheet) << command;
        EXPECT_EQ(host.IsEnabled(L"NEXT"), host.PageName() != L"c");
        EXPECT_EQ(host.IsEnabled(L"FIRST"), host.PageName() != L"a");
    }
}

TEST_F(Commands, ZoomAndFitChangeTheView)
{
    ShellHost host;
    host.Run(L"ZOOMIN");
    ASSERT_TRUE(host.Open(kThreeSheets));
    const double fitted = ViewWidth(host);
    host.Run(L"ZOOMIN");
    EXPECT_LT(ViewWidth(host), fitted * 0.95);
    host.Run(L"FITTOWINDOW");
    EXPECT_NEAR(ViewWidth(host), fitted, 0.01);
    host.Run(L"ZOOMOUT");
    EXPECT_GT(ViewWidth(host), fitted * 1.05);
}

TEST_F(Commands, ChooseToolsButNotSelectOnASheetWithoutObjects)
{
    ShellHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host.Enable(L"SELECT");
    host.Forget();
    for (const wchar_t* command : {L"ZOOM", L"ZOOMRECT", L"SELECT", L"ACCEL_PANTOOL"}) host.Run(command);
    EXPECT_EQ(host.Log({"OnUpdateUiItem COMMAND 3"}),
              (EventLog{"OnUpdateUiItem COMMAND 3 ZOOM", "OnUpdateUiItem COMMAND 3 ZOOMRECT",
                        "OnUpdateUiItem COMMAND 3 PAN"}));

    ASSERT_TRUE(host.OpenFile(ProjectPath(L"samples\\office.zpx")));
    host.Run(L"SELECT");
    EXPECT_TRUE(host.Last("OnUpdateUiItem COMMAND 3 SELECT"));
}

TEST_F(Commands, ReloadDrawsTheSheetAgainAndAVetoChangesNothing)
{
    ShellHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host.Forget();
    host.Run(L"RELOAD");
    ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem SHEET page:a 0"));
    EXPECT_EQ(host.Count("OnUnloadItem SHEET"), 1u);
    EXPECT_EQ(host.ViewPixel(320, 240), kRed);

    host.Forget();
    host.Veto("OnUnloadItem SHEET");
    const ULONG state = ViewerState::GetState(host.Viewer());
    host.Run(L"RELOAD");
    EXPECT_EQ(host.Count("OnUnloadItem SHEET"), 1u);
    EXPECT_EQ(ViewerState::GetState(host.Viewer()), state);
    InvalidateRect(host.ViewWindow(), nullptr, FALSE);
    EXPECT_EQ(host.ViewPixel(320, 240), kRed);
}

TEST_F(Commands, AbortEndsALoad)
{
    ShellHost host;
    host.Once("OnBeginLoadItem DOCUMENT",
              [&](auto&) { SendMessageW(host.ViewWindow(), WM_COMMAND, COMMAND_ID_ABORT, 0); });
    host.Enable(L"ABORT");
    ASSERT_EQ(host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets))), S_OK);
    ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem DOCUMENT"));
    EXPECT_EQ(IntegerOf(host.Last("OnEndLoadItem DOCUMENT")->arguments[2]), -22);
}

TEST_F(Commands, AbortPageEndsASheetsLoad)
{
    ShellHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host.Forget();
    host->put_Page(Variant(2));
    SendMessageW(host.ViewWindow(), WM_COMMAND, COMMAND_ID_ABORTPAGE, 0);
    PumpMessages();
    EXPECT_FALSE(ViewerState::IsInState(host.Viewer(), VIEWER_STATE_LOADING_PAGE | VIEWER_STATE_PAGE_LOADED));
}

TEST_F(Commands, InABareHostOpenAndSaveAsUseTheFileDialogs)
{
    RecordingHost host;
    const TemporaryFolder folder;
    DialogUser user;
    user.Then(ChooseFile(L"", folder.Write(L"plan.zpx", kThreeSheets)));
    host->ShowCommand(Bstr(L"OPEN"), VARIANT_TRUE);
    host->ExecuteCommand(Bstr(L"OPEN"));
    ASSERT_TRUE(user.Finish());
    ASSERT_TRUE(host.WaitUntilLoaded());

    user.Then(ChooseFile(L"plan.zpx", folder.Path() + L"copy.zpx"));
    host->ExecuteCommand(Bstr(L"SAVEAS"));
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(ReadWholeFile(folder.Path() + L"copy.zpx"), kThreeSheets);
}

TEST_F(Commands, RecentFilesGoToTheHostAndOnlyRealOnes)
{
    ShellHost host;
    const std::wstring path = host.WriteFile(kThreeSheets);
    ASSERT_TRUE(host.OpenFile(path));
    host.Forget();
    for (const long position : {0, 9, 2, 1}) host.Run(L"MRU", position);
    EXPECT_EQ(host.Services().calls, EventLog{"SourcePath " + Narrow(path, CP_UTF8)});
}

TEST_F(Commands, QuitClosesOnlyAHostThatAllowsIt)
{
    for (const bool allowed : {false, true}) {
        Window frame;
        frame.Create({L"QuitTarget"}, HWND_MESSAGE, {}, 0);
        ShellHost host({.frameHandler = true}, {{HOST_SERVICE_FLAG5, int{allowed}},
                                                {HOST_SERVICE_QUIT_WINDOW, Variant::Handle(frame.Handle())}});
        host.Run(L"QUIT");
        EXPECT_EQ(frame.Exists(), !allowed);
    }
}

TEST_F(Commands, TheStartupPageIsSuppressedForTheHostsProduct)
{
    ShellHost().Run(L"SUPPRESSSTARTUPPAGE");
    EXPECT_EQ(StoredValue(L"Suppress Startup Page"), 1u);
}

TEST_F(Commands, AHostsOwnNavigatorTakesThePlaceOfTheWindow)
{
    // Only VARIANT_TRUE says that the host has one.
    for (const auto& [answer, shown] : {std::pair(Variant(true), "OnShowUiItem NAVIGATIONPANE true 0"),
                                        std::pair(Variant(1), "OnShowUiItem NAVIGATION true 0")}) {
        ShellHost asked({}, {{HOST_SERVICE_HAS_NAVIGATOR, answer}});
        asked.Run(L"NAVIGATION", kSwitchOn);
        EXPECT_EQ(asked.Log({"OnShowUiItem NAVIGATION", "OnShowUiItem NAVIGATIONPANE"}), EventLog{shown});
    }

    ShellHost host({}, {{HOST_SERVICE_HAS_NAVIGATOR, true}});

    // Without a sheet there are no layers, so only the navigator opens.
    host.Forget();
    host.Run(L"LAYERS");
    EXPECT_TRUE(host.Last("OnShowUiItem NAVIGATIONPANE true"));
    EXPECT_FALSE(host.Last("OnUpdateUiItem OPENBAND"));
}

TEST_F(Commands, RunOnlyWhenNothingStandsInTheWay)
{
    const struct {
        const char* obstacle;
        std::function<void(ShellHost&)> arrange;
        WORD source;
        size_t offered;
        size_t ran;
    } cases[] = {
        {"none", [](auto&) {}, 0, 1, 1},
        {"disabled", [](auto& host) { host.Enable(L"ABOUT", false); }, 0, 1, 0},
        {"enabled with 1", [](auto& host) { host->EnableCommand(Bstr(L"ABOUT"), 1); }, 0, 1, 0},
        {"hidden", [](auto& host) { host->ShowCommand(Bstr(L"ABOUT"), VARIANT_FALSE); }, 0, 1, 0},
        {"taken by the host", [](auto& host) { host.Veto("OnCommand"); }, 0, 1, 0},
        {"a notification", [](auto&) {}, 3, 1, 0},
        {"an abort", [](auto& host) { ViewerState::SetState(host.Viewer(), VIEWER_STATE_ABORTING_PAGE); }, 0, 0, 0},
        {"closed by the host", [](auto& host) { host.On("OnCommand", [&](auto&) { host.Close(); }); }, 0, 1, 0},
    };
    for (const auto& [obstacle, arrange, source, offered, ran] : cases) {
        ShellHost host;
        arrange(host);
        SendMessageW(host.ViewWindow(), WM_COMMAND, MAKEWPARAM(COMMAND_ID_ABOUT, source), 0);
        EXPECT_EQ(host.Count("OnCommand"), offered) << obstacle;
        EXPECT_EQ(host.Services().Count(HOST_SERVICE_ABOUT), ran) << obstacle;
    }
}

/// Has the user's web browser write each address that it is asked to open into a file.
class BrowserStandIn : Immovable {
public:
    BrowserStandIn()
    {
        LONG bytes = sizeof original_;
        RegQueryValueW(HKEY_CLASSES_ROOT, kKey, original_, &bytes);
        const std::wstring command = L"cmd.exe /c echo %1>> \"" + Output() + L'"';
        EXPECT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, kKey, REG_SZ, command.c_str(), 0), ERROR_SUCCESS);
    }
    ~BrowserStandIn() { RegSetValueW(HKEY_CLASSES_ROOT, kKey, REG_SZ, original_, 0); }

    /// The addresses opened so far, once as many as expected have arrived.
    std::string Opened(size_t expected) const
    {
        std::string opened;
        EXPECT_TRUE(PumpUntil([&] {
            opened = ReadWholeFile(Output());
            return std::ranges::count(opened, '\n') >= static_cast<ptrdiff_t>(expected);
        }));
        return opened;
    }

private:
    static constexpr wchar_t kKey[] = LR"(https\shell\open\command)";
    std::wstring Output() const { return folder_.Path() + L"opened.txt"; }

    TemporaryFolder folder_;
    wchar_t original_[MAX_PATH] = L"";
};

TEST_F(Commands, TheProductPagesOpenInTheBrowserAndTheMarkupOfferAsksFirst)
{
    ShellHost host;
    const BrowserStandIn browser;
    DialogUser user;
    user.ThenClick(IDNO).ThenClick(IDYES);
    host.Run(L"MARKUPSELL");
    host.Run(L"MARKUPSELL");
    ASSERT_TRUE(user.Finish());
    constexpr char kMarkupPage[] = "https://www.example.com/mivra/markup\r\n";
    EXPECT_EQ(browser.Opened(1), kMarkupPage);
    host.Run(L"LOGO");
    EXPECT_EQ(browser.Opened(2), std::string(kMarkupPage) + "https://www.example.com/mivra\r\n");
}

} // namespace
} // namespace mivra
