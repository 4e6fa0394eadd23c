#pragma once

#include <optional>

#include "siblings/model/document_reader.h"
#include "siblings/model/wakeup.h"

namespace mivra {

// Reads a document on a thread of its own and keeps the events for the thread that made it.
//
// Destroying it cancels the reading without waiting: the thread may be stuck in a slow source, or in
// a call to the very thread that would wait.
class BackgroundReader : Immovable {
public:
    // The wakeup is posted whenever events begin to wait, and must outlive this object.
    BackgroundReader(DocumentSource source, Wakeup& wakeup);
    ~BackgroundReader();

    std::optional<LoadEvent> TakeEvent();

private:
    class Mailbox;
    struct Job;

    static DWORD WINAPI ThreadMain(void* job);

    std::shared_ptr<Mailbox> mailbox_;
};

} // namespace mivra
