/*
 * Wraps calls on the viewer's COM objects so that callers get plain values instead of result
 * codes. The page helpers build on one another: viewer to page or pages collection, then on to
 * paper or count, with a null passed down the chain until it becomes the final null or 0. The
 * comparison of collections rests on the same accessors and walks both by index.
 */
#include "support/com_helpers.h"

#include <algorithm>
#include <cwctype>

namespace mivra {
namespace {

// A failing call leaves the preset VARIANT_FALSE, so such a collection counts as unkeyed.
bool IsKeyed(IVnItemCollection& collection)
{
    VARIANT_BOOL keyed = VARIANT_FALSE;
    collection.get_Keyed(&keyed);
    return keyed != VARIANT_FALSE;
}

bool SameItem(const VARIANT& a, const VARIANT& b)
{
    if (a.vt != b.vt) return false;
    // Each answer is a fresh copy: the bytes of a text differ, and those beside a small value are undefined.
    if (a.vt == VT_BSTR) return TextOf(a) == TextOf(b);
    // Objects are equal by identity, not by content. Both pointer members share the union's
    // storage, so one comparison serves both types.
    if (a.vt == VT_DISPATCH || a.vt == VT_UNKNOWN) return a.punkVal == b.punkVal;
    const auto number = NumberOf(a);
    return number ? number == NumberOf(b) : a.byref == b.byref;
}

} // namespace

ComPtr<IVnHandledFlag> HandledFlag::Create()
{
    return CreateInstance<IVnHandledFlag>(CLSID_VnHandledFlag);
}

bool HandledFlag::IsHandled(IUnknown* object)
{
    const auto flag = QueryInterfaceOrNull<IVnHandledFlag>(object);
    VARIANT_BOOL state = VARIANT_FALSE;
    // VARIANT_TRUE is -1, so a state of 1 does not count as handled.
    return flag && SUCCEEDED(flag->get_State(&state)) && state == VARIANT_TRUE;
}

void HandledFlag::SetHandled(IUnknown* object, bool handled)
{
    if (const auto flag = QueryInterfaceOrNull<IVnHandledFlag>(object)) flag->put_State(ToVariantBool(handled));
}

ComPtr<IVnInfoItem> CreateInfoItem()
{
    return CreateInstance<IVnInfoItem>(CLSID_VnInfoItem);
}

ComPtr<IVnItemCollection> CreateItemCollection(bool keyed)
{
    auto collection = CreateInstance<IVnItemCollection>(CLSID_VnItemCollection);
    if (collection) collection->put_Keyed(ToVariantBool(keyed));
    return collection;
}

ComPtr<IVnItemCollection> AsItemCollection(ComPtr<IUnknown> object)
{
    return object.As<IVnItemCollection>();
}

long ComCollection::GetCount(IVnItemCollection* collection)
{
    long count = 0;
    return collection && SUCCEEDED(collection->get_Count(&count)) ? count : 0;
}

Variant ComCollection::GetItem(IVnItemCollection* collection, const Variant& indexOrName)
{
    Variant item;
    // S_FALSE is a success code too, so a SUCCEEDED test would let through whatever such a call
    // left in the item.
    if (collection && collection->get_Item(indexOrName, &item) != S_OK) item.Clear();
    return item;
}

ComPtr<IVnItemCollection> GetPagesCollection(IVnPageViewer2* viewer)
{
    ComPtr<IDispatch> pages;
    if (!viewer || FAILED(viewer->get_Pages(pages.Put()))) return nullptr;
    return AsItemCollection(pages);
}

long GetPageCount(IVnPageViewer2* viewer)
{
    // A null viewer or a failed call gives a null collection here, which GetCount turns into 0.
    return ComCollection::GetCount(GetPagesCollection(viewer));
}

ComPtr<IVnPage> GetCurrentPage(IVnPageViewer2* viewer)
{
    Variant page;
    if (!viewer || FAILED(viewer->get_Page(&page))) return nullptr;
    return ObjectOf<IVnPage>(page);
}

ComPtr<IVnPagePaper> GetPagePaper(IVnPage* page)
{
    ComPtr<IDispatch> paper;
    if (!page || FAILED(page->get_Paper(paper.Put()))) return nullptr;
    return paper.As<IVnPagePaper>();
}

ComPtr<IVnPagePaper> GetCurrentPagePaper(IVnPageViewer2* viewer)
{
    return GetPagePaper(GetCurrentPage(viewer));
}

std::wstring GetPropertyName(IVnProperty* property)
{
    return GetText(property, &IVnProperty::get_Name);
}

std::wstring GetPropertyValue(IVnProperty* property)
{
    return GetText(property, &IVnProperty::get_Value);
}

std::wstring GetValueString(IVnParameter* parameter)
{
    return GetText(parameter, &IVnParameter::get_Value);
}

std::wstring GetIndexedString(IVnItemCollection* collection, long index)
{
    return GetText(collection, &IVnItemCollection::get_ItemName, index);
}

bool CollectionsEqual(IVnItemCollection* a, IVnItemCollection* b)
{
    if (!a || !b) return a == b;
    const bool keyed = IsKeyed(*a);
    const long count = ComCollection::GetCount(a);
    // Once the counts agree, the loop can use one range for both collections.
    if (keyed != IsKeyed(*b) || count != ComCollection::GetCount(b)) return false;
    // Indices run from 1 up to and including the count, so two empty collections skip the loop and
    // are equal.
    for (long index = 1; index <= count; ++index) {
        if (!SameItem(ComCollection::GetItem(a, index), ComCollection::GetItem(b, index))) return false;
        if (keyed && GetIndexedString(a, index) != GetIndexedString(b, index)) return false;
    }
    return true;
}

bool IsNumericString(std::wstring_view text)
{
    // Tests the characters and not their arrangement: "--1." passes, while "1e5" and " 1" fail.
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return std::iswdigit(c) || c == L'+' || c == L'-' || c == L'.'; });
}

} // namespace mivra
