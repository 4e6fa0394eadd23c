/*
 * Checks the order and timing of load events, and what happens when a load is held, aborted,
 * restarted or fails midway. The recorder of the fixture turns callbacks into strings, and a test
 * compares the strings taken with TakeEvents against a literal list. SlowStream makes the timing
 * certain: it blocks the reader between two sheets until the test thread calls LetGo. Events
 * arrive while the test pumps messages, so a test must pump, mostly through Finish, WaitFor or
 * PumpUntil, before it looks.
 */
#include <algorithm>
#include <atomic>

#include "framework/text.h"
#include "tests/siblings/model/model_fixture.h"

namespace mivra {
namespace {

// Serves its first part at once, and the rest, or a failure, when it is let go. Like a download.
class SlowStream : public ComObject<Chain<IStream, ISequentialStream>, IAgileObject> {
public:
    SlowStream(const std::string& first, const std::string& rest) : first_(StreamOf(first)), rest_(StreamOf(rest)) {}

    void LetGo(HRESULT outcome = S_OK)
    {
        // Stored before the event is set, because the reading thread looks at the outcome as soon
        // as its wait ends.
        outcome_ = outcome;
        SetEvent(gate_.get());
    }
    bool IsWaitedFor() const { return waitedFor_; }
    bool IsHeldByOthers()
    {
        // Release returns the count that is left. The test's own pointer accounts for 1, so a
        // higher number means that the document or its reader still holds the stream. This needs
        // the test to keep exactly one reference.
        AddRef();
        return Release() > 1;
    }

    STDMETHODIMP Read(void* buffer, ULONG size, ULONG* read) override
    {
        first_->Read(buffer, size, read);
        // An empty read means the first part is used up; from then on each call goes through the
        // gate.
        if (*read > 0) return S_OK;
        waitedFor_ = true;
        WaitForSingleObject(gate_.get(), INFINITE);
        return FAILED(outcome_) ? outcome_ : rest_->Read(buffer, size, read);
    }
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

private:
    ComPtr<IStream> first_;
    ComPtr<IStream> rest_;
    // Manual reset: once set it stays open, so later reads do not block again.
    UniqueHandle gate_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // Atomic because the reading thread sets it while the test thread polls it.
    std::atomic<bool> waitedFor_ = false;
    HRESULT outcome_ = S_OK;
};

const std::string kWholeDocument =
    Zpx("<property name='title' value='T'/><bookmark title='B'/>" + Sheet("<markup id='m'/>", "a") + Sheet("", "b"));
// The events of a complete load in order. The markup of sheet a is reported after its page and
// before the next page.
const Events kWholeLoad{L"begin", L"properties", L"bookmarks", L"page a", L"created a/m", L"page b", L"end 0"};

class Loading : public ModelTest {
protected:
    // Leaves the load waiting between the sheets a and b.
    ComPtr<SlowStream> StartAndStall()
    {
        // The padding is longer than one parser read of 64 KB, so the first piece, with the whole
        // of sheet a, is filled before a read can reach the gate.
        const auto stream = Make<SlowStream>("<zpx version='1'>" + Sheet("<path d='M0,0H50V50z'/>", "a") + Padding(),
                                             Sheet("", "b") + "</zpx>");
        Start(stream);
        EXPECT_TRUE(WaitFor(L"page a") && PumpUntil([&] { return stream->IsWaitedFor(); }));
        // Takes these events away, so that callers compare only what happens after the stall.
        EXPECT_EQ(TakeEvents(), (Events{L"begin", L"page a"}));
        return stream;
    }

    void Abort()
    {
        // The copy keeps the document alive to the end of both calls, even if a listener releases
        // document_ in between. The two calls together must still give a single end event.
        const auto document = document_;
        document.As<IVnMivraDocument>()->Abort(kLoadAborted);
        document.As<IVnDocumentAbort>()->PostAbort();
    }

