#pragma once

#include "framework/com_object.h"
#include "framework/variant.h"

#include <initializer_list>

namespace mivra {

/// The description of an interface or class that hosts read: from this module's type library as it is registered,
/// loaded on first use and kept; borrowed, null when missing.
ITypeInfo* OwnTypeInfo(REFGUID guid);

/// Answers an out-argument with OwnTypeInfo.
HRESULT ReturnTypeInfo(REFGUID guid, ITypeInfo** out);

namespace detail {

HRESULT FindDispatchIds(REFIID described, LPOLESTR* names, UINT count, DISPID* ids);
HRESULT InvokeMember(IDispatch* object, REFIID described, DISPID id, WORD flags, DISPPARAMS* parameters,
                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument);

} // namespace detail

/// Mixin for a dual interface and those it continues: `Dual<ISheetListCtrl2, ISheetListCtrl>`. Serves IDispatch from
/// the module's type library; with two of them in one class, the first is the object's IDispatch.
template <class Interface, class... Bases>
class Dual : public Chain<Interface, Bases..., IDispatch> {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Return(1u, count); }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        return index == 0 ? ReturnTypeInfo(__uuidof(Interface), info) : DISP_E_BADINDEX;
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return detail::FindDispatchIds(__uuidof(Interface), names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        return detail::InvokeMember(this, __uuidof(Interface), id, flags, parameters, result, exception, badArgument);
    }
};

/// Mixin that tells scripts the object's class: `ClassInfo<CLSID_CMivraViewerProxy>`.
template <const CLSID& classId>
class ClassInfo : public Chain<IProvideClassInfo> {
public:
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override { return ReturnTypeInfo(classId, info); }
};

/// Base of an IDispatch that has no type information, such as an event sink or an object made for a script.
class PlainDispatch : public Chain<IDispatch> {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Return(0u, count); }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
};

/// Takes over the texts of a failed call.
struct ExceptionTexts {
    explicit ExceptionTexts(EXCEPINFO& exception);
    Bstr source, description, helpFile;
};

/// Arguments given in reading order and kept in the reversed order of a late-bound call.
class DispatchArguments {
public:
    DispatchArguments(std::initializer_list<Variant> arguments) : values_(std::rbegin(arguments), std::rend(arguments))
    {
    }
    DISPPARAMS Parameters() { return {values_.data(), nullptr, static_cast<UINT>(values_.size()), 0}; }

private:
    std::vector<Variant> values_;
};

/// A member of a late-bound call, by name or by number.
class DispatchMember {
public:
    DispatchMember(const wchar_t* name) : name_(name) {}
    template <std::integral Id>
    DispatchMember(Id id) : id_(id)
    {
    }
    HRESULT Resolve(IDispatch& object, DISPID& id) const;

private:
    const wchar_t* name_ = nullptr;
    DISPID id_ = DISPID_UNKNOWN;
};

// Late-bound calls. A null object gives E_POINTER, and DISP_E_EXCEPTION is replaced by the member's own failure.

/// Calls a method, or reads a property that takes arguments.
HRESULT CallMethod(IDispatch* object, DispatchMember member, DispatchArguments arguments = {},
                   Variant* result = nullptr);
/// Empty when the property cannot be read.
Variant GetProperty(IDispatch* object, DispatchMember member);
HRESULT PutProperty(IDispatch* object, DispatchMember member, const Variant& value);

} // namespace mivra
