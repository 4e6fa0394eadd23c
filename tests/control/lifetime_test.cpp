/*
 * Closes, releases and misuses the control at awkward moments and checks that the host survives
 * and that no object stays behind. UseControl drives a host through loading, painting, a switch of
 * sheet, mouse, keyboard and a command, so that a test can hook into one of the events in kEvents.
 * CallEveryMember goes through the type information instead and calls what a script could.
 * ExpectNothingLeft asks the libraries whether they could be unloaded, which needs the hosts of a
 * test to be destroyed first; that is why many of them live in a block of their own.
 */
#include "idl/helpers.h"
#include "idl/renderer.h"
#include "idl/shell.h"
#include "idl/tools.h"
#include "tests/control/control_test_support.h"
#include "tests/support/loopback_server.h"
#include "tests/support/missing_class.h"
#include "tests/support/model_sinks.h"

#include <set>

namespace mivra {
namespace {

HRESULT CanUnload(const wchar_t* library)
{
    // DllCanUnloadNow answers S_OK once a library has no objects or locks left. GetModuleHandleW
    // does not load anything, so the library must already be in the process.
    return FindExport<HRESULT WINAPI()>(GetModuleHandleW(library), "DllCanUnloadNow")();
}

void ExpectNothingLeft()
{
    // Asks again while messages are pumped, because the last references may be let go by work that
    // is still in the queue.
    for (const wchar_t* library : {L"MivraViewer.dll", L"MivraModel.dll", L"MivraRenderer.dll", L"MivraHelpers.dll"})
        EXPECT_TRUE(PumpUntil([&] { return CanUnload(library) == S_OK; })) << library;
}

// One of each kind of event that loading, drawing, a switch of sheet and input raise.
const char* const kEvents[] = {
    "OnUnloadItem DOCUMENT",
    "OnSelectObject",
    "OnInitLoadItem DOCUMENT",
    "OnBeginLoadItem DOCUMENT",
    "OnInitLoadItem SHEET",
    "OnBeginLoadItem SHEET",
    "OnUpdateUiItem SHEET",
    "OnShowUiItem PROGRESS",
    "OnEndLoadItem SHEET",
    "OnEndLoadItem DOCUMENT",
    "OnBeginDraw",
    "OnEndDraw",
    "OnUnloadItem SHEET",
    "OnLButtonDown",
    "OnMouseMove",
    "OnMouseWheel",
    "OnKeyDown",
    "OnExecuteCommandEx",
    "OnCommand 273",
};

// Raises them all, unless the host has let go meanwhile. The calls are made without a reference of their own.
void UseControl(RecordingHost& host)
{
    // Fetched once, before anything can close the control. Sending to the handle of a destroyed
    // window just fails.
    const HWND view = host.ViewWindow();
    const auto input = [&](UINT message, WPARAM wParam, LPARAM lParam) { SendMessageW(view, message, wParam, lParam); };
    const std::function<void()> kSteps[] = {
        [&] { host.Open(kThreeSheets); },
        [&] { UpdateWindow(view); },
        [&] { host->put_Page(Variant(1)); },
        [&] { host.WaitUntilLoaded(); },
        [&] { input(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50)); },
        [&] { input(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 60)); },
        [&] { input(WM_LBUTTONUP, 0, MAKELPARAM(60, 60)); },
        [&] { input(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(60, 60)); },
        [&] { input(WM_KEYDOWN, 'J', 0); },
        [&] { host->ExecuteCommand(L"FITTOWINDOW"_bstr); },
        PumpMessages,
    };
    // A listener may have closed the control in the step before, so the viewer is looked up anew
    // each time. Without this check the next step would call through a null pointer.
    for (const auto& step : kSteps)
        if (host.Viewer()) step();
}

TEST(Lifetime, ABareContainerLeavesNothingBehind)
{
    {
        RecordingHost host;
        UseControl(host);
        // Shows that the check can tell the difference: with a live control the library must
        // refuse.
        EXPECT_EQ(CanUnload(L"MivraViewer.dll"), S_FALSE);
        host.ClearEvents();
        host.Close();
        EXPECT_EQ(LoadEvents(host), EventLog{"OnUnloadItem DOCUMENT 57005 object"});
    }
    ExpectNothingLeft();
    // The temporary host is destroyed at the end of this statement, so a control that was never
    // activated is covered too.
    RecordingHost({.activate = false});
    ExpectNothingLeft();
}

