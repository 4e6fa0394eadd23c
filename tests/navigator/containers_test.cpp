/*
 * Holds the navigation and properties containers to the same expectations by looping over
 * kContainers, and checks the page navigator control by itself at the end. In a container test, a
 * RecordingHost supplies the viewer and logs its events, while a fresh HostedPane per table row
 * supplies the control. Commands go in as window messages, key presses or calls by name, and
 * results are read back from the visible child windows and the host's log. Events are cleared
 * before a step whose exact count or log matters, because one host serves both rows.
 */
#include "framework/dispatch.h"
#include "idl/panes.h"
#include "resources/ids/navigator.h"
#include "resources/ids/panes.h"
#include "resources/ids/property_panes.h"
#include "support/com_helpers.h"
#include "support/viewer_state.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"

#include <commctrl.h>

namespace mivra {
namespace {

// The order of the panes is the order in which the next-pane command steps, with the first
// following the last. classId is a reference, so it has to name an object that outlives the table.
// escape is the text under which the host's log shows the command that the Escape key causes.
struct Container {
    const CLSID& classId;
    std::vector<std::pair<const wchar_t*, int>> panes;
    const char* escape;
    /// The list of the first pane.
    int firstList;
};

const Container kContainers[] = {
    {CLSID_CNavigationCtrl,
     {{L"SHEETS", IDC_SHEET_LIST_PANE},
      {L"THUMBNAILS", IDC_THUMBNAILS_PANE},
      {L"BOOKMARKS", IDC_BOOKMARKS_PANE},
      {L"MARKUPSTAB", IDC_MARKUPS_PANE}},
     "OnExecuteCommandEx NAVIGATION",
     IDC_SHEET_LIST},
    {CLSID_CPropertiesCtrl,
     {{L"SHEETPROPERTIES", IDC_SHEET_PROPERTIES_PANE},
      {L"OBJECTPROPERTIES", IDC_OBJECT_PROPERTIES_PANE},
      {L"MARKUPPROPERTIES", IDC_MARKUP_PROPERTIES_PANE}},
     "OnExecuteCommandEx PROPERTIES",
     IDC_PROPERTY_LIST},
};

/// The items whose pane can be seen.
std::vector<int> ShownItems(const HostedPane& hosted, const Container& container)
{
    std::vector<int> shown;
    // The item holds the pane's window as its child. An item whose pane has no window yet yields
    // null here and counts as hidden. The result keeps the table's order, so comparing it with a
    // vector of one item also proves that the other panes are hidden.
    for (const auto& [name, item] : container.panes)
        if (IsWindowVisible(GetWindow(hosted.Item(item), GW_CHILD))) shown.push_back(item);
    return shown;
}

TEST(Containers, ShowOnePaneAtATimeAndStepThroughThem)
{
    RecordingHost host({.services = true, .frameHandler = true});
    ASSERT_TRUE(host.OpenFile(ProjectPath(L"samples\\office.zpx")));
    for (const Container& container : kContainers) {
        HostedPane hosted(container.classId);
        // An object that is not a viewer is refused, and the refusal must not stop the proper
        // binding that follows.
        EXPECT_EQ(hosted.Bind(CreateInfoItem()), E_FAIL);
        ASSERT_EQ(hosted.Bind(host.Viewer()), S_OK);
        const auto showPane = [&](const wchar_t* name) {
            return CallMethod(hosted.As<IDispatch>(), L"ShowPane", {name});
        };
        const auto step = [&](int command) {
            SendMessageW(hosted.Handle(), WM_COMMAND, command, 0);
            PumpMessages();
            return ShownItems(hosted, container);
        };
        host.ClearEvents();
        // Binding alone shows no pane, so there is nothing to step from and no command may reach
        // the host.
        step(ID_CONTAINER_NEXT_PANE);
        EXPECT_EQ(host.Count("OnExecuteCommandEx"), 0u) << "no pane is current yet";

        // Names are compared as the user's locale reads them: an invisible soft hyphen does not count, case does.
        const std::wstring first = container.panes[0].first,
                           hyphenated = first.substr(0, 1) + L"\u00AD" + first.substr(1);
        std::wstring lowerSecond = container.panes[1].first;
        CharLowerW(lowerSecond.data());
        EXPECT_EQ(showPane(hyphenated.c_str()), S_OK);
        EXPECT_EQ(ShownItems(hosted, container), std::vector{container.panes[0].second});
        // Neither name matches a pane, yet the call succeeds and the shown pane stays. The
        // lower-case name is the second pane's, so a comparison that ignored case would bring that
        // pane up and fail the next check.
        for (const wchar_t* other : {L"UNKNOWN", lowerSecond.c_str()}) EXPECT_EQ(showPane(other), S_OK);
        EXPECT_EQ(ShownItems(hosted, container), std::vector{container.panes[0].second});
        // The focus starts on the container itself, so finding it inside the new pane after a step
        // shows that the step moved it.
        SetFocus(hosted.Handle());
        // Counting one past the last index makes the step wrap: with four panes, i runs from 1 to
        // 4 and the expected indices are 1, 2, 3, 0.
        for (size_t i = 1; i <= container.panes.size(); ++i) {
            const int item = container.panes[i % container.panes.size()].second;
            EXPECT_EQ(step(ID_CONTAINER_NEXT_PANE), std::vector{item});
            EXPECT_TRUE(IsChild(hosted.Item(item), GetFocus()));
        }
        // The loop ended on the first pane, so one step back wraps to the last.
        EXPECT_EQ(step(ID_CONTAINER_PREVIOUS_PANE), std::vector{container.panes.back().second});

        // The state belongs to the viewer that both containers share, so it has to be cleared
        // before the next row opens its own pane.
        ViewerState::SetState(host.Viewer(), VIEWER_STATE_ABORTING_DOCUMENT);
        EXPECT_EQ(showPane(container.panes[0].first), E_FAIL);
        ViewerState::ClearState(host.Viewer(), VIEWER_STATE_ABORTING_DOCUMENT);
    }
}

TEST(Containers, OnlyThePropertiesTakeTheFocusFromEveryWindowWhileTheyHaveNoWindow)
{
    RecordingHost host({.services = true, .frameHandler = true});
    for (const Container& container : kContainers) {
        HostedPane hosted(container.classId, false);
        // Showing a pane succeeds even without a window.
        ASSERT_EQ(CallMethod(hosted.As<IDispatch>(), L"ShowPane", {container.panes[0].first}), S_OK);
        SetFocus(host.TopWindow());
        ASSERT_EQ(GetFocus(), host.TopWindow());
        EXPECT_EQ(CallMethod(hosted.As<IDispatch>(), L"SetFocus"), S_OK);
        // This compares two truths: the properties must leave no window of this thread with the
        // focus, and the navigation must leave it with some window.
        EXPECT_EQ(GetFocus() == nullptr, container.classId == CLSID_CPropertiesCtrl);
    }
}

TEST(Containers, GiveTheirViewerToThePanesOfEveryWindowTheyMake)
{
    RecordingHost host({.services = true, .frameHandler = true});
    ASSERT_TRUE(host.Open(kThreeSheets));
    for (const Container& container : kContainers) {
        // Bound before its window exists, then made anew.
        HostedPane hosted(container.classId, false);
        ASSERT_EQ(hosted.Bind(host.Viewer()), S_OK);
        ASSERT_FALSE(hosted.Handle());
        // The first pass activates the bound control for the first time; the second takes the
        // window down and activates it again.
        for (int window = 0; window < 2; ++window) {
            if (window) {
                ASSERT_EQ(hosted.As<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
            }
            ASSERT_EQ(hosted.Activate(), S_OK);
            ASSERT_EQ(CallMethod(hosted.As<IDispatch>(), L"ShowPane", {container.panes[0].first}), S_OK);
            PumpMessages();
            const HWND pane = GetWindow(hosted.Item(container.panes[0].second), GW_CHILD);
            // Bind was called once, before either window existed, so rows in the second pass show
            // that the container kept its viewer and handed it to the new panes as well.
            EXPECT_GT(ListView_GetItemCount(GetDlgItem(pane, container.firstList)), 0) << window;
        }
    }
}

TEST(Containers, EscapeClosesAndOtherKeysReachTheView)
{
    RecordingHost host({.services = true, .frameHandler = true});
    ASSERT_TRUE(host.Open(kThreeSheets));
    for (const Container& container : kContainers) {
        HostedPane hosted(container.classId);
        ASSERT_EQ(hosted.Bind(host.Viewer()), S_OK);
        host.ClearEvents();
        SendMessageW(hosted.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        SendMessageW(hosted.Handle(), WM_KEYDOWN, 'Q', 0);
        EXPECT_EQ(host.Count(container.escape), 1u);
        // 81 is the code of 'Q'. The log has to equal this one entry, so it also proves that
        // Escape was not passed on as a key.
        EXPECT_EQ(host.Log({"OnKeyDown"}), EventLog{"OnKeyDown 81"});
    }
}

TEST(Containers, EveryPaneTakesItsOwnKeysAndLeavesTheRestWhetherOrNotTheHostOffersThemFirst)
{
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "offered" : "only dispatched");
        RecordingHost host(kPaneHost);
        ASSERT_TRUE(host.Open(kThreeSheets));
        for (const Container& container : kContainers) {
            HostedPane hosted(container.classId);
            ASSERT_EQ(hosted.Bind(host.Viewer()), S_OK);
            CallMethod(hosted.As<IDispatch>(), L"ShowPane", {container.panes[0].first});
            // Each round tries a foreign key in the shown pane and then steps on with F6, so after
            // the last round the first pane is shown again.
            for (size_t i = 1; i <= container.panes.size(); ++i) {
                host.ClearEvents();
                hosted.Press('Q', 0, offered);
                EXPECT_EQ(host.Log({"OnKeyDown"}), EventLog{"OnKeyDown 81"});
                hosted.Press(VK_F6, 0, offered);
                EXPECT_EQ(ShownItems(hosted, container),
                          std::vector{container.panes[i % container.panes.size()].second});
            }
            if (container.classId != CLSID_CNavigationCtrl) continue;
            // For the navigation the first pane is the sheet list, where Down and Return choose
            // the second sheet.
            hosted.Press(VK_DOWN, 0, offered);
            hosted.Press(VK_RETURN, 0, offered);
            ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem SHEET page:b"));
        }
    }
}

TEST(PageNavigator, RunsCommandsOnlyWhileItHasAViewer)
{
    RecordingHost host;
    const auto navigator = CreateInstance<IVnPageNavigatorCtrl>(CLSID_CPageNavigatorCtrl);
    const Bstr command(L"NOSUCHCOMMAND");
    EXPECT_EQ(navigator->ExecuteCommandEx(command, 0), E_FAIL);
    ASSERT_EQ(navigator->SetViewer(host.Viewer()), S_OK);
    // The viewer takes a command it does not know as well, and the host hears of it. That makes
    // the name a harmless probe for whether the control still has its viewer.
    EXPECT_EQ(navigator->ExecuteCommandEx(command, 7), S_OK);
    EXPECT_EQ(host.Count("OnExecuteCommandEx NOSUCHCOMMAND"), 1u);
    // Something that is not a viewer replaces the viewer, too.
    EXPECT_EQ(navigator->SetViewer(navigator), E_FAIL);
    EXPECT_EQ(navigator->ExecuteCommandEx(command, 0), E_FAIL);
    // The count stays at one, so the refused call did not reach the former viewer.
    EXPECT_EQ(host.Count("OnExecuteCommandEx NOSUCHCOMMAND"), 1u);
    ASSERT_EQ(navigator->SetViewer(host.Viewer()), S_OK);
    host.Close();
    // A closed control goes once nothing holds it, and its instant-printing check may hold it a little longer.
    EXPECT_TRUE(PumpUntil([&] { return navigator->ExecuteCommandEx(command, 0) == E_FAIL; }));
    // The polling above may have run the command several times on the closed viewer, and none of
    // those calls may show up at the host.
    EXPECT_EQ(host.Count("OnExecuteCommandEx NOSUCHCOMMAND"), 1u);
}

TEST(PageNavigator, LeavesWmCloseToTheDialog)
{
    HostedPane navigator(CLSID_CPageNavigatorCtrl);
    ASSERT_TRUE(IsWindow(navigator.Handle()));
    SendMessageW(navigator.Handle(), WM_CLOSE, 0, 0);
    // Pumping before the second check also catches a destruction that the message merely posts.
    PumpMessages();
    EXPECT_TRUE(IsWindow(navigator.Handle()));
}

} // namespace
} // namespace mivra
