/*
 * Exercises a collection of values with optional, repeatable keys, counted from 1 and reached by
 * index or by key. The tests change it in several ways and look items up after each change, so a
 * stale key lookup would show. The last one calls it through IDispatch as a script would.
 */
#include "framework/dispatch.h"
#include "idl/helpers.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

class ItemCollectionTest : public testing::Test {
protected:
    void Add(long value, const wchar_t* key) { ASSERT_EQ(items_->Add(Variant(value), Bstr(key)), S_OK); }

    /// -1 when there is no such item.
    long Item(const Variant& indexOrKey)
    {
        Variant item;
        return items_->get_Item(indexOrKey, item.Put()) == S_OK ? item.lVal : -1;
    }

    const ComPtr<IVnItemCollection> items_ = CreateInstance<IVnItemCollection>(CLSID_VnItemCollection);
};

TEST_F(ItemCollectionTest, FindsTheFirstItemOfAKeyThroughEveryChange)
{
    Add(10, L"a");
    Add(20, L"b");
    EXPECT_EQ(Item(L"b"), 20);
    Add(30, L"a");
    Add(40, L"c");
    EXPECT_EQ(Item(L"a"), 10);
    EXPECT_EQ(Item(L"c"), 40);
    // Keys are compared with case.
    EXPECT_EQ(Item(L"A"), -1);

    // This takes the first "a" away, leaving 20, 30, 40, and the key now finds 30. With 50
    // inserted in front, "a" stands third.
    EXPECT_EQ(items_->Remove(Variant(L"a")), S_OK);
    EXPECT_EQ(Item(L"a"), 30);
    EXPECT_EQ(items_->Insert(1, Variant(50), L"c"_bstr), S_OK);
    EXPECT_EQ(Item(L"c"), 50);
    long index = 0;
    EXPECT_EQ(items_->get_ItemIndex(L"a"_bstr, &index), S_OK);
    EXPECT_EQ(index, 3);

    // Appending the collection to itself has to stop at its original four items. That makes eight,
    // with 40 last and "b" sixth.
    EXPECT_EQ(items_->Append(items_), S_OK);
    EXPECT_EQ(Item(8), 40);
    EXPECT_EQ(GetText(items_, &IVnItemCollection::get_ItemName, 6), L"b");
    EXPECT_EQ(Item(9), -1);

    EXPECT_EQ(items_->Clear(), S_OK);
    EXPECT_EQ(Item(L"b"), -1);
}

TEST_F(ItemCollectionTest, RefusesIndexesOutOfRange)
{
    Add(10, L"a");
    // With one item in the list, 2 is just past the end; an empty variant is no index, and 1e300
    // fits in no long.
    for (const Variant& index : {Variant(0), Variant(-1), Variant(2), Variant(), Variant(1e300)}) {
        EXPECT_EQ(Item(index), -1);
        // S_FALSE is a success code, so removing nothing raises no error in a script.
        EXPECT_EQ(items_->Remove(index), S_FALSE);
    }
    EXPECT_EQ(items_->Insert(3, Variant(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(items_->get_ItemName(0, Bstr().Put()), E_INVALIDARG);
}

TEST_F(ItemCollectionTest, ServesScriptsAndKeepsNoReferenceToTheirVariables)
{
    Variant variable(7);
    VARIANT reference{};
    // Script engines may pass a variable this way, as a reference to their own variant.
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &variable;
    ASSERT_EQ(items_->Add(reference, nullptr), S_OK);
    // The stored item must stay 7. The variable now holds 1, and so the same reference serves as
    // the index of the first item.
    variable = 1;
    EXPECT_EQ(Item(reference), 7);

    const auto property = CreateInstance<IVnProperty>(CLSID_VnProperty);
    ASSERT_EQ(PutProperty(property, L"Category", L"hidden"), S_OK);
    ASSERT_EQ(CallMethod(items_, L"Add", {property, L"key"}), S_OK);
    Variant item;
    ASSERT_EQ(CallMethod(items_, DISPID_VALUE, {L"key"}, &item), S_OK);
    EXPECT_EQ(TextOf(GetProperty(ObjectOf<IDispatch>(item), L"Category")), L"hidden");

    const auto enumerator = ObjectOf<IEnumVARIANT>(GetProperty(items_, DISPID_NEWENUM));
    ASSERT_TRUE(enumerator);
    EXPECT_EQ(enumerator->Next(1, item.Put(), nullptr), S_OK);
    EXPECT_EQ(item.lVal, 7);
}

} // namespace
} // namespace mivra
