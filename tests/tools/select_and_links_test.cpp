/*
 * Checks how the control answers the pointer over the links and shapes of a sheet. The tests send
 * moves, clicks and keys, then compare the recorded events, the tooltip window, the page on
 * display or the colours on the screen. Reading events through Names also clears the record, so
 * what a later check sees depends on the order of the statements. The last suite has the host
 * close the control or load another document from inside an event.
 */
#include "control/page_viewer.h"
#include "framework/text.h"
#include "tests/tools/tool_fixture.h"
#include "tools/tool_registry.h"

namespace mivra {
namespace {

class Links : public ToolFixture {
protected:
    /// Empty when none is shown.
    static std::wstring Tooltip()
    {
        const HWND window = FindWindowW(L"MivraHyperlinkTooltip", nullptr);
        // A null window counts as invisible, so a tooltip that was never created and one that is
        // hidden both read as empty.
        return IsWindowVisible(window) ? WindowText(window) : L"";
    }

    /// The first word of each event that matches.
    std::string Names(std::initializer_list<std::string_view> patterns)
    {
        std::string names;
        // Each word keeps the space after it, which is why the expected texts end in one.
        for (const std::string& event : host_.Log(patterns)) names += event.substr(0, event.find(' ') + 1);
        host_.ClearEvents();
        return names;
    }

