#include "siblings/model/collections.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

template <class Interface>
ComPtr<Interface> CreateHelper(REFCLSID classId)
{
    ComPtr<Interface> helper = CreateInstance<Interface>(classId);
    if (!helper) throw ComError{REGDB_E_CLASSNOTREG};
    return helper;
}

} // namespace

ComPtr<IVnItemCollection> NewCollection(bool keyed)
{
    const auto collection = CreateHelper<IVnItemCollection>(CLSID_VnItemCollection);
    ThrowIfFailed(collection->put_Keyed(ToVariantBool(keyed)));
    return collection;
}

void AddItem(IVnItemCollection* collection, IDispatch* item, std::wstring_view key)
{
    ThrowIfFailed(collection->Add(Variant(item), Bstr(key)));
}

void AddProperties(IVnItemCollection* collection, std::span<const PropertyData> properties)
{
    for (const PropertyData& data : properties) {
        const auto property = CreateHelper<IVnProperty>(CLSID_VnProperty);
        ThrowIfFailed(property->put_Name(Bstr(data.name)));
        ThrowIfFailed(property->put_Value(Bstr(data.value)));
        ThrowIfFailed(property->put_ValueSuffix(Bstr(data.suffix)));
        ThrowIfFailed(property->put_Category(Bstr(data.category)));
        AddItem(collection, property, data.category + data.name);
    }
}

ComPtr<IVnItemCollection> NewPropertyCollection(std::span<const PropertyData> properties)
{
    const auto collection = NewCollection(true);
    AddProperties(collection, properties);
    return collection;
}

} // namespace mivra
