/*
 * Exercises the control from outside: its nested windows and painting, the input it passes on, and
 * the queue of UI items through which it informs its host. The control window holds a frame, and
 * the frame holds the view. In the UI item tests, calls on the control or on its page sinks queue
 * items, pumping messages delivers them, and the host's log shows their order. The last test
 * covers the accessors before and after activation.
 */
#include "support/ui_item_record.h"
#include "tests/control/control_test_support.h"
#include "tests/support/model_sinks.h"

namespace mivra {
namespace {

TEST(ControlWindow, TheViewFillsTheControlAtEverySize)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host.Resize(300, 200);
    for (const HWND window : {GetParent(host.ViewWindow()), host.ViewWindow()}) {
        const RECT place = PlaceInParent(window), expected{0, 0, 300, 200};
        EXPECT_TRUE(IsWindowVisible(window) && EqualRect(&place, &expected));
    }
    EXPECT_EQ(host.ViewPixel(150, 180), kRed);
    EXPECT_NE(host.ViewPixel(295, 100), kRed) << "the sheet is fitted to the new size";
    // The frame keeps the extended style of a frame window; the system drops the edge of a window without a border.
    EXPECT_EQ(GetWindowLongW(GetParent(host.ViewWindow()), GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, WS_EX_APPWINDOW);
}

TEST(ControlWindow, InvalidatingAnyOfTheThreeWindowsPaintsTheView)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    for (const HWND window : {host.ControlWindow(), GetParent(host.ViewWindow()), host.ViewWindow()}) {
        PumpMessages();
        // Blackens the view behind the control's back, so red at the centre can come only from a
        // new paint. The pump before it lets pending paints finish, or they could show up in the
        // log.
        PatBlt(WindowDc(host.ViewWindow()), 0, 0, 640, 480, BLACKNESS);
        host.ClearEvents();
        InvalidateRect(window, nullptr, TRUE);
        EXPECT_EQ(CentrePixel(host), kRed);
        EXPECT_EQ(host.Log(), (EventLog{"OnBeginDraw 0 object", "OnEndDraw 0 0"}));
    }
}

TEST(ControlWindow, DrawsTheUpdateRectangleOfItsLastPaintAndNothingWithoutOne)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    PumpMessages();
    const EventLog drawn{"OnBeginDraw 0 object", "OnEndDraw 0 0"};
    const RECT bounds{0, 0, 640, 480};
    // Drawing into the control's own window depends on the update rectangle that its last WM_PAINT
    // saw, not on the bounds alone: without one, nothing is drawn although the bounds cover 640 by
    // 480.
    const auto drawIntoTheWindow = [&] {
        host.ClearEvents();
        OleDraw(host.Viewer(), DVASPECT_CONTENT, WindowDc(host.ControlWindow()), &bounds);
        return host.Log();
    };
    const auto paint = [&](const RECT* invalid) {
        if (invalid) InvalidateRect(host.ControlWindow(), invalid, FALSE);
        host.ClearEvents();
        // Sent directly, WM_PAINT arrives even when nothing is invalid, and it is finished before
        // the log is read.
        SendMessageW(host.ControlWindow(), WM_PAINT, 0, 0);
        return host.Log();
    };

    EXPECT_EQ(paint(nullptr), EventLog{}) << "an empty update region draws nothing";
    EXPECT_EQ(drawIntoTheWindow(), EventLog{});
    const RECT part{10, 10, 50, 40};
    EXPECT_EQ(paint(&part), drawn);
    EXPECT_EQ(drawIntoTheWindow(), drawn) << "the last update rectangle is drawn again";
    // A paint with an empty region also forgets the rectangle of the one before, so the next
    // drawing yields nothing.
    EXPECT_EQ(paint(nullptr), EventLog{});
    EXPECT_EQ(drawIntoTheWindow(), EventLog{});
}

TEST(ControlWindow, PassesFocusKeysWheelAndColourChangesOn)
{
    RecordingHost host;
    PumpMessages();
    host.ClearEvents();
    SetFocus(host.ControlWindow());
    EXPECT_EQ(GetFocus(), host.ViewWindow());
    SendMessageW(host.ControlWindow(), WM_KEYDOWN, 'J', 0);
    SendMessageW(host.ControlWindow(), WM_KEYUP, 'J', 0);
    // The high word of wParam carries the turn, here -120, and lParam the position; the host gets
    // both unchanged.
    SendMessageW(host.ControlWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(5, 6));
    SendMessageW(host.ControlWindow(), WM_SYSCOLORCHANGE, 0, 0);
    PumpMessages();
    EXPECT_EQ(host.Log(),
              (EventLog{"OnKeyDown 74", "OnKeyUp 74", "OnMouseWheel 5 6 -120", "OnUpdateUiItem SYSCOLORCHANGE 0 0"}));
}

