/*
 * Tests the navigator, a top-level window whose browser control shows an HTML page with the panes
 * embedded in it. The fixture's host brings the window into being, and the tests then read the
 * page's elements to see what it shows. Input comes from clicks on those elements, from commands,
 * or from item updates sent through the viewer. Most tests first wait until the page is bound;
 * others stop the window's timer, prepare a document or the page, and start the timer again to let
 * the binding happen late.
 */
#include "panes/navigation_dialog.h"

#include "idl/shell.h"
#include "resources/ids/navigator.h"
#include "resources/ids/panes.h"
#include "resources/ids/property_panes.h"
#include "support/com_helpers.h"
#include "support/registry.h"
#include "support/viewer_access.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/model_sinks.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

// Looks through the top-level windows of this thread, hidden ones included, for a title that
// starts with the word, since a document's name may follow it. The callback lets the enumeration
// run on, so the last match wins, and null means that there is none.
HWND FindNavigator()
{
    HWND found = nullptr;
    const auto check = [](HWND window, LPARAM out) CALLBACK -> BOOL {
        if (WindowText(window).starts_with(L"Navigator")) *reinterpret_cast<HWND*>(out) = window;
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), check, reinterpret_cast<LPARAM>(&found));
    return found;
}

void ForgetPlacement()
{
    // A missing key makes the call fail, which leaves the same state, so the result is not looked
    // at.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Vantreel\\ZPX Viewer\\Preferences\\NavigatorSize");
}

class NavigationWindow : public testing::Test {
protected:
    // The test framework calls this after the fixture's members are constructed, so the window
    // already exists, though still unplaced by a test, when the stored placement goes.
    void SetUp() override { ForgetPlacement(); }

    PageElement Element(const wchar_t* id) const
    {
        // The way from the dialog item through the browser to the document is taken anew on each
        // call, so no element is kept from an earlier state of the page.
        const PageElement browser(ControlSite::ControlIn(GetDlgItem(window_, IDC_NAVIGATION_BROWSER)));
        return PageElement(browser.Child(L"Document").Ask(L"getElementById", {id}));
    }
    std::wstring Text(const wchar_t* id, const wchar_t* property = L"innerText") const
    {
        return std::wstring(TextOf(Element(id).Get(property)));
    }
    bool IsDisplayed(const wchar_t* id) const
    {
        // This reads the element's own style, so a display value that comes from a style sheet
        // alone does not count, nor does any value other than block.
        return TextOf(Element(id).Child(L"style").Get(L"display")) == L"block";
    }
    std::wstring Counter() const { return Text(L"CurrentSheetNumber") + L"/" + Text(L"SheetCount"); }

    /// The first letters of the buttons that can be clicked.
    std::wstring WorkingButtons() const
    {
        std::wstring letters;
        // A button without a click handler counts as switched off. The letters keep the order of
        // this list: on the first of three sheets First and Previous are off, which gives SRNL.
        for (const wchar_t* id :
             {L"SheetNumber", L"ReloadButton", L"FirstButton", L"PreviousButton", L"NextButton", L"LastButton"})
            if (Element(id).Attribute(L"onclick").vt != VT_NULL) letters += id[0];
        return letters;
    }

    HWND PaneItem(const wchar_t* paneId, int item) const
    {
        // The element's object property is the embedded control, which gives its window through
        // IOleWindow. If it gives none, pane stays null and so does the result.
        HWND pane = nullptr;
        ObjectOf<IOleWindow>(Element(paneId).Get(L"object"))->GetWindow(&pane);
        return GetDlgItem(pane, item);
    }

    void WaitForPage()
    {
        // A failed assertion leaves this helper alone, and the test that called it runs on.
        ASSERT_TRUE(PumpUntil([&] { return IsDisplayed(L"ThumbnailCell"); }));
        PumpMessages();
    }
    void Run(const wchar_t* command, long value = 0)
    {
        host_->ExecuteCommandEx(Bstr(command), value);
        PumpMessages();
    }
    void Update(const wchar_t* item, const Variant& state, const Variant& data)
    {
        host_->_CndUpdateUiItem(Bstr(item), state, data);
        PumpMessages();
    }

    RecordingHost host_;
    // Members are initialised in the order of their declaration, so the host must stand before
    // this one for the window to be found. The handle is not renewed when a test makes another
    // host.
    HWND window_ = FindNavigator();
};

TEST(NavigationCaption, NamesTheDocumentWithoutFoldersOrQuery)
{
    // The first case loses its query and then its folders. A separator or question mark at the
    // very start cuts nothing off, so the name does not become empty.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"C:\\docs\\plan.zpx?x=1", L"plan.zpx"},
                                                               {L"http://host/a/plan.zpx", L"plan.zpx"},
                                                               {L"\\plan", L"\\plan"},
                                                               {L"?plan", L"?plan"},
                                                               {L"", L""}};
    for (const auto& [title, name] : cases) EXPECT_EQ(std::wstring(CaptionName(title)), name);
}

