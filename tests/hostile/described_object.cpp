#include "tests/hostile/described_object.h"

#include "framework/dispatch.h"
#include "framework/handles.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr UINT kMembersOfIDispatch = 7;

// The copy's pointers are not to be followed.
TYPEATTR AttributesOf(ITypeInfo* info)
{
    TYPEATTR* attributes = nullptr;
    ThrowIfFailed(info->GetTypeAttr(&attributes));
    const ScopeExit release([&] { info->ReleaseTypeAttr(attributes); });
    return *attributes;
}

std::wstring NameOf(ITypeInfo* info, MEMBERID member = MEMBERID_NIL)
{
    Bstr name;
    info->GetDocumentation(member, name.Put(), nullptr, nullptr, nullptr);
    return name.Text();
}

VARTYPE TypeOf(const TYPEDESC& type)
{
    if (type.vt != VT_PTR) return type.vt;
    return type.lptdesc->vt == VT_USERDEFINED ? VARTYPE{VT_DISPATCH} : VT_BYREF | type.lptdesc->vt;
}

ComPtr<ITypeInfo> DefaultInterfaceOf(ITypeInfo* classInfo)
{
    HREFTYPE reference;
    ComPtr<ITypeInfo> info;
    ThrowIfFailed(classInfo->GetRefTypeOfImplType(0, &reference));
    ThrowIfFailed(classInfo->GetRefTypeInfo(reference, info.Put()));
    return info;
}

} // namespace

std::optional<DescribedObject> DescribedObject::Of(IUnknown* object)
{
    const auto dispatch = QueryInterfaceOrNull<IDispatch>(object);
    ComPtr<ITypeInfo> info;
    if (!dispatch || FAILED(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()))) return {};
    return DescribedObject(dispatch, info);
}

std::vector<std::pair<std::wstring, DescribedObject>> DescribedObject::OfEveryClass(const std::wstring& library)
{
    ComPtr<ITypeLib> types;
    ThrowIfFailed(LoadTypeLibEx(library.c_str(), REGKIND_NONE, types.Put()));
    std::vector<std::pair<std::wstring, DescribedObject>> objects;
    for (UINT i = 0; i < types->GetTypeInfoCount(); ++i) {
        ComPtr<ITypeInfo> type;
        ThrowIfFailed(types->GetTypeInfo(i, type.Put()));
        const TYPEATTR attributes = AttributesOf(type);
        if (attributes.typekind != TKIND_COCLASS) continue;
        const ComPtr<ITypeInfo> info = DefaultInterfaceOf(type);
        ComPtr<IUnknown> object;
        ThrowIfFailed(CoCreateInstance(attributes.guid, nullptr, CLSCTX_INPROC_SERVER, AttributesOf(info).guid,
                                       object.PutVoid()));
        objects.emplace_back(NameOf(type), DescribedObject(object, info));
    }
    return objects;
}

std::wstring DescribedObject::InterfaceName() const
{
    return NameOf(info_);
}

std::vector<DescribedMember> DescribedObject::Members() const
{
    std::vector<DescribedMember> members;
    const TYPEATTR attributes = AttributesOf(info_);
    for (UINT i = attributes.typekind == TKIND_DISPATCH ? kMembersOfIDispatch : 0; i < attributes.cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        ThrowIfFailed(info_->GetFuncDesc(i, &function));
        const ScopeExit release([&] { info_->ReleaseFuncDesc(function); });
        DescribedMember member{NameOf(info_, function->memid), function->memid, function->invkind, {}};
        for (const ELEMDESC& parameter : std::span(function->lprgelemdescParam, function->cParams))
            if (!(parameter.paramdesc.wParamFlags & PARAMFLAG_FRETVAL))
                member.parameters.push_back(TypeOf(parameter.tdesc));
        members.push_back(std::move(member));
    }
    return members;
}

HRESULT DescribedObject::Call(const DescribedMember& member, std::vector<Variant> arguments, Variant* result) const
{
    std::reverse(arguments.begin(), arguments.end());
    DISPID put = DISPID_PROPERTYPUT;
    const bool named = member.kind == INVOKE_PROPERTYPUT && !arguments.empty();
    DISPPARAMS parameters{arguments.data(), &put, static_cast<UINT>(arguments.size()), named};
    EXCEPINFO exception{};
    const ScopeExit release([&] { ExceptionTexts{exception}; });
    UINT badArgument = 0;
    VARIANT* const answer = result ? result->Put() : nullptr;
    if (const auto dispatch = object_.As<IDispatch>())
        return dispatch->Invoke(member.id, IID_NULL, LOCALE_USER_DEFAULT, member.kind, &parameters, answer, &exception,
                                &badArgument);
    return info_->Invoke(object_, member.id, member.kind, &parameters, answer, &exception, &badArgument);
}

} // namespace mivra