// Lets go of a control that was never deactivated: its window goes with it and raises nothing on the way.
void LetGoWithoutClosing(RecordingHost& host)
{
    // Has to be read before Close, since the handle is what proves afterwards that the window is
    // gone.
    const HWND window = host.ControlWindow();
    ASSERT_TRUE(IsWindow(window));
    host.ClearEvents();
    host.Close();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(host.Log(), EventLog{});
}

TEST(Lifetime, AContainerMayLetGoOfTheControlWithoutClosingIt)
{
    {
        RecordingHost host({.services = true, .closes = false});
        ASSERT_TRUE(host.Open(kThreeSheets));
        LetGoWithoutClosing(host);
    }
    ExpectNothingLeft();

    // Declared outside the block, so that the server with its stalled answer outlives the control.
    LoopbackServer server;
    {
        RecordingHost host({.services = true, .closes = false});
        const SplitDocument document;
        ASSERT_EQ(host->put_SourcePath(Bstr(server.ServeStalled("/slow.zpx", document.body, document.firstPart))),
                  S_OK);
        ASSERT_EQ(host->WaitForPageLoaded(), S_OK);
        // Makes sure that the download is still running. Otherwise the test would repeat the case
        // above.
        ASSERT_TRUE(ViewerState::IsInState(host.Viewer(), VIEWER_STATE_LOADING_DOCUMENT));
        LetGoWithoutClosing(host);
    }
    // The rest of the answer is sent when the control has already been let go, and even then
    // nothing may stay behind.
    server.Resume();
    ExpectNothingLeft();
}

TEST(Lifetime, TheHostMayCloseAndReleaseTheControlInsideAnyEvent)
{
    for (const char* event : kEvents) {
        SCOPED_TRACE(event);
        RecordingHost host({.services = true});
        // The listener closes the control from within the event, so the code that raised it
        // returns into a control without a host.
        host.Once(event, [&](auto&) { host.Close(); });
        UseControl(host);
        // The viewer is null only if the listener ran. A name in kEvents that no step raises would
        // fail here.
        EXPECT_EQ(host.Viewer(), nullptr) << "the event was never raised";
        PumpMessages();
        // Closing inside an event still announces the unloading, and does so once, even when the
        // event is itself an offer to unload.
        EXPECT_EQ(host.Count("OnUnloadItem DOCUMENT 57005"), 1u);
    }
    ExpectNothingLeft();
}

TEST(Lifetime, TheHostMayLoadAnotherDocumentInsideAnyEvent)
{
    // One host serves the whole loop, so each round also starts from whatever the round before
    // left open.
    RecordingHost host({.services = true});
    const Bstr other(host.WriteFile(R"(<zpx version="1"><sheet id="a" width="9" height="9" paper="#ff0"/></zpx>)"));
    for (const char* event : kEvents) {
        SCOPED_TRACE(event);
        bool raised = false;
        // Records the answer as well as the call: a load refused inside the event leaves the flag
        // false.
        host.Once(event, [&](auto&) { raised = host->put_SourcePath(other) == S_OK; });
        UseControl(host);
        EXPECT_TRUE(raised);
        ASSERT_TRUE(host.WaitUntilLoaded());
        // An offer to unload precedes the load that it was made for.
        const bool overtaken = std::set<std::string_view>{"OnUnloadItem DOCUMENT", "OnSelectObject"}.contains(event);
        // For those two events the outer load goes on after the listener returns and replaces the
        // yellow sheet, so the red one of kThreeSheets is left. In the other events the yellow
        // sheet comes later and wins.
        EXPECT_EQ(CentrePixel(host), overtaken ? kRed : RGB(255, 255, 0));
    }
}

TEST(Lifetime, TheHostMayCloseTheControlWhileItsWindowIsBeingCreated)
{
    for (const HostService service : {HOST_SERVICE_FLAG5, HOST_SERVICE_ATTACH_VIEWER, HOST_SERVICE_HAS_NAVIGATOR}) {
        SCOPED_TRACE(service);
        // Created inactive, so that the hook below is in place when activation asks for the
        // services.
        RecordingHost host({.activate = false, .services = true});
        host.Services().onCall = [&](const std::string& call) {
            if (call == "RequestService " + std::to_string(service)) host.Close();
        };
        // The control was closed halfway, so activation has to report a failure and not a window
        // that no longer exists.
        EXPECT_HRESULT_FAILED(host.Activate());
    }
    ExpectNothingLeft();
}

TEST(Lifetime, TheHostMayCloseTheControlBehindItsErrorDialog)
{
    // A timer procedure is a plain function pointer, so its lambda cannot capture. The static
    // pointer is its way to the host.
    static RecordingHost* open;
    {
        RecordingHost host({.dialogs = true});
        open = &host;
        // Timers are served by the dialog's own message loop.
        host.Once("OnShowUiItem ERROR", [&](auto&) {
            SetTimer(host.TopWindow(), 1, 1, [](HWND top, UINT, UINT_PTR timer, DWORD) CALLBACK {
                // A modal dialog disables its owner. While the window is still enabled the dialog
                // is not up yet, and the timer simply tries again.
                if (IsWindowEnabled(top)) return;
                // Stopped before Close, so that no further tick finds a host whose control is
                // already gone.
                KillTimer(top, timer);
                open->Close();
            });
        });
        ASSERT_EQ(host->put_SourcePath(Bstr(host.WriteFile("not a drawing"))), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return !host.Viewer(); }));
        // The dialog must give the window back to the user even though its control went away
        // underneath it.
        EXPECT_TRUE(IsWindowEnabled(host.TopWindow()));
    }
    ExpectNothingLeft();
}