TEST(NavigationWindowOfAFrameHost, DoesNotExist)
{
    const RecordingHost host({.services = true, .frameHandler = true});
    EXPECT_EQ(FindNavigator(), nullptr);
}

TEST_F(NavigationWindow, TheButtonsFollowAndDriveTheSheet)
{
    WaitForPage();
    EXPECT_EQ(Counter() + WorkingButtons(), L"?/?");
    ASSERT_TRUE(host_.Open(kThreeSheets));
    EXPECT_EQ(Counter() + WorkingButtons(), L"1/3SRNL");

    // The steps build on each other: from sheet 1 they go to 2, 3, 2 and back to 1, and the ends
    // show which pair of buttons is off.
    const std::pair<const wchar_t*, const wchar_t*> steps[] = {{L"NextButton", L"2/3SRFPNL"},
                                                               {L"LastButton", L"3/3SRFP"},
                                                               {L"PreviousButton", L"2/3SRFPNL"},
                                                               {L"FirstButton", L"1/3SRNL"}};
    for (const auto& [button, expected] : steps) {
        // Without this, the wait below would be satisfied by the load of an earlier sheet.
        host_.ClearEvents();
        Element(button).Call(L"click");
        ASSERT_TRUE(host_.WaitForEvent("OnEndLoadItem SHEET")) << button;
        EXPECT_EQ(Counter() + WorkingButtons(), expected);
    }
    EXPECT_EQ(TextOf(PageElement(Element(L"FirstButton").Child(L"children").Ask(L"item", {0})).Attribute(L"src")),
              L"navpane/first_off.gif");

    // The host refuses to let the document go, so the new path does not take effect and the page
    // must still show the old document's sheets and buttons.
    host_.Veto("OnUnloadItem DOCUMENT");
    host_->put_SourcePath(Bstr(L"other.zpx"));
    EXPECT_EQ(Counter() + WorkingButtons(), L"1/3SRNL");
}

TEST_F(NavigationWindow, ADocumentLoadedBeforeThePageIsShownInEveryPane)
{
    // Without its timer the page stays unbound.
    KillTimer(window_, 0);
    ASSERT_TRUE(host_.Open(kThreeSheets));
    // This replaces the first document before the page is bound. The five sheets expected below,
    // rather than three, show that the page is given the latest document.
    ASSERT_TRUE(host_.OpenFile(ProjectPath(L"samples\\office.zpx")));
    SetTimer(window_, 0, 1, nullptr);
    WaitForPage();

    EXPECT_EQ(Counter() + WorkingButtons(), L"1/5") << "the buttons wait for the next change of sheet";
    EXPECT_TRUE(WindowText(window_).starts_with(L"Navigator - office"));
    EXPECT_EQ(ListRows(PaneItem(L"SheetListCtrl", IDC_SHEET_LIST)).size(), 5u);
    EXPECT_GT(TreeItems(PaneItem(L"BookmarksCtrl", IDC_BOOKMARK_TREE)).size(), 2u);
    EXPECT_GT(TreeItems(PaneItem(L"MarkupsCtrl", IDC_MARKUPS_TREE)).size(), 2u);
    EXPECT_GT(ListRows(PaneItem(L"ViewsCtrl", IDC_VIEW_LIST)).size(), 1u);
    EXPECT_GT(ListRows(PaneItem(L"LayersCtrl", IDC_LAYER_LIST)).size(), 1u);
    EXPECT_GT(ListRows(PaneItem(L"SheetPropertiesCtrl", IDC_PROPERTY_LIST)).size(), 1u);
    for (const wchar_t* band : {L"TFrame1", L"TFrame2", L"TFrame4", L"TFrame5"}) EXPECT_TRUE(IsDisplayed(band)) << band;

    host_.ClearEvents();
    Run(L"NEXT");
    ASSERT_TRUE(host_.WaitForEvent("OnEndLoadItem SHEET"));
    EXPECT_EQ(Counter() + WorkingButtons(), L"2/5SRFPNL");
}

TEST_F(NavigationWindow, AnswersItsInitialisationWithOne)
{
    EXPECT_EQ(SendMessageW(window_, WM_INITDIALOG, 0, 0), 1);
}

