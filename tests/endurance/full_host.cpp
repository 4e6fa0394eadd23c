/*
 * Runs the viewer control in a host window with its navigation page bound, and lets tests click,
 * drag, run commands and wait. The FullHost constructor activates the control, finds the
 * navigation window and waits for its page; after that the pane lookups start from navigator_.
 * AgreeableUser and Watchdog work by timers while they live. The first depends on this thread
 * dispatching messages, the second on a timer queue's own thread, so it still fires when this
 * thread hangs.
 */
#include "tests/endurance/full_host.h"

#include "panes/page_element.h"
#include "resources/ids/navigator.h"
#include "resources/ids/shell.h"
#include "support/viewer_access.h"
#include "support/viewer_state.h"

namespace mivra {
namespace {

// EnumThreadWindows passes over child windows, so these are top-level ones. The list is complete
// before a caller acts on it, and windows may come and go while the caller walks it.
std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    const auto add = [](HWND window, LPARAM list) CALLBACK -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// A timer procedure runs wherever this thread dispatches messages, and so also inside the modal
// loop of a dialog or menu whose opener is still waiting.
void CALLBACK AnswerDialogs(HWND, UINT, UINT_PTR, DWORD)
{
    EndMenu();
    for (const HWND window : ThreadWindows()) {
        // A modal dialog disables its owner, so this test passes over the owner and reaches the
        // dialog in front.
        if (!IsWindowVisible(window) || !IsWindowEnabled(window)) continue;
        // The clicks are posted, so this procedure returns before a dialog acts on them. A window
        // that has both buttons gets OK first.
        for (const int id : {IDOK, IDC_PREF_APPLY})
            if (const HWND button = GetDlgItem(window, id))
                PostMessageW(window, WM_COMMAND, id, reinterpret_cast<LPARAM>(button));
    }
}

} // namespace

// Near and Far, like Here and There, let a click either stay on the first sheet or lead to sheet
// b. Sheet c is the target of the link.
const std::string_view kRichDocument = R"(<zpx version="1">
  <property name="title" value="Rich"/>
  <bookmark title="Here" href="#Left"/>
  <bookmark title="There" href="?doctype=mivra&amp;page=b&amp;view=Corner"/>
  <sheet id="a" name="Alpha" width="200" height="150">
    <property name="Scale" value="1:50"/>
    <view name="Left" x="0" y="0" width="100" height="75"/>
    <view name="Right" x="100" y="75" width="100" height="75"/>
    <object id="Door"><property name="Width" value="950"/></object>
    <link layer="Links" href="?doctype=mivra&amp;page=c" description="On"><path d="M20,45 h60 v60 h-60 z"/></link>
    <node layer="Doors" object="Door"><path d="M120,45 h60 v60 h-60 z"/></node>
    <text x="10" y="20" font-family="No Such Font">Plan</text>
    <markup id="Near" x="0" y="100" width="50" height="50">
      <property name="Author" value="Me"/><path d="M5,130 h9 v9 z"/>
    </markup>
  </sheet>
  <sheet id="b" name="Beta" width="200" height="150">
    <view name="Corner" x="0" y="0" width="50" height="50"/>
    <path layer="Walls" d="M5,5 h90 v90 z"/>
    <markup id="Far" status="Done"><path d="M5,130 h9 v9 z"/></markup>
  </sheet>
  <sheet id="c" name="Gamma" width="200" height="150"><path d="M5,5 h90 v90 z"/></sheet>
</zpx>)";

FullHost::FullHost(bool services) : RecordingHost({.activate = false, .services = services})
{
    // The base is built with activate = false, which leaves room to set the name before the
    // control starts.
    Services().productName = L"Vantreel Endurance Test";
    ThrowIfFailed(Activate());
    // The check of the owner tells this host's navigation window from that of another host on the
    // same thread.
    for (const HWND window : ThreadWindows())
        if (GetDlgItem(window, IDC_NAVIGATION_BROWSER) && GetWindow(window, GW_OWNER) == TopWindow())
            navigator_ = window;

    // The window polls for its page, and need not be left to wait for its timer.
    SetTimer(navigator_, 0, USER_TIMER_MINIMUM, nullptr);
    // The page counts as bound once this cell is displayed as a block.
    const auto bound = [&] {
        return TextOf(PageElement(Element(L"ThumbnailCell")).Child(L"style").Get(L"display")) == L"block";
    };
    EXPECT_TRUE(PumpUntil(bound));
}