TEST(Lifetime, ClosingEndsAWaitForASheet)
{
    RecordingHost host;
    host.Once("OnUpdateUiItem", [&](auto&) { host.Close(); });
    // The listener closes the control while this call is waiting. The wait must notice and return,
    // since no sheet will come any more.
    EXPECT_EQ(host->WaitForPageLoaded(), E_FAIL);
}

TEST(Lifetime, AClosedControlRefusesASecondActivationAndSurvivesItsMembers)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    // Keeps the object alive after Close, so the calls below reach a closed control and not freed
    // memory.
    const ComPtr<IVnMivraViewer2> viewer = host.Viewer();
    const Bstr path(host.WriteFile(kThreeSheets));
    host.Close();

    ControlSite site;
    EXPECT_EQ(site.Host(host.TopWindow(), {0, 0, 100, 100}, viewer), E_FAIL);
    EXPECT_EQ(site.ControlWindow(), nullptr);
    ComPtr<IDispatch> fonts;
    EXPECT_EQ(viewer->get_MissingFonts(fonts.Put()), E_FAIL);
    EXPECT_EQ(viewer->ShowCommand(L"PAN"_bstr, VARIANT_TRUE), E_FAIL);
    EXPECT_EQ(viewer->put__EnablePrint(VARIANT_TRUE), E_FAIL);
    // The answers differ on purpose: a source is declined with S_FALSE, a page number is accepted,
    // and what needs a living window fails.
    EXPECT_EQ(viewer->put_SourcePath(path), S_FALSE);
    EXPECT_HRESULT_SUCCEEDED(viewer->put_Page(Variant(2)));
    EXPECT_EQ(viewer->WaitForPageLoaded(), E_FAIL);
    EXPECT_HRESULT_SUCCEEDED(viewer->_AbortDocumentLoad(VARIANT_FALSE));
}

// Calls every member that a script can reach with empty arguments, as any script may at any time.
void CallEveryMember(IDispatch* viewer)
{
    ComPtr<ITypeInfo> info;
    viewer->GetTypeInfo(0, 0, info.Put());
    UINT called = 0;
    // The loop ends when there is no function with the next index. Skipped members are counted as
    // well.
    for (FUNCDESC* member; SUCCEEDED(info->GetFuncDesc(called, &member)); ++called) {
        // The description belongs to the type information and has to go back to it, also when the
        // loop continues early.
        const ScopeExit release([&] { info->ReleaseFuncDesc(member); });
        Bstr name;
        info->GetDocumentation(member->memid, name.Put(), nullptr, nullptr, nullptr);
        // These wait, print, open a dialog, or take away the state that the others are to be tried in.
        const std::set<std::wstring_view> kSkipped{L"WaitForPageLoaded", L"ShowPrintDialog",
                                                   L"SimplePrint",       L"_StateManager",
                                                   L"_PutPreferences",   L"_RestoreDefaultPreferences"};
        if ((member->wFuncFlags & FUNCFLAG_FRESTRICTED) || kSkipped.contains(name.View())) continue;
        // A default Variant is VT_EMPTY, so each parameter is filled with an empty value.
        std::vector<Variant> arguments(member->cParams);
        // Automation wants the new value of a property as a named argument with this identifier.
        // The count of named arguments below is the comparison itself: 1 for a property put, 0 for
        // the rest.
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{arguments.data(), &put, static_cast<UINT>(arguments.size()),
                              member->invkind == INVOKE_PROPERTYPUT};
        Variant result;
        // The result is ignored. What counts is that the call returns and that the work it posted,
        // pumped next, does no harm.
        viewer->Invoke(member->memid, IID_NULL, 0, member->invkind, &parameters, &result, nullptr, nullptr);
        PumpMessages();
    }
    // Guards against a loop that ends early and would pass without having tested much.
    EXPECT_GT(called, 200u);
}

