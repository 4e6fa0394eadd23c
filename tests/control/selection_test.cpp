/*
 * Drives hit testing, hovering and selection on the plan document and compares both the flags on
 * the nodes and the events the host receives. Node ids equal positions in the node collection: 1
 * and 2 belong to one object, 3 to none, and 4 is the markup. Reading Items also empties the log,
 * so each call covers what happened since the one before.
 */
#include "support/model_events.h"
#include "support/ui_item_record.h"
#include "tests/control/control_test_support.h"
#include "tests/control/plan_fixture.h"

namespace mivra {
namespace {

class SelectionTest : public PlanTest {
protected:
    using Ids = std::vector<long>;

    ComPtr<IVnItemCollection> Nodes()
    {
        ComPtr<IDispatch> nodes;
        host->get_ObjectNodes(nodes.Put());
        return nodes.As<IVnItemCollection>();
    }

    ComPtr<IVnPageObjectNode> Node(long id) { return ComCollection::GetItemByIndex<IVnPageObjectNode>(Nodes(), id); }

    // A node whose getter fails counts as not flagged. The ids come out in ascending order,
    // whatever the order of selection.
    Ids Flagged(decltype(&IVnPageObjectNode::get_Selected) getter)
    {
        Ids ids;
        for (long id = 1; id <= ComCollection::GetCount(Nodes()); ++id)
            if (VARIANT_BOOL set = VARIANT_FALSE; SUCCEEDED((Node(id).Get()->*getter)(&set)) && set) ids.push_back(id);
        return ids;
    }
    Ids Selected() { return Flagged(&IVnPageObjectNode::get_Selected); }
    Ids Highlighted() { return Flagged(&IVnPageObjectNode::get_Highlighted); }
    EventLog Items() { return Settled({"OnUpdateUiItem OBJECTPROPERTIES", "OnUpdateUiItem OPENBAND"}); }
};

TEST_F(SelectionTest, SelectFindsTheNodeUnderAPoint)
{
    ComPtr<IDispatch> node;
    // The hit lies in the second Door square, which spans 270 to 300 by 100 to 130; the miss falls
    // on bare paper.
    const POINT hit = At(285, 115), miss = At(380, 280);
    EXPECT_EQ(host->Select(hit.x, hit.y, node.Put()), S_OK);
    EXPECT_TRUE(IsSameObject(node, Node(2)));
    EXPECT_EQ(host->Select(miss.x, miss.y, node.Put()), S_FALSE);
    host->put__View(Bstr(L"Corner"));
    EXPECT_EQ(host.ViewPixel(600, 400), kPlanRed) << "the display has its scene back";
}

TEST_F(SelectionTest, HoverHighlightsTheWholeObject)
{
    host->_DoOverObject(Node(2));
    EXPECT_EQ(Highlighted(), (Ids{1, 2}));
    host->put_ObjectHighlightingEnabled(VARIANT_FALSE);
    // Leaving by node 1 ends the highlight that node 2 began, although highlighting is off by now.
    host->_DoLeaveObject(Node(1));
    host->_DoOverObject(Node(3));
    EXPECT_EQ(Highlighted(), Ids{});

    host->put_ObjectHighlightingEnabled(VARIANT_TRUE);
    host.Once("OnOverObject", &RecordedEvent::MarkHandled);
    host->_DoOverObject(Node(1));
    host->_DoOverObject(Node(3));
    EXPECT_EQ(Highlighted(), Ids{3});
    // The event is raised for each of the four calls, also while highlighting is off and when the
    // host handles it. Going from node 1 straight to node 3 raises no leave event.
    EXPECT_EQ(host.Count("OnOverObject"), 4u);
    EXPECT_EQ(host.Count("OnLeaveObject"), 1u);
}

TEST_F(SelectionTest, EachKindOfSelectionIsAnnouncedOnce)
{
    ComPtr<IDispatch> document;
    host->get_Document(document.Put());
    std::vector<bool> markupSelections;
    EventReceiver events;
    events.Hook(document, MarkupEvents::OnMarkupSelected,
                [&](IDispatch* markup, BSTR) { markupSelections.push_back(markup != nullptr); });

    host->_DoSelectObject(Node(2));
    // Node 1 belongs to the object already selected, so this call adds no announcement.
    host->_DoSelectObject(Node(1));
    EXPECT_EQ(Selected(), (Ids{1, 2}));
    EXPECT_EQ(Items(),
              (EventLog{"OnUpdateUiItem OBJECTPROPERTIES 0 Door", "OnUpdateUiItem OPENBAND 2 PROPERTIESBAND"}));

    // The host takes over this one selection, so node 4 stays unselected and no markup event
    // fires.
    host.Once("OnSelectObject", &RecordedEvent::MarkHandled);
    host->_DoSelectObject(Node(4));
    host->_DoSelectObject(Node(3));
    EXPECT_EQ(Selected(), Ids{3});
    EXPECT_EQ(Items(), (EventLog{"OnUpdateUiItem OBJECTPROPERTIES 0 ", "OnUpdateUiItem OPENBAND 2 PROPERTIESBAND"}));

    host->_DoSelectObject(Node(4));
    EXPECT_EQ(Items(), EventLog{"OnUpdateUiItem OPENBAND 3 PROPERTIESBAND"});

    host->_DoSelectObject(document);
    EXPECT_EQ(Selected(), Ids{}) << "a stranger is no node";
    EXPECT_EQ(Items(), (EventLog{"OnUpdateUiItem OBJECTPROPERTIES 0 0", "OnUpdateUiItem OPENBAND 1 PROPERTIESBAND"}));
    EXPECT_EQ(markupSelections, (std::vector{true, false}));
}

TEST_F(SelectionTest, AListenerMayTakeTheSheetAway)
{
    // The node and the viewer are held here because the listener closes the host in the middle of
    // the call, and both are used afterwards.
    const auto node = Node(1);
    host->_DoSelectObject(node);
    const ComPtr viewer = host.Viewer();
    host.Once("OnUpdateUiItem OBJECTPROPERTIES 0 0", [&](auto&) { host.Close(); });
    EXPECT_EQ(viewer->_DoSelectObject(nullptr), S_OK);
    EXPECT_EQ(viewer->_DoOverObject(node), S_OK);
}

TEST_F(SelectionTest, TheRecordsThatAreSentPassTheHostsHooks)
{
    host->_DoSelectObject(Node(2));
    PumpMessages();
    // This kind of hook sees messages that are sent, not those that are posted, so the counts also
    // prove the way of delivery.
    const WatchedMessages sent(host.ControlWindow(), WH_CALLWNDPROC);
    host->_DoSelectObject(nullptr);
    host->ExecuteCommandEx(L"TWO"_bstr, 2);
    EXPECT_EQ(sent.Count(WM_VIEWER_UPDATEUIITEM), 1u);
    EXPECT_EQ(sent.Count(WM_VIEWER_EXECUTECOMMANDEX), 1u);
    EXPECT_EQ(host.Count("OnUpdateUiItem OBJECTPROPERTIES 0 0"), 1u);
    EXPECT_EQ(host.Count("OnExecuteCommandEx TWO -1 2"), 1u);
}

} // namespace
} // namespace mivra
