/*
 * Reads a document on a separate thread and queues its events for the owner. The constructor hands
 * a Job to the thread, which unpacks the stream and lets ReadDocument report to the Mailbox; the
 * Mailbox posts a wakeup, and the owner collects with TakeEvent. Both sides share the Mailbox, so
 * it outlives whichever ends first. Destruction only cancels, and the thread then finishes on its
 * own.
 */
#include "siblings/model/background_reader.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "framework/boundary.h"
#include "framework/module.h"
#include "siblings/model/mivra_model.h"

namespace mivra {
namespace {

// A stream on its way to another thread. One that is tied to its apartment arrives as a proxy.
class TravellingStream : Immovable {
public:
    explicit TravellingStream(ComPtr<IStream> stream)
    {
        // An agile stream, or none, can be moved across as it is. Any other must be marshalled
        // here, on the thread that may use it.
        if (!stream || stream.As<IAgileObject>())
            agile_ = std::move(stream);
        else
            ThrowIfFailed(CoMarshalInterThreadInterfaceInStream(IID_IStream, stream, packet_.Put()));
    }
    ~TravellingStream()
    {
        // Still set only if the stream never arrived, for instance because the thread did not
        // start.
        if (packet_) CoReleaseMarshalData(packet_);
    }

    ComPtr<IStream> Arrive()
    {
        ComPtr<IStream> stream = std::move(agile_);
        // The call releases the packet itself, hence Detach. It must run on the thread that will
        // use the stream.
        if (packet_) ThrowIfFailed(CoGetInterfaceAndReleaseStream(packet_.Detach(), IID_IStream, stream.PutVoid()));
        return stream;
    }

private:
    ComPtr<IStream> agile_;
    ComPtr<IStream> packet_;
};

UniqueLibrary PinOwnModule()
{
    HMODULE module = nullptr;
    // With the flag below, the name parameter is read as an address inside the module.
    const auto* address = reinterpret_cast<const wchar_t*>(OwnModule());
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &module))
        throw ComError{LastErrorResult()};
    return UniqueLibrary(module);
}

} // namespace

class BackgroundReader::Mailbox final : public LoadListener {
public:
    explicit Mailbox(HWND wakeup) : wakeup_(wakeup) {}

    void OnLoadEvent(LoadEvent event) override
    {
        const std::lock_guard lock(mutex_);
        if (cancelled_) return;
        events_.push_back(std::move(event));
        // Posted only when the queue stops being empty: three events before the first Take bring
        // one wakeup. The owner must therefore take events until none is left, or later ones
        // arrive unannounced.
        if (events_.size() == 1) Wakeup::Post(wakeup_);
    }

    bool IsCancelled() const override { return cancelled_; }

    std::optional<LoadEvent> Take()
    {
        const std::lock_guard lock(mutex_);
        if (events_.empty()) return std::nullopt;
        LoadEvent event = std::move(events_.front());
        events_.pop_front();
        return event;
    }

    // Under the lock, so that nothing is posted to the window once this has returned.
    void Cancel()
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        events_.clear();
    }

private:
    const HWND wakeup_;
    std::mutex mutex_;
    std::deque<LoadEvent> events_;
    std::atomic<bool> cancelled_ = false;
};

struct BackgroundReader::Job {
    // The stream is moved out of the source, so source must stay declared before stream.
    Job(DocumentSource read, std::shared_ptr<Mailbox> listener)
        : source(std::move(read)), stream(std::move(source.stream)), mailbox(std::move(listener))
    {
    }

    // Declared first and so destroyed last, after the stream and the mailbox.
    ModuleLock lock;
    DocumentSource source;
    TravellingStream stream;
    std::shared_ptr<Mailbox> mailbox;
};

BackgroundReader::BackgroundReader(DocumentSource source, Wakeup& wakeup)
    : mailbox_(std::make_shared<Mailbox>(wakeup.Target()))
{
    auto job = std::make_unique<Job>(std::move(source), mailbox_);
    // The thread still runs this library's code after its ModuleLock has gone.
    UniqueLibrary pin = PinOwnModule();
    // The job and the pin stay owned here until the thread exists, so a failure frees both.
    // Closing the handle does not stop the thread.
    const UniqueHandle thread(CreateThread(nullptr, 0, ThreadMain, job.get(), 0, nullptr));
    if (!thread) throw ComError{LastErrorResult()};
    job.release();
    pin.release();
}

BackgroundReader::~BackgroundReader()
{
    mailbox_->Cancel();
}

std::optional<LoadEvent> BackgroundReader::TakeEvent()
{
    return mailbox_->Take();
}

DWORD WINAPI BackgroundReader::ThreadMain(void* parameter)
{
    OuterBoundary([parameter] {
        // Declared before the job, so that the job's COM pointers are released while COM is still
        // initialised.
        const ComApartment apartment(COINIT_MULTITHREADED);
        const std::unique_ptr<Job> job(static_cast<Job*>(parameter));
        const HRESULT result = OuterBoundary([&] {
            job->source.stream = job->stream.Arrive();
            ReadDocument(job->source, *job->mailbox);
        });
        // A failed read becomes an ordinary event; after a cancel the mailbox drops it.
        if (FAILED(result)) job->mailbox->OnLoadEvent(LoadFailure{kLoadReadFailed, job->source.path});
    });
    // Drops the pin and ends the thread in one call, since returning could run unloaded code. It
    // never returns, so the objects above must be gone already.
    FreeLibraryAndExitThread(OwnModule(), 0);
}

} // namespace mivra
