#include "framework/variant.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

std::optional<Variant> Converted(const VARIANT& value, VARTYPE type)
{
    Variant converted;
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&Dereferenced(value)), 0, type))) return {};
    return converted;
}

SAFEARRAY* ArrayOf(const VARIANT& value)
{
    if (!(value.vt & VT_ARRAY)) return nullptr;
    if (!(value.vt & VT_BYREF)) return value.parray;
    return value.pparray ? *value.pparray : nullptr;
}

} // namespace

Variant::Variant(const VARIANT& other) : VARIANT{}
{
    // VariantCopy refuses the bare VT_BYREF.
    if (other.vt & VT_BYREF)
        static_cast<VARIANT&>(*this) = other;
    else
        ThrowIfFailed(VariantCopy(this, const_cast<VARIANT*>(&other)));
}

Variant Variant::Pointer(const void* pointer)
{
    Variant value(VT_BYREF, Tag{});
    value.byref = const_cast<void*>(pointer);
    return value;
}

Variant Variant::Handle(const void* handle)
{
    return static_cast<unsigned long long>(reinterpret_cast<LONG_PTR>(handle));
}

Variant Variant::Texts(std::span<const std::wstring> texts)
{
    Variant value(VT_ARRAY | VT_BSTR, Tag{});
    value.parray = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    if (!value.parray) throw std::bad_alloc();
    auto* element = static_cast<BSTR*>(value.parray->pvData);
    for (const std::wstring& text : texts) *element++ = Bstr(text).Detach();
    return value;
}

Variant Variant::Kept(const VARIANT& value)
{
    const VARIANT& inner = Dereferenced(value);
    if (inner.vt == VT_BYREF) return inner;
    if ((inner.vt & VT_BYREF) && !inner.byref) return {};
    Variant kept;
    ThrowIfFailed(VariantCopyInd(&kept, const_cast<VARIANT*>(&inner)));
    return kept;
}

void Variant::Clear()
{
    VARIANT old = Detach();
    if (!(old.vt & VT_BYREF)) VariantClear(&old);
}

const VARIANT& Dereferenced(const VARIANT& value)
{
    return value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal ? *value.pvarVal : value;
}

IUnknown* UnknownOf(const VARIANT& value)
{
    const VARIANT& inner = Dereferenced(value);
    const VARTYPE type = inner.vt & ~VT_BYREF;
    if (type != VT_DISPATCH && type != VT_UNKNOWN) return nullptr;
    if (!(inner.vt & VT_BYREF)) return inner.punkVal;
    return inner.ppunkVal ? *inner.ppunkVal : nullptr;
}

std::wstring_view TextOf(const VARIANT& value)
{
    const VARIANT& inner = Dereferenced(value);
    if (inner.vt == (VT_BYREF | VT_BSTR) && inner.pbstrVal) return TextOf(*inner.pbstrVal);
    return TextOf(inner.vt == VT_BSTR ? inner.bstrVal : BSTR{});
}

std::optional<long> IntegerOf(const VARIANT& value)
{
    if (const auto converted = Converted(value, VT_I4)) return converted->lVal;
    return {};
}

std::optional<double> NumberOf(const VARIANT& value)
{
    if (const auto converted = Converted(value, VT_R8)) return converted->dblVal;
    return {};
}

void* PointerOf(const VARIANT& value)
{
    const VARIANT& inner = Dereferenced(value);
    return inner.vt == VT_BYREF ? inner.byref : nullptr;
}

void* HandleOf(const VARIANT& value)
{
    const VARIANT& inner = Dereferenced(value);
    switch (inner.vt) {
    case VT_BYREF: return inner.byref;
    case VT_I8:
    case VT_UI8: return reinterpret_cast<void*>(static_cast<LONG_PTR>(inner.llVal));
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: return LongToHandle(inner.lVal);
    default: return LongToHandle(IntegerOf(inner).value_or(0));
    }
}

std::vector<std::wstring> TextsOf(const VARIANT& value)
{
    const VARIANT& inner = Dereferenced(value);
    const SAFEARRAY* array = ArrayOf(inner);
    const VARTYPE type = inner.vt & VT_TYPEMASK;
    if (!array || array->cDims != 1 || (type != VT_BSTR && type != VT_VARIANT)) return {};
    std::vector<std::wstring> texts;
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i)
        texts.emplace_back(type == VT_BSTR ? TextOf(static_cast<BSTR*>(array->pvData)[i])
                                           : TextOf(static_cast<VARIANT*>(array->pvData)[i]));
    return texts;
}

} // namespace mivra
