#include "tests/property_panes/pane_fixture.h"

namespace mivra {
namespace {

class MarkupPropertiesTest : public PaneTest<CLSID_CMarkupPropertiesCtrl> {
protected:
    std::wstring History() const { return WindowText(pane.Item(IDC_MARKUP_HISTORY)); }
    std::wstring Notes() const { return WindowText(pane.Item(IDC_MARKUP_NOTES)); }
};

const Texts kQuestion{L"Sheet|First", L"Author|Cy, Sr.", L"Pen|2\"", L"Status|Question", L"Label|Why here?"};
const Texts kCheck{L"Sheet|Second", L"Status|Postponed", L"Label|Check"};

TEST_F(MarkupPropertiesTest, ListsTheSelectedMarkupAndSelectsItsGraphics)
{
    host.ClearEvents();
    Select(L"one", L"q");
    Select(L"one", L"q");
    EXPECT_EQ(ListRows(List()), kQuestion);
    EXPECT_EQ(History(), L"raised\r\nanswered");
    EXPECT_EQ(Notes(), L"Too narrow.");
    EXPECT_TRUE(IsSelected(Node(L"one", L"2")));
    EXPECT_EQ(host.Log({"* SHOWBAND"}), EventLog{"OnUpdateUiItem SHOWBAND 1 PROPERTIESBAND"});
    EXPECT_EQ(host.Log({"* OPENBAND"}).back(), "OnUpdateUiItem OPENBAND 3 PROPERTIESBAND");

    Select(L"one", L"d");
    EXPECT_EQ(History() + Notes(), L"") << "nothing of the markup before is left";
    Select(L"one", nullptr);
    EXPECT_EQ(ListRows(List()), Texts{});
    EXPECT_FALSE(IsSelected(Node(L"one", L"3")));
}

TEST_F(MarkupPropertiesTest, FollowsChangesAndDeletion)
{
    VetoAnotherDocument();
    Select(L"one", L"d");
    Editor()->SetMarkupStatus(Markup(L"one", L"d"), Bstr(L"For Review"), Bstr(L"one"));
    Update(L"SHEET", L"RENAME", Page(L"a&b"));
    EXPECT_EQ(ListRows(List()), (Texts{L"Sheet|First", L"Status|For review", L"Label|Moved"}));
    Editor()->DeleteMarkup(Markup(L"one", L"d"), Bstr(L"one"));
    EXPECT_EQ(ListRows(List()), Texts{});
}

TEST_F(MarkupPropertiesTest, AMarkupOfAnotherSheetWaitsForThatSheet)
{
    Select(L"a&b", L"r");
    EXPECT_EQ(ListRows(List()), kCheck);
    EXPECT_FALSE(IsSelected(Node(L"one", L"1"))) << "the same number, but other graphics";

    ASSERT_TRUE(Show(L"a&b"));
    EXPECT_EQ(ListRows(List()), kCheck);
    EXPECT_TRUE(IsSelected(Node(L"a&b", L"1")));
    ASSERT_TRUE(Show(L"one"));
    EXPECT_EQ(ListRows(List()), Texts{});
}

TEST_F(MarkupPropertiesTest, ShowsWhatWasSelectedBeforeItHadAWindow)
{
    HostedPane late(CLSID_CMarkupPropertiesCtrl, false);
    ASSERT_EQ(late.Bind(host.Viewer()), S_OK);
    Select(L"one", L"q");
    ASSERT_EQ(late.Activate(), S_OK);
    EXPECT_EQ(ListRows(late.Item(IDC_PROPERTY_LIST)), kQuestion);
}

TEST_F(MarkupPropertiesTest, CopiesItsRows)
{
    Select(L"one", L"q");
    pane.Press('A', VK_CONTROL);
    pane.Press('C', VK_CONTROL);
    EXPECT_EQ(ClipboardText(),
              L"Sheet,First\r\nAuthor,\"Cy, Sr.\"\r\nPen,2\\\"\r\nStatus,Question\r\nLabel,Why here?\r\n");

    SetFocus(pane.Item(IDC_MARKUP_HISTORY));
    EXPECT_EQ(GetFocus(), List());
}

TEST_F(MarkupPropertiesTest, TheNotesBoxIsAPlainTextBox)
{
    Select(L"one", L"q");
    host.ClearEvents();
    SetFocus(pane.Item(IDC_MARKUP_NOTES));
    PumpMessages();
    EXPECT_EQ(GetFocus(), pane.Item(IDC_MARKUP_NOTES));
    EXPECT_EQ(host.Count("OnUpdateUiItem FOCUSBAND 1 PROPERTIESBAND"), 0u);
}

TEST_F(MarkupPropertiesTest, ANewDocumentEmptiesThePaneWithItsFirstSheet)
{
    Select(L"one", L"q");
    Texts atDocument, atSheet;
    host.Once("OnInitLoadItem SHEET", [&](auto&) { atDocument = ListRows(List()); });
    host.Once("OnBeginLoadItem SHEET", [&](auto&) { atSheet = ListRows(List()); });
    ASSERT_TRUE(host.Open(kThreeSheets));
    EXPECT_EQ(atDocument, kQuestion);
    EXPECT_EQ(atSheet, Texts{});
}

TEST_F(MarkupPropertiesTest, TheTextColumnTakesWhatTheCaptionColumnCannotHave)
{
    Select(L"one", L"q");
    const auto widths = [&] {
        return std::pair(ListView_GetColumnWidth(List(), 0), ListView_GetColumnWidth(List(), 1));
    };
    const auto [caption, text] = widths();
    pane.Resize({60, 400});
    const auto [narrowCaption, wideText] = widths();
    EXPECT_EQ(narrowCaption, 36);
    EXPECT_LT(narrowCaption, caption);
    EXPECT_EQ(narrowCaption + wideText, caption + text);
}

TEST_F(MarkupPropertiesTest, TheListGivesUpRowsSoThatBothBoxesFit)
{
    Select(L"one", L"q");
    EXPECT_EQ(GetWindowLongW(List(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0) << "there is room for everything";
    int lastRows = 6;
    for (const int height : {400, 140, 90}) {
        pane.Resize({300, height});
        const int rows = IsShown(List()) ? ListView_GetCountPerPage(List()) : 0;
        EXPECT_LT(rows, lastRows);
        lastRows = rows;

        int top = IsShown(List()) ? PlaceInParent(List()).bottom : 0;
        for (const int id :
             {IDC_MARKUP_HISTORY_CAPTION, IDC_MARKUP_HISTORY, IDC_MARKUP_NOTES_CAPTION, IDC_MARKUP_NOTES}) {
            const RECT place = PlaceInParent(pane.Item(id));
            EXPECT_GE(place.top, top);
            EXPECT_GE(Height(place), 12);
            top = place.bottom;
        }
        EXPECT_LE(top, height);
    }
    EXPECT_EQ(lastRows, 0);
}

} // namespace
} // namespace mivra
