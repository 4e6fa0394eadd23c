/*
 * Checks that Boundary turns C++ exceptions into results, and that OuterBoundary ends a faulting
 * call with E_FAIL while later calls still work. ExpectedFaults lives in each test that provokes a
 * fault.
 */
#include "framework/boundary.h"

#include "tests/support/faults.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

// Kept out of line, so that the fault has to leave through a real frame that is noexcept.
[[gnu::noinline]] void FaultWhereNothingMayThrow() noexcept
{
    FaultInAnotherLibrary();
}

void CallNowhere()
{
    reinterpret_cast<void (*)()>(nowhere)();
}

void DivideByZero()
{
    // Volatile keeps the compiler from working out the division itself.
    volatile int zero = 0, number = 7;
    number = number / zero;
}

TEST(Boundary, TurnsExceptionsIntoResults)
{
    EXPECT_EQ(Boundary([] { return S_FALSE; }), S_FALSE);
    EXPECT_EQ(Boundary([] { ThrowIfFailed(E_ACCESSDENIED); }), E_ACCESSDENIED);
    EXPECT_EQ(Boundary([] { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    EXPECT_EQ(Boundary([] { throw 7; }), E_FAIL);
}

TEST(Boundary, EndsOnlyTheCallThatFaults)
{
    const struct {
        const char* name;
        void (*fault)();
        bool destructorsRun;
    } cases[] = {
        {"another library", FaultInAnotherLibrary, true},
        {"a system library", FaultInASystemLibrary, sizeof(void*) == 8},
        {"a call through null", CallNowhere, true},
        {"a division", DivideByZero, true},
        {"a function that may not throw", FaultWhereNothingMayThrow, false},
    };
    const ExpectedFaults expected;
    // Further rounds show that one fault does not spoil the handling of the next.
    for (int round = 0; round < 3; ++round) {
        for (const auto& each : cases) {
            bool destroyed = false;
            const HRESULT result = OuterBoundary([&] {
                const ScopeExit destructor([&] { destroyed = true; });
                each.fault();
            });
            EXPECT_EQ(result, E_FAIL) << each.name;
            // Where destructorsRun is false, either outcome passes.
            EXPECT_TRUE(destroyed || !each.destructorsRun) << each.name;
        }
    }
}

TEST(Boundary, LeavesAFaultToANearerHandler)
{
    const ExpectedFaults expected;
    // IsBadReadPtr catches the fault at address 16 itself and returns nonzero. S_FALSE thus proves
    // that its handler came before ours.
    EXPECT_EQ(OuterBoundary([] { return IsBadReadPtr(reinterpret_cast<void*>(16), 4) ? S_FALSE : S_OK; }), S_FALSE);
}

TEST(Boundary, LeavesLaterExceptionsToTheHost)
{
    // Static, because a lambda that serves as a plain function pointer cannot capture a local.
    static bool reachedHost;
    const ExpectedFaults expected;
    OuterBoundary(FaultInAnotherLibrary);
    const auto previous = SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) WINAPI -> LONG {
        reachedHost = true;
        // Lets RaiseException return, which it can because the exception is raised as continuable.
        return EXCEPTION_CONTINUE_EXECUTION;
    });
    RaiseException(0xE0001234, 0, 0, nullptr);
    SetUnhandledExceptionFilter(previous);
    EXPECT_TRUE(reachedHost);
}

} // namespace
} // namespace mivra
