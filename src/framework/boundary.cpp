#include "framework/boundary.h"

#include <malloc.h>

#include <atomic>
#include <memory>
#include <new>

// GCC has no __try, so the frame that receives structured exceptions is written by hand. Being a frame and not a
// vectored handler, it sees only faults below it that nobody nearer has claimed.
extern "C" {

/// Calls body(argument). Answers 0, or the code of the exception for which the call was abandoned.
DWORD MivraCallInFaultFrame(void (*body)(void*), void* argument);

/// Where an abandoned call goes on.
void MivraLeaveFaultFrame();

/// Entered in place of a faulting instruction, with its address in the DX register and the exception in CX.
void MivraThrowAtFault();
/// The same where the return address is already on the stack.
void MivraThrowAtCall();

[[noreturn]] void MivraThrow(std::exception_ptr* exception);
EXCEPTION_DISPOSITION MivraOnFault(EXCEPTION_RECORD* record, void* frame, CONTEXT* context, void* dispatcher);
}

#ifdef _WIN64
asm(R"(
    .text
    .globl MivraCallInFaultFrame, MivraLeaveFaultFrame, MivraThrowAtFault, MivraThrowAtCall
    .seh_proc MivraCallInFaultFrame
MivraCallInFaultFrame:
    sub $40, %rsp
    .seh_stackalloc 40
    .seh_handler MivraOnFault, @except
    .seh_endprologue
    mov %rcx, %rax
    mov %rdx, %rcx
    call *%rax
    xor %eax, %eax
MivraLeaveFaultFrame:
    nop
    add $40, %rsp
    ret
    .seh_endproc

MivraThrowAtFault:
    push %rdx
    .seh_proc MivraThrowAtCall
MivraThrowAtCall:
    push %rbp
    .seh_pushreg %rbp
    mov %rsp, %rbp
    .seh_setframe %rbp, 0
    .seh_endprologue
    and $-16, %rsp
    sub $32, %rsp
    call MivraThrow
    ud2
    .seh_endproc
)");
#else
asm(R"(
    .text
    .globl _MivraCallInFaultFrame, _MivraLeaveFaultFrame, _MivraThrowAtFault, _MivraThrowAtCall
_MivraCallInFaultFrame:
    push %ebp
    push %ebx
    push %esi
    push %edi
    push $_MivraOnFault
    push %fs:0
    mov %esp, %fs:0
    push 32(%esp)
    call *32(%esp)
    add $4, %esp
    xor %eax, %eax
_MivraLeaveFaultFrame:
    mov (%esp), %ecx
    mov %ecx, %fs:0
    add $8, %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret

_MivraThrowAtFault:
    push %edx
_MivraThrowAtCall:
    .cfi_startproc
    push %ebp
    .cfi_def_cfa_offset 8
    .cfi_offset %ebp, -8
    mov %esp, %ebp
    .cfi_def_cfa_register %ebp
    and $-16, %esp
    sub $12, %esp
    push %ecx
    call _MivraThrow
    ud2
    .cfi_endproc
)");
#endif