TEST(Lifetime, EveryMemberTakesEmptyArgumentsInEveryState)
{
    RecordingHost early({.activate = false}), empty, loaded, closed;
    ASSERT_TRUE(loaded.Open(kThreeSheets) && closed.Open(kThreeSheets));
    // Keeps the closed control reachable, as its host has no viewer to give after Close.
    const ComPtr<IVnMivraViewer2> kept = closed.Viewer();
    closed.Close();
    for (IDispatch* viewer : {early.Viewer(), empty.Viewer(), loaded.Viewer(), kept.Get()}) CallEveryMember(viewer);
}

// Each helper that the control creates may be missing from a machine; only its own feature goes with it. Without
// the handled flag the host could not keep the error dialogs away, so that one is left out.
TEST(Lifetime, AMissingHelperTakesAwayOnlyItsOwnFeature)
{
    // sheetShown tells whether the first sheet can still appear without the class. It is false for
    // the item collection alone.
    struct Helper {
        const char* name;
        CLSID classId;
        // The document model keeps its sheets in item collections too.
        bool sheetShown = true;
    };
    const Helper kHelpers[] = {
        {"view canvas", CLSID_ViewCanvas},
        {"context menu", CLSID_CVnMivraContextMenu},
        {"command receiver", CLSID_UndoableExecutingReceiver},
        {"command transmitter", CLSID_DataChangeCommandTransmitter},
        {"reset command", CLSID_ResetCommand},
        {"parameter helper", CLSID_UrlParameterHelper},
        {"recent files", CLSID_RecentFilesList},
        {"item collection", CLSID_VnItemCollection, false},
        {"info item", CLSID_VnInfoItem},
        {"host helper", CLSID_HostHelper},
        {"named view", CLSID_CVnPageView},
        {"pan tool", CLSID_CPanTool},
    };
    for (const Helper& helper : kHelpers) {
        SCOPED_TRACE(helper.name);
        // Installed before the host is created, so that the control meets the gap from its start.
        // As the later local, the host is destroyed before the class comes back.
        const auto missing = MissingClass::Install(helper.classId);
        RecordingHost host({.services = true});
        UseControl(host);
        EXPECT_EQ(host.PageName(), helper.sheetShown ? L"a" : L"");
        // The members have to cope with a helper that was never created, even where the feature is
        // the one that is missing.
        CallEveryMember(host.Viewer());
        host.Close();
        EXPECT_EQ(host.Count("OnUnloadItem DOCUMENT 57005"), 1u);
    }
    // Runs after the last class was restored. A failure here means that a round left its gap
    // behind.
    RecordingHost host;
    EXPECT_TRUE(host.Open(kThreeSheets)) << "everything is back";
}

TEST(Lifetime, TheProxyTheStateAndTheModelsListenerAreMadeByTheirClasses)
{
    {
        const auto missing = MissingClass::Install(CLSID_CMivraViewerProxy);
        RecordingHost host;
        ComPtr<IDispatch> proxy;
        // The proxy is created on demand, so its absence shows in this getter and not when the
        // control starts.
        EXPECT_EQ(host->get_Viewer(proxy.Put()), E_FAIL);
    }
    {
        const auto missing = MissingClass::Install(CLSID_CVnPageViewerState);
        RecordingHost host;
        ComPtr<IDispatch> state;
        EXPECT_EQ(host->get__StateManager(state.Put()), E_FAIL);
        // The other members must do without the state object, and closing after them must work
        // too.
        CallEveryMember(host.Viewer());
        host.Close();
    }
    const auto missing = MissingClass::Install(CLSID_CMivraViewerComReceiver);
    RecordingHost host;
    ASSERT_EQ(host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets))), S_OK);
    ComPtr<IDispatch> document;
    ASSERT_EQ(host->get_Document(document.Put()), S_OK);
    // The document itself loads without the receiver, but nobody is connected to its events.
    EXPECT_EQ(SinkCount<IVnDocumentEvents>(document), 0u);
    host.Close();
}

} // namespace
} // namespace mivra
