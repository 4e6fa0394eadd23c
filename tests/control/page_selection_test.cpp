/*
 * Checks how a sheet is chosen and shown: which values name a page, which events the host gets and
 * in what order, what a choice does during a load, and when sheets leave the cache. The host tests
 * follow one pattern: open a document, clear the events, put a page, wait for the load, then
 * compare log, page name or centre pixel. The wait matters because put_Page can return before the
 * sheet is loaded. The last tests call the ordering and path functions directly, without a host.
 */
#include "control/sheet_order.h"
#include "control/source_path.h"
#include "support/registry.h"
#include "tests/control/control_test_support.h"
#include "tests/support/missing_class.h"

#include <cmath>

namespace mivra {
namespace {

// The result of the call is ignored; since enabled starts as VARIANT_FALSE, a call that fails
// without setting it reads as disabled.
bool IsEnabled(const RecordingHost& host, BSTR command)
{
    VARIANT_BOOL enabled = VARIANT_FALSE;
    host->get__CommandEnabled(command, &enabled);
    return enabled;
}

TEST(PageSelection, EveryWayToNameAPage)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(R"(<zpx version="1">
      <sheet id="a" width="9" height="9"/>
      <sheet id="plans/b" name="Beta" width="9" height="9"/>
      <sheet id="1" width="9" height="9"/>
    </zpx>)"));
    // Scripts hand over references to their own variables.
    Variant title(L"Beta"), number(2), page(PageNamed(host, L"plans/b"));
    // The returned Variant only points at its target, so title, number and page must outlive the
    // table of cases.
    const auto reference = [](Variant& target) {
        Variant value;
        value.vt = VT_BYREF | VT_VARIANT;
        value.pvarVal = &target;
        return value;
    };

    // Each row gives the value put, the result, the page shown afterwards and how often the unload
    // of the starting sheet was offered. Numbers count from 1 and go before ids: the text "1"
    // shows sheet a, although the third sheet has the id "1". Text is read as a number up to the
    // first character that does not fit, so "2.5" finds the second sheet. Names are
    // case-sensitive, as "beta" shows. A page object is accepted directly but not by reference,
    // and the empty text unloads the sheet even though it returns E_INVALIDARG.
    const struct {
        Variant argument;
        HRESULT result;
        const wchar_t* shown;
        size_t unloadsOffered;
    } kCases[] = {
        {2, S_OK, L"plans/b", 1},
        {2.0, S_OK, L"plans/b", 1},
        {PageNamed(host, L"plans/b"), S_OK, L"plans/b", 1},
        {L"Beta", S_OK, L"plans/b", 1},
        {reference(title), S_OK, L"plans/b", 1},
        {reference(number), S_OK, L"plans/b", 1},
        {reference(page), E_INVALIDARG, L"1", 0},
        {L"\\plans\\b", S_OK, L"plans/b", 1},
        {L"?Page='plans/b'", S_OK, L"plans/b", 1},
        {L"2.5", S_OK, L"plans/b", 1},
        {L"2nd", S_OK, L"plans/b", 0},
        {L"1", S_OK, L"a", 1},
        {L"//plans/b", E_FAIL, L"1", 0},
        {L"beta", E_FAIL, L"1", 0},
        {L"?view=all", S_FALSE, L"1", 0},
        {4, E_INVALIDARG, L"1", 0},
        {Variant(), E_INVALIDARG, L"1", 0},
        {host.Viewer(), E_INVALIDARG, L"1", 0},
        {L"", E_INVALIDARG, L"", 1},
    };
    for (int row = 0; const auto& [argument, result, shown, unloadsOffered] : kCases) {
        SCOPED_TRACE(testing::Message() << "row " << ++row);
        // Every row starts from the third sheet, whose id is "1", so a shown page of "1" means
        // that nothing changed. The events of this reset are cleared so that they don't count for
        // the row.
        ASSERT_EQ(host->put_Page(Variant(3)), S_OK);
        host.ClearEvents();
        EXPECT_EQ(host->put_Page(argument), result);
        EXPECT_EQ(host.PageName(), shown);
        EXPECT_EQ(host.Count("OnUnloadItem SHEET empty page:1"), unloadsOffered);
    }
}

TEST(PageSelection, WithoutTheParameterHelperNoTextNamesAPage)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    // The class goes missing only after the document is open, so just the page choice is affected.
    // Any text then fails, even the plain number "2", while the integer 2 still works because it
    // needs no parsing.
    const auto missing = MissingClass::Install(CLSID_UrlParameterHelper);
    for (const wchar_t* text : {L"b", L"2", L"?page=b"}) {
        SCOPED_TRACE(testing::Message() << text);
        EXPECT_EQ(host->put_Page(Variant(text)), E_FAIL);
        EXPECT_EQ(host.PageName(), L"a");
    }
    EXPECT_EQ(host->put_Page(Variant(2)), S_OK);
    EXPECT_EQ(host.PageName(), L"b");
}