void FullHost::ShowNavigator() const
{
    Run(L"NAVIGATION", kSwitchOn);
}

Variant FullHost::Element(const wchar_t* id) const
{
    const PageElement browser(ControlSite::ControlIn(GetDlgItem(navigator_, IDC_NAVIGATION_BROWSER)));
    return browser.Child(L"Document").Ask(L"getElementById", {id});
}

// Goes from the page element to the object in it, then to that object's window and the item
// inside. Without a window the result is null.
HWND FullHost::PaneItem(const wchar_t* paneId, int item) const
{
    HWND window = nullptr;
    if (const auto pane = ObjectOf<IOleWindow>(PageElement(Element(paneId)).Get(L"object"))) pane->GetWindow(&window);
    return GetDlgItem(window, item);
}

void FullHost::ClickPageElement(const wchar_t* id) const
{
    EXPECT_TRUE(PageElement(Element(id)).Call(L"click"));
}

// The message is sent, not posted, so it has been handled on return. The control is looked up anew
// for each message, because handling the one before may have closed it.
void FullHost::Mouse(UINT message, POINT point, WPARAM keys) const
{
    if (Viewer()) SendMessageW(ViewWindow(), message, keys, MAKELPARAM(point.x, point.y));
}

// From (320,60) to (400,90) the pointer passes through (360,75). With equal points this is a
// click.
void FullHost::Drag(POINT from, POINT to) const
{
    Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to);
}

void FullHost::Run(const wchar_t* command, long argument) const
{
    if (Viewer()) Viewer()->ExecuteCommandEx(Bstr(command), argument);
    PumpMessages();
}

// Messages are pumped before the state is read, so that work which was merely posted gets a chance
// to start.
bool FullHost::WaitUntilIdle() const
{
    constexpr ULONG kBusy = VIEWER_STATE_LOADING_DOCUMENT | VIEWER_STATE_LOADING_PAGE | VIEWER_STATE_PRINTING;
    return PumpUntil([&] {
        PumpMessages();
        return !Viewer() || !ViewerState::IsInState(Viewer(), kBusy);
    });
}

// Without a window the system chooses the timer's id, which the destructor needs.
AgreeableUser::AgreeableUser() : timer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, AnswerDialogs)) {}

AgreeableUser::~AgreeableUser()
{
    KillTimer(nullptr, timer_);
}

// The timer reads the characters of step_ from another thread, so step_ must stay unchanged while
// the timer lives.
Watchdog::Watchdog(std::string step) : step_(std::move(step))
{
    constexpr DWORD kLimitMs = 60'000, kEmulatedLimitMs = 300'000;
    const auto bark = [](void* step, BOOLEAN) CALLBACK {
        printf("Hang in: %s\n", static_cast<const char*>(step));
        // Ends the process without running destructors or detach code, which might wait for the
        // hung thread.
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    };
    CreateTimerQueueTimer(&timer_, nullptr, bark, step_.data(), IsEmulated() ? kEmulatedLimitMs : kLimitMs, 0,
                          WT_EXECUTEINTIMERTHREAD);
}

Watchdog::~Watchdog()
{
    // INVALID_HANDLE_VALUE waits for a callback that is already running, so step_ is not freed
    // beneath it.
    DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
}

std::vector<std::wstring> LoadedLibraries()
{
    std::vector<std::wstring> names{L"MivraViewer.dll", L"MivraModel.dll", L"MivraRenderer.dll", L"MivraHelpers.dll",
                                    L"MivraBrowser.dll"};
    // GetModuleHandleW neither loads a library nor adds a reference, so asking changes nothing.
    std::erase_if(names, [](const std::wstring& name) { return !GetModuleHandleW(name.c_str()); });
    return names;
}

void ExpectNoLiveObjects()
{
    for (const std::wstring& library : LoadedLibraries()) {
        const auto canUnload = FindExport<HRESULT WINAPI()>(GetModuleHandleW(library.c_str()), "DllCanUnloadNow");
        // A reader that was told to stop ends in its own time.
        EXPECT_TRUE(PumpUntil([&] { return canUnload() == S_OK; })) << library << " has objects left";
    }
}

// The default serves only a variable that is absent. Text without a leading number gives 0.
unsigned NumberFromEnvironment(const char* name, unsigned otherwise)
{
    const char* text = std::getenv(name);
    return text ? std::strtoul(text, nullptr, 10) : otherwise;
}

} // namespace mivra
