/*
 * Walks a private copy of a list and hands out its items through COM's enumerator calls. The
 * snapshot is fixed at construction, so later changes to the collection do not show. `position_`
 * is the only state that moves, and it must stay within 0 and the item count.
 */
#pragma once

#include "framework/com_object.h"
#include "framework/variant.h"

#include <algorithm>
#include <vector>

namespace mivra {

/// A standard enumerator over a snapshot. `Item` is what the snapshot owns, and `give` makes the caller's copy.
template <class Interface, class Item, class Out, Out (*give)(const Item&)>
class Enumerator : public ComObject<Interface> {
public:
    explicit Enumerator(std::vector<Item> items, size_t position = 0) : items_(std::move(items)), position_(position) {}

    STDMETHODIMP Next(ULONG wanted, Out* out, ULONG* fetched) override
    {
        return Boundary([&] {
            // Without `fetched` a caller could not tell how many of several items arrived, so that
            // is accepted only for at most one.
            if (!out || (wanted > 1 && !fetched)) return E_POINTER;
            ULONG count = 0;
            for (; count < wanted && position_ < items_.size(); ++count) out[count] = give(items_[position_++]);
            if (fetched) *fetched = count;
            return count == wanted ? S_OK : S_FALSE;
        });
    }

    STDMETHODIMP Skip(ULONG wanted) override
    {
        // Clamping keeps `position_` at or below the size, so this subtraction cannot wrap:
        // skipping 5 with 2 left moves by 2 and answers S_FALSE.
        const size_t count = std::min<size_t>(wanted, items_.size() - position_);
        position_ += count;
        return count == wanted ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override
    {
        position_ = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** out) override
    {
        return Boundary([&] { return Make<Enumerator>(items_, position_).CopyTo(out); });
    }

private:
    std::vector<Item> items_;
    size_t position_;
};

inline VARIANT GiveVariant(const Variant& item)
{
    return Variant(item).Detach();
}

/// What a collection's _NewEnum answers: `return Make<VariantEnumerator>(items).CopyTo(out);`
using VariantEnumerator = Enumerator<IEnumVARIANT, Variant, VARIANT, GiveVariant>;

} // namespace mivra
