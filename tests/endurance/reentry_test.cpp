/*
 * Drives the control through a list of causes and lets the host load, switch sheets or destroy the
 * control from inside an event. A first pass without a reaction records the kinds of event that
 * each cause raises, and Cases() picks pairs of cause and kind from them. ReactInsideEachEvent
 * then replays its share of the pairs through Provoke, with a hook on the chosen kind. Afterwards
 * the control must agree with its panes or be gone, and the libraries must have no objects left.
 */
#include "tests/endurance/full_host.h"

#include "framework/text.h"
#include "resources/ids/panes.h"
#include "resources/ids/property_panes.h"
#include "support/ui_item_names.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/test_printer.h"

#include <commctrl.h>

#include <random>
#include <set>

namespace mivra {
namespace {

// Counts names without their items, so OnEndLoadItem counts once whatever was loaded. It has to
// follow when the causes come to raise another event.
constexpr size_t kEventsOfTheControl = 30;
// Midway between kLinkPoint and kObjectPoint, (170 + 470) / 2 = 320, and 180 pixels above them, so
// the mouse meets neither.
constexpr POINT kEmptyPoint{320, 60};

// PaneItem finds the window by id and item; Reveal uses band and tab to bring it into sight.
struct Pane {
    const wchar_t* id;
    int item;
    ConstBstr band;
    /// Where the band has several panes.
    const wchar_t* tab = nullptr;
};

// The thumbnails and the sheet list share a band, so each needs its tab clicked as well.
constexpr Pane kThumbnails{L"ThumbnailCtrl", IDC_THUMBNAIL_LIST, UiItem::kContentBrowserBand, L"ThumbnailCellTab"};
constexpr Pane kSheetList{L"SheetListCtrl", IDC_SHEET_LIST, UiItem::kContentBrowserBand, L"PageListCellTab"};
constexpr Pane kBookmarks{L"BookmarksCtrl", IDC_BOOKMARK_TREE, UiItem::kBookmarksBand};
constexpr Pane kMarkups{L"MarkupsCtrl", IDC_MARKUPS_TREE, UiItem::kMarkupsBand};
constexpr Pane kViews{L"ViewsCtrl", IDC_VIEW_LIST, UiItem::kViewsBand};
constexpr Pane kLayers{L"LayersCtrl", IDC_LAYER_LIST, UiItem::kLayersBand};

/// Something that a host or its user does to the first sheet of kRichDocument. The control may go at any point of it.
struct Cause {
    const char* name;
    std::function<void(FullHost&)> run;
    /// Where the user clicks. The code of the pane, and that of its list or tree, is then on the stack.
    const Pane* pane = nullptr;
};

// The text is captured as a view and must outlive the cause, as string literals do. Each run
// writes the file again.
Cause Loading(const char* name, std::string_view document)
{
    return {name, [=](FullHost& host) { host->put_SourcePath(Bstr(host.WriteFile(document))); }};
}

// Run pumps messages after each command, so a reaction may come between two of them. The commands
// after a destroyed control do nothing.
Cause Commands(const char* name, std::vector<const wchar_t*> commands)
{
    return {name, [=](FullHost& host) {
                for (const wchar_t* command : commands) host.Run(command);
            }};
}

// The cause keeps the address of the pane, which must therefore be one of the constants above and
// not a temporary.
Cause RowClick(const char* name, const Pane& pane, int row)
{
    return {name, [=](FullHost& host) { ClickRow(host.PaneItem(pane.id, pane.item), row); }, &pane};
}

Cause TreeClick(const char* name, const Pane& pane, const wchar_t* text)
{
    return {name, [=](FullHost& host) { ClickTreeItem(host.PaneItem(pane.id, pane.item), text); }, &pane};
}

// Returns at once when the item is already in sight, as it can be when a host is used again.
// Otherwise the band, its tab and the navigation window are opened in turn, and the wait gives the
// page time to follow.
void Reveal(FullHost& host, const Pane& pane)
{
    const HWND item = host.PaneItem(pane.id, pane.item);
    if (IsWindowVisible(item)) return;
    host->_CndUpdateUiItem(UiItem::kOpenBand, Variant(1), Variant(pane.band));
    if (pane.tab) host.ClickPageElement(pane.tab);
    host.ShowNavigator();
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(item); }));
}

