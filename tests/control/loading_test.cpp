/*
 * Loads documents by path, URL, stream and download, and follows the load through the events, the
 * state flags and the centre pixel. A load of a document and the load of its first sheet run side
 * by side, so a good part of the tests is about their order: aborts, vetoes, a switch of sheet or
 * a new source in the middle. LoopbackServer supplies downloads that can be stalled halfway and
 * resumed. FaultyModel stands in for the document class when the model itself has to crash or to
 * refuse.
 */
#include "framework/text.h"
#include "siblings/model/mivra_model.h"
#include "support/ui_item_record.h"
#include "tests/control/control_test_support.h"
#include "tests/support/loopback_server.h"

#include <shlwapi.h>

#include <algorithm>
#include <functional>

namespace mivra {
namespace {

// The flags that describe loading. Other bits of the viewer's state are masked out, so that the
// tests can compare for equality.
constexpr ULONG kLoadStates = VIEWER_STATE_LOADING_DOCUMENT | VIEWER_STATE_LOADING_PAGE |
                              VIEWER_STATE_ABORTING_DOCUMENT | VIEWER_STATE_ABORTING_PAGE |
                              VIEWER_STATE_DOCUMENT_LOADED | VIEWER_STATE_PAGE_LOADED;

ULONG LoadState(const RecordingHost& host)
{
    return ViewerState::GetState(host.Viewer()) & kLoadStates;
}

ComPtr<IStream> StreamOf(std::string_view bytes)
{
    // SHCreateMemStream copies the bytes, so the view need not outlive the call. It returns a
    // reference that the caller owns, which is why the pointer adopts it and does not add another.
    return ComPtr<IStream>::Adopt(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
}

// The two loads may end in either order.
void ExpectFirstSheetShown(RecordingHost& host, const std::wstring& name, int unloadsOffered)
{
    ASSERT_TRUE(host.WaitUntilLoaded());
    const std::string document = "DOCUMENT " + Narrow(name, CP_UTF8);
    // Parentheses matter here: they make unloadsOffered copies of the text, which is how often the
    // host is asked before the load begins.
    EventLog expected(unloadsOffered, "OnUnloadItem DOCUMENT empty object");
    expected.insert(expected.end(), {"OnInitLoadItem DOCUMENT empty object", "OnBeginLoadItem " + document,
                                     "OnInitLoadItem SHEET empty page:a", "OnBeginLoadItem SHEET a",
                                     "OnEndLoadItem " + document + " 0", "OnEndLoadItem SHEET page:a 0"});
    EventLog actual = LoadEvents(host);
    // Without two entries the sort below would start before the beginning of the log.
    ASSERT_GE(actual.size(), 2u);
    // Only the two ends are sorted, with DOCUMENT before SHEET as in the expected log. The order
    // of everything before them is still checked.
    std::sort(actual.end() - 2, actual.end());
    EXPECT_EQ(actual, expected);
    // Each of the three sheets is announced once, in the order of the document.
    EXPECT_EQ(host.Log({"OnUpdateUiItem SHEET"}),
              (EventLog{"OnUpdateUiItem SHEET -1 page:a", "OnUpdateUiItem SHEET -1 page:b",
                        "OnUpdateUiItem SHEET -1 page:c"}));
    EXPECT_EQ(LoadState(host), VIEWER_STATE_DOCUMENT_LOADED | VIEWER_STATE_PAGE_LOADED);
    EXPECT_EQ(GetText(host.Viewer(), &IVnViewer::get_SourcePath), name);
    EXPECT_EQ(CentrePixel(host), kRed);
}

TEST(Loading, ByPathAndByFileUrl)
{
    for (const bool asUrl : {false, true}) {
        RecordingHost host;
        const std::wstring path = host.WriteFile(kThreeSheets);
        // A file URL wants forward slashes. Whatever form was given, the control reports the plain
        // path afterwards.
        std::wstring url = L"file:///" + path;
        std::replace(url.begin(), url.end(), L'\\', L'/');
        ASSERT_EQ(host->put_SourcePath(Bstr(asUrl ? url : path)), S_OK);
        ExpectFirstSheetShown(host, path, 1);
        EXPECT_EQ(GetText(host.Viewer(), &IVnViewer::get__LocalFilePath), path);
        EXPECT_EQ(host.Last("OnUpdateUiItem MRU 1")->text, "OnUpdateUiItem MRU 1 " + Narrow(path, CP_UTF8));
    }
}

TEST(Loading, ByStreamUnderThePathThatTheHostGives)
{
    RecordingHost host({.services = true});
    // A stream has no name of its own. The control asks the host for one and shows it as the
    // source path.
    host.Services().answers[HOST_SERVICE_SOURCE_PATH] = L"D:\\mail\\plan.zpx";
    ASSERT_EQ(host->put__SourceStream(StreamOf(kThreeSheets)), S_OK);
    ExpectFirstSheetShown(host, L"D:\\mail\\plan.zpx", 1);
}

TEST(Loading, OverHttpOnlyInAHostThatCanBeToldTheName)
{
    LoopbackServer server;
    const std::wstring url = server.Serve("/plan.zpx", std::string(kThreeSheets));
    RecordingHost bare;
    // The host without services is refused at once, before any load has been announced.
    EXPECT_EQ(bare->put_SourcePath(Bstr(url)), E_FAIL);
    PumpMessages();
    EXPECT_EQ(bare.Count("OnInitLoadItem"), 0u);

    RecordingHost host({.services = true});
    ASSERT_EQ(host->put_SourcePath(Bstr(url)), S_OK);
    // A download offers the unloading twice, a local file once.
    ExpectFirstSheetShown(host, url, 2);
    EXPECT_EQ(GetText(host.Viewer(), &IVnPageViewer2::get_DocumentName), url);
}

TEST(Loading, EveryPageThatBecomesAvailableRefreshesTheSheets)
{
    RecordingHost host;
    // Clears what activation left in the queue before the hook starts to count.
    PumpMessages();
    const WatchedMessages taken(host.ViewWindow(), WH_GETMESSAGE);
    host.Once("OnBeginLoadItem DOCUMENT", [&](auto&) {
        // Hold the pages back, so that they are handled together.
        while (GetPageCount(host.Viewer()) < 3) {
            // GetMessageW takes the message off the queue, and a page message that is passed over
            // here is not delivered later. The refreshes therefore have to follow the pages and
            // not the messages about them.
            MSG message;
            GetMessageW(&message, nullptr, 0, 0);
            if (message.message != WM_VIEWER_PAGEAVAILABLE) DispatchMessageW(&message);
        }
    });
    ASSERT_TRUE(host.Open(kThreeSheets));
    PumpMessages();
    // The start and the end of the document's load, and one for each of its three sheets.
    EXPECT_EQ(taken.Count(WM_VIEWERUI_SHEETS), 5u);
}

TEST(Loading, ASourceGivenBeforeActivationWaitsAndAPathWinsOverAStream)
{
    RecordingHost host({.activate = false});
    const std::wstring path = host.WriteFile(kThreeSheets);
    // S_FALSE says that the source was kept and not yet loaded.
    EXPECT_EQ(host->put_SourcePath(Bstr(path)), S_FALSE);
    // Not a drawing at all, so the sheet that appears can only have come from the path.
    EXPECT_EQ(host->put__SourceStream(StreamOf("<junk/>")), S_FALSE);
    ASSERT_EQ(host.Activate(), S_OK);
    ExpectFirstSheetShown(host, path, 3);

    // Without a path beside it, the kept stream is used.
    RecordingHost streamed({.activate = false});
    EXPECT_EQ(streamed->put__SourceStream(StreamOf(kThreeSheets)), S_FALSE);
    ASSERT_EQ(streamed.Activate(), S_OK);
    EXPECT_TRUE(streamed.WaitUntilLoaded());
}

TEST(Loading, RefusalsLeaveTheDocumentAlone)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    const Bstr other(host.WriteFile(kThreeSheets));
    // Kept for comparison: after the refusals it must be the same page object, not one that looks
    // alike.
    const auto page = GetCurrentPage(host.Viewer());
    host.ClearEvents();

    EXPECT_EQ(host->put_SourcePath(nullptr), E_INVALIDARG);
    // A null path is an error, but the host is still offered the command NEW, once.
    EXPECT_EQ(host.Count("OnExecuteCommandEx NEW"), 1u);
    EXPECT_EQ(host->put__SourceStream(nullptr), E_INVALIDARG);
    for (const ULONG busy : {VIEWER_STATE_PRINTING, VIEWER_STATE_ABORTING_DOCUMENT}) {
        // Sets the flag by hand, in place of a real print job or abort, and clears it again so
        // that the second flag is tried alone.
        ViewerState::SetState(host.Viewer(), busy);
        EXPECT_EQ(host->put_SourcePath(other), S_FALSE);
        ViewerState::ClearState(host.Viewer(), busy);
    }
    // The veto covers both ways to give a source, the path and the stream.
    host.Veto("OnUnloadItem DOCUMENT");
    EXPECT_EQ(host->put_SourcePath(other), S_FALSE);
    EXPECT_EQ(host->put__SourceStream(StreamOf(kThreeSheets)), S_FALSE);

    EXPECT_EQ(host.Count("OnInitLoadItem"), 0u);
    EXPECT_EQ(GetCurrentPage(host.Viewer()), page);
    EXPECT_EQ(CentrePixel(host), kRed);
}

TEST(Loading, AVetoedSheetIsNotLoaded)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host.ClearEvents();
    host.Veto("OnInitLoadItem SHEET");
    // The host marked the announcement as handled, so the control does not load the sheet itself.
    EXPECT_EQ(host->put_Page(Variant(2)), S_FALSE);
    long state = 0;
    PageNamed(host, L"b")->get_LoadState(&state);
    // Read from the sheet itself, to show that the model was not asked to load either.
    EXPECT_EQ(state, PAGE_LOAD_STATE_UNLOADED);
    PumpMessages();
    EXPECT_EQ(host.Count("OnEndLoadItem"), 0u) << "the host took the load, and hears of no end that it did not make";
    EXPECT_EQ(LoadState(host), VIEWER_STATE_DOCUMENT_LOADED) << "nothing counts as loading";
    EXPECT_EQ(host.Last("OnShowUiItem PROGRESS")->text, "OnShowUiItem PROGRESS false 0") << "nor shows progress";
}

TEST(Loading, AHostThatTakesASheetsLoadMayStartItItself)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host.ClearEvents();
    host.Once("OnInitLoadItem SHEET", [&](const RecordedEvent& event) {
        // Handling the event and calling Load belong together here: the first keeps the control
        // from loading, the second does it in its place.
        event.MarkHandled();
        PageNamed(host, L"b")->Load();
    });
    EXPECT_EQ(host->put_Page(Variant(2)), S_FALSE);
    // The wait works for a load that the control did not start, and the end of that load is
    // reported as usual.
    EXPECT_EQ(host->WaitForPageLoaded(), S_OK);
    EXPECT_EQ(host.Log({"OnEndLoadItem"}), EventLog{"OnEndLoadItem SHEET page:b 0"});
    EXPECT_EQ(CentrePixel(host), kGreen);
}

