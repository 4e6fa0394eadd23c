#pragma once

#include "framework/variant.h"
#include "idl/control.h"
#include "idl/helpers.h"
#include "idl/model.h"

#include <string>

// Access to the outside objects that every part meets. A null object or a failing call gives null, 0, false or the
// empty text.
namespace mivra {

namespace HandledFlag {

ComPtr<IVnHandledFlag> Create();
/// Only VARIANT_TRUE counts.
bool IsHandled(IUnknown* flag);
void SetHandled(IUnknown* flag, bool handled);

} // namespace HandledFlag

ComPtr<IVnInfoItem> CreateInfoItem();
ComPtr<IVnItemCollection> CreateItemCollection(bool keyed);

/// Move the object in to hand its reference over.
ComPtr<IVnItemCollection> AsItemCollection(ComPtr<IUnknown> object);

namespace ComCollection {

long GetCount(IVnItemCollection* collection);

/// Empty unless the collection answers exactly S_OK.
Variant GetItem(IVnItemCollection* collection, const Variant& indexOrName);

/// The index counts from 1.
template <class Interface = IDispatch>
ComPtr<Interface> GetItemByIndex(IVnItemCollection* collection, long index)
{
    return ObjectOf<Interface>(GetItem(collection, index));
}

template <class Interface = IDispatch>
ComPtr<Interface> GetItemByName(IVnItemCollection* collection, std::wstring_view name)
{
    return ObjectOf<Interface>(GetItem(collection, name));
}

} // namespace ComCollection

ComPtr<IVnItemCollection> GetPagesCollection(IVnPageViewer2* viewer);
long GetPageCount(IVnPageViewer2* viewer);
ComPtr<IVnPage> GetCurrentPage(IVnPageViewer2* viewer);
ComPtr<IVnPagePaper> GetPagePaper(IVnPage* page);
ComPtr<IVnPagePaper> GetCurrentPagePaper(IVnPageViewer2* viewer);

std::wstring GetPropertyName(IVnProperty* property);
std::wstring GetPropertyValue(IVnProperty* property);
std::wstring GetValueString(IVnParameter* parameter);
/// The name of the item at an index.
std::wstring GetIndexedString(IVnItemCollection* collection, long index);

/// The same objects or numbers in the same order, under the same names when keyed. Two nulls are equal.
bool CollectionsEqual(IVnItemCollection* a, IVnItemCollection* b);

/// True for any run of digits, '+', '-' and '.', the empty one included.
bool IsNumericString(std::wstring_view text);

} // namespace mivra
