#include "print/worker_thread.h"

#include "framework/boundary.h"

namespace mivra {

bool WorkerThread::Start(std::function<void()> body)
{
    Join();
    body_ = std::move(body);
    thread_.reset(CreateThread(nullptr, 0, Run, this, 0, nullptr));
    return thread_ != nullptr;
}

void WorkerThread::Join()
{
    const UniqueHandle thread = std::move(thread_);
    const HANDLE handle = thread.get();
    if (!handle) return;
    do {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    } while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1);
}

DWORD WINAPI WorkerThread::Run(void* self)
{
    const ComApartment apartment;
    OuterBoundary([self] { static_cast<WorkerThread*>(self)->body_(); });
    return 0;
}

} // namespace mivra
