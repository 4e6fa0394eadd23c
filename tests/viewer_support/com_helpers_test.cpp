/*
 * Pins the edge cases of the COM helpers: collection equality, the handled flag of an event and
 * the test for numeric text. Each test calls the helpers directly and needs no viewer.
 */
#include "support/com_helpers.h"

#include "tests/support/test_environment.h"

namespace mivra {
namespace {

// Items are added with their key even when keyed is false, which lets the table show that an
// unkeyed collection ignores names.
ComPtr<IVnItemCollection> Collection(bool keyed, std::initializer_list<std::pair<const wchar_t*, Variant>> items = {})
{
    const auto collection = CreateItemCollection(keyed);
    for (const auto& [key, item] : items) collection->Add(item, Bstr(key));
    return collection;
}

TEST(ComHelpers, CollectionsAreEqualByItemsAndNames)
{
    // Two separate objects of the same kind, so that equality has to tell instances apart.
    const auto one = CreateInfoItem(), other = CreateInfoItem();
    const struct {
        ComPtr<IVnItemCollection> a, b;
        bool equal;
    } cases[] = {
        {nullptr, nullptr, true},
        {Collection(true), nullptr, false},
        {Collection(true), Collection(true), true},
        {Collection(true), Collection(false), false},
        {Collection(true, {{L"a", one}, {L"b", 2}}), Collection(true, {{L"a", one}, {L"b", 2}}), true},
        {Collection(true, {{L"a", one}}), Collection(true, {{L"a", other}}), false},
        {Collection(true, {{L"a", one}}), Collection(true, {{L"A", one}}), false},
        {Collection(false, {{L"a", one}}), Collection(false, {{L"A", one}}), true},
        {Collection(false, {{L"", 2}}), Collection(false, {{L"", 2.0}}), false},
    };
    // The pointer difference is the row index: a failure printing 4 means the row with items a and
    // b.
    for (const auto& each : cases) EXPECT_EQ(CollectionsEqual(each.a, each.b), each.equal) << &each - cases;
}

TEST(ComHelpers, OnlyVariantTrueHandlesAnEvent)
{
    const auto flag = HandledFlag::Create();
    // VARIANT_TRUE is -1, so a state of 1 is nonzero and still does not count as handled.
    flag->put_State(1);
    EXPECT_FALSE(HandledFlag::IsHandled(flag));
    HandledFlag::SetHandled(flag, true);
    EXPECT_TRUE(HandledFlag::IsHandled(flag));
    EXPECT_FALSE(HandledFlag::IsHandled(CreateInfoItem()));
    EXPECT_FALSE(HandledFlag::IsHandled(nullptr));
}

TEST(ComHelpers, NumericTextIsDigitsSignsAndPoints)
{
    // Just the characters are checked, not whether they form a number, so empty text passes too.
    for (const wchar_t* text : {L"", L"-", L"1.2.3", L"+-"}) EXPECT_TRUE(IsNumericString(text)) << text;
    for (const wchar_t* text : {L"1a", L" 1"}) EXPECT_FALSE(IsNumericString(text)) << text;
}

} // namespace
} // namespace mivra
