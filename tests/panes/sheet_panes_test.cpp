/*
 * Drives the sheet list and the thumbnails with documents, key presses, clicks and direct
 * notifications, and then checks how a thumbnail's pixels are read and drawn. Two rows matter
 * throughout: the selected one, which as a rule stands for the sheet on display, and the hot one,
 * which the keys move and Enter opens. The viewer's events reach a bound pane while messages are
 * pumped, so tests wait or pump before they read rows. What both panes do alike runs once for
 * each, and the rest has a fixture of its own.
 */
#include "idl/panes.h"
#include "panes/thumbnail_picture.h"
#include "resources/ids/commands.h"
#include "resources/ids/panes.h"
#include "support/com_helpers.h"
#include "support/registry.h"
#include "support/ui_item_names.h"
#include "tests/print/replaced_import.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"

#include <commctrl.h>

#include <algorithm>

namespace mivra {
namespace {

/// The first sheet has a red picture, and the second a picture that cannot be read.
constexpr char kSheets[] = R"(<zpx version="1">
  <sheet id="plan" name="plan" width="210" height="297">
    <property name="description" value="Ground floor"/>
    <thumbnail>iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR42mP4z8AARAwQCgAf7gP9Y167WwAAAABJRU5ErkJggg==</thumbnail>
  </sheet>
  <sheet id="x&amp;page=plan" name="Banner" width="3000" height="2000"><thumbnail>AAAA</thumbnail></sheet>
  <sheet id="notes" name="Zones" width="8.5" height="11" units="in"/>
</zpx>)";

// Ids count from s0, while the viewer's pages count from 1: of forty sheets the last is s39, page
// 40 and row 39.
std::string ManySheets(int count)
{
    std::string text = R"(<zpx version="1">)";
    for (int sheet = 0; sheet < count; ++sheet)
        text += "<sheet id=\"s" + std::to_string(sheet) + R"(" width="10" height="10"/>)";
    return text + "</zpx>";
}

using Rows = std::vector<int>;

// The sheet's name stands in column 1 of the list, behind the number, and in the only text that a
// thumbnail has, its caption.
struct SheetPaneClass {
    const char* name;
    const CLSID* classId;
    int list;
    int nameColumn;
};

/// What the sheet list and the thumbnails do alike.
class SheetPanes : public testing::TestWithParam<SheetPaneClass> {
protected:
    HWND List() const { return pane_.Item(GetParam().list); }
    // Waits for the page's name and then for the end of loading, so that callers can read the
    // selection right afterwards.
    bool Shows(const std::wstring& page)
    {
        return PumpUntil([&] { return host_.PageName() == page; }) && host_.WaitUntilLoaded();
    }

    // Declared before pane_, so the pane is destroyed first and the viewer is still there when it
    // goes.
    RecordingHost host_{kPaneHost};
    HostedPane pane_{*GetParam().classId};
};