TEST(Loading, AnAbortEndsAStalledDownloadAndTheNextLoadWorks)
{
    LoopbackServer server;
    RecordingHost host({.services = true});
    const SplitDocument document;
    ASSERT_EQ(host->put_SourcePath(Bstr(server.ServeStalled("/slow.zpx", document.body, document.firstPart))), S_OK);
    ASSERT_EQ(host->WaitForPageLoaded(), S_OK);
    // The first part of the file holds a whole sheet, so that sheet is complete while the document
    // still counts as loading.
    EXPECT_EQ(LoadState(host), VIEWER_STATE_LOADING_DOCUMENT | VIEWER_STATE_PAGE_LOADED);
    EXPECT_EQ(CentrePixel(host), kRed) << "a sheet shows while the rest is still on its way";

    EXPECT_EQ(host->_AbortDocumentLoad(VARIANT_FALSE), S_OK);
    // The state changes within the abort. The sheet that is already there stays loaded.
    EXPECT_EQ(LoadState(host), VIEWER_STATE_PAGE_LOADED);
    // The end of the load is looked for after pumping, because it may still wait in the queue when
    // the abort returns.
    PumpMessages();
    EXPECT_EQ(host.Count("OnEndLoadItem DOCUMENT * " + std::to_string(kLoadAborted)), 1u);
    EXPECT_EQ(host.Last("OnUpdateUiItem COMMAND * ABORT")->text, "OnUpdateUiItem COMMAND 2 ABORT");
    EXPECT_EQ(host.Last("OnShowUiItem PROGRESS")->text, "OnShowUiItem PROGRESS false 0");
    // Nothing is left to abort, which is not an error.
    EXPECT_EQ(host->_AbortDocumentLoad(VARIANT_FALSE), S_FALSE);
    server.Resume();
    EXPECT_TRUE(host.Open(kThreeSheets));
}

