/*
 * Drives the markups tree with clicks, keys and calls to its sink, and checks its nodes, their
 * images and what the host hears. Sheets are the top nodes and their markups the children; a
 * chosen node leads the viewer to the sheet and the markup's place on it. In the other direction,
 * the document's selection and status changes come back to the tree through IMarkupEvents. Several
 * tests depend on how a node was selected, as only nodes chosen in the tree can be activated again
 * or deleted.
 */
#include "support/viewer_access.h"
#include "tests/property_panes/pane_fixture.h"
#include "tests/support/model_sinks.h"

namespace mivra {
namespace {

class MarkupsTest : public PaneTest<CLSID_CMarkupsCtrl> {
protected:
    HWND Tree() const { return pane.Item(IDC_MARKUPS_TREE); }
    std::wstring View() const { return GetText(host.Viewer(), &IVnPageViewer2::get__View); }

    /// The image of the selected node; -1 without one.
    int SelectedImage() const
    {
        TVITEMW item{};
        item.mask = TVIF_IMAGE;
        item.hItem = TreeView_GetSelection(Tree());
        // A null selection ends the expression before the tree is asked about an item that is not
        // there.
        return item.hItem && TreeView_GetItem(Tree(), &item) ? item.iImage : -1;
    }
};

// Two spaces stand for one level of the tree. The sheet "whole" has no markups and therefore no
// node.
const Texts kAll{L"First", L"  Why here?", L"  Moved", L"Second", L"  Check"};

TEST_F(MarkupsTest, ListsTheMarkupsOfTheOpenDocument)
{
    EXPECT_EQ(TreeItems(Tree()), kAll);
    EXPECT_TRUE(IsShown(Tree()));
    EXPECT_EQ(host.Count("OnUpdateUiItem SHOWBAND 1 MARKUPSBAND"), 3u) << "once for each markup";
    VetoAnotherDocument();
    EXPECT_EQ(TreeItems(Tree()), kAll);

    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(Tree(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    IMAGEINFO image{};
    ASSERT_TRUE(ImageList_GetImageInfo(images, 0, &image));
    EXPECT_EQ(image.hbmMask, nullptr) << "plain colour";
    EXPECT_EQ(ImageList_GetImageCount(images), 5);

    host.ClearEvents();
    ASSERT_TRUE(host.Open(kThreeSheets));
    EXPECT_EQ(TreeItems(Tree()), Texts{});
    EXPECT_FALSE(IsShown(Tree()));
    EXPECT_EQ(host.Log({"* SHOWBAND"}), EventLog(2, "OnUpdateUiItem SHOWBAND 0 MARKUPSBAND"))
        << "the last two removals leave one node and none";
}

TEST_F(MarkupsTest, ReportsTheFocusThatTheTreePassesOn)
{
    host.ClearEvents();
    SetFocus(Tree());
    // Takes the focus away entirely, so that the pane's own window receives it from outside in the
    // next call.
    SetFocus(nullptr);
    SetFocus(pane.Handle());
    PumpMessages();
    EXPECT_EQ(host.Log({"* FOCUSBAND"}),
              (EventLog{"OnUpdateUiItem FOCUSBAND 1 MARKUPSBAND", "OnUpdateUiItem FOCUSBAND 0 MARKUPSBAND",
                        "OnUpdateUiItem FOCUSBAND 0 MARKUPSBAND", "OnUpdateUiItem FOCUSBAND 1 MARKUPSBAND",
                        "OnUpdateUiItem FOCUSBAND 1 MARKUPSBAND"}))
        << "the pane's own focus, which it hands to the tree, is reported too";
}

TEST_F(MarkupsTest, AMarkupEventThatDoesNotFitTheTreeFails)
{
    const auto document = GetDocument(host.Viewer());
    // With exactly one sink, the first one found below must be the pane's.
    ASSERT_EQ(SinkCount<IMarkupEvents>(document), 1u);
    const auto events = FirstSinkOf<IMarkupEvents>(document);
    // "q" exists, but on "one". The pane looks under the sheet it is told and must leave the tree
    // as it was.
    EXPECT_EQ(events->OnMarkupModified(Markup(L"one", L"q"), Bstr(L"a&b")), E_FAIL) << "not under that sheet";
    EXPECT_EQ(TreeItems(Tree()), kAll);

    // An object that is no markup has no label; the node of its sheet is there already.
    EXPECT_EQ(events->OnMarkupCreated(Entry(L"one", L"OBJECTS", L"Door"), Bstr(L"whole")), E_FAIL);
    // The failed call still adds one node, that of the sheet "whole". It stands at the top level,
    // hence no indentation.
    const Texts nodes = TreeItems(Tree());
    ASSERT_EQ(nodes.size(), kAll.size() + 1);
    EXPECT_FALSE(nodes.back().starts_with(L" "));
}

TEST_F(MarkupsTest, FollowsTheDocumentsSelectionAndStatuses)
{
    host.ClearEvents();
    Select(L"one", L"q");
    EXPECT_EQ(SelectedImage(), 3);
    EXPECT_EQ(host.Log({"* OPENBAND"}),
              (EventLog{"OnUpdateUiItem OPENBAND 1 MARKUPSBAND", "OnUpdateUiItem OPENBAND 3 PROPERTIESBAND"}));
    // The image follows the status: Question has 3, Done 4, For Review 2 and <None> 1.
    for (const auto& [status, image] : {std::pair{L"Done", 4}, {L"For Review", 2}, {L"<None>", 1}}) {
        Editor()->SetMarkupStatus(Markup(L"one", L"q"), Bstr(status), Bstr(L"one"));
        EXPECT_EQ(SelectedImage(), image);
    }
    Select(L"one", nullptr);
    EXPECT_EQ(SelectedImage(), -1);
    EXPECT_EQ(host.Log({"* OPENBAND"}).back(), "OnUpdateUiItem OPENBAND 1 PROPERTIESBAND");
}

TEST_F(MarkupsTest, AClickGoesToTheMarkupOnItsSheet)
{
    // A second pane shows that the click selects the markup in the document and not just in the
    // tree.
    HostedPane properties(CLSID_CMarkupPropertiesCtrl);
    ASSERT_EQ(properties.Bind(host.Viewer()), S_OK);
    // Hidden markups have to be shown again by a click; the -1 checked below is VARIANT_TRUE.
    host->put_MarkupsVisible(VARIANT_FALSE);
    ClickTreeItem(Tree(), L"Moved");
    host.ClearEvents();

    ClickTreeItem(Tree(), L"Check");
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(host.PageName(), L"a&b");
    // Left, bottom, right and top, with y counted upwards. The markup starts at 100,100 and is 40
    // by 30 on a sheet 300 high, so the top is 300 - 100 = 200 and the bottom 300 - 130 = 170.
    EXPECT_EQ(View(), L"100,170,140,200");
    EXPECT_EQ(IntegerOf(GetProperty(host.Viewer(), L"MarkupsVisible")), -1);
    EXPECT_TRUE(IsSelected(Node(L"a&b", L"1")));
    EXPECT_EQ(ListRows(properties.Item(IDC_PROPERTY_LIST)).back(), L"Label|Check");
    EXPECT_EQ(host.Count("OnUpdateUiItem COMMAND 3 MARKUPPROPERTIES"), 1u);
    EXPECT_EQ(host.Count("OnShowUiItem SHEETPROPERTIES"), 0u);
    EXPECT_EQ(TextsOf(host.Last("OnUpdateUiItem SHEETS CHANGE_SELECTION")->arguments[2]), Texts(3, L"a&b"));

    // Moves the view away, so that the second click has something to restore. The sheet is open
    // already and nothing needs to load.
    host->SetView(0, 0, 400, 300);
    ClickTreeItem(Tree(), L"Check");
    EXPECT_EQ(View(), L"100,170,140,200") << "a second click goes there again";
    EXPECT_EQ(host.Count("OnUpdateUiItem COMMAND 3 MARKUPPROPERTIES"), 2u);
}

TEST_F(MarkupsTest, TheKeyboardOpensSheetsAndDeletesMarkups)
{
    host.ClearEvents();
    pane.Press(VK_HOME);
    pane.Press(VK_RETURN);
    EXPECT_EQ(host.Count("OnUpdateUiItem COMMAND 3 SHEETPROPERTIES"), 1u);
    // "First" is still collapsed, so the next node down is "Second", the sheet "a&b".
    pane.Press(VK_DOWN);
    EXPECT_EQ(host.PageName(), L"one") << "moving chooses nothing";
    pane.Press(VK_SPACE);
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(host.PageName(), L"a&b");

    // Right opens "Second" and Down goes to its only markup, "Check", which Delete then removes.
    pane.Press(VK_RIGHT);
    pane.Press(VK_DOWN);
    pane.Press(VK_DELETE);
    EXPECT_FALSE(Markup(L"a&b", L"r"));
    EXPECT_EQ(TreeItems(Tree()).back(), L"Second");
    // The deletion leaves the sheet's node behind without children; this update drops it.
    Update(L"SHEETS", L"UPDATEORDER", 0);
    EXPECT_EQ(TreeItems(Tree()), (Texts{L"First", L"  Why here?", L"  Moved"}));
}

TEST_F(MarkupsTest, AClickActivatesAgainOnlyTheMarkupThatTheMouseChose)
{
    // The keys open "First" and stop at "Why here?", which is thus selected without the mouse.
    for (const WPARAM key : {VK_HOME, VK_RIGHT, VK_DOWN}) pane.Press(key);
    host.ClearEvents();
    ClickTreeItem(Tree(), L"Why here?");
    EXPECT_EQ(host.Count("OnUpdateUiItem COMMAND 3 MARKUPPROPERTIES"), 0u) << "the keys selected it";
    ClickTreeItem(Tree(), L"Moved");
    // The mouse chose this node just before, so clicking it again activates it a second time: two
    // reports in all.
    ClickTreeItem(Tree(), L"Moved");
    EXPECT_EQ(host.Count("OnUpdateUiItem COMMAND 3 MARKUPPROPERTIES"), 2u);

    host.Once("OnUnloadItem DOCUMENT", &RecordedEvent::MarkHandled);
    host.Close();
    ASSERT_EQ(TreeItems(Tree()), kAll);
    ClickTreeItem(Tree(), L"Why here?");
    // 4 is the image of Done, the status of "Moved". The selection has stayed there; "Why here?"
    // would have 3.
    EXPECT_EQ(SelectedImage(), 4) << "without a document to ask, a click selects nothing";
}

TEST_F(MarkupsTest, TheSelectedNodeHasTheHighlightAtEveryStageOfItsDrawing)
{
    // The notification is built by hand and sent to the pane as if it came from the tree, which
    // allows asking for a single drawing stage.
    NMTVCUSTOMDRAW draw{};
    draw.nmcd.hdr = {Tree(), IDC_MARKUPS_TREE, NM_CUSTOMDRAW};
    draw.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
    draw.nmcd.uItemState = CDIS_SELECTED;
    // A colour unlike the highlight, so both fields have to be overwritten to pass.
    draw.clrText = draw.clrTextBk = RGB(1, 2, 3);
    EXPECT_EQ(SendMessageW(pane.Handle(), WM_NOTIFY, IDC_MARKUPS_TREE, reinterpret_cast<LPARAM>(&draw)),
              CDRF_DODEFAULT);
    EXPECT_EQ(std::pair(draw.clrText, draw.clrTextBk),
              std::pair(GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)));
}

TEST_F(MarkupsTest, AHostDeletesOnlyWhatWasChosen)
{
    const auto markups = pane.As<IMarkupsCtrl2>();
    Select(L"one", L"q");
    // "q" was selected through the document and not in the tree, so nothing may be deleted.
    markups->DeleteSelectedItem();
    EXPECT_EQ(TreeItems(Tree()), kAll);

    ClickTreeItem(Tree(), L"Moved");
    markups->DeleteSelectedItem();
    // Once the chosen markup is gone, whatever the tree selects in its place was not chosen, so
    // the second call deletes nothing.
    markups->DeleteSelectedItem();
    EXPECT_EQ(TreeItems(Tree()), (Texts{L"First", L"  Why here?", L"Second", L"  Check"}));
}

TEST_F(MarkupsTest, AListenerMayReplaceTheDocumentOrCloseTheViewerDuringAClick)
{
    const std::wstring other = host.WriteFile(kThreeSheets);
    // The document is replaced in the middle of the click, while its sheet begins to load. The
    // click then has to give up its markup, which belongs to the old document.
    host.Once("OnInitLoadItem SHEET", [&](auto&) { host->put_SourcePath(Bstr(other)); });
    ClickTreeItem(Tree(), L"Check");
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(host.PageName(), L"a");
    EXPECT_EQ(host.Count("OnUpdateUiItem COMMAND 3 MARKUPPROPERTIES"), 0u);

    ASSERT_TRUE(host.Open(kReview));
    // Here the viewer is closed while the click is still leaving the old sheet; the tree has to
    // end up empty.
    host.Once("OnUnloadItem SHEET", [&](auto&) { host.Close(); });
    ClickTreeItem(Tree(), L"Check");
    EXPECT_EQ(TreeItems(Tree()), Texts{});
}

} // namespace
} // namespace mivra
