/*
 * Follows commands and grouped user interface changes from the viewer to a host that listens. A
 * command is offered to the host before it runs, and the host may keep it for itself or even close
 * the control. Group members are collected by the _AddGroup calls and delivered together in one
 * OnEventGroup, either within _FireEventGroup or later from the message queue. Members turns such
 * a group into lines of text that the tests compare.
 */
#include "framework/text.h"
#include "tests/control/plan_fixture.h"

namespace mivra {
namespace {

using EventGroupsTest = PlanTest;

// The members of a group as a script reads them.
EventLog Members(const RecordedEvent* event)
{
    const auto group = event ? ObjectOf<IVnItemCollection>(event->arguments[0]) : nullptr;
    EventLog members;
    // The collection counts from 1, so the last index equals the count.
    for (long index = 1; index <= ComCollection::GetCount(group); ++index) {
        std::wstring text;
        // Members differ in the properties they have. One that reads as empty is left out, and the
        // others are joined by blanks in this order, as in "CONTEXTMENU 0 77".
        for (const wchar_t* field : {L"itemName", L"state", L"data", L"command", L"Enabled"}) {
            Variant value = GetProperty(ComCollection::GetItemByIndex(group, index), field);
            if (value.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BSTR)))
                text.append(text.empty() ? L"" : L" ").append(TextOf(value));
        }
        members.push_back(Narrow(text, CP_UTF8));
    }
    return members;
}

TEST_F(EventGroupsTest, TheHostIsOfferedACommandFirst)
{
    // Nobody takes the command here, yet the lower-case name is not carried out: no OnCommand
    // follows.
    EXPECT_EQ(host->ExecuteCommandEx(Bstr(L"next"), 5), S_FALSE);
    // With the event marked as handled, the command counts as the host's and the control answers
    // S_FALSE.
    host.Once("OnExecuteCommandEx NEXT", &RecordedEvent::MarkHandled);
    EXPECT_EQ(host->ExecuteCommand(Bstr(L"NEXT")), S_FALSE);
    EXPECT_EQ(Settled({"OnExecuteCommandEx", "OnCommand"}),
              (EventLog{"OnExecuteCommandEx next -1 5", "OnExecuteCommandEx NEXT -1 0"}));

    EXPECT_EQ(host->ExecuteCommand(Bstr(L"NEXT")), S_OK);
    EXPECT_EQ(host.PageName(), L"plan") << "the command is posted";
    PumpMessages();
    EXPECT_EQ(host.PageName(), L"other");

    // Close lets go of the host's reference while the call is still running. This one keeps the
    // object alive for the calls below.
    const ComPtr viewer = host.Viewer();
    host.Once("OnExecuteCommandEx", [&](auto&) { host.Close(); });
    EXPECT_EQ(viewer->ExecuteCommand(Bstr(L"FIRST")), S_FALSE);
    EXPECT_EQ(viewer->ExecuteCommand(Bstr(L"FIRST")), E_FAIL);
}

TEST_F(EventGroupsTest, AGroupCarriesItsMembersInOrder)
{
    // With nothing collected there is no group to fire and no menu to show.
    EXPECT_EQ(host->_FireEventGroup(VARIANT_TRUE), E_FAIL);
    EXPECT_EQ(host->_AddGroupShowContextMenu(), E_FAIL);

    const Bstr zoom(L"ZOOM");
    host->_AddGroupShowUiItem(zoom, VARIANT_FALSE);
    host->_AddGroupEnableUiItem(zoom, VARIANT_FALSE);
    host->_AddGroupToggleUiItem(zoom, VARIANT_TRUE);
    host->_AddGroupContextMenuItem(Bstr(L"1"), zoom, nullptr, Bstr(L"Zoom"), nullptr, nullptr, 0, 3);
    host->_AddGroupSetContextMenuLocation(77);
    host->_AddGroupShowContextMenu();
    for (const auto getter : {&IVnMivraViewer2::get__CommandShown, &IVnMivraViewer2::get__CommandEnabled,
                              &IVnMivraViewer2::get__CommandToggled}) {
        // Starts with the opposite of the expected answer, so a getter that writes nothing would
        // be noticed.
        VARIANT_BOOL state = VARIANT_TRUE;
        (host.Viewer()->*getter)(zoom, &state);
        EXPECT_EQ(state, VARIANT_FALSE);
    }

    // VARIANT_FALSE posts the group: no event has come when the call returns, and one comes once
    // messages are pumped. VARIANT_TRUE, used in the next test, raises it within the call.
    EXPECT_EQ(host->_FireEventGroup(VARIANT_FALSE), S_OK);
    EXPECT_EQ(host.Count("OnEventGroup"), 0u);
    PumpMessages();
    EXPECT_EQ(Members(host.Last("OnEventGroup")), (EventLog{"COMMAND 0 ZOOM", "COMMAND 2 ZOOM", "COMMAND 3 ZOOM",
                                                            "ZOOM 3", "CONTEXTMENU 0 77", "CONTEXTMENU 1 0"}));
}

TEST_F(EventGroupsTest, AListenerMayFireTheGroupAgainAndBeginTheNext)
{
    host.Once("OnEventGroup", [&](auto&) {
        // The group being delivered is still the current one, so firing again delivers it a second
        // time. The listener is gone by then, which ends the recursion.
        EXPECT_EQ(host->_FireEventGroup(VARIANT_TRUE), S_OK);
        // Added during delivery, this member starts a new group. Both events of the first group
        // carry location 1, and location 2 arrives with the next firing.
        host->_AddGroupSetContextMenuLocation(2);
    });
    host->_AddGroupSetContextMenuLocation(1);
    EXPECT_EQ(host->_FireEventGroup(VARIANT_TRUE), S_OK);
    EXPECT_EQ(host.Count("OnEventGroup"), 2u);
    EXPECT_EQ(Members(host.Last("OnEventGroup")), EventLog{"CONTEXTMENU 0 1"});

    EXPECT_EQ(host->_FireEventGroup(VARIANT_TRUE), S_OK);
    EXPECT_EQ(Members(host.Last("OnEventGroup")), EventLog{"CONTEXTMENU 0 2"});
}

} // namespace
} // namespace mivra
