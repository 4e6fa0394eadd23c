#include "idl/panes.h"
#include "resources/ids/panes.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"

#include <commctrl.h>

#include <algorithm>

namespace mivra {
namespace {

constexpr char kDocument[] = R"(<zpx version="1">
  <bookmark title="Plan" href="#,a"/>
  <bookmark title="Details"><bookmark title="Stair" href="#stair,a"/><bookmark title="Notes" href="#,b"/></bookmark>
  <bookmark title="Door" href="#Door,a"/>
  <sheet id="a" width="100" height="100">
    <view name="stair" width="10" height="10"/><view name="INITIAL" width="50" height="50"/>
    <view name="Door" x="50" width="20" height="20"/>
    <text y="20" font-family="No Such Font">A</text>
  </sheet>
  <sheet id="b" width="100" height="100"/>
</zpx>)";

using Rows = std::vector<int>;

class DocumentPane : public testing::Test {
protected:
    explicit DocumentPane(REFCLSID classId) : pane_(classId) {}

    void SetUp() override
    {
        ASSERT_EQ(pane_.Bind(host_.Viewer()), S_OK);
        ASSERT_TRUE(host_.Open(kDocument));
        NewHistorySteps();
    }

    std::wstring ViewInForce() const
    {
        ComPtr<IDispatch> view;
        host_->get_View(view.Put());
        return GetText(view.As<IVnPageView>(), &IVnPageView::get_Name);
    }

    /// The steps recorded in the host's history since the last call.
    size_t NewHistorySteps()
    {
        const size_t steps = host_.Services().Count("_SaveHistory");
        host_.Services().calls.clear();
        return steps;
    }

    void ShowSecondSheet()
    {
        host_.ClearEvents();
        host_->put_Page(Variant(2));
        ASSERT_TRUE(host_.WaitForEvent("OnEndLoadItem SHEET page:b"));
        PumpMessages();
    }

    RecordingHost host_{kPaneHost};
    HostedPane pane_;
};

class Views : public DocumentPane {
protected:
    Views() : DocumentPane(CLSID_CViewsCtrl) {}
    HWND List() const { return pane_.Item(IDC_VIEW_LIST); }
};

TEST_F(Views, ListsTheSheetsViewsInOrderAndMarksTheOneInForce)
{
    EXPECT_EQ(ListRows(List()), (Texts{L"  Door", L"  Initial view", L"  stair"}));
    EXPECT_EQ(ListImages(List()), (Rows{0, 1, 0}));
    EXPECT_GE(host_.Count("OnUpdateUiItem SHOWBAND 1 VIEWSBAND"), 1u);

    host_->NavigateToUrl(Bstr(L"?view=Door"));
    PumpMessages();
    ClickHeader(List(), 0);
    EXPECT_EQ(ListRows(List()), (Texts{L"  stair", L"  Initial view", L"  Door"}));
    EXPECT_EQ(ListImages(List()), (Rows{0, 0, 1}));
    EXPECT_EQ(SelectedRows(List()), Rows{2});

    host_->NavigateToUrl(Bstr(L"?view=1,1,5,5"));
    PumpMessages();
    EXPECT_EQ(SelectedRows(List()), Rows{});

    ShowSecondSheet();
    EXPECT_EQ(ListRows(List()), Texts{});
    EXPECT_EQ(host_.Count("OnUpdateUiItem SHOWBAND 1 VIEWSBAND"), 0u);
}

TEST_F(Views, AClickOrAKeyAppliesAView)
{
    ClickRow(List(), 0);
    EXPECT_EQ(ViewInForce(), L"Door");
    EXPECT_EQ(ListImages(List()), (Rows{1, 0, 0}));
    EXPECT_EQ(NewHistorySteps(), 1u);
    ClickRow(List(), 0);
    EXPECT_EQ(NewHistorySteps(), 0u) << "the view in force is not applied again";

    Texts visited;
    for (const WPARAM key : {VK_UP, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}) {
        pane_.Press(key, 0, visited.size() % 2);
        visited.push_back(ViewInForce());
    }
    EXPECT_EQ(visited, (Texts{L"Door", L"INITIAL", L"stair", L"stair", L"INITIAL"}));
    EXPECT_EQ(SelectedRows(List()), Rows{1});
    EXPECT_EQ(NewHistorySteps(), 0u) << "stepping adds nothing to the history";
}

/// Selected, focused and the mark of the view in force, of each row.
Texts RowMarks(HWND list)
{
    Texts marks;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        const UINT state = ListView_GetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK);
        marks.push_back(std::wstring(state & LVIS_SELECTED ? L"S" : L"") + (state & LVIS_FOCUSED ? L"F" : L"") +
                        (state & LVIS_STATEIMAGEMASK ? std::to_wstring(state >> 12) : L""));
    }
    return marks;
}

