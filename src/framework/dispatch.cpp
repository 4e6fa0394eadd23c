#include "framework/dispatch.h"

#include <mutex>
#include <tuple>

namespace mivra {
namespace {

HRESULT InvokeLateBound(IDispatch* object, DispatchMember member, WORD flags, DISPPARAMS parameters, VARIANT* result)
{
    if (!object) return E_POINTER;
    DISPID id;
    if (const HRESULT found = member.Resolve(*object, id); FAILED(found)) return found;
    EXCEPINFO exception{};
    UINT badArgument = 0;
    const HRESULT outcome =
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, &exception, &badArgument);
    const ExceptionTexts unread(exception);
    return outcome == DISP_E_EXCEPTION && FAILED(exception.scode) ? exception.scode : outcome;
}

enum class Library { kRegistered, kFunctionTable };

ComPtr<ITypeLib> LoadOwnLibrary(Library which)
{
    const std::wstring path = GetModulePath(OwnModule());
    ComPtr<ITypeLib> inside;
    if (which == Library::kFunctionTable && FindResourceW(OwnModule(), MAKEINTRESOURCEW(2), L"TYPELIB") &&
        SUCCEEDED(LoadTypeLibEx((path + L"\\2").c_str(), REGKIND_NONE, inside.Put())))
        return inside;
    if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, inside.Put()))) return nullptr;
    if (which == Library::kFunctionTable) return inside;

    TLIBATTR* attributes = nullptr;
    if (FAILED(inside->GetLibAttr(&attributes))) return nullptr;
    const TLIBATTR own = *attributes;
    inside->ReleaseTLibAttr(attributes);
    ComPtr<ITypeLib> registered;
    LoadRegTypeLib(own.guid, own.wMajorVerNum, own.wMinorVerNum, own.lcid, registered.Put());
    return registered;
}

ITypeInfo* FindTypeInfo(Library which, REFGUID guid)
{
    static std::mutex mutex;
    static std::vector<std::tuple<Library, GUID, ComPtr<ITypeInfo>>> loaded;

    const std::lock_guard lock(mutex);
    for (const auto& [library, described, info] : loaded)
        if (library == which && described == guid) return info;
    const ComPtr<ITypeLib> library = LoadOwnLibrary(which);
    ComPtr<ITypeInfo> info;
    if (!library || FAILED(library->GetTypeInfoOfGuid(guid, info.Put()))) return nullptr;
    return std::get<2>(loaded.emplace_back(which, guid, info));
}

} // namespace

ITypeInfo* OwnTypeInfo(REFGUID guid)
{
    return FindTypeInfo(Library::kRegistered, guid);
}

HRESULT ReturnTypeInfo(REFGUID guid, ITypeInfo** out)
{
    return Boundary([&] {
        ThrowIfFailed(ComPtr(OwnTypeInfo(guid)).CopyTo(out));
        return *out ? S_OK : TYPE_E_ELEMENTNOTFOUND;
    });
}

HRESULT detail::FindDispatchIds(REFIID described, LPOLESTR* names, UINT count, DISPID* ids)
{
    return Boundary([&] {
        if (!names || !ids) return E_POINTER;
        ITypeInfo* info = OwnTypeInfo(described);
        return info ? info->GetIDsOfNames(names, count, ids) : TYPE_E_ELEMENTNOTFOUND;
    });
}

HRESULT detail::InvokeMember(IDispatch* object, REFIID described, DISPID id, WORD flags, DISPPARAMS* parameters,
                             VARIANT* result, EXCEPINFO* exception, UINT* badArgument)
{
    return Boundary([&] {
        if (!parameters) return E_POINTER;
        // The registered library may describe slots that the compiler's function table does not have.
        ITypeInfo* info = FindTypeInfo(Library::kFunctionTable, described);
        if (!info) return TYPE_E_ELEMENTNOTFOUND;
        UINT unread = 0;
        return info->Invoke(object, id, flags, parameters, result, exception, badArgument ? badArgument : &unread);
    });
}

ExceptionTexts::ExceptionTexts(EXCEPINFO& exception)
{
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    *source.Put() = std::exchange(exception.bstrSource, nullptr);
    *description.Put() = std::exchange(exception.bstrDescription, nullptr);
    *helpFile.Put() = std::exchange(exception.bstrHelpFile, nullptr);
}

HRESULT DispatchMember::Resolve(IDispatch& object, DISPID& id) const
{
    id = id_;
    if (!name_) return S_OK;
    auto* name = const_cast<LPOLESTR>(name_);
    return object.GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
}

HRESULT CallMethod(IDispatch* object, DispatchMember member, DispatchArguments arguments, Variant* result)
{
    const WORD flags = result ? DISPATCH_METHOD | DISPATCH_PROPERTYGET : DISPATCH_METHOD;
    return InvokeLateBound(object, member, flags, arguments.Parameters(), result ? result->Put() : nullptr);
}

Variant GetProperty(IDispatch* object, DispatchMember member)
{
    Variant value;
    InvokeLateBound(object, member, DISPATCH_PROPERTYGET, {}, &value);
    return value;
}

HRESULT PutProperty(IDispatch* object, DispatchMember member, const Variant& value)
{
    Variant argument = value;
    DISPID put = DISPID_PROPERTYPUT;
    return InvokeLateBound(object, member, DISPATCH_PROPERTYPUT, {&argument, &put, 1, 1}, nullptr);
}

} // namespace mivra
