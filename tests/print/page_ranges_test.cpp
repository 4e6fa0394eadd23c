#include "print/page_ranges.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

const RangeSeparators kSeparators{L",", L"-"};

TEST(PageRanges, ListsPagesInTheOrderTyped)
{
    const std::pair<const wchar_t*, PageList> cases[] = {
        {L"7, 1-3", {7, 1, 2, 3}},
        {L"2-2", {2}},
        {L"1-3,2-4", {1, 2, 3, 2, 3, 4}},
        {L"3 - 5", {3, 4, 5}},
        {L",1,,3,", {1, 3}},
        {L"5 7", {5}},
        {L"010", {10}},
    };
    for (const auto& [text, pages] : cases) EXPECT_EQ(ParseRanges(text, kSeparators, 10), pages) << text;
}

TEST(PageRanges, RefusesTextsThatNameNoPageOrAMissingOne)
{
    for (const wchar_t* text :
         {L"", L",", L",,", L" ", L"1, ,3", L"0", L"11", L"1-11", L"5-3", L"-5", L" -5", L"5-", L"3a", L"4294967297"})
        EXPECT_EQ(ParseRanges(text, kSeparators, 10), std::nullopt) << text;
}

TEST(PageRanges, UsesTheLocalesSeparatorUnlessItIsAmbiguous)
{
    EXPECT_EQ(ParseRanges(L"1;3-4", InitRangeSeparators(L";", L"-"), 10), (PageList{1, 3, 4}));
    for (const wchar_t* separator : {L"", L"-", L";1"}) EXPECT_EQ(InitRangeSeparators(separator, L"-").list, L",");
}

} // namespace
} // namespace mivra