TEST_F(NavigationWindow, BindsOnlyThePaneThatAnElementIsNamedFor)
{
    KillTimer(window_, 0);
    // The identifiers can be exchanged only once the page has its elements, and that has to happen
    // before the timer binds them.
    ASSERT_TRUE(PumpUntil([&] { return !!Element(L"SheetListCtrl"); }));
    // Both elements are fetched before either is renamed, because in between two elements bear the
    // same identifier and a search could return the wrong one.
    const PageElement sheets = Element(L"SheetListCtrl"), thumbnails = Element(L"ThumbnailCtrl");
    sheets.SetAttribute(L"id", L"ThumbnailCtrl");
    thumbnails.SetAttribute(L"id", L"SheetListCtrl");
    SetTimer(window_, 0, 1, nullptr);
    WaitForPage();
    ASSERT_TRUE(host_.Open(kThreeSheets));
    ASSERT_TRUE(IsWindow(PaneItem(L"ThumbnailCtrl", IDC_SHEET_LIST))) << "the sheet list stands there now";
    // Each of the two names now stands on the other kind of pane. Both lists stay empty, so a pane
    // is not bound when its kind does not fit the name.
    EXPECT_EQ(ListRows(PaneItem(L"ThumbnailCtrl", IDC_SHEET_LIST)).size(), 0u);
    EXPECT_EQ(ListRows(PaneItem(L"SheetListCtrl", IDC_THUMBNAIL_LIST)).size(), 0u);
    EXPECT_GT(ListRows(PaneItem(L"SheetPropertiesCtrl", IDC_PROPERTY_LIST)).size(), 0u) << "the other panes are bound";
}

TEST_F(NavigationWindow, LeavesTheMarkupsToTheirPaneOnceItIsBound)
{
    // Counts the listeners on the markups of the document that is open now, so the number has to
    // be taken again after each load.
    const auto markupListeners = [&] {
        return SinkCount<IMarkupEvents>(GetDocument(GetDocumentHandler(host_.Viewer())));
    };
    const auto listed = [&] { return TreeItems(PaneItem(L"MarkupsCtrl", IDC_MARKUPS_TREE)); };
    KillTimer(window_, 0);
    // The markups that wait for the pane are those of the last document alone.
    for (int load = 0; load < 2; ++load) ASSERT_TRUE(host_.OpenFile(ProjectPath(L"samples\\office.zpx")));
    const size_t beforeThePage = markupListeners();
    SetTimer(window_, 0, 1, nullptr);
    WaitForPage();
    const size_t withThePanes = markupListeners();
    const Texts handedOver = listed();
    EXPECT_GT(handedOver.size(), 2u);

    // Every later document: the panes move to it, the window stays away.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(host_.OpenFile(ProjectPath(L"samples\\office.zpx")));
        // Should the window start listening beside its pane again, a new document would have more
        // listeners than the one the panes took over.
        EXPECT_EQ(markupListeners(), withThePanes);
    }
    // The same file was loaded throughout. Leftovers from the first of the two early loads would
    // make the earlier list longer, and markups handed over twice would make the later one longer.
    EXPECT_EQ(listed(), handedOver);
    EXPECT_GE(beforeThePage, 1u);
}

TEST_F(NavigationWindow, AHostRebuildsTheSheetTable)
{
    WaitForPage();
    ASSERT_TRUE(host_.Open(kThreeSheets));
    const auto sheets = CreateItemCollection(false);
    // The repeated name counts once, so the table has two rows: c is number 1 and a is number 2.
    for (const wchar_t* name : {L"c", L"a", L"c"}) {
        const auto item = CreateInstance<IVnViewerEvent_UpdateUiItem>(CLSID_CVnViewerEvent_UpdateUiItem);
        item->put_itemName(Bstr(name));
        sheets->Add(Variant(item), nullptr);
    }
    Update(L"SHEET", L"REBUILD", sheets);
    EXPECT_EQ(Counter() + WorkingButtons(), L"2/2SRFP");
    Update(L"SHEET", L"UPDATEACTIVE", L"c");
    EXPECT_EQ(Counter() + WorkingButtons(), L"1/2SRNL");
    // A name that is not in the table leaves the current number as it was.
    Update(L"SHEET", L"UPDATEACTIVE", L"unknown");
    EXPECT_EQ(Counter(), L"1/2");
    Update(L"SHEET", L"CLEARALL", 0);
    EXPECT_EQ(WorkingButtons(), L"");

    // A sheet confirmed without rows leaves the counter working and marked so, and sheets that come back find it so.
    Update(L"SHEET", L"REBUILD", CreateItemCollection(false));
    EXPECT_EQ(Counter() + WorkingButtons(), L"?/?S");
    const Variant mark = Element(L"SheetNumber").Attribute(L"cDisabled");
    // The type is compared along with the value, so a missing mark is not mistaken for one that
    // says false.
    EXPECT_EQ(std::pair(mark.vt, IntegerOf(mark)), std::pair(VARTYPE{VT_BOOL}, std::optional<long>(0)));
    Update(L"SHEET", L"REBUILD", sheets);
    // The count is back but no sheet is active yet: the number stays unknown, and Next and Last
    // work while First and Previous do not.
    EXPECT_EQ(Counter() + WorkingButtons(), L"?/2SRNL");
    Update(L"SHEET", L"UPDATEACTIVE", L"a");
    EXPECT_EQ(Counter() + WorkingButtons(), L"2/2SRFP");
}

