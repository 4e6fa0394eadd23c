#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/handles.h"

namespace mivra {

// Threads that draw bands of one picture beside the thread that asks for it. They start with the first
// picture heavy enough to need them, wait between pictures and end with the crew. A job that they run
// must touch only what it is given: no COM, no GDI and no window.
class BandCrew : Immovable {
public:
    ~BandCrew();

    // How many threads, the caller's included, share the bands of a picture.
    size_t Threads();
    // Calls job(band) once for each band, on all threads at once, and returns when every band is done.
    // The caller's thread does again what failed on any thread, so that its failure reaches the caller.
    void Run(size_t bands, const std::function<void(size_t band)>& job);
    // A picture is on its way: the threads wake now and wait awake for it a moment, so that waking them
    // does not delay its bands. Does nothing before the first picture that needed them.
    void Expect();

private:
    void Start();
    static DWORD WINAPI Serve(void* crew);
    void Serve();
    void TakeBands();
    void AwaitHelpers();
    // Whether a round began within the moment that a helper waits awake.
    bool AwaitRound(uint64_t served) const;

    // The system's own lock and conditions: they wake a thread without a round trip through a server.
    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE wake_ = CONDITION_VARIABLE_INIT;
    CONDITION_VARIABLE done_ = CONDITION_VARIABLE_INIT;
    std::vector<UniqueHandle> helpers_;
    bool started_ = false;
    bool stopping_ = false;
    // Changed under the lock; read without it by helpers that wait awake.
    std::atomic<uint64_t> round_{0};
    uint64_t expected_ = 0;
    std::atomic<size_t> helpersBusy_{0};

    const std::function<void(size_t)>* job_ = nullptr;
    size_t bands_ = 0;
    std::atomic<size_t> nextBand_{0};
    std::vector<char> failed_;
};

} // namespace mivra
