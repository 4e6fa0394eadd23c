#pragma once

#include "framework/dispatch.h"
#include "idl/helpers.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace mivra {

class ItemCollection : public ComObject<Dual<IVnItemCollection>> {
public:
    STDMETHODIMP get_Count(long* count) override { return Return(Count(), count); }
    STDMETHODIMP get_Item(VARIANT indexOrKey, VARIANT* item) override;
    STDMETHODIMP get_ItemName(long index, BSTR* key) override;
    STDMETHODIMP get_ItemIndex(BSTR key, long* index) override;
    STDMETHODIMP get_Keyed(VARIANT_BOOL* keyed) override { return Return(keyed_, keyed); }
    STDMETHODIMP put_Keyed(VARIANT_BOOL keyed) override;
    STDMETHODIMP Add(VARIANT item, BSTR key) override { return Insert(Count() + 1, item, key); }
    STDMETHODIMP Insert(long index, VARIANT item, BSTR key) override;
    STDMETHODIMP Append(IVnItemCollection* other) override;
    STDMETHODIMP Remove(VARIANT indexOrKey) override;
    STDMETHODIMP Clear() override;
    STDMETHODIMP get__NewEnum(IUnknown** enumerator) override;

private:
    struct Entry {
        std::wstring key;
        Variant item;
    };

    long Count() const { return static_cast<long>(entries_.size()); }
    std::optional<size_t> FindKey(std::wstring_view key);
    std::optional<size_t> Find(const VARIANT& indexOrKey);
    void ForgetPositionsFrom(size_t position);

    std::vector<Entry> entries_;
    /// The first position of each key among the first `indexed_` entries. Look-ups index the rest as they need it,
    /// so a collection that is only read by number never pays for its keys.
    std::unordered_map<std::wstring, size_t> positions_;
    size_t indexed_ = 0;
    VARIANT_BOOL keyed_ = VARIANT_FALSE;
};

} // namespace mivra
