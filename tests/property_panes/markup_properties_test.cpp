/*
 * Drives the markup properties pane inside a recording host and compares its rows, its history and
 * notes boxes, the selected graphics and the reported events. A selection goes from the document's
 * editor to the IMarkupEvents sinks of the bound panes, which fill their lists and report to the
 * host through OnUpdateUiItem. The fixture's pane has its window from the start, while some tests
 * bind a second pane that gets one later. Messages are pumped after most changes, before the
 * results are read.
 */
#include "support/viewer_access.h"
#include "tests/property_panes/pane_fixture.h"
#include "tests/support/model_sinks.h"

#include <algorithm>
#include <functional>

namespace mivra {
namespace {

class MarkupPropertiesTest : public PaneTest<CLSID_CMarkupPropertiesCtrl> {
protected:
    std::wstring History() const { return WindowText(pane.Item(IDC_MARKUP_HISTORY)); }
    std::wstring Notes() const { return WindowText(pane.Item(IDC_MARKUP_NOTES)); }

    /// The document goes, and no sheet of the next one comes.
    void OpenUnreadable()
    {
        // Events of the document opened before are dropped, so the end of loading waited for below
        // is that of the unreadable one.
        host.ClearEvents();
        EXPECT_EQ(host->put_SourcePath(Bstr(host.WriteFile("<zpx version=\"2\">\n</zpx>"))), S_OK);
        EXPECT_TRUE(host.WaitForEvent("OnEndLoadItem DOCUMENT"));
        PumpMessages();
    }
};

// Each row is "name|value". Pen is listed because its category is "Markup", while Priority, of
// category "Review", is left to the object properties. History and Notes go to their boxes. The
// label "Why", line break, "here?" and two spaces becomes one trimmed line.
const Texts kQuestion{L"Sheet|First", L"Author|Cy, Sr.", L"Pen|2\"", L"Status|Question", L"Label|Why here?"};
const Texts kCheck{L"Sheet|Second", L"Status|Postponed", L"Label|Check"};

TEST_F(MarkupPropertiesTest, ListsTheSelectedMarkupAndSelectsItsGraphics)
{
    host.ClearEvents();
    Select(L"one", L"q");
    // Choosing the same markup again must report nothing new: the log below has a single SHOWBAND.
    Select(L"one", L"q");
    EXPECT_EQ(ListRows(List()), kQuestion);
    // The document has a bare line feed here; an edit control needs the carriage return before it.
    EXPECT_EQ(History(), L"raised\r\nanswered");
    // The line "[Cy]" that precedes this text in the document is not shown.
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
    // After a refused change of document the pane must still be connected to the old one, or it
    // would miss everything that follows.
    VetoAnotherDocument();
    Select(L"one", L"d");
    Editor()->SetMarkupStatus(Markup(L"one", L"d"), Bstr(L"For Review"), Bstr(L"one"));
    // A rename is announced for the other sheet, which must not disturb the rows of a markup on
    // "one".
    Update(L"SHEET", L"RENAME", Page(L"a&b"));
    EXPECT_EQ(ListRows(List()), (Texts{L"Sheet|First", L"Status|For review", L"Label|Moved"}));
    Editor()->DeleteMarkup(Markup(L"one", L"d"), Bstr(L"one"));
    EXPECT_EQ(ListRows(List()), Texts{});
}

TEST_F(MarkupPropertiesTest, EveryOtherSheetEmptiesThePaneAndSelectsTheGraphicsOfAMarkupChosenWhileItLoads)
{
    // The sheet "one" is on view, so this markup is listed while its graphics are not there to be
    // selected.
    Select(L"a&b", L"r");
    EXPECT_EQ(ListRows(List()), kCheck);
    EXPECT_FALSE(IsSelected(Node(L"one", L"1"))) << "the same number, but other graphics";
    ASSERT_TRUE(Show(L"a&b"));
    EXPECT_EQ(ListRows(List()), Texts{}) << "also the markup's own sheet";
    EXPECT_FALSE(IsSelected(Node(L"a&b", L"1")));

    // As the markups pane goes to a markup of another sheet.
    ASSERT_EQ(host->NavigateToUrl(Bstr(L"?doctype=mivra&page=one")), S_OK);
    // The sheet is still loading here. The pane has to keep the markup through the load, although
    // a sheet's load otherwise empties it, and select the graphics once they exist.
    Editor()->SelectMarkup(Markup(L"one", L"q"), Bstr(L"one"));
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(ListRows(List()), kQuestion);
    EXPECT_TRUE(IsSelected(Node(L"one", L"2")));
}

TEST_F(MarkupPropertiesTest, ANextDocumentWithASheetOfTheSameNameEmptiesThePane)
{
    Select(L"one", L"q");
    // The same text is opened again, so sheet names and identifiers all match. Only the identity
    // of the document tells that the listed markup has gone.
    ASSERT_TRUE(host.Open(kReview));
    EXPECT_EQ(ListRows(List()), Texts{});
    EXPECT_EQ(History() + Notes(), L"");
    for (const wchar_t* node : {L"1", L"2", L"3"}) EXPECT_FALSE(IsSelected(Node(L"one", node))) << node;
}

TEST_F(MarkupPropertiesTest, AMarkupListedBecauseItChangedIsListedAgainWhenChosenAndNotTwiceWhenChosenItself)
{
    const auto change = [&](const wchar_t* status) {
        Editor()->SetMarkupStatus(Markup(L"one", L"d"), Bstr(status), Bstr(L"one"));
        PumpMessages();
    };
    const Texts changed{L"Sheet|First", L"Status|For review", L"Label|Moved"};
    Select(L"one", L"q");
    // The editor's selection stays on "q"; the pane lists "d" merely because it was modified.
    change(L"For Review");
    EXPECT_EQ(ListRows(List()), changed);
    // For the document this is no new selection, yet the pane has to act on it, as it lists
    // another markup by now.
    Select(L"one", L"q");
    EXPECT_EQ(ListRows(List()), kQuestion) << "chosen again after another markup was listed";

    // "d" is listed by its change once more, so that choosing it next finds its rows already
    // there.
    change(L"For Review");
    host.ClearEvents();
    Select(L"one", L"d");
    EXPECT_EQ(ListRows(List()), changed);
    EXPECT_EQ(host.Count("OnUpdateUiItem SHOWBAND"), 0u) << "listed already";
    EXPECT_TRUE(IsSelected(Node(L"one", L"3")));
    EXPECT_EQ(host.Count("OnUpdateUiItem OPENBAND 3 PROPERTIESBAND"), 2u) << "the viewer's and the pane's";
}

TEST_F(MarkupPropertiesTest, AMarkupWithoutGraphicsOnTheSheetLeavesTheSelectionAndIsListed)
{
    // This selection was made in the view and has nothing to do with the markup chosen next.
    host->_DoSelectObject(Node(L"one", L"1"));
    Select(L"a&b", L"r");
    EXPECT_EQ(ListRows(List()), kCheck) << "clearing the selection would report that no markup is selected";
    EXPECT_TRUE(IsSelected(Node(L"one", L"1")));
}

TEST_F(MarkupPropertiesTest, APaneMadeLaterShowsAndSelectsTheMarkupChosenBeforeUnlessItsDocumentHasGone)
{
    const struct {
        const char* meanwhile;
        std::function<void()> happen;
        bool shown;
    } cases[] = {
        // The graphics that the pane with its window selected are deselected again.
        {"another selection", [&] { host->_DoSelectObject(Node(L"one", L"1")); }, true},
        {"an unreadable document", [&] { OpenUnreadable(); }, false},
    };
    for (const auto& meanwhile : cases) {
        SCOPED_TRACE(meanwhile.meanwhile);
        // Each case starts from a fresh document, because the one before may have left an
        // unreadable one.
        ASSERT_TRUE(host.Open(kReview));
        // With false the pane has no window until Activate(), so it can only remember what it
        // hears.
        HostedPane late(CLSID_CMarkupPropertiesCtrl, false);
        ASSERT_EQ(late.Bind(host.Viewer()), S_OK);
        Select(L"one", L"q");
        meanwhile.happen();
        // From here on only the reports made on activation count.
        host.ClearEvents();
        ASSERT_EQ(late.Activate(), S_OK);
        PumpMessages();
        EXPECT_EQ(ListRows(late.Item(IDC_PROPERTY_LIST)), meanwhile.shown ? kQuestion : Texts{});
        // Without a readable document there are no nodes to ask.
        if (!meanwhile.shown) continue;
        EXPECT_TRUE(IsSelected(Node(L"one", L"2")));
        EXPECT_EQ(host.Count("OnUpdateUiItem SHOWBAND 1 PROPERTIESBAND"), 1u);
    }
}

TEST_F(MarkupPropertiesTest, ShowsWhatWasSelectedBeforeItHadAWindow)
{
    HostedPane late(CLSID_CMarkupPropertiesCtrl, false);
    ASSERT_EQ(late.Bind(host.Viewer()), S_OK);
    host.ClearEvents();
    Select(L"one", L"q");
    EXPECT_EQ(host.Count("OnUpdateUiItem SHOWBAND 1 PROPERTIESBAND"), 1u) << "only the pane that has its window";
    EXPECT_EQ(host.Count("OnUpdateUiItem OPENBAND 3 PROPERTIESBAND"), 2u) << "the viewer's and that pane's";

    // The document hears the answers of the two panes, the later one last.
    std::vector<ComPtr<IMarkupEvents>> panes;
    ForEachSinkOf<IMarkupEvents>(GetDocument(host.Viewer()), [&](auto sink) { panes.push_back(sink); });
    ASSERT_EQ(panes.size(), 2u);
    const auto markup = Markup(L"one", L"d");
    // Without a window the pane remembers the selection and answers S_FALSE. A modification is
    // refused, as there is no list to bring up to date.
    EXPECT_EQ(panes[1]->OnMarkupSelected(markup, Bstr(L"one")), S_FALSE);
    EXPECT_EQ(panes[1]->OnMarkupModified(markup, Bstr(L"one")), E_FAIL);
    EXPECT_EQ(panes[0]->OnMarkupSelected(markup, Bstr(L"one")), S_OK);

    ASSERT_EQ(late.Activate(), S_OK);
    // The document's own selection is "q", but "d" was the last markup given to this pane's sink,
    // and the last one counts.
    EXPECT_EQ(ListRows(late.Item(IDC_PROPERTY_LIST)), (Texts{L"Sheet|First", L"Status|Done", L"Label|Moved"}));
}

TEST_F(MarkupPropertiesTest, KnowsItsOwnPropertiesByNameAsTheUsersLocaleReadsThem)
{
    // U+00AD is a soft hyphen. A comparison by locale ignores it, so the name is still taken for
    // Author and the status for Done; a comparison by character codes would miss both.
    ASSERT_TRUE(host.Open(R"(<zpx version="1">
  <sheet id="one" name="First" width="100" height="100">
    <markup id="s" label="S" status="Do&#xAD;ne"><property name="Au&#xAD;thor" value="Di"/><path d="M5,5 h1 v1 z"/></markup>
  </sheet>
</zpx>)"));
    Select(L"one", L"s");
    EXPECT_EQ(ListRows(List()), (Texts{L"Sheet|First", L"Author|Di", L"Status|Done", L"Label|S"}));
}

TEST_F(MarkupPropertiesTest, CopiesItsRows)
{
    Select(L"one", L"q");
    pane.Press('A', VK_CONTROL);
    pane.Press('C', VK_CONTROL);
    // A value with a comma is put in quotes, while a quote inside a value gets a backslash: 2"
    // becomes 2\".
    EXPECT_EQ(ClipboardText(),
              L"Sheet,First\r\nAuthor,\"Cy, Sr.\"\r\nPen,2\\\"\r\nStatus,Question\r\nLabel,Why here?\r\n");

    // The pane moves the focus on to its list, and the box still hears of it.
    const auto record = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR notices)
                            CALLBACK -> LRESULT {
        // WM_COMMAND has the control's identifier in the low word and its notification code in the
        // high word.
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_MARKUP_HISTORY)
            reinterpret_cast<std::vector<WORD>*>(notices)->push_back(HIWORD(wParam));
        return DefSubclassProc(window, message, wParam, lParam);
    };
    std::vector<WORD> notices;
    // The procedure captures nothing, as a plain function pointer is needed, so the vector travels
    // as the reference data. It has to outlive the subclass, which is removed before the checks.
    SetWindowSubclass(pane.Handle(), record, 1, reinterpret_cast<DWORD_PTR>(&notices));
    SetFocus(pane.Item(IDC_MARKUP_HISTORY));
    RemoveWindowSubclass(pane.Handle(), record, 1);
    EXPECT_EQ(GetFocus(), List());
    EXPECT_EQ(std::count(notices.begin(), notices.end(), EN_SETFOCUS), 1);
}

TEST_F(MarkupPropertiesTest, TheNotesBoxIsAPlainTextBox)
{
    Select(L"one", L"q");
    host.ClearEvents();
    SetFocus(pane.Item(IDC_MARKUP_NOTES));
    PumpMessages();
    EXPECT_EQ(GetFocus(), pane.Item(IDC_MARKUP_NOTES));
    EXPECT_EQ(host.Count("OnUpdateUiItem FOCUSBAND 1 PROPERTIESBAND"), 0u);

    // Only the history box is grey.
    const auto brushFor = [&](int id) {
        // Static and read-only edit controls ask their parent for a brush with this message, so
        // sending it gets the same answer as painting does.
        return SendMessageW(pane.Handle(), WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(pane.Item(id)));
    };
    const auto white = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(brushFor(IDC_MARKUP_NOTES), white);
    EXPECT_EQ(brushFor(IDC_MARKUP_NOTES_CAPTION), white);
    EXPECT_NE(brushFor(IDC_MARKUP_HISTORY), white);
}

TEST_F(MarkupPropertiesTest, TheDocumentThatGoesTakesItsMarkupAlongAlsoWhenTheNextCannotBeRead)
{
    Select(L"one", L"q");
    // A text that no list contains: if the event never came, the comparison below would fail
    // instead of passing on an empty list.
    Texts atDocument{L"not heard"};
    // Looks at the list at the moment the next document announces itself, before any of its sheets
    // could have emptied the pane.
    host.Once("OnInitLoadItem DOCUMENT", [&](auto&) { atDocument = ListRows(List()); });
    ASSERT_TRUE(host.Open(kThreeSheets));
    EXPECT_EQ(atDocument, Texts{});

    ASSERT_TRUE(host.Open(kReview));
    Select(L"one", L"q");
    OpenUnreadable();
    EXPECT_EQ(ListRows(List()), Texts{}) << "no sheet of the next document comes to empty it";
    EXPECT_EQ(History() + Notes(), L"");
}

TEST_F(MarkupPropertiesTest, TheTextColumnTakesWhatTheCaptionColumnCannotHave)
{
    Select(L"one", L"q");
    const auto widths = [&] {
        return std::pair(ListView_GetColumnWidth(List(), 0), ListView_GetColumnWidth(List(), 1));
    };
    const auto [caption, text] = widths();
    // Too narrow for both columns at their first widths.
    pane.Resize({60, 400});
    const auto [narrowCaption, wideText] = widths();
    EXPECT_EQ(narrowCaption, 36);
    EXPECT_LT(narrowCaption, caption);
    // The sum stays the same, so every pixel that the caption column gives up goes to the text
    // column, even beyond the edge of the pane.
    EXPECT_EQ(narrowCaption + wideText, caption + text);
}

TEST_F(MarkupPropertiesTest, TheListGivesUpRowsSoThatBothBoxesFit)
{
    Select(L"one", L"q");
    EXPECT_EQ(GetWindowLongW(List(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0) << "there is room for everything";
    // One more than the five rows of kQuestion, so the first height passes with all rows in view.
    int lastRows = 6;
    for (const int height : {400, 140, 90}) {
        pane.Resize({300, height});
        // A hidden list counts as no rows. Each lower height has to leave fewer than the one
        // before, down to 0 at a height of 90.
        const int rows = IsShown(List()) ? ListView_GetCountPerPage(List()) : 0;
        EXPECT_LT(rows, lastRows);
        lastRows = rows;

        // Follows the controls downwards: each starts at or below the bottom of the one before, so
        // none overlap, and the last has to end inside the pane.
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