    static void HoldCtrl(bool down)
    {
        BYTE keys[256]{};
        // The high bit marks a key as down. The whole table of this thread is replaced, so every
        // other key reads as up.
        keys[VK_CONTROL] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
};

using Selection = Links;

TEST_F(Links, AreReportedOnceAndShowTheirTooltip)
{
    Hover(kSheetLink);
    // A second move within the same link must raise no second OnOverURL.
    Hover({kSheetLink.x + 5, kSheetLink.y});
    EXPECT_EQ(Tooltip(), L"To the detail");
    Hover(kMenuLink);
    EXPECT_EQ(Tooltip(), L"This link has several destinations");
    Hover(kEmptyPlace);
    EXPECT_EQ(Tooltip(), L"");
    EXPECT_EQ(Names({"OnOverURL", "OnLeaveURL"}), "OnOverURL OnLeaveURL OnOverURL OnLeaveURL ");

    // Once the host handles the event no tooltip appears, and the link does not count as entered:
    // two moves report it twice.
    host_.Veto("OnOverURL");
    Hover(kSheetLink);
    Hover(kSheetLink);
    EXPECT_EQ(Tooltip(), L"");
    EXPECT_EQ(Names({"OnOverURL"}), "OnOverURL OnOverURL ");

    host_->put_LinksEnabled(VARIANT_FALSE);
    Click(kSheetLink);
    EXPECT_EQ(Names({"OnOverURL", "OnExecuteURL"}), "");
}

TEST_F(Links, AreStillTrackedByAToolThatIsInitialisedAgain)
{
    auto& control = static_cast<CVnPageViewer&>(*host_.Viewer());
    Variant resources;
    ASSERT_EQ(host_->get__LocalizedResourceHandle(resources.Put()), S_OK);
    for (const wchar_t* progId : {kPanToolProgId, kZoomToolProgId, kZoomRectToolProgId, kSelectToolProgId}) {
        SCOPED_TRACE(Narrow(progId, CP_UTF8));
        const auto tool = CreateInstance<ITool2>(progId);
        ASSERT_TRUE(tool);
        // The tool is driven directly, without the control choosing it, so the test decides when
        // Init and OnExit run.
        const auto init = [&] {
            return tool->Init(resources, Variant::Pointer(&control), control.Transmitter(), ToVariantBool(false),
                              Variant::Pointer(Canvas()));
        };
        ASSERT_EQ(init(), S_OK);
        ASSERT_EQ(tool->OnExit(), S_OK);
        // The second Init must restore whatever OnExit gave up, or the move below would report no
        // link.
        ASSERT_EQ(init(), S_OK);
        host_.ClearEvents();
        const POINT link = PixelOf(kSheetLink);
        tool->OnMouseMove(link.x, link.y);
        EXPECT_EQ(Names({"OnOverURL"}), "OnOverURL ");
        const POINT away = PixelOf(kEmptyPlace);
        // Ends the round off the link, so that the next tool starts with a move onto it.
        tool->OnMouseMove(away.x, away.y);
    }
}

TEST_F(Links, AreFollowedByAClickOrACtrlClickAsTheUserPrefers)
{
    // The veto keeps the sheet in place, so the same link can be clicked in all four rounds.
    host_.Veto("OnExecuteURL");
    for (const bool singleClick : {true, false}) {
        // False comes last, which leaves Ctrl released for the rest of the test.
        for (const bool ctrl : {true, false}) {
            host_->put_SingleClickHyperlink(ToVariantBool(singleClick));
            HoldCtrl(ctrl);
            Click(kSheetLink);
            // Nothing is followed when both values agree. With single click on, a plain click
            // follows and a Ctrl click does not; with it off, it is the other way round.
            EXPECT_EQ(Names({"OnExecuteURL"}).empty(), singleClick == ctrl);
        }
    }
    EXPECT_EQ(host_.PageName(), L"plan");

    // Without the veto, the last click can really change the sheet.
    host_.ClearHooks();
    host_->put_SingleClickHyperlink(VARIANT_TRUE);
    const Viewport start = View();
    // Pressed on one link and released on another, so neither may be followed.
    Drag(PixelOf(kSheetLink), PixelOf(kMenuLink));
    EXPECT_EQ(Names({"OnExecuteURL"}), "");
    EXPECT_EQ(View(), start) << "a press on a link starts no drag";

    Click(kSheetLink);
    EXPECT_EQ(host_.PageName(), L"detail");
    EXPECT_EQ(Tooltip(), L"");
}

TEST_F(Links, CanBeClickedThroughTheirTooltip)
{
    Hover(kSheetLink);
    const HWND tooltip = FindWindowW(L"MivraHyperlinkTooltip", nullptr);
    ASSERT_TRUE(tooltip);
    // Nothing owns it, so only the tool-window style keeps it off the taskbar.
    EXPECT_FALSE(GetWindow(tooltip, GW_OWNER));
    EXPECT_EQ(GetWindowLongW(tooltip, GWL_EXSTYLE), WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    // MA_NOACTIVATE lets the click through without taking the activation from the window that has
    // it.
    EXPECT_EQ(SendMessageW(tooltip, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(GetDesktopWindow()),
                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);

    host_.ClearEvents();
    // In the tooltip's own client coordinates: 2 pixels from the left and 2 above the bottom edge.
    // The messages go to the tooltip, yet the control must report them and follow the link as if
    // the view had received them.
    const LPARAM justAboveThePointer = MAKELPARAM(2, ClientRectOf(tooltip).bottom - 2);
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
        SendMessageW(tooltip, message, 0, justAboveThePointer);
    EXPECT_EQ(Names({"OnMouseMove", "OnLButtonDown", "OnLButtonUp", "OnExecuteURL"}),
              "OnMouseMove OnLButtonDown OnLButtonUp OnExecuteURL ");
    EXPECT_EQ(host_.PageName(), L"detail");
}

TEST_F(Links, AndHighlightsGoWhenThePointerLeavesTheView)
{
    RECT frame{};
    GetWindowRect(host_.TopWindow(), &frame);
    const auto leave = [&](HWND window) {
        // The real cursor moves outside as well, so the message agrees with what GetCursorPos
        // reports.
        SetCursorPos(frame.right + 20, frame.top + 20);
        SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    };
    Hover(kSheetLink);
    leave(host_.ViewWindow());
    EXPECT_EQ(Tooltip(), L"");
    Hover(kSheetLink);
    EXPECT_EQ(Tooltip(), L"To the detail") << "it comes back";
    // The pointer may also leave by way of the tooltip, which must end the hover just as the view
    // does.
    leave(FindWindowW(L"MivraHyperlinkTooltip", nullptr));
    EXPECT_EQ(Tooltip(), L"");
    EXPECT_EQ(Names({"OnOverURL", "OnLeaveURL"}), "OnOverURL OnLeaveURL OnOverURL OnLeaveURL ");

    Key(VK_ESCAPE);
    Hover(kDoor);
    leave(host_.ViewWindow());
    EXPECT_EQ(Names({"OnOverObject", "OnLeaveObject"}), "OnOverObject OnLeaveObject ");

    Command(L"PAN");
    const Viewport start = View();
    // The button stays down while the pointer leaves, and the view must not jump. The release
    // below ends the drag before the test does.
    Mouse(WM_LBUTTONDOWN, PixelOf(kEmptyPlace));
    leave(host_.ViewWindow());
    EXPECT_EQ(View(), start) << "a drag goes on outside";
    Mouse(WM_LBUTTONUP, PixelOf(kEmptyPlace));
}

TEST_F(Links, WithSeveralUrlsOfferAMenu)
{
    // Static because a hook procedure cannot capture. It outlives a run, so it is cleared for the
    // case that the test is repeated in one process.
    static std::vector<std::wstring> labels;
    labels.clear();
    const HOOKPROC readMenu = [](int code, WPARAM wParam, LPARAM lParam) CALLBACK {
        // WM_INITMENUPOPUP is sent before the menu appears and carries its handle in wParam, so
        // the entries are complete and can be read here.
        if (const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam); call->message == WM_INITMENUPOPUP) {
            const auto menu = reinterpret_cast<HMENU>(call->wParam);
            for (int item = 0; item < GetMenuItemCount(menu); ++item) {
                wchar_t label[64]{};
                GetMenuStringW(menu, item, label, std::size(label), MF_BYPOSITION);
                labels.push_back(std::to_wstring(GetMenuItemID(menu, item)) + L" " + label);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    };
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, readMenu, nullptr, GetCurrentThreadId());
    const ScopeExit unhook([&] { UnhookWindowsHookEx(hook); });

    // Posted before the click, because the menu runs its own message loop inside it. The keys wait
    // in the queue until that loop takes them: down twice to the second entry, then Return.
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageW(host_.ViewWindow(), WM_KEYDOWN, key, 0);
    Click(kMenuLink);
    // A label is shown as it stands, ampersand and all.
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"1003 Corner & more", L"1004 #,detail"}));
    ASSERT_TRUE(host_.Last("OnExecuteURL"));
    EXPECT_EQ(IntegerOf(host_.Last("OnExecuteURL")->arguments[1]), 2);
    EXPECT_EQ(host_.PageName(), L"detail");
}

TEST_F(Links, OfASheetThatHasGoneAreNotFollowed)
{
    const POINT pointer = PixelOf(kSheetLink);
    Mouse(WM_MOUSEMOVE, pointer);
    // The pointer does not move between the change of sheet and the press, so a link remembered
    // from the old sheet would be followed here.
    host_->put_Page(Variant(2));
    ASSERT_TRUE(host_.WaitUntilLoaded());
    Mouse(WM_LBUTTONDOWN, pointer);
    Mouse(WM_LBUTTONUP, pointer);
    EXPECT_EQ(Names({"OnExecuteURL"}), "");
}

TEST_F(Selection, FollowsThePointerAndTheClick)
{
    // The shapes are black, and a fill only takes on a tint of the colour.
    const auto tint = [&](POINT place) -> std::string {
        // Any red at all counts as the highlight and, failing that, any blue as the selection; an
        // untouched black shape has neither.
        const COLORREF pixel = host_.ViewPixel(PixelOf(place).x, PixelOf(place).y);
        return GetRValue(pixel) ? "red" : GetBValue(pixel) ? "blue" : "none";
    };
    host_->put_ObjectHighlightColor(RGB(255, 0, 0));
    host_->put_ObjectSelectedColor(RGB(0, 0, 255));
    Key(VK_ESCAPE);

    Hover(kDoor);
    Hover({kDoor.x + 5, kDoor.y});
    EXPECT_EQ(tint(kDoor), "red");
    Click(kWindow);
    // Moves off the shape first, so that the colour read below is that of the selection and not of
    // the highlight.
    Hover(kEmptyPlace);
    EXPECT_EQ(tint(kDoor), "none");
    EXPECT_EQ(tint(kWindow), "blue");
    Click(kEmptyPlace);
    EXPECT_EQ(tint(kWindow), "none");
    // The second move over the door adds no event. The click on the window brings both its hover
    // and its selection, and the click on the empty place selects null.
    EXPECT_EQ(host_.Log({"OnOverObject", "OnLeaveObject", "OnSelectObject"}),
              (EventLog{"OnOverObject object", "OnLeaveObject object", "OnOverObject object", "OnSelectObject object",
                        "OnLeaveObject object", "OnSelectObject null"}));

    host_.ClearEvents();
    host_.Veto("OnExecuteURL");
    // A press on a link belongs to the link, so it must not touch the selection.
    Click(kSheetLink);
    EXPECT_EQ(Names({"OnSelectObject", "OnExecuteURL"}), "OnExecuteURL ");
    // The second press of a double click goes to the host alone; its release follows nothing.
    Mouse(WM_LBUTTONDBLCLK, PixelOf(kSheetLink));
    Mouse(WM_LBUTTONUP, PixelOf(kSheetLink));
    EXPECT_EQ(Names({"OnSelectObject", "OnExecuteURL", "OnLButtonDblClick"}), "OnLButtonDblClick ");
}

class Reentry : public ToolFixture, public testing::WithParamInterface<std::tuple<const char*, bool>> {
protected:
    Reentry() : ToolFixture({.services = true}) {}
};

TEST_P(Reentry, TheHostMayPullEverythingAwayInsideAnEvent)
{
    const auto [event, closes] = GetParam();
    Command(L"SELECT");
    // Positions and window are fetched beforehand, since the hook may close the control or change
    // the sheet before the last message is sent.
    const POINT link = PixelOf(kSheetLink), door = PixelOf(kDoor);
    const HWND view = host_.ViewWindow();
    // Once, so that the events of the newly opened document do not start the hook again. The init
    // capture is there because older C++ cannot capture a structured binding directly.
    host_.Once(event, [&, closes = closes](const RecordedEvent&) {
        if (closes) return host_.Close();
        Command(L"ZOOM");
        EXPECT_TRUE(host_.Open(R"(<zpx version="1"><sheet id="other" width="10" height="10"/></zpx>)"));
    });
    // Sent straight to the stored handle. If the window has gone, SendMessageW just fails, and the
    // remaining messages do no more than that.
    for (const POINT pixel : {door, link})
        for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
            SendMessageW(view, message, 0, MAKELPARAM(pixel.x, pixel.y));
    EXPECT_GE(host_.Count(event), 1u);
    EXPECT_FALSE(FindWindowW(L"MivraHyperlinkTooltip", nullptr));
}

// Four events, each with a host that closes and one that loads another document, make eight cases.
INSTANTIATE_TEST_SUITE_P(
    Tools, Reentry,
    testing::Combine(testing::Values("OnOverObject", "OnSelectObject", "OnOverURL", "OnExecuteURL"), testing::Bool()));

} // namespace
} // namespace mivra