    TemporaryFolder folder_;
};

TEST_F(Loading, AFileIsReportedFromTheMessageLoop)
{
    const std::wstring path = folder_.Write(L"pl\u00e4ne.zpx", kWholeDocument);
    StartFile(path);
    // Nothing is reported until messages are pumped, even if the file has been read by now. A
    // second Load during the first is refused.
    EXPECT_EQ(PageCount(), 0);
    EXPECT_EQ(document_->Load(), E_UNEXPECTED);
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(TakeEvents(), kWholeLoad);
    EXPECT_LT(Get(PageNamed(L"a"), &IVnPage::get_Order), Get(PageNamed(L"b"), &IVnPage::get_Order));
    EXPECT_EQ(GetText(document_.As<IVnMivraDocument>(), &IVnMivraDocument::get_LocalFilePath), path);
    EXPECT_TRUE(DeleteFileW(path.c_str())) << "the file is still open";
}

TEST_F(Loading, ABlockingLoadGivesTheSameEvents)
{
    EXPECT_EQ(Load(kWholeDocument), 0);
    EXPECT_EQ(TakeEvents(), kWholeLoad);
}

TEST_F(Loading, AStreamOfThisApartmentIsReadFromItsPositionAndAgainOnReload)
{
    const ComPtr<IStream> stream = StreamOf("head" + kWholeDocument);
    // The reading must start behind the four bytes of "head", which are not part of a document.
    // The reload below has to return to this position, neither to the start nor to where the first
    // load stopped.
    stream->Seek({.QuadPart = 4}, STREAM_SEEK_SET, nullptr);
    Start(stream);
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(TakeEvents(), kWholeLoad);

    EXPECT_EQ(document_->Reload(), S_OK);
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(TakeEvents(), kWholeLoad);
    // The pages of the reload replace the earlier ones; otherwise there would be 4.
    EXPECT_EQ(PageCount(), 2);
}

TEST_F(Loading, ProgressIsMeasuredAgainstTheLength)
{
    std::string content = Sheet("");
    for (int i = 0; i < 5; ++i) content += Padding();
    const auto stream = Make<SlowStream>(Zpx(content), "");
    // Opened beforehand, so the reads never block. The stream is used here because its Stat fails,
    // which leaves the length set below as the measure.
    stream->LetGo();
    // This is 23 bytes less than the stream holds, as the root's tags are not counted. Progress
    // must nevertheless end at 100 and not beyond.
    document_.As<IVnMivraDocument>()->put_StreamLength(static_cast<ULONG>(content.size()));
    Start(stream);
    EXPECT_EQ(Finish(), 0);
    ASSERT_GE(progress_.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(progress_));
    EXPECT_LT(progress_.front(), 60);
    EXPECT_EQ(progress_.back(), 100);
}

TEST_F(Loading, ASheetIsUsableBeforeTheRestArrivesAndAfterItFails)
{
    const auto stream = StartAndStall();
    // The point lies inside the triangle of sheet a. The page must be drawable while the reader is
    // still blocked, and again after the read error.
    EXPECT_EQ(Draw(PageNamed(L"a")).At(40, 10), kInk);

    stream->LetGo(E_ACCESSDENIED);
    EXPECT_EQ(Finish(), kLoadReadFailed);
    EXPECT_EQ(TakeEvents(), (Events{L"error 3 -7", L"end -7"}));
    EXPECT_TRUE(errorDetail_.ends_with(L"0x80070005")) << errorDetail_;
    EXPECT_EQ(Draw(PageNamed(L"a")).At(40, 10), kInk);
}

TEST_F(Loading, AnAbortEndsAtOnceWhileTheSourceIsStuckAndTheLoadHeld)
{
    const auto stream = StartAndStall();
    document_->Hold();
    Abort();
    // No message has been pumped since the abort, so the end is reported within the call itself,
    // and the hold does not delay it.
    EXPECT_EQ(TakeEvents(), Events{L"end -22"});
    EXPECT_EQ(document_.As<IVnMivraDocument>()->Abort(kLoadAborted), S_FALSE);

    // Drops the document's own reference. After that, a stream held by nobody else shows that the
    // reader is finished with it.
    document_->put_SourceStream(nullptr);
    stream->LetGo();
    EXPECT_TRUE(PumpUntil([&] { return !stream->IsHeldByOthers(); }));
    // Anything the reader had posted late would be delivered here; after the end there must be
    // nothing more.
    PumpMessages();
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_EQ(PageCount(), 1);
}

TEST_F(Loading, AHoldKeepsEventsBackUntilItIsLifted)
{
    // A Resume without a Hold must not count in advance, or the single Hold below would have no
    // effect.
    document_->Resume();
    const auto stream = StartAndStall();
    document_->Hold();
    document_->put_SourceStream(nullptr);
    stream->LetGo();
    EXPECT_TRUE(PumpUntil([&] { return !stream->IsHeldByOthers(); }));
    PumpMessages();
    EXPECT_EQ(TakeEvents(), Events{});

    document_->Resume();
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(TakeEvents(), (Events{L"page b", L"end 0"}));
}

TEST_F(Loading, AListenerMayAbortReloadOrReleaseInsideEveryEvent)
{
    const std::wstring path = folder_.Write(L"a.zpx", kWholeDocument);
    // The last event, the end itself, is left out, since nothing is left to abort there.
    for (size_t i = 0; i + 1 < kWholeLoad.size(); ++i) {
        SCOPED_TRACE(Narrow(kWholeLoad[i], CP_UTF8));
        const auto loadAndAt = [&](std::function<void()> action) {
            NewDocument();
            listener_ = [&, action](const std::wstring& event) {
                if (event != kWholeLoad[i]) return;
                // Cleared before the action, because a reload gives the same event again and would
                // repeat the action without end. The recorder calls a copy of the listener, so the
                // running function survives this.
                listener_ = nullptr;
                action();
            };
            StartFile(path);
            EXPECT_TRUE(PumpUntil([&] { return !listener_; }));
            PumpMessages();
        };
        const Events before(kWholeLoad.begin(), kWholeLoad.begin() + i + 1);
        Events expected = before;
        // An abort and a reload both close the running load with -22; the reload then adds the
        // events of a complete load. A release disconnects the recorder, so not even an end
        // follows.
        expected.push_back(L"end -22");

        loadAndAt([&] { Abort(); });
        EXPECT_EQ(TakeEvents(), expected);

        loadAndAt([&] { document_->Reload(); });
        EXPECT_TRUE(WaitFor(L"end 0"));
        expected.insert(expected.end(), kWholeLoad.begin(), kWholeLoad.end());
        EXPECT_EQ(TakeEvents(), expected);

        loadAndAt([&] { ReleaseDocument(); });
        EXPECT_EQ(TakeEvents(), before);
    }
}

TEST_F(Loading, AMissingFileIsReportedWithItsPath)
{
    StartFile(folder_.Path() + L"none.zpx");
    EXPECT_EQ(Finish(), kLoadCannotOpen);
    EXPECT_EQ(TakeEvents(), (Events{L"begin", L"error 3 -5", L"end -5"}));
    EXPECT_EQ(errorDetail_, folder_.Path() + L"none.zpx");
}

TEST_F(Loading, ANewerVersionIsRefusedAndANewerFractionWarnedOf)
{
    EXPECT_EQ(Load("<zpx version='2.5'><future/></zpx>"), kNewerVersionError);
    EXPECT_EQ(TakeEvents().at(1), FormatText(L"error 1 %ld", kNewerVersionError));
    // The version is reported in hundredths: 2.5 becomes 250, and 1.1 below becomes 110.
    EXPECT_EQ(errorDetail_, L"250");

    // The unknown element is skipped together with its content; the sheet inside it has no id or
    // size and must not be looked at.
    EXPECT_EQ(Load("<zpx version='1.1'><future><sheet/></future>" + Sheet("") + "</zpx>"), 0);
    EXPECT_EQ(TakeEvents(), (Events{L"begin", L"warning 1 80004010 110", L"page s", L"end 0"}));
}

class Protection : public ModelTest {
protected:
    // Answers each request for the password with the next of these, and then declines.
    long Open(std::string_view text, std::vector<const wchar_t*> answers)
    {
        // Reload inside the error event carries on the same load: the test below expects one begin
        // for three requests. Returning without it declines, and the load ends with the password
        // error.
        listener_ = [&](const std::wstring& event) {
            if (event != L"error 3 -18") return;
            rejections_ += Get(document_, &IVnDocument::get_PasswordRejected) ? 'y' : 'n';
            if (answers.empty()) return;
            document_->put_Password(Bstr(answers.front()));
            answers.erase(answers.begin());
            document_->Reload();
        };
        Start(StreamOf(text));
        return Finish();
    }

