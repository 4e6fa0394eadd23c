#pragma once

#include "framework/bstr.h"
#include "framework/com_ptr.h"

#include <optional>
#include <span>
#include <vector>

namespace mivra {

constexpr VARIANT_BOOL ToVariantBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

/// Owns a VARIANT, and passes wherever one is expected. A VARIANT_BOOL is a short: say `Variant(true)` for VT_BOOL.
class Variant : public VARIANT {
public:
    Variant() : VARIANT{} {}
    template <std::same_as<bool> Bool>
    Variant(Bool value) : Variant(VT_BOOL, Tag{})
    {
        boolVal = ToVariantBool(value);
    }
    Variant(short value) : Variant(VT_I2, Tag{}) { iVal = value; }
    Variant(int value) : Variant(VT_I4, Tag{}) { lVal = value; }
    Variant(long value) : Variant(VT_I4, Tag{}) { lVal = value; }
    Variant(unsigned value) : Variant(VT_UI4, Tag{}) { ulVal = value; }
    Variant(unsigned long value) : Variant(VT_UI4, Tag{}) { ulVal = value; }
    Variant(long long value) : Variant(VT_I8, Tag{}) { llVal = value; }
    Variant(unsigned long long value) : Variant(VT_UI8, Tag{}) { ullVal = value; }
    Variant(double value) : Variant(VT_R8, Tag{}) { dblVal = value; }
    Variant(const wchar_t* text) : Variant(Bstr(text)) {}
    Variant(std::wstring_view text) : Variant(Bstr(text)) {}
    Variant(const std::wstring& text) : Variant(Bstr(text)) {}
    Variant(ConstBstr text) : Variant(text.View()) {}
    Variant(Bstr text) : Variant(VT_BSTR, Tag{}) { bstrVal = text.Detach(); }
    Variant(IDispatch* object) : Variant(VT_DISPATCH, Tag{}) { pdispVal = ComPtr(object).Detach(); }
    Variant(IUnknown* object) : Variant(VT_UNKNOWN, Tag{}) { punkVal = ComPtr(object).Detach(); }
    template <class T>
    Variant(const ComPtr<T>& object) : Variant(object.Get())
    {
    }
    Variant(const VARIANT& other);
    Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    ~Variant() { Clear(); }

    Variant& operator=(Variant other) noexcept
    {
        std::swap<VARIANT>(*this, other);
        return *this;
    }

    /// A bare VT_BYREF that carries an in-process pointer or a handle and owns nothing.
    static Variant Pointer(const void* pointer);
    /// VT_UI8 that carries a handle, sign-extended.
    static Variant Handle(const void* handle);
    /// VT_ARRAY | VT_BSTR, counted from 0.
    static Variant Texts(std::span<const std::wstring> texts);
    /// A copy that stays valid after the call which passed `value`: references to the caller's variables are followed.
    static Variant Kept(const VARIANT& value);

    void Clear();
    VARIANT Detach() { return std::exchange<VARIANT>(*this, VARIANT{}); }

    /// Empties the owner and lends it out as an out-argument.
    VARIANT* Put()
    {
        Clear();
        return this;
    }

private:
    struct Tag {};
    Variant(VARTYPE type, Tag) : VARIANT{} { vt = type; }
};

/// Answers a VARIANT out-argument.
inline HRESULT ReturnVariant(Variant value, VARIANT* out)
{
    if (!out) return E_POINTER;
    *out = value.Detach();
    return S_OK;
}

// The readers below look through the VT_BYREF | VT_VARIANT that scripts pass, and take any type without harm.

const VARIANT& Dereferenced(const VARIANT& value);

/// The object of a VT_DISPATCH or VT_UNKNOWN, borrowed; else null.
IUnknown* UnknownOf(const VARIANT& value);

template <class Interface>
ComPtr<Interface> ObjectOf(const VARIANT& value)
{
    return QueryInterfaceOrNull<Interface>(UnknownOf(value));
}

/// The text of a VT_BSTR, borrowed; else empty.
std::wstring_view TextOf(const VARIANT& value);

/// The value converted by the rules of automation; nothing when it cannot be. VT_EMPTY is 0.
std::optional<long> IntegerOf(const VARIANT& value);
std::optional<double> NumberOf(const VARIANT& value);

/// What Variant::Pointer stored; else null.
void* PointerOf(const VARIANT& value);

/// A handle that came as an integer of any width or as a bare VT_BYREF; else null.
void* HandleOf(const VARIANT& value);

/// The texts of a one-dimensional array of BSTRs or VARIANTs; else none.
std::vector<std::wstring> TextsOf(const VARIANT& value);

} // namespace mivra