TEST(Loading, ASheetThatEndsWhileTheDocumentLoadsIsPaintedInItsTurn)
{
    LoopbackServer server;
    RecordingHost host({.services = true});
    const SplitDocument document;
    size_t drawnAtItsEnd = 0;
    // Takes the number of drawings at the moment of the event, to be compared once the wait has
    // returned.
    host.Once("OnEndLoadItem SHEET", [&](auto&) { drawnAtItsEnd = host.Count("OnBeginDraw"); });
    ASSERT_EQ(host->put_SourcePath(Bstr(server.ServeStalled("/slow.zpx", document.body, document.firstPart))), S_OK);
    ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem SHEET"));
    // Equal numbers mean that the end of the load did not paint by itself. The sheet appears with
    // the next regular painting, as the pixel below shows.
    EXPECT_EQ(host.Count("OnBeginDraw"), drawnAtItsEnd) << "not drawn by the end of its load";
    EXPECT_EQ(CentrePixel(host), kRed);
    server.Resume();
}

TEST(Loading, ASheetsAbortKeepsTheEndOfTheDocumentThatWaits)
{
    LoopbackServer server;
    RecordingHost host({.services = true});
    const SplitDocument document;
    ASSERT_EQ(host->put_SourcePath(Bstr(server.ServeStalled("/slow.zpx", document.body, document.firstPart))), S_OK);
    ASSERT_EQ(host->WaitForPageLoaded(), S_OK);
    ASSERT_EQ(host->_AbortDocumentLoad(VARIANT_FALSE), S_OK);
    ASSERT_EQ(host->put_Page(Variant(1)), S_OK);
    // The document's end was not delivered yet. If it had been, the abort of the sheet would have
    // nothing to lose.
    ASSERT_EQ(host.Count("OnEndLoadItem DOCUMENT"), 0u);
    // This abort may remove what waits for the sheet, but the document's end in the same queue has
    // to survive it.
    ASSERT_EQ(host->_AbortPageLoad(), S_OK);
    PumpMessages();
    EXPECT_EQ(host.Count("OnEndLoadItem DOCUMENT"), 1u);
}

