/*
 * Provides small automation objects that hold a flag or a few texts for their callers. NamedText
 * supplies the Name and Value shared by info items, parameters and properties, and PropertyObject
 * adds further texts that it sets through the same Store. Fields start out false or empty, and the
 * texts are not checked.
 */
#pragma once

#include "framework/dispatch.h"
#include "idl/helpers.h"

#include <string>

namespace mivra {

class HandledFlagObject : public ComObject<Dual<IVnHandledFlag>> {
public:
    STDMETHODIMP get_State(VARIANT_BOOL* state) override { return Return(state_, state); }
    STDMETHODIMP put_State(VARIANT_BOOL state) override
    {
        // Kept as passed and not normalised, so a 1 stays 1. Compare with VARIANT_FALSE rather
        // than VARIANT_TRUE.
        state_ = state;
        return S_OK;
    }

private:
    VARIANT_BOOL state_ = VARIANT_FALSE;
};

/// An object whose interface begins with the texts Name and Value.
template <class Interface>
class NamedText : public ComObject<Dual<Interface>> {
public:
    // For objects that are filled in later through the put methods.
    NamedText() = default;
    NamedText(std::wstring name, std::wstring value) : name_(std::move(name)), value_(std::move(value)) {}

    STDMETHODIMP get_Name(BSTR* name) override { return ReturnText(name_, name); }
    STDMETHODIMP put_Name(BSTR name) override { return Store(name, name_); }
    STDMETHODIMP get_Value(BSTR* value) override { return ReturnText(value_, value); }
    STDMETHODIMP put_Value(BSTR value) override { return Store(value, value_); }

protected:
    static HRESULT Store(BSTR text, std::wstring& field)
    {
        // The field gets its own copy, so the caller keeps its BSTR. Boundary is there because the
        // copy may throw, and no exception may leave a COM method.
        return Boundary([&] { field = TextOf(text); });
    }

private:
    std::wstring name_;
    std::wstring value_;
};

using InfoItemObject = NamedText<IVnInfoItem>;
using ParameterObject = NamedText<IVnParameter>;

class PropertyObject : public NamedText<IVnProperty> {
public:
    STDMETHODIMP get_ValueSuffix(BSTR* suffix) override { return ReturnText(suffix_, suffix); }
    STDMETHODIMP put_ValueSuffix(BSTR suffix) override { return Store(suffix, suffix_); }
    STDMETHODIMP get_Category(BSTR* category) override { return ReturnText(category_, category); }
    STDMETHODIMP put_Category(BSTR category) override { return Store(category, category_); }
    STDMETHODIMP get_Type(BSTR* type) override { return ReturnText(type_, type); }
    STDMETHODIMP put_Type(BSTR type) override { return Store(type, type_); }

private:
    std::wstring suffix_;
    std::wstring category_;
    std::wstring type_;
};

} // namespace mivra
