/*
 * Sends raw window messages to the view window and checks which events the host receives, which
 * tool is current and how the view moves. Each test starts from an open document of three sheets
 * and a cleared event log. SendMessageW returns after the window procedure is done, so direct
 * effects can be checked at once, while tests that depend on posted work pump messages first.
 */
#include "support/ui_item_record.h"
#include "tests/ui/shell_host.h"
#include "tools/tool_stack.h"

#include <shlobj.h>

namespace mivra {
namespace {

class Input : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Open(kThreeSheets));
        host.Forget();
    }

    // Negative coordinates survive, as MAKELPARAM keeps the 16 bits of each short. A wheel message
    // takes its point in screen coordinates, the other mouse messages in those of the view.
    void Send(UINT message, WPARAM wParam, short x = 0, short y = 0) const
    {
        SendMessageW(host.ViewWindow(), message, wParam, MAKELPARAM(x, y));
    }

    ToolStack& Tools() const
    {
        Variant stack;
        host->_GetToolStack(stack.Put());
        return *static_cast<ToolStack*>(PointerOf(stack));
    }

    double ViewEdge(const wchar_t* edge) const
    {
        return NumberOf(GetProperty(ObjectOf<IDispatch>(GetProperty(host.Viewer(), L"View")), edge)).value();
    }

    void Drop(const std::wstring& path) const
    {
        const size_t bytes = path.size() * sizeof(wchar_t);
        // A drop block is the DROPFILES header followed by the paths, each ending in a null, and
        // one more null after the last. GHND zeroes the memory, which supplies both. The block is
        // not freed here, since a dropped handle belongs to its receiver.
        const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes + 2 * sizeof(wchar_t));
        {
            const LockedGlobal<DROPFILES> drop(memory);
            *drop.Get() = {sizeof(DROPFILES), {}, FALSE, TRUE};
            memcpy(drop.Get() + 1, path.data(), bytes);
        }
        Send(WM_DROPFILES, reinterpret_cast<WPARAM>(memory));
    }

    ShellHost host;
};

TEST_F(Input, EveryMouseMessageIsOfferedWithSignedCoordinates)
{
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MBUTTONDOWN,
                               WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK}) {
        host.Once("", &RecordedEvent::MarkHandled);
        // The -1 must reach the host as -1 and not as 65535. MK_SHIFT is the 4 in the move's log
        // entry; the button events report no keys. Once handled, a message must start neither a
        // capture nor a tool.
        Send(message, MK_SHIFT, -1, 20);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(Tools().IsCurrentActive());
    }
    EXPECT_EQ(host.Log(),
              (EventLog{"OnMouseMove 4 -1 20", "OnLButtonDown -1 20", "OnLButtonUp -1 20", "OnLButtonDblClick -1 20",
                        "OnMButtonDown -1 20", "OnMButtonUp -1 20", "OnMButtonDblClick -1 20", "OnRButtonDown -1 20",
                        "OnRButtonUp -1 20", "OnRButtonDblClick -1 20"}));
}

TEST_F(Input, TheMiddleButtonAndTheWheelBorrowATool)
{
    host.Run(L"ZOOMRECT");
    ITool2* permanent = Tools().Current();
    const double left = ViewEdge(L"Left");

    Send(WM_MBUTTONDOWN, MK_MBUTTON, 300, 200);
    EXPECT_NE(Tools().Current(), permanent);
    Send(WM_MOUSEMOVE, MK_MBUTTON, 340, 200);
    Send(WM_MBUTTONUP, 0, 340, 200);
    EXPECT_EQ(Tools().Current(), permanent);
    // Dragging 40 pixels to the right pulls the sheet along, so the view's left edge gets smaller.
    EXPECT_LT(ViewEdge(L"Left"), left);

    const double top = ViewEdge(L"Top");
    SetWindowPos(host.TopWindow(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The point is on the screen: 130, 140 less the window's new corner 30, 40 gives the 100, 100
    // that is logged.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 130, 140);
    EXPECT_TRUE(host.Last("OnMouseWheel 100 100 -120"));
    EXPECT_NE(ViewEdge(L"Top"), top);
    EXPECT_EQ(Tools().Current(), permanent);
}

TEST_F(Input, AGestureThatReplacesTheToolsLeavesTheNewOne)
{
    // The wheel's own _SetDirty call starts the load of another document in the middle of the
    // gesture. Giving the borrowed tool back must not leave the new document without one.
    host.Services().onCall = [&](const std::string& call) {
        if (call != "_SetDirty") return;
        host.Services().onCall = nullptr;
        host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets)));
    };
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 100, 100);
    ASSERT_TRUE(host.WaitForEvent("OnEndLoadItem DOCUMENT"));
    EXPECT_NE(Tools().Current(), nullptr);
}

