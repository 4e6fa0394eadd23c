/*
 * Keeps an ordered list of items with keys, reached by a number that starts at 1 or by key. Keys
 * are found through a map that FindKey extends on demand; Insert, Remove and Clear call
 * ForgetPositionsFrom before they change the list, so the map never holds a stale position. Keys
 * may repeat, and a look-up finds the first.
 */
#include "siblings/helpers/item_collection.h"

#include "framework/enumerator.h"

namespace mivra {

STDMETHODIMP ItemCollection::get_Item(VARIANT indexOrKey, VARIANT* item)
{
    return Boundary([&] {
        ThrowIfFailed(ReturnVariant({}, item));
        const auto position = Find(indexOrKey);
        return position ? ReturnVariant(entries_[*position].item, item) : S_FALSE;
    });
}

STDMETHODIMP ItemCollection::get_ItemName(long index, BSTR* key)
{
    if (!key) return E_POINTER;
    *key = nullptr;
    return index >= 1 && index <= Count() ? ReturnText(entries_[index - 1].key, key) : E_INVALIDARG;
}

STDMETHODIMP ItemCollection::get_ItemIndex(BSTR key, long* index)
{
    return Boundary([&] {
        const auto position = FindKey(TextOf(key));
        ThrowIfFailed(Return(position ? static_cast<long>(*position) + 1 : 0, index));
        return position ? S_OK : S_FALSE;
    });
}

STDMETHODIMP ItemCollection::put_Keyed(VARIANT_BOOL keyed)
{
    keyed_ = ToVariantBool(keyed != VARIANT_FALSE);
    return S_OK;
}

STDMETHODIMP ItemCollection::Insert(long index, VARIANT item, BSTR key)
{
    return Boundary([&] {
        Entry entry{std::wstring(TextOf(key)), Variant::Kept(item)};
        // One past the end is allowed and appends: with 3 entries, 1 to 4 are valid.
        if (index < 1 || index > Count() + 1) return E_INVALIDARG;
        ForgetPositionsFrom(index - 1);
        entries_.insert(entries_.begin() + (index - 1), std::move(entry));
        return S_OK;
    });
}

STDMETHODIMP ItemCollection::Append(IVnItemCollection* other)
{
    return Boundary([&] {
        if (!other) return E_POINTER;
        long count = 0;
        // The count is read once, so a list of 3 appended to itself ends at 6 instead of growing
        // forever.
        ThrowIfFailed(other->get_Count(&count));
        for (long index = 1; index <= count; ++index) {
            Entry entry{GetText(other, &IVnItemCollection::get_ItemName, index), {}};
            ThrowIfFailed(other->get_Item(Variant(index), entry.item.Put()));
            entries_.push_back(std::move(entry));
        }
        return S_OK;
    });
}

STDMETHODIMP ItemCollection::Remove(VARIANT indexOrKey)
{
    return Boundary([&] {
        const auto position = Find(indexOrKey);
        if (!position) return S_FALSE;
        // Released only once the list is whole again: the item's end may call back.
        const Entry removed = std::move(entries_[*position]);
        ForgetPositionsFrom(*position);
        entries_.erase(entries_.begin() + *position);
        return S_OK;
    });
}

STDMETHODIMP ItemCollection::Clear()
{
    return Boundary([&] {
        ForgetPositionsFrom(0);
        // The list is already empty when the old entries are destroyed, so a call back from one of
        // them finds it whole.
        std::exchange(entries_, {});
    });
}

STDMETHODIMP ItemCollection::get__NewEnum(IUnknown** enumerator)
{
    return Boundary([&] {
        std::vector<Variant> items;
        // The enumerator gets its own copy of the list and is not disturbed by later changes.
        for (const Entry& entry : entries_) items.push_back(entry.item);
        return Make<VariantEnumerator>(std::move(items)).CopyTo(enumerator);
    });
}

std::optional<size_t> ItemCollection::FindKey(std::wstring_view key)
{
    // try_emplace leaves an existing key alone: keys a, b, a give a=0 and b=1.
    for (; indexed_ < entries_.size(); ++indexed_) positions_.try_emplace(entries_[indexed_].key, indexed_);
    const auto found = positions_.find(std::wstring(key));
    if (found == positions_.end()) return std::nullopt;
    return found->second;
}

std::optional<size_t> ItemCollection::Find(const VARIANT& indexOrKey)
{
    const Variant value = Variant::Kept(indexOrKey);
    // A string is always a key, even "2". A value that yields no number becomes 0, which is out of
    // range.
    if (value.vt == VT_BSTR) return FindKey(TextOf(value));
    const long index = IntegerOf(value).value_or(0);
    if (index < 1 || index > Count()) return std::nullopt;
    return index - 1;
}

void ItemCollection::ForgetPositionsFrom(size_t position)
{
    // With 5 entries indexed, a change at 5 spares the map. A change at 2 shifts what follows and
    // may expose a later duplicate, so the map is rebuilt from the start.
    if (position >= indexed_) return;
    positions_.clear();
    indexed_ = 0;
}

} // namespace mivra