TEST(ControlWindow, ADeviceContextWithoutAWindowGetsTheSheetItself)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    // Made to match the screen, because a new memory context holds a one-pixel monochrome bitmap,
    // and a bitmap made to match that would have no colour.
    const UniqueBitmap bitmap(CreateCompatibleBitmap(WindowDc(nullptr), 80, 60));
    const SelectedObject selected(dc.get(), bitmap.get());
    const RECT bounds{0, 0, 80, 60};
    EXPECT_EQ(OleDraw(host.Viewer(), DVASPECT_CONTENT, dc.get(), &bounds), S_OK);
    EXPECT_EQ(GetPixel(dc.get(), 40, 30), kRed);
}

TEST(UiItems, WaitingItemsAreReorderedAroundLoads)
{
    RecordingHost host;
    ASSERT_TRUE(host.Open(kThreeSheets));
    host.ClearEvents();
    host->_CndShowUiItem(L"ONE"_bstr, Variant(1), Variant(), Variant());
    host->_CndUpdateUiItem(L"TWO"_bstr, Variant(2), Variant());
    host->_DoEventGroup(Variant(3), VARIANT_FALSE);
    // The start of the load overtakes what is waiting. Among the waiting items the update TWO goes
    // ahead of ONE although it was queued later, and the queue is emptied before the load ends.
    host->put_Page(Variant(2));
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(host.Log({"* ONE", "* TWO", "OnEventGroup", "OnBeginLoadItem", "OnEndLoadItem"}),
              (EventLog{"OnBeginLoadItem SHEET b", "OnUpdateUiItem TWO 2 empty", "OnShowUiItem ONE 1 empty",
                        "OnEventGroup 3", "OnEndLoadItem SHEET page:b 0"}));
}

TEST(UiItems, ACommandIsOfferedAfterTheItemsThatWereToBeShown)
{
    RecordingHost host;
    PumpMessages();
    host.ClearEvents();
    // No messages are pumped before the command, so ExecuteCommandEx itself has to deliver ONE
    // first.
    host->_CndShowUiItem(L"ONE"_bstr, Variant(1), Variant(), Variant());
    host->ExecuteCommandEx(L"TWO"_bstr, 2);
    EXPECT_EQ(host.Log({"* ONE", "* TWO"}), (EventLog{"OnShowUiItem ONE 1 empty", "OnExecuteCommandEx TWO -1 2"}));
}

TEST(UiItems, AScriptsVariableIsReadAtOnceAndAForgedMessageIsIgnored)
{
    RecordingHost host;
    Variant variable(L"now"), reference;
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &variable;
    // The text behind the reference is read during this call; reading it at delivery would report
    // "later".
    host->put__SelectedSheets(reference);
    variable = L"later";
    // 0xBAD is no record that the control queued, so a handler that followed lParam as a pointer
    // would crash here.
    for (UINT message = WM_VIEWER_BEGINLOADITEM; message <= WM_VIEWER_ENDLOADITEM; ++message)
        SendMessageW(host.ControlWindow(), message, 0, 0xBAD);
    EXPECT_TRUE(host.WaitForEvent("OnUpdateUiItem SHEETS CHANGE_SELECTION now"));
}