TEST(PageSelection, ASwitchTellsTheHostAndMovesTheSheetCommands)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    EXPECT_TRUE(IsEnabled(host, L"NEXT"_bstr) && !IsEnabled(host, L"FIRST"_bstr));
    host.ClearEvents();
    ASSERT_EQ(host->put_Page(Variant(3)), S_OK);
    ASSERT_TRUE(host.WaitUntilLoaded());
    // The old sheet is unloaded before the new one is announced, and the end event carries the
    // result 0 for success.
    EXPECT_EQ(LoadEvents(host), (EventLog{"OnUnloadItem SHEET empty page:a", "OnInitLoadItem SHEET empty page:c",
                                          "OnBeginLoadItem SHEET c", "OnEndLoadItem SHEET page:c 0"}));
    EXPECT_TRUE(IsEnabled(host, L"PREVIOUS"_bstr) && !IsEnabled(host, L"LAST"_bstr));
    EXPECT_EQ(CentrePixel(host), kBlue);

    // A refused unload stops both a switch and the emptying of the view. Each returns S_FALSE and
    // the blue third sheet stays on screen.
    host.Veto("OnUnloadItem SHEET");
    EXPECT_EQ(host->put_Page(Variant(1)), S_FALSE);
    EXPECT_EQ(host->put_Page(Variant(L"")), S_FALSE);
    EXPECT_EQ(CentrePixel(host), kBlue);

    host.ClearHooks();
    // The veto has to be gone first, or the sheet would stay. With no sheet shown, the centre has
    // the control's background colour.
    host->put_Page(Variant(L""));
    OLE_COLOR background = 0;
    host->get_BackColor(&background);
    EXPECT_EQ(CentrePixel(host), background);
}

TEST(PageSelection, AnInterruptedSheetIsAnnouncedBeforeItsEnd)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host.ClearEvents();
    ASSERT_EQ(host->put_Page(Variant(2)), S_OK);
    // No wait stands between the two choices, so b is given up while its load is pending. Its
    // begin event still comes before its end event, which carries a nonzero result, and c then
    // ends with 0.
    ASSERT_EQ(host->put_Page(Variant(3)), S_OK);
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(LoadEvents(host), (EventLog{"OnUnloadItem SHEET empty page:a", "OnInitLoadItem SHEET empty page:b",
                                          "OnUnloadItem SHEET empty page:b", "OnInitLoadItem SHEET empty page:c",
                                          "OnBeginLoadItem SHEET b", "OnBeginLoadItem SHEET c",
                                          "OnEndLoadItem SHEET page:b -22", "OnEndLoadItem SHEET page:c 0"}));
}

TEST(PageSelection, ASheetComesBackAsItWasLeft)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    const auto view = [&] { return GetText(host.Viewer(), &IVnPageViewer2::get__View); };
    const auto show = [&](const Variant& page) { return host->put_Page(page) == S_OK && host.WaitUntilLoaded(); };
    ASSERT_EQ(host->SetView(0, 0, 40, 30), S_OK);
    // The text is taken from the control, not written out, so the test asks only that the same
    // view returns, whatever form the control gives it.
    const std::wstring left = view();

    // This view belongs to sheet b and must not replace the one kept for a.
    ASSERT_TRUE(show(L"?page=b&view=80,60,120,90"));
    EXPECT_EQ(view(), L"80,60,120,90");
    ASSERT_TRUE(show(L"a"));
    EXPECT_EQ(view(), left);
}