TEST_F(Views, TheViewInForceIsSelectedAndMarkedWithoutTheFocus)
{
    EXPECT_EQ(RowMarks(List()), (Texts{L"", L"S1", L""}));
    pane_.Press(VK_DOWN);
    EXPECT_EQ(RowMarks(List()), (Texts{L"", L"", L"S1"}));
}

TEST_F(Views, ASortKeepsTheRowThatTheKeysSteppedTo)
{
    // Nothing marks the view that the step applies while a document is being aborted.
    ViewerState::SetState(host_.Viewer(), VIEWER_STATE_ABORTING_DOCUMENT);
    const ScopeExit clear([&] { ViewerState::ClearState(host_.Viewer(), VIEWER_STATE_ABORTING_DOCUMENT); });
    pane_.Press(VK_DOWN);
    EXPECT_EQ(RowMarks(List()), (Texts{L"", L"1", L"S"}));
    ClickHeader(List(), 0);
    EXPECT_EQ(ListRows(List()), (Texts{L"  stair", L"  Initial view", L"  Door"}));
    EXPECT_EQ(RowMarks(List()), (Texts{L"S1", L"", L""}));
}

TEST_F(Views, TheColumnTakesThePanesWidthAsItIsResized)
{
    for (const SIZE size : {SIZE{300, 200}, SIZE{250, 60}}) {
        pane_.Resize(size);
        EXPECT_EQ(ListView_GetColumnWidth(List(), 0), size.cx) << "with a scroll bar too";
    }
    ClickHeader(List(), 0);
    EXPECT_EQ(ListView_GetColumnWidth(List(), 0), 250) << "a sort leaves the width alone";
}

TEST_F(Views, APaneThatIsBoundLateListsTheViewsWhenItsWindowComes)
{
    HostedPane late(CLSID_CViewsCtrl, false);
    ASSERT_EQ(late.Bind(host_.Viewer()), S_OK);
    ASSERT_EQ(late.Activate(), S_OK);
    EXPECT_EQ(ListRows(late.Item(IDC_VIEW_LIST)), ListRows(List()));
}

class Bookmarks : public DocumentPane {
protected:
    Bookmarks() : DocumentPane(CLSID_CBookmarksCtrl) {}
    HWND Tree() const { return pane_.Item(IDC_BOOKMARK_TREE); }
};

TEST_F(Bookmarks, ShowsTheTreeOrSaysThatThereIsNone)
{
    EXPECT_EQ(TreeItems(Tree()), (Texts{L"Plan", L"Details", L"  Stair", L"  Notes", L"Door"}));
    EXPECT_TRUE(IsWindowVisible(Tree()));
    EXPECT_GE(host_.Count("OnUpdateUiItem SHOWBAND 1 BOOKMARKSBAND"), 1u);

    host_.ClearEvents();
    ASSERT_TRUE(host_.Open(R"(<zpx version="1"><sheet id="a" width="1" height="1"/></zpx>)"));
    EXPECT_EQ(TreeItems(Tree()), Texts{});
    EXPECT_FALSE(IsWindowVisible(Tree()));
    EXPECT_EQ(host_.Count("OnUpdateUiItem SHOWBAND 1 BOOKMARKSBAND"), 0u);
    const RECT client = ClientRectOf(pane_.Handle());
    int inked = 0;
    for (LONG x = 0; x < client.right; ++x)
        inked += PixelOf(pane_.Handle(), {x, client.bottom / 2}) != GetSysColor(COLOR_WINDOW);
    EXPECT_GT(inked, 0);
    EXPECT_LT(inked, client.right / 4);
}

