#include "framework/com_object.h"

namespace mivra {
namespace {

/// The count of a dying object: far from zero, so that passing references do not destroy it a second time.
constexpr ULONG kDying = 0x40000000;

} // namespace

std::weak_ptr<void> ComIdentity::Lifetime() const
{
    if (!lifetime_ && !expired_) lifetime_ = std::make_shared<char>();
    return lifetime_;
}

ComPtr<IUnknown> ComIdentity::Launch(ComIdentity* object, IUnknown* outer)
{
    ComPtr<IUnknown> inner = &object->inner_;
    if (outer) object->outer_ = outer;
    ThrowIfFailed(object->FinalConstruct());
    return inner;
}

STDMETHODIMP ComIdentity::Inner::QueryInterface(REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = iid == IID_IUnknown ? this : object_.FindInterface(iid);
    if (!*out) return E_NOINTERFACE;
    static_cast<IUnknown*>(*out)->AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ComIdentity::Inner::AddRef()
{
    return ++references_;
}

STDMETHODIMP_(ULONG) ComIdentity::Inner::Release()
{
    if (const ULONG left = --references_) return left;
    references_ = kDying;
    // An outer object that lets go of this one is itself being destroyed.
    object_.outer_ = this;
    Boundary([this] { object_.FinalRelease(); });
    object_.expired_ = true;
    object_.lifetime_.reset();
    Boundary([this] { delete &object_; });
    return 0;
}

bool IsOwnObject(IUnknown* object)
{
    if (!object) return false;
    // Only a function table inside this image is known to come with type information that dynamic_cast can read.
    const auto base = reinterpret_cast<ULONG_PTR>(OwnModule());
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    ULONG_PTR table;
    memcpy(&table, static_cast<void*>(object), sizeof table);
    return table - base < headers->OptionalHeader.SizeOfImage;
}

} // namespace mivra