TEST(Loading, AnAbortedSheetCanBeReloaded)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    // The sheet has finished loading, so there is nothing to abort.
    EXPECT_EQ(host->_AbortPageLoad(), S_FALSE);
    ASSERT_EQ(host->put_Page(Variant(2)), S_OK);
    host.ClearEvents();
    EXPECT_EQ(host->_AbortPageLoad(), S_OK);
    PumpMessages();
    // The log was cleared after the load had been started, and its beginning still appears: it is
    // delivered late, but ahead of the end.
    EXPECT_EQ(LoadEvents(host),
              (EventLog{"OnBeginLoadItem SHEET b", "OnEndLoadItem SHEET page:b " + std::to_string(kLoadAborted)}));
    // The document stays loaded. Just the flag for the page is missing.
    EXPECT_EQ(LoadState(host), VIEWER_STATE_DOCUMENT_LOADED);

    host->ExecuteCommand(L"RELOAD"_bstr);
    ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem SHEET page:b 0"));
    EXPECT_EQ(CentrePixel(host), kGreen);
}

TEST(Loading, SwitchingSheetsDuringTheLoadLosesNoSheet)
{
    RecordingHost host;
    host.Once("OnInitLoadItem SHEET", [&](auto&) {
        // Let the document deliver its other pages, so that they wait in the queue when the abort comes.
        while (GetPageCount(host.Viewer()) < 3) {
            MSG message;
            GetMessageW(&message, nullptr, 0, 0);
            if (message.message != WM_VIEWER_PAGEAVAILABLE) DispatchMessageW(&message);
        }
        // Asks for the third sheet while the first is about to load, so the first load is given up
        // before it has begun.
        EXPECT_EQ(host->put_Page(Variant(3)), S_OK);
    });
    ASSERT_TRUE(host.Open(kThreeSheets));
    // The pages that waited during the switch are still announced, one event for each.
    EXPECT_EQ(host.Count("OnUpdateUiItem SHEET"), 3u);
    // No end is reported for sheet a, which the switch replaced.
    EXPECT_EQ(host.Log({"OnEndLoadItem SHEET"}), EventLog{"OnEndLoadItem SHEET page:c 0"});
    EXPECT_EQ(CentrePixel(host), kBlue);
}