TEST(PageSelection, AChoiceMadeDuringTheLoadWaitsForItsEnd)
{
    // The first choice made during the load is the one that counts. "Gamma" leads to c although
    // "Beta" is put after it, and "nowhere" falls back to the first sheet a, not to "Beta". Only
    // one sheet begins to load in either case.
    for (const auto& [asked, shown] : {std::pair(L"Gamma", "c"), std::pair(L"nowhere", "a")}) {
        RecordingHost host;
        ASSERT_EQ(host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets))), S_OK);
        EXPECT_EQ(host->put_Page(Variant(asked)), S_FALSE);
        EXPECT_EQ(host->put_Page(Variant(L"Beta")), S_FALSE);
        ASSERT_TRUE(host.WaitUntilLoaded());
        EXPECT_EQ(host.Log({"OnBeginLoadItem SHEET"}), EventLog{std::string("OnBeginLoadItem SHEET ") + shown});
    }
}

TEST(PageSelection, APageInUseElsewhereIsShownThroughACopy)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    const auto busy = PageNamed(host, L"b");
    // Holding the page makes it unavailable to the viewer, which must then show another object
    // with the same green picture.
    ASSERT_EQ(busy->Acquire(), S_OK);
    ASSERT_EQ(host->put_Page(Variant(2)), S_OK);
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_NE(GetCurrentPage(host.Viewer()), busy);
    EXPECT_EQ(CentrePixel(host), kGreen);
}

TEST(PageSelection, TheWaitEndsOnQuitAndLeavesItForTheHost)
{
    RecordingHost host;
    PostQuitMessage(7);
    EXPECT_EQ(host->WaitForPageLoaded(), S_FALSE);
    // The loop dispatches what else is queued and stops at WM_QUIT. It also takes that message off
    // the thread's queue, where it would otherwise end the waits of later tests. The exit code 7
    // must have survived the control's own wait.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) DispatchMessageW(&message);
    EXPECT_EQ(std::pair(message.message, message.wParam), std::pair(UINT{WM_QUIT}, WPARAM{7}));
}

TEST(PageCache, UnloadsTheOldestSheetOnlyBeyondItsLimits)
{
    // Not 100: with much memory, emulated 32-bit Wine reports a load above that.
    constexpr DWORD kNeverReached = MAXDWORD;
    // Opening shows a, and the loop below then shows b, a and c, so b is the sheet unused for
    // longest. With a usage limit of 0 and a minimum of 2, b is unloaded and "ac" remains; a
    // minimum of 3 keeps all three. With the cache disabled only the current sheet c stays loaded.
    const struct {
        DWORD disabled, usage, minimum;
        const wchar_t* loaded;
    } kCases[] = {{0, kNeverReached, 0, L"abc"}, {0, 0, 3, L"abc"}, {0, 0, 2, L"ac"}, {1, 100, 3, L"c"}};

    RegistryKey key;
    ASSERT_EQ(RegistryStore::OpenSettingsKey(key), ERROR_SUCCESS);
    const wchar_t* const kNames[] = {L"Page Cache Disabled", L"Page Cache Physical Usage",
                                     L"Page Cache Minimum Pages Cached"};
    // Declared before the first write, so the values are deleted on every way out, including a
    // failed ASSERT. It uses key, which is declared earlier and therefore still exists when this
    // runs.
    const ScopeExit restore([&] {
        for (const wchar_t* name : kNames) RegDeleteValueW(key.Handle(), name);
    });
    for (const auto& [disabled, usage, minimum, loaded] : kCases) {
        key.SetDword(kNames[0], disabled);
        key.SetDword(kNames[1], usage);
        key.SetDword(kNames[2], minimum);
        // The settings are written before the host is made, so each row gets a control that has
        // seen no other values.
        RecordingHost host;
        ASSERT_TRUE(host.Open(kThreeSheets));
        for (const wchar_t* name : {L"b", L"a", L"c"}) {
            host->put_Page(Variant(name));
            ASSERT_TRUE(host.WaitUntilLoaded());
        }
        std::wstring ready;
        for (const wchar_t* name : {L"a", L"b", L"c"}) {
            long state = 0;
            PageNamed(host, name)->get_LoadState(&state);
            if (state == PAGE_LOAD_STATE_READY) ready += name;
        }
        EXPECT_EQ(ready, loaded);
    }
}