void WorkMouseAndKeys(FullHost& host)
{
    host.Run(L"PAN");
    host.Drag(kEmptyPoint, {400, 90});
    // A double click takes the place of the second press, so a button-up follows it. The drag
    // before has supplied the first left click.
    for (const UINT message : {WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK,
                               WM_MBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP})
        host.Mouse(message, kEmptyPoint);
    // One notch of the wheel: the distance goes in the high word, and the low word says that no
    // key is held.
    host.Mouse(WM_MOUSEWHEEL, kEmptyPoint, MAKEWPARAM(0, WHEEL_DELTA));
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) host.Mouse(message, {}, VK_LEFT);
}

void SelectAndFollowLink(FullHost& host)
{
    host.Run(L"SELECT");
    // Going from link to object and back makes the pointer enter and leave both.
    for (const POINT point : {kLinkPoint, kObjectPoint, kLinkPoint}) {
        host.Mouse(WM_MOUSEMOVE, point);
        // Only the object, at x 470, is clicked during the round.
        if (point.x == kObjectPoint.x) host.Drag(point, point);
        PumpMessages();
    }
    // The link is clicked last because it leads to sheet c, where neither the link nor the object
    // exists.
    host.Drag(kLinkPoint, kLinkPoint);
}

void ChangeSettings(FullHost& host)
{
    // Holds a reference across all the calls, since a reaction inside any of them may close the
    // control and make the host drop its own.
    const ComPtr<IVnMivraViewer2> viewer = host.Viewer();
    SendMessageW(host.ControlWindow(), WM_SYSCOLORCHANGE, 0, 0);
    viewer->put__SelectedSheets(Variant(L"b"));
    viewer->ShowCommand(L"ZOOM"_bstr, VARIANT_FALSE);
    viewer->ShowCommand(L"ZOOM"_bstr, VARIANT_TRUE);
    viewer->_RestoreDefaultPreferences();
}

// The list is static because Case::cause and lastCause_ point into it. Provoke also compares these
// addresses to tell causes apart.
const std::vector<Cause>& Causes()
{
    static const std::vector<Cause> causes{
        Loading("a load", kRichDocument),
        Loading("a damaged document", R"(<zpx version="1"><sheet id="a" width="9" height="9"/><sheet/></zpx>)"),
        Loading("a newer document", R"(<zpx version="1.9"><sheet id="a" width="9" height="9"/></zpx>)"),
        {"a switch of sheet", [](FullHost& host) { host->put_Page(Variant(2)); }},
        {"mouse and keys", WorkMouseAndKeys},
        {"an object and a link", SelectAndFollowLink},
        {"settings", ChangeSettings},
        Commands("view commands", {L"ZOOMIN", L"PREVIOUSVIEW", L"NEXT", L"RELOAD"}),
        Commands("window commands",
                 {L"NAVIGATION", L"NAVIGATION",  L"NAVIGATIONPANE", L"LAYERS",           L"BOOKMARKS",
                  L"THUMBNAILS", L"SHEETS",      L"MARKUPSTAB",     L"OBJECTPROPERTIES", L"MARKUPPROPERTIES",
                  L"MARKUPS",    L"MARKUPS",     L"TOOLBAR",        L"TOOLBAR",          L"HELP",
                  L"FILEMENU",   L"CLOSEPOPUPS", L"SHOWDROPDOWN",   L"CLOSEFILE",        L"PREFERENCES"}),
        Commands("a print", {L"PRINT"}),
        RowClick("the sheet list", kSheetList, 1),
        RowClick("the thumbnails", kThumbnails, 1),
        RowClick("the views", kViews, 1),
        RowClick("the layers", kLayers, 0),
        TreeClick("a bookmark of this sheet", kBookmarks, L"Here"),
        TreeClick("a bookmark of another sheet", kBookmarks, L"There"),
        TreeClick("a markup of this sheet", kMarkups, L"Near"),
        TreeClick("a markup of another sheet", kMarkups, L"Far"),
        {"the page's button", [](FullHost& host) { host.ClickPageElement(L"NextButton"); }, &kThumbnails},
    };
    return causes;
}

/// The event's name, and the item's where it has one: "OnEndLoadItem SHEET".
std::string KindOf(const RecordedEvent& event)
{
    // Without a space find gives npos, and substr then takes the whole text.
    const std::string name = event.text.substr(0, event.text.find(' '));
    // For "OnEndLoadItem SHEET b" the name has 13 characters, so the search starts at 14 and stops
    // at the space after SHEET.
    return name.ends_with("Item") ? event.text.substr(0, event.text.find(' ', name.size() + 1)) : name;
}