TEST(Loading, AReplacedDocumentIsNotHeardOfAgain)
{
    RecordingHost host;
    const Bstr second(host.WriteFile(R"(<zpx version="1"><sheet id="z" width="9" height="9"/></zpx>)"));
    ComPtr<IVnPage> oldPage;
    host.Once("OnUpdateUiItem SHEET", [&](auto&) {
        // Holds the old page beyond its document, so that it can be put to work again below.
        oldPage = GetCurrentPage(host.Viewer());
        EXPECT_EQ(host->put_SourcePath(second), S_OK);
        // Drops what the first document had raised so far. Whatever the log holds later must come
        // from the second.
        host.ClearEvents();
    });
    ASSERT_TRUE(host.Open(kThreeSheets));
    EXPECT_EQ(host.Log({"OnUpdateUiItem SHEET"}), EventLog{"OnUpdateUiItem SHEET -1 page:z"});

    host.ClearEvents();
    // Changes and loads the old page behind the control's back. Without a disconnect, its events
    // would still reach the host.
    oldPage->put_ViewText(L"0,0,10,10"_bstr);
    oldPage->put_Asynchronous(VARIANT_FALSE);
    oldPage->Load();
    PumpMessages();
    EXPECT_EQ(host.Log(), EventLog{});
}

TEST(Loading, AfterADocumentWithoutASheetTheWaitForOneGoesOn)
{
    RecordingHost host;
    ASSERT_EQ(host->put_SourcePath(Bstr(host.WriteFile("not a drawing"))), S_OK);
    ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem DOCUMENT"));
    // Only a quit ends it. Nothing else dispatches the timer's message, so the quit comes while the wait runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR timer, DWORD) CALLBACK {
        // The callback stops its own timer, so the quit is posted once.
        KillTimer(nullptr, timer);
        PostQuitMessage(0);
    });
    EXPECT_EQ(host->WaitForPageLoaded(), S_FALSE);
    // Needed if the wait returned before the timer fired. Otherwise the timer is gone already and
    // the call does nothing.
    KillTimer(nullptr, timer);
    MSG quit;
    // The wait must leave the quit for the program's own message loop. It is taken out here, or it
    // would end the next wait as well.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(host.Count("OnShowUiItem ERROR -1"), 1u);
    EXPECT_EQ(host.Count("OnEndLoadItem DOCUMENT"), 1u);
    // The one end that was reported carries an error, not the 0 of a success.
    EXPECT_EQ(host.Count("OnEndLoadItem DOCUMENT * 0"), 0u);

    ASSERT_EQ(host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets))), S_OK);
    EXPECT_EQ(host->WaitForPageLoaded(), S_OK);
}

TEST(Loading, TheHostsCaptionFollowsOnlyWhenItNamesTheProduct)
{
    RecordingHost host({.services = true});
    // Tells the control which window's caption it may change.
    host.Services().answers[HOST_SERVICE_QUIT_WINDOW] = Variant::Handle(host.TopWindow());
    const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
        {L"Mail", L"Mail"},
        {L"old - Mivra Viewer", L"Mivra Viewer - my plan.zpx"},
    };
    for (const auto& [before, after] : kCases) {
        SetWindowTextW(host.TopWindow(), before);
        // The caption gets the last part of the address, without the query and with %20 turned
        // into a blank: "my plan.zpx".
        EXPECT_EQ(host->put__FileName(L"http://host/my%20plan.zpx?page=2"_bstr), S_OK);
        EXPECT_EQ(WindowText(host.TopWindow()), after);
    }
    // The last case left a caption with the product's name, so this change is allowed to show.
    EXPECT_EQ(host->put__DocumentName(nullptr), S_OK);
    EXPECT_EQ(WindowText(host.TopWindow()), L"Mivra Viewer - Untitled");

    RecordingHost bare;
    // Without services there is no window to name, so the call fails, but the document's name is
    // stored all the same.
    EXPECT_EQ(bare->put__FileName(L"plan.zpx"_bstr), E_FAIL);
    EXPECT_EQ(GetText(bare.Viewer(), &IVnPageViewer2::get_DocumentName), L"plan.zpx");
}