TEST_F(Bookmarks, ANewDocumentEmptiesTheTreeAndKeepsTheRootUntilItsOwnBookmarksCome)
{
    size_t items = 1;
    bool shown = false;
    host_.Once("OnUpdateUiItem LAYERS", [&](auto&) {
        items = TreeItems(Tree()).size();
        shown = IsWindowVisible(Tree());
    });
    ASSERT_TRUE(host_.Open(kDocument));
    EXPECT_EQ(items, 0u);
    EXPECT_TRUE(shown) << "the bookmarks of the document before have not been replaced yet";
    EXPECT_EQ(TreeItems(Tree()).size(), 5u);
}

TEST_F(Bookmarks, EveryClickGoesToItsBookmark)
{
    ClickTreeItem(Tree(), L"Stair");
    EXPECT_EQ(ViewInForce(), L"stair");
    host_->NavigateToUrl(Bstr(L"?view=Door"));
    ClickTreeItem(Tree(), L"Stair");
    EXPECT_EQ(ViewInForce(), L"stair") << "also when it is selected already";
    EXPECT_EQ(NewHistorySteps(), 2u);

    ClickTreeItem(Tree(), L"Details");
    EXPECT_EQ(NewHistorySteps(), 0u) << "a bookmark without an address leads nowhere";
    ClickTreeItem(Tree(), L"Notes");
    EXPECT_TRUE(host_.WaitForEvent("OnEndLoadItem SHEET page:b"));
}

TEST_F(Bookmarks, ArrowKeysOnlySelectAndEnterGoes)
{
    ClickTreeItem(Tree(), L"Door");
    pane_.Press(VK_UP);
    pane_.Press(VK_RIGHT, 0, true);
    pane_.Press(VK_DOWN, 0, true);
    EXPECT_EQ(ViewInForce(), L"Door");
    pane_.Press(VK_RETURN);
    EXPECT_EQ(ViewInForce(), L"stair");

    host_.ClearEvents();
    ClickTreeItem(Tree(), L"Door");
    ASSERT_TRUE(host_.WaitUntilLoaded());
    EXPECT_EQ(NewHistorySteps(), 3u);
    EXPECT_EQ(host_.Count("OnInitLoadItem SHEET"), 1u)
        << "a click goes once, also on the bookmark that was clicked last";

    pane_.Press(VK_UP);
    pane_.Press(VK_DOWN, 0, true);
    ClickTreeItem(Tree(), L"Door");
    EXPECT_EQ(NewHistorySteps(), 1u) << "the keys took the selection away and back, and the click goes again";
}

class MissingFonts : public DocumentPane {
protected:
    MissingFonts() : DocumentPane(CLSID_CMissingFontsCtrl) {}

    Texts Lines() const
    {
        const HWND list = pane_.Item(IDC_FONT_LIST);
        Texts lines(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (size_t index = 0; index < lines.size(); ++index) {
            lines[index].resize(SendMessageW(list, LB_GETTEXTLEN, index, 0));
            SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(lines[index].data()));
        }
        return lines;
    }
};

TEST_F(MissingFonts, ListsEachFontWithItsSubstituteUntilTheNextSheet)
{
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines().front().starts_with(L"No Such Font    ["));

    const auto fonts = CreateItemCollection(false);
    const auto font = CreateInfoItem();
    font->put_Name(Bstr(L"A"));
    font->put_Value(Bstr(L"B"));
    for (const Variant& entry : {Variant(L"not a font"), Variant(font)}) fonts->Add(entry, nullptr);
    host_->_CndUpdateUiItem(UiItem::kMissingFonts, Variant(), Variant(fonts));
    PumpMessages();
    EXPECT_EQ(Lines(), Texts{L"A    [B]"});

    ShowSecondSheet();
    EXPECT_EQ(Lines(), Texts{});
}

} // namespace
} // namespace mivra
