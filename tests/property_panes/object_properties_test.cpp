/*
 * Checks which properties the object pane lists for a selection in the view, a selected markup or
 * data passed in by the host, and when it lets them go. The rows come from the object or markup
 * found, and the list is hidden when there are none.
 */
#include "tests/property_panes/pane_fixture.h"

namespace mivra {
namespace {

using ObjectPropertiesTest = PaneTest<CLSID_CObjectPropertiesCtrl>;

// Rows are "category|name|value". Width has no category, shown as a blank, and its suffix is
// joined to the value.
const Texts kDoor{L" |Width|950 mm"};
// Of the properties of "q" only this one is left: Pen has the category "Markup" and the others
// have none.
const Texts kHighPriority{L"Review|Priority|High"};

TEST_F(ObjectPropertiesTest, FollowsTheSelectionInTheView)
{
    EXPECT_FALSE(IsShown(List()));
    host->_DoSelectObject(Node(L"one", L"1"));
    PumpMessages();
    EXPECT_EQ(ListRows(List()), kDoor);
    EXPECT_TRUE(IsShown(List()));

    host->_DoSelectObject(Node(L"one", L"2"));
    EXPECT_EQ(ListRows(List()), kHighPriority) << "without the markup's own properties";
    host->_DoSelectObject(Node(L"one", L"3"));
    EXPECT_FALSE(IsShown(List())) << "this markup has no others";
}

TEST_F(ObjectPropertiesTest, FindsThePropertiesFromWhateverItGets)
{
    const Variant collection = GetProperty(Entry(L"one", L"OBJECTS", L"Door"), L"Properties");
    // An object can be named by its identifier, by one of its nodes or by its property collection.
    // The empty Variant follows a case that lists the door, and the rows stay.
    const std::pair<Variant, Texts> cases[] = {
        {L"Door", kDoor},   {0, {}},           {Node(L"one", L"1"), kDoor}, {L"Window", {}}, {collection, kDoor},
        {Variant(), kDoor}, {Page(L"one"), {}}};
    for (const auto& [data, rows] : cases) {
        Update(L"OBJECTPROPERTIES", 0, data);
        EXPECT_EQ(ListRows(List()), rows) << "case " << &data - &cases[0].first;
    }
}

TEST_F(ObjectPropertiesTest, ASheetThatBeginsToLoadEmptiesTheListAndTheMarkupStaysCurrent)
{
    // There is no wait here, so the markup is chosen while the sheet is still loading.
    host->put_Page(Variant(L"a&b"));
    Select(L"a&b", L"r");
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(ListRows(List()), Texts{}) << "the sheet's load is announced after the markup was chosen";
    Select(L"a&b", L"r");
    EXPECT_EQ(ListRows(List()), Texts{}) << "the same markup once more";
    // The markup counts as current although its rows are gone, so only after clearing the
    // selection is choosing it a change again.
    Select(L"a&b", nullptr);
    Select(L"a&b", L"r");
    EXPECT_EQ(ListRows(List()), Texts{L"Review|Priority|Low"});

    VetoAnotherDocument();
    Select(L"one", L"q");
    EXPECT_EQ(ListRows(List()), kHighPriority);
    Editor()->DeleteMarkup(Markup(L"one", L"q"), Bstr(L"one"));
    EXPECT_EQ(ListRows(List()), Texts{});
}

TEST_F(ObjectPropertiesTest, MovesToEachNewDocument)
{
    // Both references keep the old document's objects usable after the next one has opened. A
    // selection made through them must no longer reach the pane.
    const auto oldEditor = Editor();
    const auto oldMarkup = Markup(L"one", L"q");
    ASSERT_TRUE(host.Open(kReview));
    oldEditor->SelectMarkup(oldMarkup, Bstr(L"one"));
    EXPECT_EQ(ListRows(List()), Texts{});
    Select(L"one", L"q");
    EXPECT_EQ(ListRows(List()), kHighPriority);
}

} // namespace
} // namespace mivra