TEST(Loading, AStreamLengthServesOneStream)
{
    RecordingHost host({.services = true});
    const auto sink = QueryInterfaceOrNull<IVnStreamLength>(host.Viewer());
    // Asked before the reader has looked at the stream itself.
    std::vector<long> lengths;
    // Stays connected for the whole test and notes the length that is known at the start of each
    // load.
    host.On("OnInitLoadItem DOCUMENT", [&](auto&) {
        Variant length;
        sink->get__StreamLength(&length);
        lengths.push_back(length.lVal);
    });
    sink->put__StreamLength(Variant(1000));
    host->put__SourceStream(StreamOf(kThreeSheets));
    // Comes while the first stream is still loading. It must not touch that load, nor be lost when
    // that load is replaced.
    sink->put__StreamLength(Variant(2000));
    host->put__SourceStream(StreamOf(kThreeSheets));
    EXPECT_EQ(lengths, (std::vector<long>{1000, 2000})) << "announced during a load, for the next stream";
    ASSERT_TRUE(host.WaitUntilLoaded());

    LoopbackServer server;
    ASSERT_EQ(host->put_SourcePath(Bstr(server.Serve("/plan.zpx", std::string(kThreeSheets)))), S_OK);
    ASSERT_TRUE(host.WaitUntilLoaded());
    Variant downloaded;
    sink->get__StreamLength(&downloaded);
    // For a download the length comes from the server's answer, not from an announcement.
    EXPECT_EQ(downloaded.lVal, static_cast<long>(kThreeSheets.size()));
    lengths.clear();
    host->put__SourceStream(StreamOf(kThreeSheets));
    // Neither the 2000 from before nor the size of the download carries over to a stream without
    // an announcement.
    EXPECT_EQ(lengths, std::vector<long>{0}) << "a download's length is its own";
}

// Takes the model's place for as long as it lives. Its documents fail as they are told to.
class FaultyModel : public ComObject<IClassFactory> {
public:
    // Names the call that goes wrong. The last two concern Abort alone: one refuses, the other
    // first runs whenAborted and then refuses.
    enum class Fault { kCrashInLoad, kCrashInHandOver, kCrashInAbort, kRefusedAbort, kClosingAbort };

    explicit FaultyModel(Fault fault) : fault_(fault) {}

