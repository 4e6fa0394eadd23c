/*
 * Runs a document's load from begin to end: BeginLoad opens a run, Read hands a source to the
 * reader, Deliver turns events into content and notifications, and EndLoad closes the run. A
 * blocking load delivers straight from the reader's call; otherwise a background reader supplies
 * events and OnWakeup takes them one at a time. Listeners may abort, hold or reload from inside a
 * notification, so handlers look at run->running again before they go on. Abort only stops the
 * run; its end is announced later through PostAbort.
 */
#include <algorithm>

#include "siblings/model/document.h"

namespace mivra {

// Delivers the events of a blocking load as they come.
class Document::DirectListener final : public LoadListener {
public:
    DirectListener(Document& document, Run run) : document_(document), run_(std::move(run)) {}

    void OnLoadEvent(LoadEvent event) override { document_.Deliver(run_, std::move(event)); }
    bool IsCancelled() const override { return !run_->running; }

private:
    Document& document_;
    const Run run_;
};

HRESULT Document::BeginLoad(bool blocking)
{
    return Boundary([&] {
        const auto self = KeepAlive();
        // An aborted run still occupies run_ until its end is announced. A run left after this
        // call is active, and a second load beside it is refused.
        PostAbort();
        if (run_) return E_UNEXPECTED;

        if (streamStart_) {
            const LARGE_INTEGER start{.QuadPart = static_cast<LONGLONG>(streamStart_->QuadPart)};
            ThrowIfFailed(stream_->Seek(start, STREAM_SEEK_SET, nullptr));
        } else if (stream_) {
            // One that cannot seek is read once, and fails above when it is to be read again.
            stream_->Seek({}, STREAM_SEEK_CUR, &streamStart_.emplace());
        }
        ClearContent();
        passwordRejected_ = false;
        DocumentSource source{.stream = stream_, .path = path_, .password = password_.Text()};

        // The local copy keeps the run alive and recognisable when a listener ends it or starts
        // another.
        const Run run = run_ = std::make_shared<LoadRun>(LoadRun{.blocking = blocking});
        events_.Raise(&IVnDocumentEvents::OnDocumentLoadBegin, Dispatch());
        if (run->running) Read(run, std::move(source));
        if (!blocking) return S_OK;
        // Finishes an abort of this run only; by now a listener may have put a newer one in its
        // place.
        if (run == run_) PostAbort();
        return run->result < 0 ? E_FAIL : S_OK;
    });
}

STDMETHODIMP Document::Reload()
{
    // Inside the password notification a reload merely notes that a password was given, and the
    // PasswordNeeded handler carries on with the same run. At other times the current load is
    // aborted first.
    if (run_ && run_->running && run_->askingForPassword) {
        run_->passwordGiven = true;
        return S_OK;
    }
    Abort(kLoadAborted);
    return Load();
}

void Document::Read(const Run& run, DocumentSource source)
{
    if (run->blocking) {
        DirectListener listener(*this, run);
        return ReadDocument(source, listener);
    }
    if (FAILED(Boundary([&] { run->reader = std::make_unique<BackgroundReader>(std::move(source), wakeup_); })))
        Deliver(run, LoadFailure{kLoadCannotOpen, path_});
}

// One event for each message, so that what the listeners post is dealt with in between.
void Document::OnWakeup()
{
    const auto self = KeepAlive();
    const Run run = run_;
    // Aborting has dropped the reader, so the check below also returns for a run that ends here.
    if (run && !run->running) PostAbort();
    // A listener's own message loop must not see the next event before it has finished with this one.
    if (!run || !run->reader || run->held || run->delivering) return;

    std::optional<LoadEvent> event = run->reader->TakeEvent();
    if (!event) return;
    {
        const ScopedValue delivering(run->delivering, true);
        Deliver(run, std::move(*event));
    }
    // One message brings one event, so the next has to be asked for. A held load breaks this chain
    // at the check above, and Resume's post starts it again.
    if (run->running) wakeup_.Post();
}

// Drops events that arrive after the run was stopped. A handler that fails is turned into a
// LoadFailure, so the load still ends with a result.
void Document::Deliver(const Run& run, LoadEvent event)
{
    if (!run->running) return;
    const HRESULT result = Boundary([&] { std::visit([&](auto& alternative) { On(run, alternative); }, event); });
    if (FAILED(result) && run->running) On(run, LoadFailure{kLoadOutOfMemory});
}

void Document::On(const Run& run, const VersionRead& event)
{
    VARIANT_BOOL handled = VARIANT_FALSE;
    mivraEvents_.Raise(&IVnMivraDocumentEvents::OnDocumentVersion, event.version, L"ZPX"_bstr, &handled);
    // A listener that sets handled suppresses the warning. Version 1.05 arrives as 105, above the
    // 100 of kFormatVersion, and warns; 2.00 does not get here, because the reader refuses it.
    if (event.version <= kFormatVersion || handled || !run->running) return;
    mivraEvents_.Raise(&IVnMivraDocumentEvents::OnDocumentWarning, kVersionErrorGroup, kNewerVersionWarning,
                       Variant(event.version));
}

void Document::On(const Run& run, const BytesRead& event)
{
    // A total of 0 leaves the length already known in place. With 512 of 2048 bytes read, the
    // report below is 512 * 100 / 2048 = 25.
    if (event.total != 0) streamLength_ = static_cast<ULONG>(std::min<uint64_t>(event.total, MAXDWORD));
    const uint64_t total = streamLength_;
    // The hundred is kept for the end.
    if (total != 0) RaiseProgress(*run, static_cast<long>(std::min<uint64_t>(event.count * 100 / total, 99)));
}

void Document::On(const Run& run, MatterRead& event)
{
    for (ResourceData& resource : event.resources) resources_.Add(std::move(resource));
    if (!event.properties.empty()) {
        AddProperties(properties_, event.properties);
        mivraEvents_.Raise(&IVnMivraDocumentEvents::OnDocumentProperties, properties_);
    }
    if (event.bookmarks.empty() || !run->running) return;
    if (!bookmarks_) {
        bookmarks_ = Make<Bookmark>();
        AddItem(items_, bookmarks_, kBookmarksEntry);
    }
    bookmarks_->Append(event.bookmarks);
    mivraEvents_.Raise(&IVnMivraDocumentEvents::OnBookmarks, ComPtr(bookmarks_));
}

void Document::On(const Run& run, const SheetRead& event)
{
    const SheetData& sheet = *event.sheet;
    // Orders count from 1 in reading order: with two pages present, the next one gets 3.
    const ComPtr<Page> page = Make<Page>(event.sheet, static_cast<double>(pages_.size() + 1));
    pages_.emplace(sheet.id, page);
    AddItem(pageCollection_, page, sheet.id);

    events_.Raise(&IVnDocumentEvents::OnVnPageAvailable, page);
    if (run->running) mivraEvents_.Raise(&IVnMivraDocumentEvents::OnPageAvailable, page);
    const Bstr descriptor(sheet.id);
    for (const MarkupData& markup : sheet.markups) {
        if (run->running)
            markupEvents_.Raise(&IMarkupEvents::OnMarkupCreated, page->ObjectAt(markup.object), descriptor);
    }
}

void Document::On(const Run& run, const ReadingFinished&)
{
    // Set before the last progress report, so that its listeners already find the document
    // complete.
    complete_ = true;
    RaiseProgress(*run, 100);
    if (run->running) EndLoad();
}

// The end follows at once, whether or not a listener holds the load: there is nothing left to hold.
void Document::On(const Run& run, const LoadFailure& event)
{
    // Stored before the event, because Abort keeps a result that is already there: a listener that
    // aborts cannot hide the real cause.
    run->result = event.code;
    const bool tooNew = event.code == kNewerVersionError;
    mivraEvents_.Raise(&IVnMivraDocumentEvents::OnDocumentError, tooNew ? kVersionErrorGroup : kLoadErrorGroup,
                       event.code, tooNew ? Variant(event.version) : Variant(event.detail), VARIANT_TRUE);
    if (run->running) EndLoad();
}

void Document::On(const Run& run, const PasswordNeeded& event)
{
    passwordRejected_ = event.rejected;
    run->passwordGiven = false;
    {
        const ScopedValue asking(run->askingForPassword, true);
        mivraEvents_.Raise(&IVnMivraDocumentEvents::OnDocumentError, kLoadErrorGroup, kLoadNeedsPassword,
                           Variant(path_), VARIANT_FALSE);
    }
    if (!run->running) return;
    // Goes on from the envelope, so the outer source is not read a second time.
    if (run->passwordGiven) return Read(run, {.envelope = event.envelope, .password = password_.Text()});
    run->result = kLoadNeedsPassword;
    EndLoad();
}

void Document::RaiseProgress(LoadRun& run, long percent)
{
    // Keeps progress from running backwards, for instance when the decrypted text is read from its
    // start.
    if (percent <= run.percent) return;
    run.percent = percent;
    mivraEvents_.Raise(&IVnMivraDocumentEvents::OnDocumentProgress, percent);
}

STDMETHODIMP Document::Hold()
{
    // The flag takes effect in OnWakeup. A blocking load delivers through DirectListener, which
    // does not look at it.
    if (run_) run_->held = true;
    return S_OK;
}

STDMETHODIMP Document::Resume()
{
    return Boundary([&] {
        if (run_ && std::exchange(run_->held, false)) wakeup_.Post();
    });
}

STDMETHODIMP Document::Abort(long code)
{
    return Boundary([&] {
        if (!run_ || !run_->running) return S_FALSE;
        // The first result stays. A code that is not negative would not count as a failure, so
        // Abort(0) stores kLoadAborted, -22.
        if (run_->result == 0) run_->result = code < 0 ? code : kLoadAborted;
        StopReading(*run_);
        wakeup_.Post();
        return S_OK;
    });
}

STDMETHODIMP Document::PostAbort()
{
    return Boundary([&] {
        if (run_ && !run_->running) EndLoad();
    });
}

void Document::StopReading(LoadRun& run)
{
    run.running = false;
    run.reader.reset();
    // The reading thread may be waiting for bytes that will never be wanted.
    if (const auto download = stream_.As<IDownloadStreamOpener>()) download->Cancel();
}

// Needs a run in run_. It clears run_ and cancels the wakeup before raising the event, since a
// listener may start the next load from there.
void Document::EndLoad()
{
    const auto self = KeepAlive();
    const Run run = std::exchange(run_, nullptr);
    StopReading(*run);
    wakeup_.Cancel();
    if (run->result == 0) passwordRejected_ = false;
    events_.Raise(&IVnDocumentEvents::OnDocumentLoadEnd, Dispatch(), run->result);
}

} // namespace mivra
