/*
 * Checks the panes' calculations on plain values, with no window and no viewer: query text, file
 * titles, sort keys, picture sizes and caption lines, plus two small containers. Sort keys are
 * expected as whole strings, so their padding counts as much as their content. The containers
 * carry state from call to call, so their expected values hold only for the order of calls written
 * here.
 */
#include "panes/list_sort.h"
#include "panes/listed_sheets.h"
#include "panes/navigation_query.h"
#include "panes/sheet_text.h"
#include "panes/thumbnail_layout.h"
#include "panes/work_queue.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

TEST(NavigationQuery, EncodesWhatWouldChangeTheQuery)
{
    // The value's own & and = become %26 and %3D, or they would end the value and start another
    // pair. The apostrophe, the é and the commas of the view stay as they are.
    EXPECT_EQ(NavigationQuery().Add(L"page", L"A&view=B 5%+'é'").Add(L"view", L"-1.5,2,3,4").Text(),
              L"?doctype=mivra&page=A%26view%3DB%205%25%2B%27é%27&view=-1.5,2,3,4");
}

TEST(FileTitle, DropsFoldersAndTheLastExtension)
{
    // Both slashes end a folder, and only a dot behind the last of them starts an extension: the
    // one in a.b cuts nothing.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"C:\\dir\\plan.rev.zpx", L"plan.rev"},
                                                               {L"http://example.com/a.b/plan", L"plan"},
                                                               {L"C:/x\\y/plan.zpx", L"plan"},
                                                               {L"", L""}};
    for (const auto& [path, title] : cases) EXPECT_EQ(FileTitle(path), title);
}

TEST(PaperSortKey, IsTheAreaInOneUnit)
{
    // Keys count thousandths of a square millimetre in twenty digits, so that comparing text
    // compares areas: 8.3 x 11.7 in is 97.11 x 645.16 = 62651.4876, cut to 62651487. Too large an
    // area stops at 10^19, and a paper without a unit gets zero.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"210.0 x 297.0 mm", L"00000000000062370000"},   {L"8.3 x 11.7 in", L"00000000000062651487"},
        {L"3000.0 x 2000.0 mm", L"00000000006000000000"}, {L"1000000000.0 x 1000000000.0 in", L"10000000000000000000"},
        {L"8.5 x 11.0", L"00000000000000000000"},         {L"", L"00000000000000000000"},
    };
    for (const auto& [paper, key] : cases) EXPECT_EQ(PaperSortKey(paper, L"in"), key);
}

TEST(NameSort, LowersTheCapitalsOfLatin1AndKeepsEqualKeysInOrder)
{
    EXPECT_EQ(NameSortKey(L"Plan \u00c4\u00c9 \u00de\u00d7\u00df"), L"plan \u00e4\u00e9 \u00fe\u00d7\u00df");
    EXPECT_EQ(NameSortKey(L"Z\u03a9"), L"Z\u03a9") << "beyond Latin-1 nothing is lowered";
    EXPECT_EQ(SheetSortKey(kSheetNameColumn, 3, {L"\u00c4B\u03a9", L"", L""}, L"in"),
              L"\u00e4b\u03a9000000003" + std::wstring(20, L'0') + L" ");

    const std::vector<std::wstring> keys{NameSortKey(L"\u00c9tage"), NameSortKey(L"b"), NameSortKey(L"\u00e9tage"),
                                         NameSortKey(L"Z\u03a9"), NameSortKey(L"B")};
    EXPECT_EQ(keys[0], keys[2]);
    EXPECT_EQ(SortedIndexes(keys, SortState::kAscending), (std::vector<size_t>{3, 1, 4, 0, 2}));
    // Not the ascending order reversed, which would be 2, 0, 4, 1, 3: equal keys keep their first
    // order both ways.
    EXPECT_EQ(SortedIndexes(keys, SortState::kDescending), (std::vector<size_t>{0, 2, 1, 4, 3}));
}

TEST(ListedSheets, OrdersByValueAndThenByArrival)
{
    ListedSheets sheets;
    EXPECT_EQ(sheets.Add(2, L"z"), 0);
    EXPECT_EQ(sheets.Add(2, L"a"), 1);
    // The lower value goes in front and moves z and a down by one, which the next two lookups see.
    EXPECT_EQ(sheets.Add(1, L"first"), 0);
    EXPECT_EQ(sheets.PositionOf(L"z"), 1);
    EXPECT_EQ(sheets.PositionOf(L"a"), 2);
    EXPECT_EQ(sheets.PositionOf(L"A"), std::nullopt);

    // Names are one as the user's locale reads them, case apart.
    EXPECT_EQ(sheets.Add(3, L"caf\u00e9"), 3);
    EXPECT_EQ(sheets.PositionOf(L"cafe\u0301"), 3);
    EXPECT_EQ(sheets.PositionOf(L"ca\u00adf\u00e9"), 3);
    EXPECT_EQ(sheets.PositionOf(L"Caf\u00e9"), std::nullopt);
    EXPECT_EQ(sheets.PositionOf(L"\u00ad"), std::nullopt);
    sheets.Add(4, L"");
    EXPECT_EQ(sheets.PositionOf(L""), 4);
}

TEST(WorkQueue, AppliesEachEntryOnceAndInOrderWhenDrainsNest)
{
    WorkQueue<int> queue;
    std::vector<int> applied;
    // Entry 1 queues 3 behind the waiting 2 and drains again from inside the outer drain. An entry
    // still queued while it is being applied could be met a second time there.
    const std::function<void(int)> apply = [&](int entry) {
        applied.push_back(entry);
        if (entry != 1) return;
        queue.Push(3);
        queue.Drain(apply);
    };
    queue.Push(9);
    queue.Discard();
    queue.Push(1);
    queue.Push(2);
    queue.Drain(apply);
    EXPECT_EQ(applied, (std::vector{1, 2, 3}));
}

TEST(ThumbnailLayout, FitsAPictureIntoItsBox)
{
    // The tighter side sets the scale and fractions are dropped: 300 x 100 in 110 x 85 gives 110 x
    // 36, from 36.67. An empty picture stays empty.
    const struct {
        SIZE picture, box, drawn;
    } cases[] = {{{300, 100}, {110, 85}, {110, 36}},
                 {{200, 200}, {110, 85}, {85, 85}},
                 {{100, 90}, {110, 85}, {94, 85}},
                 {{100, 300}, {55, 42}, {14, 42}},
                 {{0, 0}, {55, 42}, {0, 0}}};
    for (const auto& [picture, box, drawn] : cases) {
        const SIZE fitted = FitPicture(picture, box);
        EXPECT_EQ(std::pair(fitted.cx, fitted.cy), std::pair(drawn.cx, drawn.cy));
    }
}

TEST(ThumbnailLayout, WrapsACaptionOverTheLinesThatThereAre)
{
    // A line fits below eight characters. The last permitted line takes all remaining words,
    // fitting or not, and a word too long for any line gets one to itself. Inner double spaces
    // survive, a trailing one does not.
    const struct {
        const wchar_t* caption;
        int lines;
        std::vector<std::wstring> wrapped;
    } cases[] = {{L"one two three four", 4, {L"one two", L"three", L"four"}},
                 {L"one two three four five", 2, {L"one two", L"three four five"}},
                 {L"unbreakable a  b ", 3, {L"unbreakable", L"a  b"}},
                 {L"one", 0, {}}};
    for (const auto& [caption, lines, wrapped] : cases)
        EXPECT_EQ(WrapCaption(caption, lines, [](const std::wstring& line) { return line.size() < 8; }), wrapped);
}

} // namespace
} // namespace mivra
