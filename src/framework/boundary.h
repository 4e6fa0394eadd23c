#pragma once

#include "framework/win32.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace mivra {

/// A failure on its way to the nearest boundary, which answers `result`.
struct ComError {
    HRESULT result;
};

inline HRESULT ThrowIfFailed(HRESULT result)
{
    if (FAILED(result)) throw ComError{result};
    return result;
}

/// The thread's last Win32 error as a failure; E_FAIL when there is none.
HRESULT LastErrorResult();

/// Makes the exception that stands for a processor fault. Runs at the place of the fault, before any unwinding.
using FaultTranslator = std::exception_ptr (*)(DWORD code, EXCEPTION_POINTERS* pointers);

/// From now on every Boundary of this library also stops processor faults, and tells `translator` of them.
void SetFaultTranslator(FaultTranslator translator);

namespace detail {

enum class Faults { kStop, kStopIfTranslated };

HRESULT RunAtBoundary(HRESULT (*call)(void*), void* body, Faults faults) noexcept;

template <class Body>
HRESULT RunAtBoundary(Body& body, Faults faults) noexcept
{
    const auto call = [](void* pointer) -> HRESULT {
        Body& typed = *static_cast<Body*>(pointer);
        if constexpr (std::is_void_v<decltype(typed())>) {
            typed();
            return S_OK;
        } else {
            static_assert(!std::is_same_v<decltype(typed()), bool>, "a body returns an HRESULT or nothing");
            return typed();
        }
    };
    return RunAtBoundary(call, &body, faults);
}

} // namespace detail

/// Runs the body of a COM method, which returns an HRESULT or nothing (S_OK), and lets no exception out: ComError
/// gives its result, lack of memory E_OUTOFMEMORY, anything else E_FAIL. In a library without a fault translator a
/// processor fault travels on to the caller's boundary, so that the library which writes the dumps gets to see it.
template <class Body>
HRESULT Boundary(Body body) noexcept
{
    return detail::RunAtBoundary(body, detail::Faults::kStopIfTranslated);
}

/// A Boundary for window procedures and thread entries, which have no caller of ours: always stops processor faults.
///
/// Only a fault that nothing nearer to it handles is taken. Destructors run wherever the stack can be unwound; on x86
/// those between a fault in foreign code and the nearest boundary are skipped.
template <class Body>
HRESULT OuterBoundary(Body body) noexcept
{
    return detail::RunAtBoundary(body, detail::Faults::kStop);
}

/// Answers a getter: `return Return(value, out);`
template <class Value, class Out>
HRESULT Return(const Value& value, Out* out)
{
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

} // namespace mivra
