#pragma once

#include "framework/variant.h"

namespace mivra {

struct DescribedMember {
    std::wstring name;
    MEMBERID id;
    INVOKEKIND kind;
    /// Without the result. A pointer has VT_BYREF; an interface is VT_DISPATCH.
    std::vector<VARTYPE> parameters;
};

/// One interface of an object, known by its type information alone.
class DescribedObject {
public:
    /// Nothing for an object that does not describe itself.
    static std::optional<DescribedObject> Of(IUnknown* object);
    /// A new object of each class in a library's type library, under the class's name.
    static std::vector<std::pair<std::wstring, DescribedObject>> OfEveryClass(const std::wstring& library);

    IUnknown* Object() const { return object_; }
    std::wstring InterfaceName() const;
    std::vector<DescribedMember> Members() const;

    /// Through IDispatch where the object has it. The arguments are in reading order.
    HRESULT Call(const DescribedMember& member, std::vector<Variant> arguments, Variant* result = nullptr) const;

private:
    DescribedObject(ComPtr<IUnknown> object, ComPtr<ITypeInfo> info) : object_(object), info_(info) {}

    ComPtr<IUnknown> object_;
    ComPtr<ITypeInfo> info_;
};

} // namespace mivra
