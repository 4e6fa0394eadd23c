#pragma once

// The model hands out the collections and properties of the helpers library.

#include <span>

#include "framework/variant.h"
#include "idl/helpers.h"
#include "siblings/model/sheet_data.h"

namespace mivra {

// All of these throw when they fail.

// Makes several collections for one search of the registry, which costs far more than a collection.
class CollectionFactory {
public:
    CollectionFactory();
    ComPtr<IVnItemCollection> New(bool keyed) const;

private:
    ComPtr<IClassFactory> factory_;
};

ComPtr<IVnItemCollection> NewCollection(bool keyed);
void AddItem(IVnItemCollection* collection, IDispatch* item, std::wstring_view key = {});
// Keyed by category and name.
void AddProperties(IVnItemCollection* collection, std::span<const PropertyData> properties);

} // namespace mivra
