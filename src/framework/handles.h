#pragma once

#include "framework/win32.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace mivra {

/// Base of what is tied to its address or its scope.
class Immovable {
public:
    Immovable() = default;
    Immovable(const Immovable&) = delete;
    Immovable& operator=(const Immovable&) = delete;
};

template <auto close>
struct Closer {
    template <class Handle>
    void operator()(Handle handle) const
    {
        close(handle);
    }
};

/// Owner of a handle that `close` gives back.
template <class Handle, auto close>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, Closer<close>>;

using UniqueAccelerators = Unique<HACCEL, DestroyAcceleratorTable>;
using UniqueBitmap = Unique<HBITMAP, DeleteObject>;
using UniqueBrush = Unique<HBRUSH, DeleteObject>;
using UniqueDc = Unique<HDC, DeleteDC>;
using UniqueEnhMetafile = Unique<HENHMETAFILE, DeleteEnhMetaFile>;
using UniqueFont = Unique<HFONT, DeleteObject>;
using UniqueGlobal = Unique<HGLOBAL, GlobalFree>;
using UniqueHandle = Unique<HANDLE, CloseHandle>;
using UniqueKey = Unique<HKEY, RegCloseKey>;
using UniqueLibrary = Unique<HMODULE, FreeLibrary>;
using UniqueMenu = Unique<HMENU, DestroyMenu>;
using UniquePen = Unique<HPEN, DeleteObject>;
using UniqueRegion = Unique<HRGN, DeleteObject>;
using UniqueWindow = Unique<HWND, DestroyWindow>;
template <class T>
using UniqueTaskMemory = Unique<T*, CoTaskMemFree>;

/// Owns the answer of CreateFile, which is empty on failure like every other owner.
inline UniqueHandle OwnFile(HANDLE file)
{
    return UniqueHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

/// An export of a library, or null: `FindExport<decltype(SHGetFolderPathW)>(library, "SHGetFolderPathW")`.
template <class Function>
Function* FindExport(HMODULE library, const char* name)
{
    return library ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

/// Runs an action when the scope ends.
template <class Action>
class [[nodiscard]] ScopeExit : Immovable {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit()
    {
        if (armed_) action_();
    }
    void Cancel() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

/// Gives a variable another value until the scope ends.
template <class T>
class [[nodiscard]] ScopedValue : Immovable {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), previous_(std::exchange(variable, std::move(value)))
    {
    }
    ~ScopedValue() { variable_ = std::move(previous_); }

private:
    T& variable_;
    T previous_;
};

/// Keeps a pen, brush, font or bitmap selected until the scope ends.
class [[nodiscard]] SelectedObject : Immovable {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject()
    {
        if (previous_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

/// Undoes every change to a device context when the scope ends.
class [[nodiscard]] SavedDc : Immovable {
public:
    explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc) != 0) {}
    ~SavedDc()
    {
        // Relative, because a metafile is replayed at another depth than it was recorded.
        if (saved_) RestoreDC(dc_, -1);
    }

private:
    HDC dc_;
    bool saved_;
};

/// The device context of a window's client area, or of the screen for null.
class WindowDc : Immovable {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() { ReleaseDC(window_, dc_); }
    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

/// The device context of one WM_PAINT.
class PaintDc : Immovable {
public:
    explicit PaintDc(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    ~PaintDc() { EndPaint(window_, &paint_); }
    operator HDC() const { return paint_.hdc; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

/// Movable global memory, locked until the scope ends. Null for a null handle.
template <class T>
class LockedGlobal : Immovable {
public:
    explicit LockedGlobal(HGLOBAL memory)
        : memory_(memory), data_(static_cast<T*>(memory ? GlobalLock(memory) : nullptr))
    {
    }
    ~LockedGlobal()
    {
        if (data_) GlobalUnlock(memory_);
    }
    T* Get() const { return data_; }
    T* operator->() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    HGLOBAL memory_;
    T* data_;
};

/// COM for the calling thread, until the scope ends.
class [[nodiscard]] ComApartment : Immovable {
public:
    explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED) : entered_(SUCCEEDED(CoInitializeEx(nullptr, model)))
    {
    }
    ~ComApartment()
    {
        if (entered_) CoUninitialize();
    }

private:
    bool entered_;
};

} // namespace mivra