/// These come from the message loop, when their cause has returned.
bool IsPosted(std::string_view kind)
{
    // A kind may carry an item, so the tests look at the name before the first space.
    const std::string_view name = kind.substr(0, kind.find(' '));
    return name.ends_with("UiItem") || name.ends_with("Draw") || name == "OnBeginLoadItem" || name == "OnEndLoadItem";
}

struct Case {
    const Cause* cause;
    std::string kind;
};

/// Drives a control through each cause, and lets the host react inside one of the events that follow.
class ReentrantHost : public testing::Test {
protected:
    using Reaction = std::function<void(FullHost&)>;

    /// Each kind of event with one of its causes, and with each click that raises it at once. With MIVRA_THOROUGH=1,
    /// with all of its causes.
    const std::vector<Case>& Cases()
    {
        // Built by the first test that asks and shared by the later ones, although each test has
        // its own fixture. The recording uses that first fixture's host.
        static const std::vector<Case> cases = [&] {
            std::vector<Case> found;
            std::set<std::string> known;
            for (const Cause& cause : Causes()) {
                // A set, because one cause may raise the same kind many times.
                std::set<std::string> kinds;
                for (const RecordedEvent& event : Provoke(cause).Events()) kinds.insert(KindOf(event));
                EXPECT_FALSE(kinds.empty()) << cause.name;
                for (const std::string& kind : kinds) {
                    const bool duringClick = cause.pane && !IsPosted(kind);
                    // The insertion stands first so that it always happens. After a condition that
                    // was already true it would be skipped, and a later cause would count the kind
                    // as new.
                    if (known.insert(kind).second || duringClick || thorough_) found.push_back({&cause, kind});
                }
            }
            return found;
        }();
        return cases;
    }

    /// The many kinds that share their code are dealt out in turns among the reactions; MIVRA_SEED moves the deal on.
    void ReactInsideEachEvent(unsigned turn, const Reaction& react, const Reaction& check)
    {
        // Must equal the number of tests that call this with turns from 0 up; with more, some
        // cases would fall to no test.
        constexpr unsigned kReactions = 3;
        // With seed 1 the first shared case goes to turn 1, the next to turn 2 and the third to
        // turn 0. The tests walk the same list from the same start, so each shared case falls to
        // exactly one of them.
        unsigned dealt = seed_;
        for (const auto& [cause, kind] : Cases()) {
            const bool oneOfMany = kind.find("UiItem") != kind.npos || kind.find("Button") != kind.npos;
            if (oneOfMany && !thorough_ && dealt++ % kReactions != turn) continue;
            // Printed, because a trace is lost when the program crashes.
            std::cout << kind << " from " << cause->name << '\n';
            // Shows whether the hook ran; without it a replay in which the event stayed away would
            // pass unnoticed.
            bool reacted = false;
            FullHost& host = Provoke(*cause, kind, [&](FullHost& host) {
                reacted = true;
                react(host);
            });
            EXPECT_TRUE(reacted) << "the event did not come";
            check(host);
        }
        // The host holds the control, so it must go before the libraries are asked for live
        // objects.
        host_.reset();
        ExpectNoLiveObjects();
    }

    /// Half of the hosts go on to dispatch messages while they are still inside the event.
    void PerhapsDispatch()
    {
        if (random_() % 2) PumpMessages();
    }

    const unsigned seed_ = NumberFromEnvironment("MIVRA_SEED", 1);
    // Initialized from seed_, which must stay declared before it. The same seed gives the same
    // choices again.
    std::mt19937 random_{seed_};

private:
    // Opens kRichDocument, clears the record, and runs the cause with the reaction hooked to the
    // first event of that kind. The returned host holds the events since the cause began, but its
    // control may be gone.
    FullHost& Provoke(const Cause& cause, const std::string& kind = {}, const Reaction& react = {})
    {
        // Covers the whole replay, the opening and the waiting included.
        const Watchdog watchdog(std::string(cause.name) + ", " + kind);
        // A host serves again only for the same cause and while its control lives, which spares a
        // new window for each kind.
        if (!host_ || !host_->Viewer() || &cause != lastCause_) {
            host_.reset();
            host_.emplace();
        }
        lastCause_ = &cause;
        FullHost& host = *host_;
        EXPECT_TRUE(host.Open(kRichDocument) && host.WaitUntilIdle());
        if (cause.pane || thorough_) Reveal(host, cause.pane ? *cause.pane : kThumbnails);
        host->put_SingleClickHyperlink(VARIANT_TRUE);
        SetFocus(host.ViewWindow());
        // Dispatches what the preparation has left in the queue, whose events would otherwise be
        // credited to the cause.
        PumpMessages();
        host.ClearEvents();
        // Hooked only now, so that an event of the preparation cannot use up the single reaction.
        if (react) host.Once(kind, [&](auto&) { react(host); });
        cause.run(host);
        EXPECT_TRUE(host.WaitUntilIdle());
        // An event that never came leaves its hook behind, and the hook refers to react and to
        // locals that end with this call.
        host.ClearHooks();
        return host;
    }

