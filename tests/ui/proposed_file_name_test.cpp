/*
 * Checks with a table of paths and web addresses that the proposed name is what follows the last
 * slash of either kind, with the query cut off before and %20 turned into a space.
 */
#include "ui/proposed_file_name.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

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
