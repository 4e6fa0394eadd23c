#include "ui/command_arguments.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

TEST(FindSheet, GoesByOrderKeyAndPrefersTheEarlierOfEquals)
{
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
}

TEST(ProposedFileName, IsTheBareFileName)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\plans\\office.zpx", L"office.zpx"},
        {L"C:\\plans/2024/office.zpx", L"office.zpx"},
        {L"\\\\?\\C:\\plans\\office.zpx", L"office.zpx"},
        {L"http://example.com/a/ground%20floor%20plan.zpx?page=2", L"ground floor plan.zpx"},
        {L"http://example.com/office.zpx?from=/start/menu", L"office.zpx"},
        {L"", L""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(ProposedFileName(name), expected);
}

} // namespace
} // namespace mivra
