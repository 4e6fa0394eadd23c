#pragma once

#include "framework/dispatch.h"

namespace mivra {

/// An object of a web page, reached by member name so that any engine will do. On a null object, and when a call
/// fails, every read is empty and every write does nothing.
class PageElement {
public:
    PageElement() = default;
    explicit PageElement(const Variant& value) : object_(ObjectOf<IDispatch>(value)) {}

    explicit operator bool() const { return object_ != nullptr; }
    IDispatch* Object() const { return object_; }

    Variant Get(const wchar_t* property) const { return GetProperty(object_, property); }
    PageElement Child(const wchar_t* property) const { return PageElement(Get(property)); }
    long Number(const wchar_t* property) const { return IntegerOf(Get(property)).value_or(0); }
    bool Put(const wchar_t* property, const Variant& value) const
    {
        return SUCCEEDED(PutProperty(object_, property, value));
    }

    bool Call(const wchar_t* method, DispatchArguments arguments = {}) const
    {
        return SUCCEEDED(CallMethod(object_, method, std::move(arguments)));
    }
    Variant Ask(const wchar_t* method, DispatchArguments arguments) const
    {
        Variant answer;
        CallMethod(object_, method, std::move(arguments), &answer);
        return answer;
    }

    Variant Attribute(const wchar_t* name) const { return Ask(L"getAttribute", {name, kAnyCase}); }
    void SetAttribute(const wchar_t* name, const Variant& value) const
    {
        Call(L"setAttribute", {name, value, kExactCase});
    }

private:
    static constexpr long kAnyCase = 0;
    static constexpr long kExactCase = 1;

    ComPtr<IDispatch> object_;
};

} // namespace mivra