TEST(SheetOrder, FollowsTheKeysAndNotTheCollection)
{
    const double kKeys[] = {3, 1, 4, 2, NAN};
    const std::span known(kKeys, 4);
    // Key 3 has 1 and 2 below it and 4 above it. Key 1 is the lowest and key 4 the highest, so
    // each has a neighbour on one side only, although both stand in the middle of the array.
    EXPECT_EQ(NeighboursOf(known, 0), (SheetNeighbours{.before = true, .after = true}));
    EXPECT_EQ(NeighboursOf(known, 1), (SheetNeighbours{.after = true}));
    EXPECT_EQ(NeighboursOf(known, 2), (SheetNeighbours{.before = true}));
    // -1 and 5 lie outside the five keys, and 4 is the index of the NaN.
    for (const long nowhere : {-1, 4, 5}) EXPECT_EQ(NeighboursOf(kKeys, nowhere), SheetNeighbours{});
    // A current sheet that cannot say its key stands where 0 would, and is not counted itself.
    const double unknownCurrent[] = {-2, -1, NAN, 3};
    EXPECT_EQ(NeighboursOf(unknownCurrent, 2), (SheetNeighbours{.before = true, .after = true}));
    const double unknownFirst[] = {NAN, 1, 2};
    EXPECT_EQ(NeighboursOf(unknownFirst, 0), SheetNeighbours{});
}

TEST(FindSheet, GoesByOrderKeyAndPrefersTheEarlierOfEquals)
{
    // The current argument is a key, not an index. The lowest key 1 stands at 1 and 4, and First
    // gives 1; Next from 1 finds the key 3 at index 3, not its equal at 6. Next from 9 and
    // Previous from 1 find nothing, since an equal key is not a step.
    constexpr double kKeys[] = {5, 1, 9, 3, 1, 9, 3};
    const struct {
        SheetStep step;
        double current;
        std::optional<size_t> expected;
    } cases[] = {
        {SheetStep::First, 0, 1},    {SheetStep::Last, 0, 2},  {SheetStep::Next, 1, 3},      {SheetStep::Next, 3, 0},
        {SheetStep::Previous, 5, 3}, {SheetStep::Next, 9, {}}, {SheetStep::Previous, 1, {}},
    };
    for (const auto& [step, current, expected] : cases)
        EXPECT_EQ(FindSheet(step, kKeys, current), expected) << static_cast<int>(step) << " from " << current;
    EXPECT_EQ(FindSheet(SheetStep::First, {}, 0), std::nullopt);
    // A sheet without a key has the key of the sheet before it, or 0 for the first.
    const double unknown[] = {NAN, 2, NAN, -1, NAN};
    // The keys read as 0, 2, 2, -1, -1. First gives index 3 and Last gives index 1, each the
    // earlier of two equals.
    EXPECT_EQ(FindSheet(SheetStep::First, unknown, 0), 3u);
    EXPECT_EQ(FindSheet(SheetStep::Last, unknown, 0), 1u);
    const double firstUnknown[] = {NAN, 2};
    EXPECT_EQ(FindSheet(SheetStep::First, firstUnknown, 0), 0u);
    const double lastAfterUnknown[] = {-3, NAN}; // -3 twice, where 0 would win
    EXPECT_EQ(FindSheet(SheetStep::Last, lastAfterUnknown, 0), 0u);
    // Keys beyond the bounds are never chosen.
    const double huge[] = {1.75e308, INFINITY};
    // First finds neither key here, while Last still takes infinity at index 1. For Last it is the
    // low end that counts, so minus infinity alone gives nothing.
    EXPECT_EQ(FindSheet(SheetStep::First, huge, 0), std::nullopt);
    EXPECT_EQ(FindSheet(SheetStep::Last, huge, 0), 1u);
    const double tiny[] = {-INFINITY};
    EXPECT_EQ(FindSheet(SheetStep::Last, tiny, 0), std::nullopt);
}

TEST(SourcePath, OnlyLowerCaseSchemesCount)
{
    EXPECT_EQ(LocalPathFromFileUrl(L"file://server/share/a.zpx"), L"\\\\server\\share\\a.zpx");
    EXPECT_EQ(LocalPathFromFileUrl(L"FILE:///C:/a.zpx"), L"FILE:///C:/a.zpx");
    EXPECT_TRUE(IsRemoteSource(L"https://host/a.zpx") && IsRemoteSource(L"ftp://host/a.zpx"));
    EXPECT_FALSE(IsRemoteSource(L"HTTP://host/a.zpx"));
}

} // namespace
} // namespace mivra
