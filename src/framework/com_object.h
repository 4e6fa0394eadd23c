#pragma once

#include "framework/boundary.h"
#include "framework/com_ptr.h"
#include "framework/module.h"

#include <atomic>
#include <memory>

namespace mivra {

/// Reference count, aggregation and life cycle of one COM object. A virtual base, so that a mixin can share it.
class ComIdentity {
public:
    ComIdentity(const ComIdentity&) = delete;
    ComIdentity& operator=(const ComIdentity&) = delete;

    /// The object's IUnknown (the outer one when aggregated). Hold it across a call that may release the object.
    ComPtr<IUnknown> KeepAlive() const { return outer_; }

    /// Expires between FinalRelease and the destructor.
    std::weak_ptr<void> Lifetime() const;

    /// Takes over a newly constructed object, runs FinalConstruct and answers its own, non-delegating IUnknown.
    static ComPtr<IUnknown> Launch(ComIdentity* object, IUnknown* outer);

protected:
    ComIdentity() = default;
    virtual ~ComIdentity() = default;

    /// Runs once the object can be referenced. A failure fails the creation, after FinalRelease.
    virtual HRESULT FinalConstruct() { return S_OK; }

    /// Runs after the last release, while the object is whole and may still be referenced for the length of a call.
    virtual void FinalRelease() {}

    /// The interface without a reference, or null.
    virtual void* FindInterface(REFIID iid) = 0;

    IUnknown* ControllingUnknown() const { return outer_; }

private:
    class Inner final : public IUnknown {
    public:
        explicit Inner(ComIdentity& object) : object_(object) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

    private:
        ComIdentity& object_;
        std::atomic<ULONG> references_ = 0;
    };

    ModuleLock moduleLock_;
    Inner inner_{*this};
    IUnknown* outer_ = &inner_;
    mutable std::shared_ptr<void> lifetime_;
    bool expired_ = false;
};

/// Mixin for an interface that continues others: `Chain<IStream, ISequentialStream>`.
template <class Interface, class... Bases>
class Chain : public Interface {
public:
    void* Offer(REFIID iid)
    {
        return iid == __uuidof(Interface) || (... || (iid == __uuidof(Bases))) ? static_cast<Interface*>(this)
                                                                               : nullptr;
    }
};

/// Base of every COM class. Each part is an interface, or a mixin with `void* Offer(REFIID)` such as Chain, Dual,
/// ClassInfo, EventSource or ActiveXControl:
///
///     class CPanTool : public ComObject<ITool2> { ... };
///     class CRotatedUIText : public ComObject<Dual<IRotatedUIText>, ActiveXControl> { ... };
///
/// Objects are made with Make, or by a row of the library's class table.
template <class... Parts>
class ComObject : public Parts..., public virtual ComIdentity {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) final { return ControllingUnknown()->QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() final { return ControllingUnknown()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() final { return ControllingUnknown()->Release(); }

protected:
    using Parts::Parts...;

    void* FindInterface(REFIID iid) override
    {
        void* found = nullptr;
        (void)(... || (found = FindIn<Parts>(this, iid)));
        return found;
    }

private:
    template <class Part>
    static void* FindIn(Part* part, REFIID iid)
    {
        if constexpr (requires { part->Offer(iid); })
            return part->Offer(iid);
        else
            return iid == __uuidof(Part) ? part : nullptr;
    }
};

/// A new object; throws when it cannot be made.
template <class Class, class... Arguments>
ComPtr<Class> Make(Arguments&&... arguments)
{
    auto* object = new Class(std::forward<Arguments>(arguments)...);
    ComIdentity::Launch(object, nullptr).Detach();
    return ComPtr<Class>::Adopt(object);
}

/// True when the interface is implemented by code of this library.
bool IsOwnObject(IUnknown* object);

/// The class behind an interface that came from outside; null for any other object. An aggregating object is
/// another object, so first ask it for an interface that `Class` implements.
template <class Class>
Class* ImplementationOf(IUnknown* object)
{
    return IsOwnObject(object) ? dynamic_cast<Class*>(object) : nullptr;
}

/// Points at an object of this library without keeping it alive, and reads as null once it has gone. An object of
/// another library cannot be watched and is held by a reference instead. For use on the object's own thread.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object)
    {
        if (const ComIdentity* own = IdentityOf(object))
            lifetime_ = own->Lifetime();
        else
            foreign_ = object;
    }

    T* Get() const { return foreign_ || !lifetime_.expired() ? object_ : nullptr; }
    ComPtr<T> Lock() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = {}; }

private:
    static const ComIdentity* IdentityOf(T* object)
    {
        if constexpr (std::is_base_of_v<ComIdentity, T>)
            return object;
        else
            return ImplementationOf<ComIdentity>(object);
    }

    T* object_ = nullptr;
    std::weak_ptr<void> lifetime_;
    ComPtr<T> foreign_;
};

} // namespace mivra
