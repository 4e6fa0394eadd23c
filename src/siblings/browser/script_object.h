#pragma once

#include "framework/dispatch.h"
#include "framework/text.h"

#include <span>

namespace mivra {

/// The arguments of a late-bound call, in reading order.
class ScriptArguments {
public:
    explicit ScriptArguments(const DISPPARAMS& given) : given_(given) {}

    const VARIANT& operator[](UINT index) const
    {
        if (index >= given_.cArgs) throw ComError{DISP_E_BADPARAMCOUNT};
        return Dereferenced(given_.rgvarg[given_.cArgs - 1 - index]);
    }

private:
    const DISPPARAMS& given_;
};

/// Any value as a script would print it; empty for null.
inline std::wstring AsText(const VARIANT& value)
{
    Variant text;
    VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR);
    return std::wstring(TextOf(text));
}

inline long AsInteger(const VARIANT& value)
{
    const auto integer = IntegerOf(value);
    if (!integer) throw ComError{DISP_E_TYPEMISMATCH};
    return *integer;
}

template <class Object>
struct ScriptMember {
    const wchar_t* name;
    /// Calls the method or reads the property.
    Variant (*get)(Object&, ScriptArguments);
    void (*put)(Object&, const VARIANT&) = nullptr;
};

/// Mixin that serves IDispatch from the table `Object::Members()`.
template <class Object>
class ScriptObject : public PlainDispatch {
public:
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        const std::span<const ScriptMember<Object>> members = Object::Members();
        for (size_t i = 0; count == 1 && i < members.size(); ++i)
            if (lstrcmpW(members[i].name, names[0]) == 0) return Return(static_cast<DISPID>(i + 1), ids);
        return DISP_E_UNKNOWNNAME;
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* given, VARIANT* result, EXCEPINFO*,
                        UINT*) override
    {
        return Boundary([&] {
            const std::span<const ScriptMember<Object>> members = Object::Members();
            if (id < 1 || id > std::ssize(members) || !given) return DISP_E_MEMBERNOTFOUND;
            const ScriptMember<Object>& member = members[id - 1];
            auto& object = static_cast<Object&>(*this);
            if (flags & DISPATCH_PROPERTYPUT) {
                if (!member.put) return DISP_E_MEMBERNOTFOUND;
                member.put(object, ScriptArguments(*given)[0]);
                return S_OK;
            }
            Variant answer = member.get(object, ScriptArguments(*given));
            return result ? ReturnVariant(std::move(answer), result) : S_OK;
        });
    }
};

} // namespace mivra