    // What a closing abort does.
    static inline std::function<void()> whenAborted;

    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override
    {
        // The temporary reference keeps the document alive until QueryInterface has added the
        // caller's own.
        return Make<Document>(fault_)->QueryInterface(iid, out);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

    // The result has to be kept in a variable. If it is dropped, the class is withdrawn at once
    // and the real model is back.
    static auto Install(Fault fault)
    {
        DWORD cookie = 0;
        EXPECT_EQ(CoRegisterClassObject(CLSID_ModelDocument, Make<FaultyModel>(fault), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        // Withdraws the class but not its documents. One that a control already holds goes on
        // working.
        return ScopeExit([cookie] { CoRevokeClassObject(cookie); });
    }

private:
    class Document : public ComObject<Dual<IVnDocument>, IVnMivraDocument> {
    public:
        explicit Document(Fault fault) : fault_(fault) {}

        STDMETHODIMP Load() override { return fault_ == Fault::kCrashInLoad ? Crash() : S_OK; }
        STDMETHODIMP Abort(long) override
        {
            // The callback comes before the answer, so the control may lose its window while it is
            // still inside Abort.
            if (fault_ == Fault::kClosingAbort && whenAborted) whenAborted();
            // kRefusedAbort needs no test of its own, as every abort that does not crash fails.
            return fault_ == Fault::kCrashInAbort ? Crash() : E_FAIL;
        }

        STDMETHODIMP get_Pages(IDispatch**) override { return E_FAIL; }
        STDMETHODIMP get_SourcePath(BSTR*) override { return E_FAIL; }
        // Hand-over comes before loading, so this crash stops the control at the source, before
        // Load can matter.
        STDMETHODIMP put_SourcePath(BSTR) override { return fault_ == Fault::kCrashInHandOver ? Crash() : S_OK; }
        STDMETHODIMP put_SourceStream(IUnknown*) override { return S_OK; }
        STDMETHODIMP put_Password(BSTR) override { return S_OK; }
        STDMETHODIMP get_PasswordRejected(VARIANT_BOOL*) override { return E_FAIL; }
        STDMETHODIMP LoadAndWait() override { return E_FAIL; }
        STDMETHODIMP Reload() override { return E_FAIL; }
        STDMETHODIMP Hold() override { return S_OK; }
        STDMETHODIMP Resume() override { return S_OK; }
        STDMETHODIMP get_Items(IDispatch**) override { return E_FAIL; }
        STDMETHODIMP get_StreamLength(ULONG*) override { return E_FAIL; }
        STDMETHODIMP put_StreamLength(ULONG) override { return E_FAIL; }
        STDMETHODIMP get_LocalFilePath(BSTR*) override { return E_FAIL; }
        STDMETHODIMP ExtractResource(BSTR, BSTR*) override { return E_FAIL; }

    private:
        static HRESULT Crash()
        {
            // Both the pointer and what it points to are volatile, which keeps the compiler from
            // dropping the read. Reading through null then raises an access violation.
            volatile HRESULT* volatile nowhere = nullptr;
            return *nowhere;
        }

        Fault fault_;
    };

    Fault fault_;
};

TEST(Loading, ACrashInTheModelEndsTheCallAndNotTheHost)
{
    using enum FaultyModel::Fault;
    // A load that cannot start fails; a source that the document cannot take is refused.
    for (const auto& [fault, answer] : {std::pair{kCrashInLoad, E_FAIL}, {kCrashInHandOver, S_FALSE}}) {
        RecordingHost host;
        {
            // Lives as long as the faulty model, so a fault after this block would count as a real
            // one.
            const ExpectedFaults expected;
            const auto model = FaultyModel::Install(fault);
            EXPECT_EQ(host->put_SourcePath(L"C:\\plan.zpx"_bstr), answer);
        }
        PumpMessages();
        // No load had begun for the host, so it hears of no end.
        EXPECT_EQ(host.Count("OnEndLoadItem"), 0u);
        EXPECT_EQ(LoadState(host), 0u) << "nothing counts as loading";
        EXPECT_EQ(host.Last("OnShowUiItem PROGRESS")->text, "OnShowUiItem PROGRESS false 0") << "nor shows progress";
        EXPECT_EQ(host.Last("OnUpdateUiItem COMMAND * SAVEAS")->text, "OnUpdateUiItem COMMAND 2 SAVEAS");
        // The block has ended and the real model is back. The control must load again as if
        // nothing had happened.
        EXPECT_TRUE(host.Open(kThreeSheets));
    }
}

TEST(Loading, ASourceWhoseWindowClosesDuringTheAbortsIsKept)
{
    RecordingHost host;
    const std::wstring path = host.WriteFile(kThreeSheets);
    {
        const auto model = FaultyModel::Install(FaultyModel::Fault::kClosingAbort);
        // The control now holds the faulty document. Its class can go, because the next load
        // aborts this document and creates a real one.
        ASSERT_EQ(host->put_SourcePath(L"C:\\plan.zpx"_bstr), S_OK);
    }
    // Closes the window from within the abort that makes room for the next source.
    FaultyModel::whenAborted = [&] { QueryInterfaceOrNull<IOleInPlaceObject>(host.Viewer())->InPlaceDeactivate(); };
    // S_FALSE as for a control that is not active: the source is kept for later and not loaded.
    EXPECT_EQ(host->put_SourcePath(Bstr(path)), S_FALSE);
    // The callback is static and refers to the local host, so it must not outlive this test.
    FaultyModel::whenAborted = nullptr;
    ASSERT_FALSE(IsWindow(host.ControlWindow()));
    // It is what the container saves of the control.
    EXPECT_EQ(GetText(host.Viewer(), &IVnViewer::get_SourcePath), path);
}

TEST(Loading, AFailedAbortDoesNotBlockLaterLoads)
{
    using enum FaultyModel::Fault;
    for (const auto fault : {kRefusedAbort, kCrashInAbort}) {
        const ExpectedFaults expected;
        RecordingHost host;
        {
            const auto model = FaultyModel::Install(fault);
            // The load is accepted and never ends, since this document raises no events. That
            // leaves something to abort.
            ASSERT_EQ(host->put_SourcePath(L"C:\\plan.zpx"_bstr), S_OK);
        }
        // A refusal and a crash look alike to the caller, and neither may leave the control
        // waiting for the end of the abort.
        EXPECT_EQ(host->_AbortDocumentLoad(VARIANT_FALSE), S_FALSE);
        EXPECT_TRUE(host.Open(kThreeSheets));
    }
}

} // namespace
} // namespace mivra
