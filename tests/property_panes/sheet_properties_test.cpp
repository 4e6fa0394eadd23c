/*
 * Runs the sheet properties pane against a recording host and compares the rows of its list with
 * the document's model. Sheets are changed through Show, Update or direct writes to a property,
 * and the list is then read back as "category|name|value" texts. The tests cover when the pane
 * reads its data again, how it sorts, the view grouped by category, selection and copying, and
 * what remains once the viewer is closed.
 */
#include "panes/list_window.h"
#include "siblings/model/mivra_model.h"
#include "support/page_content.h"
#include "tests/property_panes/pane_fixture.h"

#include <algorithm>

namespace mivra {
namespace {

using SheetPropertiesTest = PaneTest<CLSID_CSheetPropertiesCtrl>;

// The two leading rows carry a single space as their category; the others follow by category,
// Drawing before Issue.
const Texts kFirstSheet{L" |Sheet name|First", L" |Sheet size|11.0 x 8.5 in", L"Drawing|Depth|5 mm",
                        L"Drawing|Scale|1:50", L"Issue|Author|Bo, Jr."};

TEST_F(SheetPropertiesTest, ListsTheSheetOnDisplay)
{
    EXPECT_EQ(ListRows(List()), kFirstSheet);

    // Set before Show, because the event fires while the sheet loads, inside that call.
    host.Once("OnEndLoadItem SHEET", [&](auto&) { EXPECT_FALSE(IsShown(List())) << "emptied while a sheet loads"; });
    ASSERT_TRUE(Show(L"whole"));
    EXPECT_TRUE(IsShown(List()));
    EXPECT_EQ(ListRows(List()), (Texts{L" |Sheet name|document1", L" |Sheet size|400.0 x 300.0 mm", L" |Author|Ada"}));

    Update(L"SHEET", L"RENAME", Page(L"one"));
    // 4096 is no page of the document, so the three rows of "whole" have to stay.
    Update(L"SHEETPROPERTIES", 0, 4096);
    EXPECT_EQ(ListRows(List()).size(), 3u);
    // Naming a page in the update is enough to switch the list to it, although "whole" is still
    // the sheet that was shown last.
    Update(L"SHEETPROPERTIES", 0, Page(L"one"));
    EXPECT_EQ(ListRows(List()), kFirstSheet);
}

TEST_F(SheetPropertiesTest, RenamingAnotherSheetReadsThePropertiesAgain)
{
    const auto properties = GetPageEntry(Page(L"one"), kPropertiesEntry);
    // The value is written straight into the model; the update for "a&b" below is what brings it
    // into the list, in row 3.
    ComCollection::GetItemByIndex<IVnProperty>(properties, 1)->put_Value(Bstr(L"1:100"));
    Update(L"SHEET", L"RENAME", Page(L"a&b"));
    Texts expected = kFirstSheet;
    expected[3] = L"Drawing|Scale|1:100";
    EXPECT_EQ(ListRows(List()), expected);
}

TEST_F(SheetPropertiesTest, EveryOrderViewAndCopyReadsThePropertiesAgain)
{
    const auto scale = ComCollection::GetItemByIndex<IVnProperty>(GetPageEntry(Page(L"one"), kPropertiesEntry), 1);
    const auto lists = [&](const std::wstring& row) {
        const Texts rows = ListRows(List());
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    // Each step writes a new value before it acts, so a row left over from the step before cannot
    // pass the next check.
    scale->put_Value(Bstr(L"1:20"));
    ClickHeader(List(), 1);
    EXPECT_TRUE(lists(L"Drawing|Scale|1:20"));
    scale->put_Value(Bstr(L"1:10"));
    pane.As<ISheetPropertiesCtrl2>()->put_TableView(VARIANT_FALSE);
    EXPECT_TRUE(lists(L"Drawing|Scale|1:10"));
    scale->put_Value(Bstr(L"1:5"));
    pane.As<ISheetPropertiesCtrl2>()->SelectAll();
    pane.As<ISheetPropertiesCtrl2>()->CopySelection();
    EXPECT_NE(ClipboardText().find(L"Drawing,Scale,1:5\r\n"), std::wstring::npos) << ClipboardText();
}

TEST_F(SheetPropertiesTest, APaneThatComesLateCatchesUp)
{
    HostedPane late(CLSID_CSheetPropertiesCtrl, false);
    // A page is not accepted as a viewer, and the failed call must not spoil the Bind that
    // follows.
    EXPECT_EQ(late.Bind(Page(L"one")), E_FAIL);
    EXPECT_EQ(late.Bind(host.Viewer()), S_OK);
    ASSERT_EQ(late.Activate(), S_OK);
    // No sheet is shown after the Bind, so these rows come from the one already on display.
    EXPECT_EQ(ListRows(late.Item(IDC_PROPERTY_LIST)), kFirstSheet);
}

TEST_F(SheetPropertiesTest, HeadersSortBelowTheLeadingRows)
{
    const auto names = [&] { return ListColumn(List(), 1); };
    // The first click sorts downwards: Scale, Depth, Author, under the two fixed rows.
    ClickHeader(List(), 1);
    EXPECT_EQ(names(), (Texts{L"Sheet name", L"Sheet size", L"Scale", L"Depth", L"Author"}));
    // Issue now comes before Drawing, and within Drawing Scale stays above Depth as the sort by
    // name left them.
    ClickHeader(List(), 0);
    EXPECT_EQ(names(), (Texts{L"Sheet name", L"Sheet size", L"Author", L"Scale", L"Depth"}));

    host.Once("OnUnloadItem SHEET", &RecordedEvent::MarkHandled);
    EXPECT_FALSE(Show(L"whole"));
    EXPECT_EQ(names().size(), 5u) << "a vetoed unload changes nothing";
    // Leaving the sheet and coming back drops the sort, unlike the vetoed unload above.
    ASSERT_TRUE(Show(L"whole") && Show(L"one"));
    EXPECT_EQ(ListRows(List()), kFirstSheet);
}

TEST_F(SheetPropertiesTest, CategoriesOpenAndCloseAndStaySo)
{
    const std::wstring kHeading = L"<<<category entry>>>";
    const auto properties = pane.As<ISheetPropertiesCtrl2>();
    // Taken before the switch, which narrows the column to 15; the table view must give this width
    // back.
    const int width = ListView_GetColumnWidth(List(), 0);
    properties->put_TableView(VARIANT_FALSE);
    EXPECT_EQ(ListView_GetColumnWidth(List(), 0), 15);
    EXPECT_GE(ListView_GetColumnWidth(List(), 1), ColumnWidthFor(List(), kHeading, GetStockObject(DEFAULT_GUI_FONT)))
        << "the headings' name is the marker";
    // Sorting by value works inside each category: "5 mm" goes before "1:50", and the headings
    // keep their places.
    ClickHeader(List(), 2);
    EXPECT_EQ(ListColumn(List(), 1),
              (Texts{kHeading, L"Sheet name", L"Sheet size", kHeading, L"Depth", L"Scale", kHeading, L"Author"}));

    // Row 3 is the Drawing heading, and closing it takes away rows 4 and 5. Closing row 0 then
    // removes the two sheet rows, which moves the Issue heading to row 2. A click there with Ctrl
    // held does not close it, so Author stays in view.
    ClickRow(List(), 3);
    ClickRow(List(), 0);
    ClickRow(List(), 2, 0, VK_CONTROL);
    ASSERT_TRUE(Show(L"whole") && Show(L"one"));
    EXPECT_EQ(ListRows(List()), (Texts{L" |" + kHeading + L"| ", L"Drawing|" + kHeading + L"| ",
                                       L"Issue|" + kHeading + L"| ", L"Issue|Author|Bo, Jr."}));

    properties->SelectAll();
    // Headings are not copied, nor are the entries of closed categories, which leaves Author
    // alone.
    properties->CopySelection();
    EXPECT_EQ(ClipboardText(), L"Issue,Author,\"Bo, Jr.\"\r\n");
    properties->put_TableView(VARIANT_TRUE);
    EXPECT_EQ(ListView_GetColumnWidth(List(), 0), width);
    EXPECT_EQ(ListRows(List()), kFirstSheet);
}

TEST_F(SheetPropertiesTest, ADoubleClickOpensOrClosesACategoryOnce)
{
    pane.As<ISheetPropertiesCtrl2>()->put_TableView(VARIANT_FALSE);
    const size_t rows = ListRows(List()).size();
    DoubleClickAt(List(), CellPoint(List(), 3));
    // Drawing has two entries, so closing it once takes two rows away; acting on both clicks would
    // open it again and leave the count as it was.
    EXPECT_EQ(ListRows(List()).size(), rows - 2);
}

TEST_F(SheetPropertiesTest, TheKeyboardSelectsAndCopies)
{
    pane.Press('C', VK_CONTROL);
    EXPECT_EQ(ClipboardText(), L"");
    EXPECT_EQ(host.Log({"* FOCUSBAND"}).back(), "OnUpdateUiItem FOCUSBAND 1 PROPERTIESBAND");
    ClickRow(List(), 1);
    // Extends the selection from Sheet size to Depth. The blank category of the former is copied
    // as an empty field.
    pane.Press(VK_DOWN, VK_SHIFT);
    pane.Press('C', VK_CONTROL, true);
    EXPECT_EQ(ClipboardText(), L",Sheet size,11.0 x 8.5 in\r\nDrawing,Depth,5 mm\r\n");
    pane.Press('A', VK_CONTROL);
    EXPECT_EQ(SelectedRows(List()).size(), 5u);
}

TEST_F(SheetPropertiesTest, LongTextsAreCopiedWholeAndDatesShownLocally)
{
    const std::string value(20000, 'x');
    ASSERT_TRUE(host.Open(R"(<zpx version="1"><sheet id="s" width="1" height="1"><property name="A" value=")" + value +
                          R"("/><property name="B" value="2005-04-01T12:00:00.000Z"/></sheet></zpx>)"));
    // Just the end is compared, since the local time in front of it depends on the machine's zone.
    EXPECT_TRUE(ListRows(List()).at(3).ends_with(L"12:00:00 GMT)"));
    ClickRow(List(), 2);
    pane.As<ISheetPropertiesCtrl2>()->CopySelection();
    // EXPECT_TRUE keeps 20,000 characters out of the message if this fails.
    EXPECT_TRUE(ClipboardText() == L",A," + std::wstring(value.size(), L'x') + L"\r\n");
}

TEST_F(SheetPropertiesTest, OutlivesItsViewer)
{
    host.Close();
    // The viewer is gone, so the key has nowhere to go, but the rows already read must survive and
    // still take a click on a header.
    pane.Press('O', VK_CONTROL);
    ClickHeader(List(), 1);
    EXPECT_EQ(ListColumn(List(), 1).back(), L"Author");
}

} // namespace
} // namespace mivra
