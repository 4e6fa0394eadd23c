#include "siblings/renderer/band_crew.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

// More gain nothing on a picture the size of a screen.
constexpr size_t kMostHelpers = 15;
// A band needs little stack, and a 32-bit host little of its room taken by threads that mostly wait.
constexpr SIZE_T kStackBytes = 256 * 1024;
// The helpers finish their last bands moments after the caller: that long it waits awake.
constexpr int kAwakeWaitChecks = 20'000;
// Between a change of the view and its picture the host's message loop comes round: about as long as this.
constexpr double kExpectedWithinSeconds = 0.002;

// Holds the lock, shared or alone, for as long as it lives.
class Locked : Immovable {
public:
    Locked(SRWLOCK& lock, bool shared) : lock_(lock), shared_(shared)
    {
        shared_ ? AcquireSRWLockShared(&lock_) : AcquireSRWLockExclusive(&lock_);
    }
    ~Locked() { shared_ ? ReleaseSRWLockShared(&lock_) : ReleaseSRWLockExclusive(&lock_); }

private:
    SRWLOCK& lock_;
    const bool shared_;
};

} // namespace

BandCrew::~BandCrew()
{
    {
        const Locked locked(lock_, false);
        stopping_ = true;
    }
    WakeAllConditionVariable(&wake_);
    for (const UniqueHandle& helper : helpers_) WaitForSingleObject(helper.get(), INFINITE);
}

size_t BandCrew::Threads()
{
    if (!started_) Start();
    return helpers_.size() + 1;
}

// Whatever cannot be started is done by the threads that could.
void BandCrew::Start()
{
    started_ = true;
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const size_t wanted = std::min<size_t>(system.dwNumberOfProcessors - 1, kMostHelpers);
    try {
        helpers_.reserve(wanted);
    } catch (const std::bad_alloc&) {
        return;
    }
    while (helpers_.size() < wanted) {
        UniqueHandle helper(
            CreateThread(nullptr, kStackBytes, Serve, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
        if (!helper) break;
        helpers_.push_back(std::move(helper));
    }
}

DWORD WINAPI BandCrew::Serve(void* crew)
{
    return OuterBoundary([&] { static_cast<BandCrew*>(crew)->Serve(); });
}

void BandCrew::Run(size_t bands, const std::function<void(size_t band)>& job)
{
    Threads();
    {
        const Locked locked(lock_, false);
        job_ = &job;
        bands_ = bands;
        nextBand_ = 0;
        failed_.assign(bands, false);
        helpersBusy_ = helpers_.size();
        ++round_;
    }
    WakeAllConditionVariable(&wake_);
    TakeBands();
    AwaitHelpers();
    for (size_t band = 0; band < bands; ++band) {
        if (failed_[band]) job(band);
    }
}

void BandCrew::Expect()
{
    if (helpers_.empty()) return;
    {
        const Locked locked(lock_, false);
        ++expected_;
    }
    WakeAllConditionVariable(&wake_);
}

void BandCrew::Serve()
{
    uint64_t served = 0, expected = 0;
    for (;;) {
        {
            // Shared, so that the woken helpers do not take the lock in turns.
            const Locked locked(lock_, true);
            while (!stopping_ && round_ == served && expected_ == expected)
                SleepConditionVariableSRW(&wake_, &lock_, INFINITE, CONDITION_VARIABLE_LOCKMODE_SHARED);
            if (stopping_) return;
            expected = expected_;
        }
        // Told of a picture on its way, it waits awake for a moment, then sleeps again.
        if (!AwaitRound(served)) continue;
        served = round_;
        TakeBands();
        if (--helpersBusy_ == 0) {
            // Under the lock, so that the caller cannot miss the wake between its check and its sleep.
            const Locked locked(lock_, false);
            WakeConditionVariable(&done_);
        }
    }
}

bool BandCrew::AwaitRound(uint64_t served) const
{
    constexpr int kChecksPerClockReading = 64;
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const auto ticks = static_cast<LONGLONG>(kExpectedWithinSeconds * static_cast<double>(frequency.QuadPart));
    do {
        for (int check = 0; check < kChecksPerClockReading; ++check) {
            if (round_.load(std::memory_order_acquire) != served) return true;
            YieldProcessor();
        }
        QueryPerformanceCounter(&now);
    } while (now.QuadPart - start.QuadPart < ticks);
    return false;
}

void BandCrew::AwaitHelpers()
{
    for (int check = 0; check < kAwakeWaitChecks && helpersBusy_ != 0; ++check) YieldProcessor();
    const Locked locked(lock_, false);
    while (helpersBusy_ != 0) SleepConditionVariableSRW(&done_, &lock_, INFINITE, 0);
}

void BandCrew::TakeBands()
{
    for (size_t band; (band = nextBand_++) < bands_;) {
        if (FAILED(OuterBoundary([&] { (*job_)(band); }))) failed_[band] = true;
    }
}

} // namespace mivra