    std::string sample_ = ReadWholeFile(ProjectPath(L"samples\\protected.zpx"));
    std::string rejections_;
};

TEST_F(Protection, AsksUntilThePasswordIsRight)
{
    EXPECT_EQ(Open(sample_, {L"", L"Harbour", L"harbour"}), 0);
    // The first request comes before a password was tried, hence n. The empty password and the one
    // with the wrong capital are each tried and rejected, hence two times y.
    EXPECT_EQ(rejections_, "nyy");
    EXPECT_EQ(TakeEvents(),
              (Events{L"begin", L"error 3 -18", L"error 3 -18", L"error 3 -18", L"page power", L"end 0"}));
}

TEST_F(Protection, AlteredContentIsNotShownAndDecliningEndsTheLoad)
{
    // Far into the thumbnail, where the text would still be a sound document.
    char& digit = sample_[sample_.find('\n', sample_.size() - 600) + 1];
    // Swapping A and B keeps the Base64 valid and the length unchanged, so the change shows up
    // only when the content is authenticated. The right password then gets the same answer as a
    // wrong one, and no page appears.
    digit = digit == 'A' ? 'B' : 'A';
    EXPECT_EQ(Open(sample_, {L"harbour"}), kLoadNeedsPassword);
    EXPECT_EQ(rejections_, "ny");
    EXPECT_EQ(PageCount(), 0);
}

} // namespace
} // namespace mivra