TEST_F(Input, TheHostMayCloseTheControlFromAnyInputEvent)
{
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN}) {
        ShellHost closing;
        // The handle is taken now, because the window is gone once the event has been raised.
        const HWND view = closing.ViewWindow();
        closing.Once("", [&](auto&) { closing.Close(); });
        SendMessageW(view, message, 0, 0);
        EXPECT_FALSE(IsWindow(view)) << message;
    }
}

TEST_F(Input, AnAcceleratorRunsItsCommandOnceUnlessTheHostTakesTheKey)
{
    Send(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(host.PageName(), L"b");
    // The key is offered twice but turns a single page; 34 is VK_NEXT.
    EXPECT_EQ(host.Count("OnKeyDown 34"), 2u);

    host.Veto("OnKeyDown");
    Send(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(host.PageName(), L"b");
}

TEST_F(Input, TheKeysOfAViewerReachTheirCommands)
{
    const struct {
        UINT key;
        BYTE modifier;
        const wchar_t* command;
        WORD id;
    } keys[] = {
        {VK_UP, 0, L"PANUP", 0x802F},
        {VK_DOWN, 0, L"PANDOWN", 0x8030},
        {VK_LEFT, 0, L"PANLEFT", 0x8032},
        {VK_RIGHT, 0, L"PANRIGHT", 0x8031},
        {VK_ADD, 0, L"ZOOMIN", 0x8035},
        {VK_OEM_PLUS, VK_SHIFT, L"ZOOMIN", 0x8035},
        {VK_SUBTRACT, 0, L"ZOOMOUT", 0x8036},
        {VK_OEM_MINUS, 0, L"ZOOMOUT", 0x8036},
        {VK_HOME, 0, L"FITTOWINDOW", 0x00D7},
        {VK_PRIOR, 0, L"PREVIOUSPAGE", 0x8033},
        {VK_NEXT, 0, L"NEXTPAGE", 0x8034},
        {VK_HOME, VK_CONTROL, L"FIRST", 0x808A},
        {VK_END, VK_CONTROL, L"LAST", 0x8089},
        {VK_LEFT, VK_MENU, L"PREVIOUSVIEW", 0x0108},
        {VK_RIGHT, VK_MENU, L"NEXTVIEW", 0x00CB},
        {VK_F1, 0, L"HELP", 0x0126},
        {'C', VK_CONTROL, L"COPY", 0x00DF},
        {'O', VK_CONTROL, L"OPEN", 0x00A9},
        {'P', VK_CONTROL, L"PRINT", 0x00E0},
    };
    const auto offered = [](WORD id, WORD source) {
        // 273 is WM_COMMAND, and its WPARAM holds the id in the low word and the source in the
        // high one: 1 for a key, 2 for ExecuteCommand. PANUP is 0x802F or 32815, so it is logged
        // as 98351 and then as 163887.
        return EventLog{"OnCommand 273 " + std::to_string(MAKEWPARAM(id, source)) + " 0"};
    };
    // The commands themselves would open dialogs.
    host.Veto("OnCommand");
    for (const auto& [key, modifier, command, id] : keys) {
        SCOPED_TRACE(Narrow(command, CP_UTF8));
        BYTE state[256]{};
        // The high bit marks a key as held down in the thread's keyboard state, which the
        // accelerator lookup reads.
        if (modifier) state[modifier] = 0x80;
        SetKeyboardState(state);
        host.ClearEvents();
        Send(modifier == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, key);
        EXPECT_EQ(host.Log({"OnCommand"}), offered(id, 1)) << key << ' ' << int{modifier};

        host.ClearEvents();
        host->ExecuteCommand(Bstr(command));
        PumpMessages();
        EXPECT_EQ(host.Log({"OnCommand"}), offered(id, 2));
    }
    SetKeyboardState(std::array<BYTE, 256>{}.data());
}

TEST_F(Input, ArrowKeysMoveTheViewAndBack)
{
    host.Run(L"ZOOMIN");
    const std::tuple<WPARAM, WPARAM, const wchar_t*> cases[] = {{VK_LEFT, VK_RIGHT, L"Left"}, {VK_UP, VK_DOWN, L"Top"}};
    for (const auto& [there, back, edge] : cases) {
        const double before = ViewEdge(edge);
        Send(WM_KEYDOWN, there);
        EXPECT_GT(std::abs(ViewEdge(edge) - before), 20) << edge;
        Send(WM_KEYDOWN, back);
        EXPECT_NEAR(ViewEdge(edge), before, 1) << edge;
    }
}

TEST_F(Input, ADroppedFileIsOpened)
{
    EXPECT_TRUE(GetWindowLongW(host.ViewWindow(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    Drop(L"C:\\no such file.zpx");
    EXPECT_EQ(host.Count("OnUnloadItem"), 0u);
    Drop(ProjectPath(L"samples\\office.zpx"));
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(host.PageName(), L"ground");
}

TEST_F(Input, ProgressIsReportedOnlyWhenItChangesAndDrawnAsTwoBars)
{
    host->_CndShowUiItem(Bstr(L"PROGRESS"), Variant(true), Variant(0), Variant(0));
    // A -1 leaves its bar as it is, and the event carries the first value plus 256 times the
    // second: 100 + 256 * 50 is 12900, then 25 + 256 * 50 is 12825. The third message changes
    // nothing and raises no event.
    Send(WM_VIEWERUI_PROGRESS, 0, -1, 50);
    Send(WM_VIEWERUI_PROGRESS, 0, 25, -1);
    Send(WM_VIEWERUI_PROGRESS, 0, 25, 50);
    PumpMessages();
    EXPECT_EQ(host.Log({"OnUpdateUiItem PROGRESS"}),
              (EventLog{"OnUpdateUiItem PROGRESS -1 12900", "OnUpdateUiItem PROGRESS -1 12825"}));

    const HWND bars = ChildWindowFromPointEx(host.ViewWindow(), {10, 10}, CWP_SKIPINVISIBLE);
    ASSERT_NE(bars, host.ViewWindow());
    // Each group of three points lies across the end of a bar, one at 50 and one at 25 percent.
    // The ends, 37 and 21, are 16 pixels apart. A COLORREF is written blue, green, red.
    const std::pair<POINT, COLORREF> pixels[] = {{{36, 2}, 0xFFD8B0}, {{37, 2}, 0}, {{38, 2}, 0xFFFFFF},
                                                 {{20, 7}, 0xFF3300}, {{21, 7}, 0}, {{22, 7}, 0xCCCCCC}};
    for (const auto& [point, color] : pixels) EXPECT_EQ(GetPixel(WindowDc(bars), point.x, point.y), color) << point.x;

    host->_CndShowUiItem(Bstr(L"PROGRESS"), Variant(false), Variant(0), Variant(0));
    PumpMessages();
    host.Veto("OnShowUiItem PROGRESS");
    host->_CndShowUiItem(Bstr(L"PROGRESS"), Variant(true), Variant(0), Variant(0));
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(bars));
}

TEST_F(Input, ClipboardChangesPassDownTheChainAlsoAfterAControlHasLeftIt)
{
    // A new clipboard viewer goes to the head of the chain, so last passes messages to middle and
    // middle to host. When middle goes, last has to be linked to host directly.
    auto middle = std::make_unique<ShellHost>();
    ShellHost last;
    middle.reset();
    host.Forget();
    SendMessageW(last.ViewWindow(), WM_DRAWCLIPBOARD, 0, 0);
    EXPECT_EQ(host.Log({"OnCommand"}), EventLog{"OnCommand 0 32897 0"});
}

} // namespace
} // namespace mivra
