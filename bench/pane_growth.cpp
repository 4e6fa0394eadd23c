/*
 * Measures how the time to fill the panes grows when a document gets ten times as many entries.
 * For each listing it generates a document of either size, opens it in a fresh host, and waits
 * until enough list windows of this thread hold the expected rows. The table judges the ratio of
 * the two times, so the speed of the machine largely cancels out.
 */
#include "bench/measurements.h"
#include "idl/panes.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/recording_host.h"

#include <commctrl.h>

namespace mivra {
namespace {

constexpr int kFew = 200;
constexpr int kMany = 2000;
// From 200 to 2000 entries, linear work grows 10 times and quadratic work 100 times, so 15 leaves
// room for noise but not for a quadratic step.
constexpr double kMostGrowth = 15;
constexpr int kRuns = 3;

struct Listing {
    const char* work;
    // Repeated, with its number in place of each '#'.
    std::string_view element;
    // True for elements that belong inside a sheet; false when the elements are sheets themselves.
    bool onOneSheet;
    // None stands for the control's own navigation window.
    std::vector<const CLSID*> panes;
    // How many list windows must reach the full count before the time stops.
    int lists;
};

constexpr std::string_view kSheet =
    R"(<sheet id="s#" name="Sheet #" width="297" height="210"><path d="M9,9 H99 V99 z"/></sheet>)";

const Listing kListings[] = {
    {"sheets in sheet list and thumbnails", kSheet, false, {&CLSID_CSheetListCtrl, &CLSID_CThumbnailCtrl}, 2},
    {"sheets in the navigation window", kSheet, false, {}, 2},
    {"layers", R"(<path layer="Layer #" d="M9,9 H99 V99 z"/>)", true, {&CLSID_CLayersCtrl}, 1},
    {"markups",
     R"(<markup id="m#" label="Note #"><path d="M9,9 H99 V99 z"/></markup>)",
     true,
     {&CLSID_CMarkupsCtrl},
     1},
    {"sheets with a markup each",
     R"(<sheet id="s#" width="297" height="210"><markup id="m"><path d="M9,9 H99 V99 z"/></markup></sheet>)",
     false,
     {&CLSID_CMarkupsCtrl},
     1},
    {"properties", R"(<property name="Property #" value="#"/>)", true, {&CLSID_CSheetPropertiesCtrl}, 1},
};

std::string DocumentOf(const Listing& listing, int count)
{
    std::string body;
    // Numbers start at 0, so ids made from '#' stay unique: "s#" becomes s0, s1 and so on.
    for (int number = 0; number < count; ++number) {
        for (const char character : listing.element)
            body += character == '#' ? std::to_string(number) : std::string{character};
    }
    if (listing.onOneSheet) body = R"(<sheet id="s" width="297" height="210">)" + body + "</sheet>";
    return R"(<zpx version="1">)" + body + "</zpx>";
}

// -1 for a window that is no list.
LRESULT RowsIn(HWND window)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, std::size(className));
    if (className == std::wstring_view(WC_LISTVIEWW)) return ListView_GetItemCount(window);
    return className == std::wstring_view(WC_TREEVIEWW) ? TreeView_GetCount(window) : -1;
}

// Among all windows of this thread; with `shown`, only those on the screen.
int ListsWithRows(int rows, bool shown = false)
{
    int lists = 0;
    // Starts at the desktop to reach top-level windows as well as nested ones. The stack takes the
    // place of recursion.
    std::vector<HWND> windows{GetDesktopWindow()};
    while (!windows.empty()) {
        const HWND parent = windows.back();
        windows.pop_back();
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // A window of another thread is passed over together with its descendants.
            if (GetWindowThreadProcessId(child, nullptr) != GetCurrentThreadId()) continue;
            // The -1 of a window that is no list stays below even rows = 0, so a call with 0 finds
            // lists that are still empty.
            lists += RowsIn(child) >= rows && (!shown || IsWindowVisible(child));
            windows.push_back(child);
        }
    }
    return lists;
}

double SecondsToList(const Listing& listing, int count)
{
    const bool hostHasPanes = !listing.panes.empty();
    RecordingHost host({.services = hostHasPanes, .frameHandler = hostHasPanes});
    // Declared after the host, so the panes are destroyed before it. A deque leaves its elements
    // where they are as it grows.
    std::deque<HostedPane> panes;
    for (const CLSID* pane : listing.panes)
        Require(panes.emplace_back(*pane).Bind(host.Viewer()) == S_OK, "A pane does not bind.");
    if (!hostHasPanes) {
        // The page shows its panes once it has handed them the viewer.
        host->ExecuteCommand(Bstr(L"NAVIGATION"));
        Require(PumpUntil([&] { return ListsWithRows(0, true) > 0; }), "The navigation window does not open.");
    }
    // Writing the file and working off pending messages happen before the clock starts, so the
    // time covers just opening and listing.
    const std::wstring path = host.WriteFile(DocumentOf(listing, count));
    PumpMessages();

    return SecondsOf([&] {
        Require(host.OpenFile(path), "A document for the panes does not open.");
        Require(PumpUntil([&] { return ListsWithRows(count) >= listing.lists; }), "A pane does not list everything.");
        PumpMessages();
    });
}

} // namespace

void MeasurePaneGrowth(Table& table)
{
    for (const Listing& listing : kListings) {
        // Each run builds its own host and panes, so none profits from what an earlier one had
        // already listed.
        const double few = Best(kRuns, [&] { return SecondsToList(listing, kFew); });
        const double many = Best(kRuns, [&] { return SecondsToList(listing, kMany); });
        // With 10 ms for 200 and 120 ms for 2000 the ratio is 12, which is kept, and the yardstick
        // reads "times 200 (10.0 ms)".
        table.Add({std::to_string(kMany) + ' ' + listing.work, Milliseconds(many), many / few, kMostGrowth,
                   "times " + std::to_string(kFew) + " (" + Milliseconds(few) + ")"});
    }
}

} // namespace mivra
