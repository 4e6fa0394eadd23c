/*
 * Drives a viewer control inside a host that records every call and event, and checks how it
 * navigates: anchors turned into queries, views set by rectangle, history and help passed on to
 * the host's services, and the list of recent files. Most tests take the fixture's host with a
 * plan already open. The failure tests build their own hosts, each lacking a sheet, an activation
 * or a class.
 */
#include "control/anchor_url.h"
#include "tests/control/plan_fixture.h"
#include "tests/support/missing_class.h"

#include <cmath>

namespace mivra {
namespace {

using NavigationTest = PlanTest;

TEST(AnchorUrl, SplitsAtTheLastComma)
{
    // With two pages "#A,B,C" gives the view 'A,B' and the page 'C'. With one page the part after
    // the comma is dropped, so "#Plan,Two" asks for the view alone.
    const struct {
        const wchar_t* anchor;
        long pages;
        std::wstring query;
    } cases[] = {{L"#Plan", 2, L"?View='Plan'"},     {L"#A,B,C", 2, L"?View='A,B'&Page='C'"},
                 {L"#Plan,Two", 1, L"?View='Plan'"}, {L"#,Sheet 2", 2, L"?Page='Sheet 2'"},
                 {L"#Plan,", 2, L"?View='Plan'"},    {L"#", 2, L""}};
    for (const auto& [anchor, pages, query] : cases) EXPECT_EQ(RewriteAnchorUrl(anchor, pages), query);
}

TEST_F(NavigationTest, AnchorsLeadToViewsAndSheets)
{
    EXPECT_EQ(host->NavigateToUrl(Bstr(L"#Corner")), S_OK);
    EXPECT_EQ(ViewText(), L"Corner");
    EXPECT_EQ(host->NavigateToUrl(Bstr(L"#Middle,other")), S_OK);
    EXPECT_EQ(host.PageName(), L"other");
    EXPECT_EQ(ViewText(), L"Middle");
}

TEST_F(NavigationTest, SetViewShowsARectangleAndTellsTheHost)
{
    // A rectangle without width and one with a NaN are refused before the host is told anything,
    // so the count of _SetDirty is still 0 here and exactly 1 after the valid call.
    EXPECT_EQ(host->SetView(0, 0, 0, 10), E_INVALIDARG);
    EXPECT_EQ(host->SetView(0, 0, NAN, 10), E_INVALIDARG);
    EXPECT_EQ(host.Services().Count("_SetDirty"), 0u);
    EXPECT_EQ(host->SetView(10, 10, 50, 40), S_OK);
    EXPECT_EQ(host.ViewPixel(600, 20), kPlanRed);
    EXPECT_EQ(host.Services().Count("_SetDirty"), 1u);
}

TEST_F(NavigationTest, SetViewMakesItsViewThroughTheClass)
{
    const auto missing = MissingClass::Install(CLSID_CVnPageView);
    // The failure to create the view comes back as E_OUTOFMEMORY, not as the class error, and the
    // host is not marked dirty.
    EXPECT_EQ(host->SetView(10, 10, 50, 40), E_OUTOFMEMORY);
    EXPECT_EQ(host.Services().Count("_SetDirty"), 0u);
}

TEST_F(NavigationTest, TheHostKeepsTheHistory)
{
    host.Services().atStart = false;
    EXPECT_EQ(host->_SaveHistory(), S_OK);
    EXPECT_EQ(Settled({"* COMMAND * NEXTVIEW", "* COMMAND * PREVIOUSVIEW"}),
              (EventLog{"OnUpdateUiItem COMMAND 2 NEXTVIEW", "OnUpdateUiItem COMMAND 1 PREVIOUSVIEW"}));
    host->_GoBack();
    host->_GoForward();
    host->_ShowHelp(Bstr(L"zoom"));
    // The whole log is compared, so an extra call or another order fails. The service is requested
    // once, after _SaveHistory.
    EXPECT_EQ(host.Services().calls,
              (EventLog{"_SaveHistory", "RequestService 12", "_GoBack", "_GoForward", "_ShowHelp zoom"}));
}

TEST(Navigation, FailsWithoutASheetOrAHost)
{
    RecordingHost empty({.services = true, .frameHandler = true});
    EXPECT_EQ(empty->_SaveHistory(), E_FAIL);
    // Without a sheet the call fails before it reaches the host's service.
    EXPECT_EQ(empty.Services().Count("_SaveHistory"), 0u);
    EXPECT_EQ(empty->SetView(0, 0, 1, 1), E_FAIL);

    RecordingHost bare({.activate = false});
    EXPECT_EQ(bare->_GoBack(), E_FAIL);
    EXPECT_EQ(bare->_ShowHelp(nullptr), E_FAIL);

    // The control keeps the helper's class once it has it, so the class is missing from the start.
    const auto missing = MissingClass::Install(CLSID_HostHelper);
    RecordingHost loaded({.services = true, .frameHandler = true});
    ASSERT_TRUE(loaded.Open(kThreeSheets));
    for (const auto member : {&IVnViewer::_SaveHistory, &IVnViewer::_GoBack, &IVnViewer::_GoForward})
        EXPECT_EQ((loaded.Viewer()->*member)(), REGDB_E_CLASSNOTREG);
    // The history calls pass on the class error, while _ShowHelp turns it into E_FAIL.
    EXPECT_EQ(loaded->_ShowHelp(Bstr(L"zoom")), E_FAIL);
}

TEST_F(NavigationTest, RecentFilesFollowAReset)
{
    const std::wstring path = host.WriteFile(kPlan);
    ASSERT_TRUE(host.OpenFile(path));
    const EventLog items = host.Log({"OnUpdateUiItem MRU"});
    ASSERT_GE(items.size(), 3u);
    EXPECT_LE(items.size(), 9u);
    // Item 0 comes first with an empty text; the files start at item 1, the newest in front.
    EXPECT_EQ(items[0], "OnUpdateUiItem MRU 0 ");
    EXPECT_EQ(TextOf(host.Last("OnUpdateUiItem MRU 1")->arguments[2]), path);
}

} // namespace
} // namespace mivra
