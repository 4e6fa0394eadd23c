#pragma once

#include "framework/win32.h"

#include <concepts>
#include <utility>

namespace mivra {

/// Owns one reference. Construction from a plain pointer adds a reference; Adopt takes one over.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* object) : object_(object)
    {
        if (object_) object_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(other.Detach()) {}
    template <class U>
    requires std::convertible_to<U*, T*> ComPtr(const ComPtr<U>& other) : ComPtr(other.Get()) {}
    ~ComPtr() { Reset(); }

    /// The old object is released last, so code that its release runs sees the new one.
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    static ComPtr Adopt(T* object)
    {
        ComPtr owner;
        owner.object_ = object;
        return owner;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    operator T*() const { return object_; }

    void Reset()
    {
        if (T* object = Detach()) object->Release();
    }
    T* Detach() { return std::exchange(object_, nullptr); }

    /// Empties the owner and lends it out as an out-argument.
    T** Put()
    {
        Reset();
        return &object_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    /// Answers an out-argument with a new reference, or with null.
    template <class U>
    HRESULT CopyTo(U** out) const
    {
        if (!out) return E_POINTER;
        *out = ComPtr(*this).Detach();
        return S_OK;
    }

    /// Another interface of the object; null when there is no object or it lacks the interface.
    template <class Interface>
    ComPtr<Interface> As() const
    {
        ComPtr<Interface> other;
        if (object_ && FAILED(object_->QueryInterface(__uuidof(Interface), other.PutVoid()))) other.Detach();
        return other;
    }

private:
    T* object_ = nullptr;
};

template <class Interface>
ComPtr<Interface> QueryInterfaceOrNull(IUnknown* object)
{
    return ComPtr<IUnknown>(object).As<Interface>();
}

inline bool IsSameObject(IUnknown* a, IUnknown* b)
{
    return a == b || QueryInterfaceOrNull<IUnknown>(a).Get() == QueryInterfaceOrNull<IUnknown>(b).Get();
}

/// An in-process object; null when it cannot be created.
template <class Interface>
ComPtr<Interface> CreateInstance(REFCLSID classId)
{
    ComPtr<Interface> object;
    CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), object.PutVoid());
    return object;
}

/// Makes the objects of one in-process class through its class object, asked for once: under Wine every
/// CoCreateInstance reads the registry again, which a caller that creates many objects a second would feel.
class KeptClass {
public:
    explicit KeptClass(REFCLSID classId) : classId_(classId) {}

    HRESULT Create(REFIID interfaceId, void** object)
    {
        *object = nullptr;
        if (!factory_) {
            const HRESULT result =
                CoGetClassObject(classId_, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory_.PutVoid());
            if (FAILED(result)) return result;
        }
        return factory_->CreateInstance(nullptr, interfaceId, object);
    }

    template <class Interface>
    ComPtr<Interface> Create()
    {
        ComPtr<Interface> object;
        Create(__uuidof(Interface), object.PutVoid());
        return object;
    }

    void Release() { factory_.Reset(); }

private:
    const CLSID classId_;
    ComPtr<IClassFactory> factory_;
};

template <class Interface>
ComPtr<Interface> CreateInstance(const wchar_t* progId)
{
    CLSID classId;
    if (!progId || FAILED(CLSIDFromProgID(progId, &classId))) return nullptr;
    return CreateInstance<Interface>(classId);
}

} // namespace mivra