namespace mivra {
namespace {

/// Raised in place of ending the process when an exception meets a frame that it cannot pass.
constexpr DWORD kCannotUnwind = 0xE04D5601;
constexpr DWORD kSeverityError = 0xC0000000;
constexpr DWORD kUnwindingFlags = EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND;
constexpr ULONG_PTR kExecuteAccess = 8;

std::atomic<FaultTranslator> faultTranslator;

// Each library has a C++ runtime of its own, so this leaves the host's handler alone.
[[maybe_unused]] const std::terminate_handler previousTerminate =
    std::set_terminate([] { RaiseException(kCannotUnwind, EXCEPTION_NONCONTINUABLE, 0, nullptr); });

std::exception_ptr Translate(EXCEPTION_RECORD* record, CONTEXT* context)
{
    const FaultTranslator translator = faultTranslator;
    EXCEPTION_POINTERS pointers{record, context};
    std::exception_ptr exception;
    if (translator) OuterBoundary([&] { exception = translator(record->ExceptionCode, &pointers); });
    return exception ? exception : std::make_exception_ptr(ComError{E_FAIL});
}

bool CalledABadAddress(const EXCEPTION_RECORD& record)
{
    return record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
           (record.ExceptionInformation[0] == kExecuteAccess ||
            record.ExceptionInformation[1] == reinterpret_cast<ULONG_PTR>(record.ExceptionAddress));
}

/// Makes the thread go on as if the faulting instruction had thrown `exception`.
void RedirectIntoThrow(const EXCEPTION_RECORD& record, CONTEXT& context, std::exception_ptr* exception)
{
    const auto entry = reinterpret_cast<ULONG_PTR>(CalledABadAddress(record) ? MivraThrowAtCall : MivraThrowAtFault);
    // The unwinder looks one byte before a return address.
#ifdef _WIN64
    context.Rdx = context.Rip + 1;
    context.Rcx = reinterpret_cast<ULONG_PTR>(exception);
    context.Rip = entry;
#else
    context.Edx = context.Eip + 1;
    context.Ecx = reinterpret_cast<ULONG_PTR>(exception);
    context.Eip = entry;
#endif
}

/// Leaves everything below `frame` behind; termination handlers run, destructors of ours do not.
[[noreturn]] void Abandon(EXCEPTION_RECORD* record, void* frame)
{
    const ULONG_PTR code = record->ExceptionCode;
#ifdef _WIN64
    RtlUnwind(frame, reinterpret_cast<void*>(MivraLeaveFaultFrame), record, reinterpret_cast<void*>(code));
#else
    // RtlUnwind keeps no register but the stack pointer.
    asm volatile(R"(
        push %0
        push %1
        push $0
        push %2
        push $1f
        push %0
        call _RtlUnwind@16
    1:  pop %%eax
        pop %%esp
        jmp _MivraLeaveFaultFrame)" ::"r"(frame),
                 "r"(code), "r"(record)
                 : "memory");
#endif
    __builtin_unreachable();
}

struct Call {
    HRESULT (*function)(void*);
    void* body;
    HRESULT result = E_FAIL;
};

void CallAndCatch(void* argument)
{
    Call& call = *static_cast<Call*>(argument);
    try {
        call.result = call.function(call.body);
    } catch (const ComError& error) {
        call.result = error.result;
    } catch (const std::bad_alloc&) {
        call.result = E_OUTOFMEMORY;
    } catch (...) {
        call.result = E_FAIL;
    }
}

} // namespace

HRESULT LastErrorResult()
{
    const DWORD error = GetLastError();
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

void SetFaultTranslator(FaultTranslator translator)
{
    faultTranslator = translator;
}

HRESULT detail::RunAtBoundary(HRESULT (*function)(void*), void* body, Faults faults) noexcept
{
    Call call{function, body};
    if (faults == Faults::kStopIfTranslated && !faultTranslator)
        CallAndCatch(&call);
    else if (MivraCallInFaultFrame(CallAndCatch, &call) == EXCEPTION_STACK_OVERFLOW)
        _resetstkoflw();
    return call.result;
}

} // namespace mivra

[[gnu::used]] void MivraThrow(std::exception_ptr* exception)
{
    const std::unique_ptr<std::exception_ptr> owner(exception);
    std::rethrow_exception(*owner);
}

[[gnu::used]] EXCEPTION_DISPOSITION MivraOnFault(EXCEPTION_RECORD* record, void* frame, CONTEXT* context, void*)
{
    using namespace mivra;
    const DWORD code = record->ExceptionCode;
    if ((record->ExceptionFlags & kUnwindingFlags) || (code & kSeverityError) != kSeverityError)
        return ExceptionContinueSearch;
    // An overflowed stack has no room for a dump or a throw.
    if (code == kCannotUnwind || code == EXCEPTION_STACK_OVERFLOW) Abandon(record, frame);

    auto* exception = new (std::nothrow) std::exception_ptr(Translate(record, context));
    if (!exception || (record->ExceptionFlags & EXCEPTION_NONCONTINUABLE)) {
        delete exception;
        Abandon(record, frame);
    }
    RedirectIntoThrow(*record, *context, exception);
    return ExceptionContinueExecution;
}
