/*
 * Creates collections and properties through COM class factories and fills them, throwing on any
 * failed call. Looking up a class factory is kept apart from creating objects, so that one lookup
 * serves many objects.
 */
#include "siblings/model/collections.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

ComPtr<IClassFactory> FactoryOf(REFCLSID classId)
{
    ComPtr<IClassFactory> factory;
    ThrowIfFailed(CoGetClassObject(classId, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.PutVoid()));
    return factory;
}

template <class Interface>
ComPtr<Interface> CreateWith(IClassFactory* factory)
{
    ComPtr<Interface> object;
    ThrowIfFailed(factory->CreateInstance(nullptr, __uuidof(Interface), object.PutVoid()));
    return object;
}

} // namespace

CollectionFactory::CollectionFactory() : factory_(FactoryOf(CLSID_VnItemCollection)) {}

ComPtr<IVnItemCollection> CollectionFactory::New(bool keyed) const
{
    const auto collection = CreateWith<IVnItemCollection>(factory_);
    ThrowIfFailed(collection->put_Keyed(ToVariantBool(keyed)));
    return collection;
}

// Looks the factory up on every call; hold a CollectionFactory to make several.
ComPtr<IVnItemCollection> NewCollection(bool keyed)
{
    return CollectionFactory().New(keyed);
}

void AddItem(IVnItemCollection* collection, IDispatch* item, std::wstring_view key)
{
    ThrowIfFailed(collection->Add(Variant(item), Bstr(key)));
}

void AddProperties(IVnItemCollection* collection, std::span<const PropertyData> properties)
{
    // An empty list skips the factory lookup.
    if (properties.empty()) return;
    const ComPtr<IClassFactory> factory = FactoryOf(CLSID_VnProperty);
    for (const PropertyData& data : properties) {
        const auto property = CreateWith<IVnProperty>(factory);
        ThrowIfFailed(property->put_Name(Bstr(data.name)));
        ThrowIfFailed(property->put_Value(Bstr(data.value)));
        ThrowIfFailed(property->put_ValueSuffix(Bstr(data.suffix)));
        ThrowIfFailed(property->put_Category(Bstr(data.category)));
        // Category "Sheet" and name "Size" give the key "SheetSize", so one name can occur in
        // several categories. A throw midway leaves the earlier properties in the collection.
        AddItem(collection, property, data.category + data.name);
    }
}

} // namespace mivra
