#include "siblings/renderer/band_crew.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

// More gain nothing on a picture the size of a screen.
constexpr size_t kMostHelpers = 15;
// A band needs little stack, and a 32-bit host little of its room taken by threads that mostly wait.
constexpr SIZE_T kStackBytes = 256 * 1024;

} // namespace

BandCrew::~BandCrew()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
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
        const std::lock_guard lock(mutex_);
        job_ = &job;
        bands_ = bands;
        nextBand_ = 0;
        failed_.assign(bands, false);
        helpersBusy_ = helpers_.size();
        ++round_;
    }
    wake_.notify_all();
    TakeBands();
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return helpersBusy_ == 0; });
        job_ = nullptr;
    }
    for (size_t band = 0; band < bands; ++band) {
        if (failed_[band]) job(band);
    }
}

void BandCrew::Serve()
{
    uint64_t served = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != served; });
            if (stopping_) return;
            served = round_;
        }
        TakeBands();
        const std::lock_guard lock(mutex_);
        if (--helpersBusy_ == 0) done_.notify_one();
    }
}

void BandCrew::TakeBands()
{
    for (size_t band; (band = nextBand_++) < bands_;) {
        if (FAILED(OuterBoundary([&] { (*job_)(band); }))) failed_[band] = true;
    }
}

} // namespace mivra