TEST(UiItems, ThePagesNotificationsReachTheHost)
{
    RecordingHost host({.services = true, .frameHandler = true});
    ASSERT_TRUE(
        host.Open(R"(<zpx version="1"><sheet id="a" width="9" height="9"><layer name="Walls"/></sheet></zpx>)"));
    const auto page = GetCurrentPage(host.Viewer());
    const auto events = FirstSinkOf<IVnPageEvents>(page);
    const auto extended = FirstSinkOf<IVnMivraPageEvents>(page);
    // The notification has already run, as the argument, when the body starts. Clearing therefore
    // drops whatever it raised at once, and the log holds only what was queued and then pumped.
    const auto heard = [&](HRESULT answer) {
        EXPECT_EQ(answer, S_OK);
        host.ClearEvents();
        PumpMessages();
        return host.Log({"OnUpdateUiItem"});
    };
    // The number packs two values: 75 in the low byte and 100 in the byte above, which makes
    // 25675.
    EXPECT_EQ(heard(events->OnPageProgress(75)),
              EventLog{"OnUpdateUiItem PROGRESS -1 " + std::to_string(100 * 256 + 75)});
    EXPECT_EQ(heard(events->OnSetView(L"Hall"_bstr)), EventLog{"OnUpdateUiItem VIEW 0 Hall"});
    EXPECT_EQ(heard(events->OnPaperChanged(nullptr)),
              (EventLog{"OnUpdateUiItem THUMBNAIL -1 page:a", "OnUpdateUiItem THUMBNAILS -1 object"}));
    // The collection goes straight to the control window, past the guard that the other updates pass.
    ComPtr<IDispatch> stateManager;
    ASSERT_EQ(host->get__StateManager(stateManager.Put()), S_OK);
    const auto state = stateManager.As<IVnPageViewerState>();
    state->setState(VIEWER_STATE_SHUTTING_DOWN);
    events->OnUpdatedThumbnail(page);
    // Cleared before the messages are pumped, so the missing THUMBNAIL item was held back when it
    // was raised, not when it was due for delivery.
    state->clearState(VIEWER_STATE_SHUTTING_DOWN);
    EXPECT_EQ(heard(S_OK), EventLog{"OnUpdateUiItem THUMBNAILS -1 object"});
    EXPECT_EQ(heard(events->OnCollectionChanged(L"OBJECTNODES"_bstr, nullptr)),
              (EventLog{"OnUpdateUiItem OBJECTNODES  object", "OnUpdateUiItem COMMAND 2 SELECT"}));
    EXPECT_EQ(heard(extended->OnPagePropertiesChanged()), EventLog{"OnUpdateUiItem SHEETPROPERTIES 0 page:a"});
    EXPECT_EQ(heard(extended->OnObjectDefinitionChanged()), EventLog{});

    host.Services().calls.clear();
    EXPECT_EQ(heard(page->put_LayersOff(L"Walls"_bstr)),
              (EventLog{"OnUpdateUiItem LAYERS Walls object", "OnUpdateUiItem COMMAND 1 LAYERS"}));
    EXPECT_EQ(host.Services().Count("_SetDirty"), 1u);

    Variant version;
    version.vt = VT_R4;
    version.fltVal = 6.5f;
    heard(events->OnSceneWarning(23, version));
    // Stops the test if there is no such event, because the next line reads its arguments.
    ASSERT_TRUE(host.Last("OnShowUiItem WARNING -2"));
    const auto report = ObjectOf<IVnInfoItem>(host.Last("OnShowUiItem WARNING")->arguments[2]);
    EXPECT_TRUE(GetText(report, &IVnInfoItem::get_Value).ends_with(L"[QVGv6.50 > 06.00]"));
}

TEST(Accessors, HandOutTheControlsParts)
{
    RecordingHost host({.activate = false});
    ComPtr<IDispatch> object;
    // Before activation the context menu and the commands are not available, hence E_FAIL; the
    // same call for the menu succeeds below.
    EXPECT_EQ(host->get_ContextMenu(object.Put()), E_FAIL);
    EXPECT_EQ(host->EnableCommand(L"PAN"_bstr, VARIANT_TRUE), E_FAIL);
    ASSERT_EQ(host.Activate(), S_OK);

    EXPECT_EQ(host->get_ContextMenu(object.Put()), S_OK);
    Variant frame;
    host->get__FrameWindow(&frame);
    EXPECT_EQ(PointerOf(frame), host.ControlWindow());
    EXPECT_EQ(HandleOf(GetProperty(host.Viewer(), L"_ActiveWindow")), host.ViewWindow());
    EXPECT_TRUE(IsSameObject(UnknownOf(GetProperty(host.Viewer(), L"DocumentHandler")), host.Viewer()));
    EXPECT_EQ(GetText(host.Viewer(), &IVnPageViewer2::get__ConfigDir),
              GetModuleDirectory(GetModuleHandleW(L"MivraViewer.dll")));

    PumpMessages();
    host.ClearEvents();
    EXPECT_EQ(host->put__EnablePrint(VARIANT_TRUE), S_OK);
    PumpMessages();
    EXPECT_EQ(host.Log({"OnUpdateUiItem"}),
              (EventLog{"OnUpdateUiItem COMMAND 1 PRINT", "OnUpdateUiItem COMMAND 1 HPIP"}));

    // An object that is no state manager is accepted, but afterwards there is none to hand out.
    EXPECT_EQ(host->put__StateManager(host.Viewer()), S_OK);
    EXPECT_EQ(host->get__StateManager(object.Put()), E_FAIL);
}

} // namespace
} // namespace mivra