INSTANTIATE_TEST_SUITE_P(, SheetPanes,
                         testing::Values(SheetPaneClass{"List", &CLSID_CSheetListCtrl, IDC_SHEET_LIST, 1},
                                         SheetPaneClass{"Thumbnails", &CLSID_CThumbnailCtrl, IDC_THUMBNAIL_LIST, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_P(SheetPanes, SelectionFollowsTheViewerAndAClickOpensASheet)
{
    ASSERT_EQ(pane_.Bind(host_.Viewer()), S_OK);
    ASSERT_TRUE(host_.Open(kSheets));
    EXPECT_EQ(SelectedRows(List()), Rows{0});

    // Pages count from 1 and rows from 0, so page 3 is row 2.
    host_->put_Page(Variant(3));
    ASSERT_TRUE(Shows(L"notes"));
    EXPECT_EQ(SelectedRows(List()), Rows{2});

    // This sheet's id contains "&page=plan". Put into the query unescaped, it would add a second
    // page value that names the first sheet.
    ClickRow(List(), 1);
    EXPECT_TRUE(Shows(L"x&page=plan")) << "the descriptor is one value of the query";
    EXPECT_EQ(SelectedRows(List()), Rows{1});

    // A click beside the rows and a selection set from outside both have to leave the selected row
    // as it was.
    ClickAt(List(), {400, 280});
    ListView_SetItemState(List(), 0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(SelectedRows(List()), Rows{1}) << "only opening a sheet moves the selection";

    ASSERT_TRUE(host_.Open(ManySheets(2)));
    EXPECT_EQ(ListView_GetItemCount(List()), 2);
    EXPECT_EQ(SelectedRows(List()), Rows{0});
}

TEST_P(SheetPanes, KeysMoveTheHotRowAndEnterOpensItOnce)
{
    ASSERT_TRUE(host_.Open(ManySheets(40)));
    // Wide enough for a single thumbnail on a line, so Up and Down step by one row in both panes.
    pane_.Resize({110, 300});
    ASSERT_EQ(pane_.Bind(host_.Viewer()), S_OK);
    const auto hotAfter = [&](WPARAM key, bool translates = false) {
        pane_.Press(key, 0, translates);
        return ListView_GetHotItem(List());
    };
    EXPECT_EQ(hotAfter(VK_UP), 0);
    EXPECT_EQ(hotAfter(VK_DOWN), 1);
    EXPECT_EQ(hotAfter(VK_DOWN, true), 2);
    // How far a page goes depends on the row height, so only the direction is checked. At either
    // end the hot row stays where it is: Up and Page Up at 0, Down and Page Down at 39.
    EXPECT_GT(hotAfter(VK_NEXT), 2);
    EXPECT_EQ(hotAfter(VK_HOME), 0);
    EXPECT_EQ(hotAfter(VK_PRIOR), 0);
    EXPECT_EQ(hotAfter(VK_END), 39);
    EXPECT_EQ(hotAfter(VK_UP), 38);
    EXPECT_EQ(hotAfter(VK_NEXT), 39);
    EXPECT_EQ(hotAfter(VK_DOWN), 39);
    EXPECT_LT(CellPoint(List(), 39).y, 300) << "the hot row is in view";
    EXPECT_EQ(SelectedRows(List()), Rows{0});

    host_.ClearEvents();
    // Enter can reach the pane as a command and as the list's own NM_RETURN. Exactly one load
    // shows that it is not acted on twice.
    pane_.Press(VK_RETURN);
    EXPECT_TRUE(Shows(L"s39"));
    EXPECT_EQ(host_.Count("OnEndLoadItem SHEET"), 1u);
    EXPECT_EQ(SelectedRows(List()), Rows{39});
}

TEST_P(SheetPanes, ASheetThatArrivesLateTakesItsPlaceAndMovesTheCurrentAndHotRows)
{
    // A second viewer lends its pages, so the test can report sheets to the pane one at a time and
    // out of order.
    RecordingHost source{kPaneHost};
    ASSERT_TRUE(source.Open(ManySheets(4)));
    ASSERT_EQ(pane_.Bind(host_.Viewer()), S_OK);
    const auto report = [&](long index) {
        host_->_CndUpdateUiItem(UiItem::kSheet, Variant(1),
                                ComCollection::GetItem(GetPagesCollection(source.Viewer()), index));
        PumpMessages();
    };
    // Leaves s2 in row 0 and s3 in row 1. The click makes s2 current and End makes s3 hot. When s0
    // and s1 then arrive in front, the two marks have to move with their sheets, to rows 2 and 3.
    for (const long index : {4, 3}) report(index);
    ClickRow(List(), 0);
    pane_.Press(VK_END);
    for (const long index : {1, 2}) report(index);

    Texts names = ListColumn(List(), GetParam().nameColumn);
    // Two characters are enough to tell the sheets apart, and cutting there drops the paper size
    // that a thumbnail's caption adds.
    for (std::wstring& name : names) name.resize(2);
    EXPECT_EQ(names, (Texts{L"s0", L"s1", L"s2", L"s3"}));
    EXPECT_EQ(SelectedRows(List()), Rows{2});
    EXPECT_EQ(ListView_GetHotItem(List()), 3);

    report(1);
    EXPECT_EQ(ListView_GetItemCount(List()), 4) << "a sheet that is reported twice has one row";
}

TEST_P(SheetPanes, WhatArrivesBeforeTheWindowIsAppliedWithTheNextEvent)
{
    // Bound but without a window, so it has nowhere to put the sheets of the two documents. Once
    // it has one, only the three of the second document may appear, not five or eight.
    HostedPane late(*GetParam().classId, false);
    ASSERT_EQ(late.Bind(host_.Viewer()), S_OK);
    ASSERT_TRUE(host_.Open(ManySheets(5)));
    ASSERT_TRUE(host_.Open(kSheets));
    ASSERT_EQ(late.Activate(), S_OK);
    host_->put_Page(Variant(3));
    ASSERT_TRUE(Shows(L"notes"));
    EXPECT_EQ(ListView_GetItemCount(late.Item(GetParam().list)), 3);
    EXPECT_EQ(SelectedRows(late.Item(GetParam().list)), Rows{2});
}

TEST_P(SheetPanes, SetSelectedSheetOpensTheSheetUnderTheCursor)
{
    ASSERT_TRUE(host_.Open(kSheets));
    ASSERT_EQ(pane_.Bind(host_.Viewer()), S_OK);
    // The method takes no argument and reads the real mouse cursor, which wants screen
    // coordinates. The old position is put back at once, before the sheet has loaded.
    POINT cursor = CellPoint(List(), 2), before{};
    ClientToScreen(List(), &cursor);
    GetCursorPos(&before);
    SetCursorPos(cursor.x, cursor.y);
    EXPECT_EQ(CallMethod(pane_.As<IDispatch>(), L"SetSelectedSheet"), S_OK);
    SetCursorPos(before.x, before.y);
    EXPECT_TRUE(Shows(L"notes"));
    EXPECT_TRUE(host_.WaitForEvent("OnUpdateUiItem FOCUSBAND 1 CONTENTBROWSERBAND"));
}

class SheetList : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pane_.Bind(host_.Viewer()), S_OK); }
    HWND List() const { return pane_.Item(IDC_SHEET_LIST); }
    // Sends the pane what the list would send it, which allows cases that real input cannot
    // isolate. Row -1 stands for no item.
    LRESULT Notify(UINT code, int row = -1) const
    {
        NMITEMACTIVATE notification{};
        notification.hdr = {List(), IDC_SHEET_LIST, code};
        notification.iItem = row;
        return SendMessageW(pane_.Handle(), WM_NOTIFY, IDC_SHEET_LIST, reinterpret_cast<LPARAM>(&notification));
    }

    RecordingHost host_{kPaneHost};
    HostedPane pane_{CLSID_CSheetListCtrl};
};

TEST_F(SheetList, NumbersItsRowsAndSortsOnlyOnceTheDocumentIsComplete)
{
    Texts whileLoading;
    // Runs while the viewer is still announcing the end of the document, when the rows show "?"
    // for a number. The zeroed click means column 0. Were it obeyed, or kept for later, sheet 3
    // would come first, as the first sort by number is descending.
    host_.Once("OnEndLoadItem DOCUMENT", [&](const RecordedEvent&) {
        NMLISTVIEW click{};
        click.hdr = {List(), IDC_SHEET_LIST, LVN_COLUMNCLICK};
        SendMessageW(pane_.Handle(), WM_NOTIFY, IDC_SHEET_LIST, reinterpret_cast<LPARAM>(&click));
        whileLoading = ListRows(List());
    });
    ASSERT_TRUE(host_.Open(kSheets));
    ASSERT_FALSE(whileLoading.empty());
    EXPECT_EQ(whileLoading.front(), L"?|plan|210.0 x 297.0 mm|Ground floor");
    EXPECT_EQ(ListRows(List()), (Texts{L"1|plan|210.0 x 297.0 mm|Ground floor", L"2|Banner|3000.0 x 2000.0 mm|",
                                       L"3|Zones|8.5 x 11.0 in|"}));
}

TEST_F(SheetList, SortsByEachColumnAndKeepsTheCurrentSheetSelected)
{
    ASSERT_TRUE(host_.Open(kSheets));
    const struct {
        int column;
        int modifier;
        Texts numbers;
    } clicks[] = {
        {1, VK_SHIFT, {L"1", L"2", L"3"}}, {1, 0, {L"3", L"1", L"2"}}, {2, 0, {L"2", L"1", L"3"}},
        {1, 0, {L"2", L"1", L"3"}},        {2, 0, {L"3", L"1", L"2"}}, {3, 0, {L"1", L"3", L"2"}},
        {0, 0, {L"3", L"2", L"1"}},
    };
    for (const auto& [column, modifier, numbers] : clicks) {
        SCOPED_TRACE(column);
        ClickHeader(List(), column, modifier);
        EXPECT_EQ(ListColumn(List(), 0), numbers);
        // Sheet 1 is on display all along, so the row that now bears its number has to be the
        // selected one.
        const int current = static_cast<int>(std::find(numbers.begin(), numbers.end(), L"1") - numbers.begin());
        EXPECT_EQ(SelectedRows(List()), Rows{current});
    }
    ClickRow(List(), 0);
    EXPECT_TRUE(PumpUntil([&] { return host_.PageName() == L"notes"; }));
}

TEST_F(SheetList, ADoubleClickOnTheHeaderSortsOnceAndTheHotRowStays)
{
    ASSERT_TRUE(host_.Open(kSheets));
    pane_.Press(VK_DOWN);
    const HWND header = ListView_GetHeader(List());
    RECT item{};
    Header_GetItemRect(header, 1, &item);
    DoubleClickAt(header, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    // Descending by name, as after one click; a second sort would give 2, 1, 3. The hot mark
    // belongs to the row and not to the sheet: row 1 held sheet 2 and now holds sheet 1.
    EXPECT_EQ(ListColumn(List(), 0), (Texts{L"3", L"1", L"2"}));
    EXPECT_EQ(ListView_GetHotItem(List()), 1);
}

TEST_F(SheetList, ASortSelectsTheSheetOnDisplayAlsoInTheNextDocument)
{
    ASSERT_TRUE(host_.Open(kSheets));
    host_->put_Page(Variant(3));
    ASSERT_TRUE(host_.WaitUntilLoaded());
    Rows selected{-1};
    // Sorts at the moment when the new document's first sheet has loaded but the pane still takes
    // "notes" for the one on display. Names descend, so "notes" is row 0 then. Once the event is
    // through, sheet a in row 1 is selected.
    host_.Once("OnEndLoadItem SHEET", [&](const RecordedEvent&) {
        NMLISTVIEW click{};
        click.hdr = {List(), IDC_SHEET_LIST, LVN_COLUMNCLICK};
        click.iSubItem = 1;
        SendMessageW(pane_.Handle(), WM_NOTIFY, IDC_SHEET_LIST, reinterpret_cast<LPARAM>(&click));
        selected = SelectedRows(List());
    });
    ASSERT_TRUE(host_.Open(R"(<zpx version="1"><sheet id="a" width="1" height="1"/>
        <sheet id="notes" width="1" height="1"/></zpx>)"));
    EXPECT_EQ(selected, Rows{0}) << "the sheet that was on display, which sorts first now";
    EXPECT_EQ(ListColumn(List(), 1), (Texts{L"notes", L"a"}));
    EXPECT_EQ(SelectedRows(List()), Rows{1});
}

TEST_F(SheetList, AClickMovesOnlyTheCurrentRowAndEnterNeedsAHotRow)
{
    ASSERT_TRUE(host_.Open(kSheets));
    pane_.Press(VK_DOWN);
    // With the load refused, the click moves the selected row but the sheet on display stays the
    // first. The sort further down relies on that difference.
    host_.Veto("OnInitLoadItem SHEET");
    Notify(NM_CLICK, 2);
    PumpMessages();
    EXPECT_EQ(SelectedRows(List()), Rows{2});
    EXPECT_EQ(ListView_GetHotItem(List()), 1) << "a click leaves the hot row";

    host_.ClearHooks();
    host_.ClearEvents();
    // Losing the focus clears the hot row, so the Enter that follows has nothing to open.
    Notify(NM_KILLFOCUS);
    Notify(NM_RETURN);
    PumpMessages();
    ClickHeader(List(), 1);
    EXPECT_EQ(ListColumn(List(), 1), (Texts{L"Zones", L"plan", L"Banner"}));
    EXPECT_EQ(SelectedRows(List()), Rows{1}) << "a sort selects the sheet on display, not the one clicked";
    EXPECT_EQ(host_.Count("OnInitLoadItem SHEET"), 0u) << "Enter without a hot row opens nothing";
}

TEST_F(SheetList, WidensAColumnThatIsNarrowerThanANewTextButNotForTheNumbers)
{
    // Narrows the column after the rows have come with their "?" and before the numbers replace
    // it. Writing the numbers must not widen it again, but the row added later has to.
    host_.Once("OnEndLoadItem DOCUMENT", [&](const RecordedEvent&) { ListView_SetColumnWidth(List(), 0, 5); });
    ASSERT_TRUE(host_.Open(kSheets));
    EXPECT_EQ(ListView_GetColumnWidth(List(), 0), 5);
    ListView_SetColumnWidth(List(), 0, 5);

    RecordingHost source{kPaneHost};
    ASSERT_TRUE(source.Open(ManySheets(1)));
    host_->_CndUpdateUiItem(UiItem::kSheet, Variant(1), ComCollection::GetItem(GetPagesCollection(source.Viewer()), 1));
    PumpMessages();
    EXPECT_GT(ListView_GetColumnWidth(List(), 0), 5) << "the new row's \"?\"";
}

TEST_F(SheetList, EveryCommandButEnterBringsTheHotRowIntoView)
{
    ASSERT_TRUE(host_.Open(ManySheets(40)));
    pane_.Resize({300, 150});
    host_->put_Page(Variant(40));
    ASSERT_TRUE(host_.WaitUntilLoaded());
    // Scrolls the current row out of view again. No key has made a row hot yet, so the command has
    // to start from the current one, row 39, and bring it back.
    ListView_EnsureVisible(List(), 0, FALSE);
    host_.Veto("OnExecuteCommandEx");
    SendMessageW(pane_.Handle(), WM_COMMAND, COMMAND_ID_HELPMENU, 0);
    EXPECT_EQ(host_.Count("OnExecuteCommandEx HELPMENU"), 1u);
    EXPECT_EQ(ListView_GetHotItem(List()), 39);
    EXPECT_LT(CellPoint(List(), 39).y, 150) << "the hot row is in view";
}

TEST_F(SheetList, NothingChangesTheRowOfTheSheetOnDisplay)
{
    ASSERT_TRUE(host_.Open(kSheets));
    // Tries to take the focus mark off the current row. The pane has to refuse the change, so both
    // marks are still set.
    ListView_SetItemState(List(), 0, 0, LVIS_FOCUSED);
    EXPECT_EQ(ListView_GetItemState(List(), 0, LVIS_SELECTED | LVIS_FOCUSED), UINT{LVIS_SELECTED | LVIS_FOCUSED});
}

TEST_F(SheetList, DrawsItsHeaderItemsInItsOwnColoursAndLeavesTheRestToTheHeader)
{
    const HWND header = ListView_GetHeader(List());
    for (int column = 0; column < Header_GetItemCount(header); ++column) {
        RECT item{};
        Header_GetItemRect(header, column, &item);
        // Near the right end and the top of each item, where no text is expected, so the pixel
        // shows the background.
        EXPECT_EQ(PixelOf(header, {item.right - 5, 4}), RGB(225, 230, 229)) << column;
    }
    NMCUSTOMDRAW draw{};
    draw.hdr = {header, static_cast<UINT_PTR>(GetDlgCtrlID(header)), NM_CUSTOMDRAW};
    draw.dwDrawStage = CDDS_PREPAINT;
    // A header notifies its parent, which is the list and not the pane, so the message is sent
    // there. The answer asks for a notification per item and leaves the other drawing to the
    // header.
    EXPECT_EQ(SendMessageW(List(), WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw)), CDRF_NOTIFYITEMDRAW);
}

TEST_F(SheetList, KeepsLongTextsWholeAndNamesADocumentSheetAfterTheFile)
{
    // Long enough to show up a fixed text buffer on the way. The header click lists the row anew,
    // so the text has to survive a sort as well.
    const std::string text(3000, 'x');
    const TemporaryFolder folder;
    ASSERT_TRUE(host_.OpenFile(folder.Write(L"site.rev.zpx", R"(<zpx version="1">
        <sheet id="a" width="1" height="1" document="true"><property name="description" value=")" +
                                                                 text + R"("/></sheet></zpx>)")));
    ClickHeader(List(), 1);
    EXPECT_EQ(ListRows(List()), Texts{L"1|site.rev|1.0 x 1.0 mm|" + std::wstring(text.size(), L'x')});
}

class Thumbnails : public testing::Test {
protected:
    static constexpr wchar_t kSetting[] = L"Large Thumbnails";

    // The setting lives in the user's real registry key. It is deleted before each test as well as
    // after, so a value left by a run that broke off cannot change the result.
    void SetUp() override
    {
        ASSERT_EQ(RegistryStore::OpenUserInterfaceKey(key_, L""), ERROR_SUCCESS);
        TearDown();
    }
    void TearDown() override { RegDeleteValueW(key_.Handle(), kSetting); }

    // Tells a value that is not stored from a stored 0, which stands for small thumbnails.
    std::optional<DWORD> Stored() const
    {
        DWORD value = 0;
        return key_.ReadDword(kSetting, value) ? std::optional(value) : std::nullopt;
    }

    RegistryKey key_;
    RecordingHost host_{kPaneHost};
};

TEST_F(Thumbnails, DrawsPicturesOrThePlaceholderWithNumberedCaptions)
{
    HostedPane pane(CLSID_CThumbnailCtrl);
    const HWND list = pane.Item(IDC_THUMBNAIL_LIST);
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    Texts whileLoading;
    host_.Once("OnEndLoadItem DOCUMENT", [&](const RecordedEvent&) { whileLoading = ListColumn(list, 0); });
    ASSERT_TRUE(host_.Open(kSheets));
    ASSERT_FALSE(whileLoading.empty());
    EXPECT_EQ(whileLoading.front(), L"plan (210.0 x 297.0 mm)");
    EXPECT_EQ(ListColumn(list, 0), (Texts{L"[1] plan (210.0 x 297.0 mm)", L"[2] Banner (3000.0 x 2000.0 mm)",
                                          L"[3] Zones (8.5 x 11.0 in)"}));

    // Reads a pixel at a distance from the item's centre. With the picture 42 wide, its edge is 21
    // away: 23 to the right lies just outside it, and 25 to the left lies on the mark of the
    // current item.
    const auto pixel = [&](int item, int right) {
        const POINT centre = CellPoint(list, item);
        return PixelOf(list, {centre.x + right, centre.y});
    };
    // The square picture is drawn 42 pixels wide.
    EXPECT_EQ(pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(pixel(0, 23), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(0, -25), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(pixel(1, -15), RGB(255, 255, 255));
    // One sheet's picture cannot be read and the other has none. Both show the same placeholder.
    EXPECT_EQ(pixel(1, -15), pixel(2, -15));

    RecordingHost other{kPaneHost};
    // Has the id of the first sheet but no picture, so the update has to find the listed item by
    // its id, change its caption in place, keep its number and fall back to the placeholder.
    ASSERT_TRUE(other.Open(R"(<zpx version="1"><sheet id="plan" name="New" width="1" height="2"/></zpx>)"));
    host_->_CndUpdateUiItem(UiItem::kThumbnail, Variant(), Variant(GetCurrentPage(other.Viewer())));
    PumpMessages();
    EXPECT_EQ(ListColumn(list, 0).front(), L"[1] New (1.0 x 2.0 mm)");
    EXPECT_EQ(pixel(0, -15), pixel(2, -15));

    host_->_CndUpdateUiItem(UiItem::kSysColorChange, Variant(), Variant());
    PumpMessages();
    EXPECT_EQ(pixel(0, 0), RGB(255, 0, 0)) << "every sheet is read again from the document";
    EXPECT_EQ(ListView_GetBkColor(list), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Thumbnails, ShowsASheetThatArrivesWhileTheDocumentIsStillLoading)
{
    RecordingHost source{kPaneHost};
    ASSERT_TRUE(source.Open(kSheets));
    HostedPane pane(CLSID_CThumbnailCtrl);
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    host_->_CndUpdateUiItem(UiItem::kSheet, Variant(1), Variant(GetCurrentPage(source.Viewer())));
    const HWND list = pane.Item(IDC_THUMBNAIL_LIST);
    EXPECT_TRUE(PumpUntil([&] { return PixelOf(list, CellPoint(list, 0)) == RGB(255, 0, 0); }));
}

TEST_F(Thumbnails, SwitchesSizeAndRemembersIt)
{
    HostedPane pane(CLSID_CThumbnailCtrl, false);
    const auto thumbnails = pane.As<IThumbnailCtrl>();
    // Without a window the switch is refused, and a refused switch must not be stored either.
    EXPECT_EQ(thumbnails->put_LargeThumbnails(VARIANT_FALSE), E_FAIL);
    EXPECT_EQ(Stored(), std::nullopt);
    ASSERT_EQ(pane.Activate(), S_OK);
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    ASSERT_TRUE(host_.Open(kSheets));
    const HWND list = pane.Item(IDC_THUMBNAIL_LIST);
    const auto spacing = [&] { return CellPoint(list, 1).x - CellPoint(list, 0).x; };
    EXPECT_EQ(std::pair(spacing(), Stored()), std::pair(85L, std::optional<DWORD>(0)));

    // VARIANT_TRUE is -1, so a plain 1 is not the value that asks for large thumbnails.
    EXPECT_EQ(thumbnails->put_LargeThumbnails(1), S_OK);
    EXPECT_EQ(spacing(), 85) << "only VARIANT_TRUE switches";
    const Texts captions = ListColumn(list, 0);
    EXPECT_EQ(thumbnails->put_LargeThumbnails(VARIANT_TRUE), S_OK);
    EXPECT_EQ(std::pair(spacing(), Stored()), std::pair(130L, std::optional<DWORD>(1)));
    EXPECT_EQ(ListColumn(list, 0), captions);
    // The items are inserted again, and the current one is inserted selected alone.
    EXPECT_EQ(SelectedRows(list), Rows{0});
    EXPECT_EQ(ListView_GetItemState(list, 0, LVIS_FOCUSED), 0u);

    // A second pane, made after the switch, takes its size from the stored value.
    EXPECT_EQ(GetProperty(HostedPane(CLSID_CThumbnailCtrl).As<IDispatch>(), L"LargeThumbnails").boolVal, VARIANT_TRUE);
}

TEST_F(Thumbnails, ArrowKeysMoveThroughTheGrid)
{
    // At a spacing of 85 pixels, 290 hold three items and not four: rows 0 to 2, 3 to 5, and 6 and
    // 7. Down from 5 finds nothing below it and stays, while Down from 4 reaches 7.
    HostedPane pane(CLSID_CThumbnailCtrl, true, {290, 300});
    ASSERT_TRUE(host_.Open(ManySheets(8)));
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    Rows visited;
    for (const WPARAM key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_LEFT, VK_DOWN, VK_UP, VK_UP, VK_UP}) {
        pane.Press(key);
        visited.push_back(ListView_GetHotItem(pane.Item(IDC_THUMBNAIL_LIST)));
    }
    // Three to a line: the list's own search finds the item in each direction, and no line wraps into the next.
    EXPECT_EQ(visited, (Rows{1, 2, 2, 5, 5, 4, 7, 4, 1, 1}));
    const HWND list = pane.Item(IDC_THUMBNAIL_LIST);
    RECT hot{};
    ListView_GetItemRect(list, 1, &hot, LVIR_BOUNDS);
    EXPECT_EQ(PixelOf(list, {hot.left, (hot.top + hot.bottom) / 2}), RGB(255, 255, 255)) << "no frame marks it";
}

/// The scrolling that the pane asks of the list: the row and whether a part of it in view is enough.
using ScrollRequests = std::vector<std::pair<int, bool>>;

// Notes each request and still passes it on, so the list scrolls as usual. A nonzero lParam means
// that an item partly in view is good enough. The reference data carries the address of the
// caller's vector.
LRESULT CALLBACK RecordsScrolling(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR requests)
{
    if (message == LVM_ENSUREVISIBLE)
        reinterpret_cast<ScrollRequests*>(requests)->emplace_back(static_cast<int>(wParam), lParam != 0);
    return DefSubclassProc(list, message, wParam, lParam);
}

TEST_F(Thumbnails, TheSheetOnDisplayNeedsOnlyAPartInView)
{
    HostedPane pane(CLSID_CThumbnailCtrl, true, {100, 130});
    ASSERT_TRUE(host_.Open(ManySheets(6)));
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    const HWND list = pane.Item(IDC_THUMBNAIL_LIST);
    // Wine's list itself scrolls an item that takes the focus wholly into view, so the pane's own request is what
    // tells the two apart.
    ScrollRequests requests;
    ASSERT_TRUE(SetWindowSubclass(list, RecordsScrolling, 0, reinterpret_cast<DWORD_PTR>(&requests)));
    // Declared after requests, so the subclass is removed before the vector that it writes to is
    // destroyed.
    const ScopeExit restore([&] { RemoveWindowSubclass(list, RecordsScrolling, 0); });
    host_->put_Page(Variant(2));
    ASSERT_TRUE(PumpUntil([&] { return SelectedRows(list) == Rows{1}; }));
    pane.Press(VK_DOWN);
    EXPECT_EQ(requests, (ScrollRequests{{1, true}, {2, false}})) << "a key brings the hot item wholly into view";
}

TEST_F(Thumbnails, ANewDocumentLeavesNoSheetToBeTakenForTheOneOnDisplay)
{
    HostedPane pane(CLSID_CThumbnailCtrl);
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    ASSERT_TRUE(host_.Open(kSheets));
    // The root element is never closed, so this document brings no sheets and the list ends up
    // empty.
    host_.Open(R"(<zpx version="1">)");
    ASSERT_EQ(ListView_GetItemCount(pane.Item(IDC_THUMBNAIL_LIST)), 0);
    // A window made anew selects the sheet that the pane takes to be on display as soon as it is listed.
    ASSERT_EQ(pane.Activate(), S_OK);
    RecordingHost other{kPaneHost};
    ASSERT_TRUE(other.Open(kSheets));
    // The reported sheet has the same id, "plan", as the one on display before. A pane that still
    // remembered that id would select it here.
    host_->_CndUpdateUiItem(UiItem::kSheet, Variant(1), Variant(GetCurrentPage(other.Viewer())));
    PumpMessages();
    const HWND list = pane.Item(IDC_THUMBNAIL_LIST);
    ASSERT_EQ(ListView_GetItemCount(list), 1);
    EXPECT_EQ(SelectedRows(list), Rows{});
}

LRESULT CALLBACK FindsNoItem(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Answers each search with -1, the list's own way of saying that no item was found.
    return message == LVM_FINDITEMW ? -1 : DefSubclassProc(list, message, wParam, lParam);
}

TEST_F(Thumbnails, AKeyThatFindsNoItemLeavesTheHotItemAndTheScrollingAlone)
{
    HostedPane pane(CLSID_CThumbnailCtrl, true, {290, 150});
    ASSERT_TRUE(host_.Open(ManySheets(12)));
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    const HWND list = pane.Item(IDC_THUMBNAIL_LIST);
    pane.Press(VK_RIGHT);
    ASSERT_EQ(ListView_GetHotItem(list), 1);
    const auto origin = [&] {
        POINT point{};
        ListView_GetOrigin(list, &point);
        return point.y;
    };
    // Moves the hot item out of view at the top. A pane that went on after the failed search would
    // scroll back to it and change the origin.
    ListView_Scroll(list, 0, 200);
    const LONG scrolled = origin();
    ASSERT_NE(scrolled, 0);
    // The list finds an item in every direction, itself at an edge; only a stand-in finds none.
    ASSERT_TRUE(SetWindowSubclass(list, FindsNoItem, 0, 0));
    const ScopeExit restore([&] { RemoveWindowSubclass(list, FindsNoItem, 0); });
    pane.Press(VK_UP);
    EXPECT_EQ(ListView_GetHotItem(list), 1);
    EXPECT_EQ(origin(), scrolled) << "the hot item is not brought back into view";
}

TEST_F(Thumbnails, ThePlaceholderIsReadOnceForThePanesLife)
{
    HostedPane pane(CLSID_CThumbnailCtrl);
    const HWND list = pane.Item(IDC_THUMBNAIL_LIST);
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    ASSERT_TRUE(host_.Open(kSheets));
    const auto placeholderPixel = [&] {
        const POINT centre = CellPoint(list, 2);
        return PixelOf(list, {centre.x - 15, centre.y});
    };
    const COLORREF shown = placeholderPixel();
    ASSERT_NE(shown, RGB(255, 255, 255));

    const std::wstring file = ViewerPath(L"noThumb.png"), away = file + L".away";
    ASSERT_TRUE(MoveFileW(file.c_str(), away.c_str()));
    // Puts the file back even if a later assertion leaves the test early, since other tests draw
    // the same placeholder.
    const ScopeExit restore([&] { MoveFileW(away.c_str(), file.c_str()); });
    host_->_CndUpdateUiItem(UiItem::kSysColorChange, Variant(), Variant());
    PumpMessages();
    EXPECT_EQ(placeholderPixel(), shown) << "every sheet is read again, the placeholder is not";
}

/// The caption's pixels of an item without the current mark.
std::vector<COLORREF> CaptionPixels(const Thumbnail& picture, const std::wstring& caption)
{
    constexpr int kSize = 60;
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    // Made for the screen and not for dc: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    const UniqueBitmap canvas(CreateCompatibleBitmap(WindowDc(nullptr), kSize, kSize));
    // Declared last of the three, so the canvas is deselected before it and the DC are deleted.
    const SelectedObject selected(dc.get(), canvas.get());
    const RECT all{0, 0, kSize, kSize};
    const RECT label{0, 40, kSize, kSize};
    DrawThumbnailItem(dc.get(), {.bounds = all,
                                 .icon = {0, 0, kSize, 40},
                                 .label = label,
                                 .box = {20, 20},
                                 .picture = picture.get(),
                                 .caption = caption,
                                 .current = false});
    std::vector<COLORREF> pixels;
    // Only the label area is read, row by row: 60 x 20 = 1200 pixels. Two results can therefore be
    // compared as whole vectors, whatever the icon above looks like.
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
    return pixels;
}

Thumbnail RedPicture()
{
    const UniqueBitmap bitmap(CreateCompatibleBitmap(WindowDc(nullptr), 4, 4));
    {
        const UniqueDc dc(CreateCompatibleDC(nullptr));
        const SelectedObject selected(dc.get(), bitmap.get());
        const RECT all{0, 0, 4, 4};
        FillRect(dc.get(), &all, UniqueBrush(CreateSolidBrush(RGB(255, 0, 0))).get());
    }
    return ReadThumbnail(bitmap.get());
}

TEST(ThumbnailPicture, ACaptionLineEndsAtALineBreak)
{
    const Thumbnail picture = RedPicture();
    ASSERT_TRUE(picture && !picture->bits.empty());
    const auto plain = CaptionPixels(picture, L"A");
    // Not all pixels are white, so the "A" has left a mark. Without this check, two blank captions
    // would pass the comparison below.
    EXPECT_NE(std::count(plain.begin(), plain.end(), RGB(255, 255, 255)), std::ssize(plain)) << "it is drawn";
    EXPECT_EQ(CaptionPixels(picture, L"A\nWWW"), plain) << "what follows the break has no line of its own";
}

// Takes the place of GetBitmapBits, for which 0 means failure.
LONG WINAPI ReadNoBits(HBITMAP, LONG, LPVOID)
{
    return 0;
}

/// Half of what is asked for, every byte white.
LONG WINAPI ReadHalfTheBits(HBITMAP, LONG size, LPVOID bits)
{
    // If 64 bytes are asked for, 32 are written and 32 returned, and the rest of the caller's
    // buffer is not touched.
    std::fill_n(static_cast<BYTE*>(bits), size / 2, BYTE{0xFF});
    return size / 2;
}

TEST(ThumbnailPicture, APictureWhosePixelsCannotBeReadLeavesTheBackgroundAlone)
{
    // The handle is deleted before it is used, so not even the bitmap's header can be read from
    // it.
    const HBITMAP gone = CreateBitmap(4, 4, 1, 32, nullptr);
    DeleteObject(gone);
    const Thumbnail unread = ReadThumbnail(gone);
    ASSERT_TRUE(unread) << "it stands in for the picture, so the placeholder does not";
    EXPECT_TRUE(unread->bits.empty());

    const UniqueBitmap bitmap(CreateCompatibleBitmap(WindowDc(nullptr), 4, 4));
    // The replacement lasts as long as this object. The header is still read, hence the width of
    // 4, and only the bits are empty.
    const ReplacedImport nothingRead(nullptr, "GetBitmapBits", ReadNoBits);
    const Thumbnail noBits = ReadThumbnail(bitmap.get());
    ASSERT_TRUE(noBits);
    EXPECT_EQ(noBits->header.bmWidth, 4);
    EXPECT_TRUE(noBits->bits.empty());
    const auto caption = CaptionPixels(noBits, L"x");
    // An item whose picture has no bits is not drawn at all: the label keeps the white of its
    // background, although a caption was given.
    EXPECT_EQ(std::count(caption.begin(), caption.end(), RGB(255, 255, 255)), std::ssize(caption))
        << "neither picture nor caption";
}

TEST(ThumbnailPicture, APictureReadInPartKeepsTheSizeThatItIsMadeWith)
{
    const UniqueBitmap bitmap(CreateCompatibleBitmap(WindowDc(nullptr), 4, 4));
    const ReplacedImport halfRead(nullptr, "GetBitmapBits", ReadHalfTheBits);
    const Thumbnail half = ReadThumbnail(bitmap.get());
    ASSERT_TRUE(half);
    // A bitmap made from this header reads bmWidthBytes x bmHeight bytes. A buffer cut down to the
    // half that was read would be overrun, so it keeps its full size.
    EXPECT_EQ(std::ssize(half->bits), LONG{half->header.bmWidthBytes} * half->header.bmHeight);
    EXPECT_EQ(half->bits.front(), 0xFF);
}

} // namespace
} // namespace mivra
