#pragma once

#include "framework/handles.h"

#include <functional>

namespace mivra {

// A thread with a COM apartment of its own, which its owner outlives.
class WorkerThread : Immovable {
public:
    ~WorkerThread() { Join(); }

    // False when the thread cannot be created. Waits for an earlier body first.
    bool Start(std::function<void()> body);
    // Serves sent messages meanwhile, since the thread or a printer driver may be waiting for one. Nothing else is
    // dispatched, so no user input arrives in the middle of a teardown.
    void Join();

private:
    static DWORD WINAPI Run(void* self);

    std::function<void()> body_;
    UniqueHandle thread_;
};

} // namespace mivra