    const bool thorough_ = NumberFromEnvironment("MIVRA_THOROUGH", 0);
    TestPrinter printer_;
    AgreeableUser user_;
    // Declared after printer_ and user_, and so destroyed before them: a dialog that appears while
    // the host closes still gets its answer.
    std::optional<FullHost> host_;
    const Cause* lastCause_ = nullptr;
};

/// Whatever was interrupted, the control shows a sheet and its panes agree with it.
void ExpectConsistent(FullHost& host)
{
    // A failed ASSERT leaves this function only; the caller goes on with the next case.
    ASSERT_TRUE(host.WaitUntilLoaded());
    // Reads Count of the viewer's collection by name and takes a missing value as 0.
    const auto count = [&](const wchar_t* list) {
        return IntegerOf(GetProperty(ObjectOf<IDispatch>(GetProperty(host.Viewer(), list)), L"Count")).value_or(0);
    };
    EXPECT_EQ(ListView_GetItemCount(host.PaneItem(L"SheetListCtrl", IDC_SHEET_LIST)), count(L"Pages"));
    EXPECT_EQ(ListView_GetItemCount(host.PaneItem(L"ThumbnailCtrl", IDC_THUMBNAIL_LIST)), count(L"Pages"));
    // The documents of more than one sheet have markups.
    EXPECT_EQ(TreeItems(host.PaneItem(kMarkups.id, kMarkups.item)).empty(), count(L"Pages") == 1);
    EXPECT_EQ(ListView_GetItemCount(host.PaneItem(kLayers.id, kLayers.item)), count(L"Layers"));
}

TEST_F(ReentrantHost, MeetsEveryEvent)
{
    std::set<std::string> events;
    // Cuts off the item, so kinds that differ only in it become one event.
    for (const Case& each : Cases()) events.insert(each.kind.substr(0, each.kind.find(' ')));
    EXPECT_EQ(events.size(), kEventsOfTheControl) << testing::PrintToString(events);
}

TEST_F(ReentrantHost, LoadsAnotherDocument)
{
    const auto load = [&](FullHost& host) {
        // Sheet b and markup Far exist here too, so an interrupted jump to either meets the same
        // name in a different document.
        host->put_SourcePath(Bstr(host.WriteFile(R"(<zpx version="1">
            <sheet id="x" width="9" height="9"/><sheet id="b" width="9" height="9"><markup id="Far"/></sheet></zpx>)")));
        // Half of the reactions stay inside the event until the new page is there, the others
        // return with the load still under way.
        if (random_() % 2) host->WaitForPageLoaded();
    };
    ReactInsideEachEvent(0, load, ExpectConsistent);
}

TEST_F(ReentrantHost, SwitchesTheSheet)
{
    const auto select = [&](FullHost& host) {
        // In kRichDocument sheet c is the third, so the target differs from the sheet shown.
        host->put_Page(Variant(host.PageName() == L"c" ? 1 : 3));
        PerhapsDispatch();
    };
    ReactInsideEachEvent(1, select, ExpectConsistent);
}

TEST_F(ReentrantHost, DestroysTheControl)
{
    const auto destroy = [&](FullHost& host) {
        // Some hosts close the control first, and some only when its window has gone with their own.
        if (random_() % 2) DestroyWindow(host.TopWindow());
        host.Close();
        PerhapsDispatch();
    };
    ReactInsideEachEvent(2, destroy, [](FullHost& host) {
        host.ClearEvents();
        // Asked after each case, while the emptied host still exists, so that a leftover object is
        // tied to the cause printed last.
        ExpectNoLiveObjects();
    });
}

} // namespace
} // namespace mivra