TEST_F(NavigationWindow, BandsAppearOpenAndShowTheFocus)
{
    WaitForPage();
    EXPECT_FALSE(IsDisplayed(L"TFrame5"));
    // Showing a band and opening it are separate: after this the band's frame is there but its
    // content is still closed, until OPENBAND opens it.
    Update(L"SHOWBAND", 1, L"LAYERSBAND");
    EXPECT_TRUE(IsDisplayed(L"TFrame5"));
    EXPECT_FALSE(IsDisplayed(L"LayersCell"));
    Update(L"OPENBAND", 1, L"LAYERSBAND");
    EXPECT_TRUE(IsDisplayed(L"LayersCell"));
    Update(L"OPEN\u00ADBAND", 1, L"VIEWSBAND");
    EXPECT_FALSE(IsDisplayed(L"ViewsCell")) << "only the exact name opens a band";
    // For the properties the number picks the part to open: 3 opens the markup properties and
    // leaves the sheet properties closed.
    Update(L"OPENBAND", 3, L"PROPERTIESBAND");
    EXPECT_TRUE(IsDisplayed(L"MarkupPropCell"));
    EXPECT_FALSE(IsDisplayed(L"SheetPropCell"));
    Update(L"SHOWBAND", 0, L"NOSUCHBAND");
    EXPECT_EQ(Element(L"PageNavCell").Child(L"style").Number(L"pixelLeft"), -1);

    Update(L"FOCUSBAND", 1, L"CONTENTBROWSERBAND");
    EXPECT_EQ(Text(L"TFrameTitleBar", L"className"), L"PropBarCellFocus");
    EXPECT_EQ(Text(L"ThumbnailCell", L"className"), L"XContainer");
    // Giving the focus to one band takes the mark off the other without a call for that one; a 0
    // takes it off the band itself.
    Update(L"FOCUSBAND", 1, L"PROPERTIESBAND");
    EXPECT_EQ(Text(L"TFrameTitleBar", L"className"), L"PropBarCell");
    EXPECT_EQ(Text(L"ObjectPropCell", L"className"), L"XContainerFocus");
    Update(L"FOCUSBAND", 0, L"PROPERTIESBAND");
    EXPECT_EQ(Text(L"ObjectPropCell", L"className"), L"XContainer");
}

TEST_F(NavigationWindow, ShowsOnCommandHidesOnEscapeAndKeepsItsPlace)
{
    WaitForPage();
    // The command gives the window the focus with its item, also when that hides a window that is hidden already.
    SetFocus(host_.ViewWindow());
    Run(L"NAVIGATION", kSwitchOff);
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_EQ(GetFocus(), host_.ViewWindow());

    Run(L"NAVIGATION", kSwitchOn);
    ASSERT_TRUE(IsWindowVisible(window_));
    EXPECT_TRUE(IsWindowVisible(PaneItem(L"ThumbnailCtrl", IDC_THUMBNAIL_LIST)));
    // This is the size without a stored placement, which is why SetUp deletes the key.
    EXPECT_EQ(Width(PlaceInParent(window_)), 150);
    EXPECT_EQ(Height(PlaceInParent(window_)), 600);

    // At 260 by 400 this differs from the default of 150 by 600, so finding it again later cannot
    // be a coincidence.
    const RECT chosen{40, 50, 300, 450};
    MoveTo(window_, chosen);
    SendMessageW(window_, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_EQ(GetFocus(), host_.ViewWindow());

    // The window is already hidden when the viewer closes and destroys it, and its place must be
    // kept all the same.
    host_.Close();
    EXPECT_FALSE(IsWindow(window_));
    RecordingHost next;
    next->ExecuteCommandEx(Bstr(L"NAVIGATION"), kSwitchOn);
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(FindNavigator()); }));
    // window_ names the destroyed window, so the new host's window has to be looked up.
    const RECT restored = PlaceInParent(FindNavigator());
    EXPECT_TRUE(EqualRect(&restored, &chosen));
}

TEST_F(NavigationWindow, ThePagesScriptMayCloseTheViewer)
{
    WaitForPage();
    ASSERT_TRUE(host_.Open(kThreeSheets));
    // The host closes the viewer from within the command that the click runs, so the window goes
    // while the page's script is still on the stack.
    host_.Once("OnExecuteCommandEx NEXT", [&](const RecordedEvent&) { host_.Close(); });
    const PageElement button = Element(L"NextButton");
    button.Call(L"click");
    EXPECT_FALSE(IsWindow(window_));
    // The held reference outlives the window, and a click on the orphaned element must still come
    // back as a success.
    EXPECT_TRUE(button.Call(L"click"));
}

} // namespace
} // namespace mivra
