#include "framework/window.h"

#include "framework/boundary.h"
#include "framework/module.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

namespace mivra {
namespace {

/// Windows keeps a library's classes after the library has gone, with window procedures that point nowhere.
class RegisteredClasses {
public:
    ~RegisteredClasses()
    {
        for (const std::wstring& name : names_) UnregisterClassW(name.c_str(), OwnModule());
    }

    void Ensure(const WindowClass& wanted, WNDPROC procedure)
    {
        const std::lock_guard lock(mutex_);
        if (!names_.insert(wanted.name).second) return;
        WNDCLASSW description{};
        description.style = wanted.style;
        description.lpfnWndProc = procedure;
        description.cbWndExtra = sizeof(void*);
        description.hInstance = OwnModule();
        description.hCursor = wanted.arrowCursor ? LoadCursorW(nullptr, IDC_ARROW) : nullptr;
        description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(wanted.background + 1));
        description.lpszClassName = wanted.name;
        RegisterClassW(&description);
    }

private:
    std::mutex mutex_;
    std::set<std::wstring> names_;
};

RegisteredClasses registeredClasses;

/// The messages whose result a dialog procedure returns itself.
bool IsAnsweredDirectly(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON;
}

} // namespace

/// Ties a window to its object. Running window procedures share it, so it outlives either of them.
struct Window::Binding : std::enable_shared_from_this<Binding> {
    enum class Kind { kOwn, kModeless, kModal, kSubclass };

    Window* object = nullptr;
    HWND window = nullptr;
    Kind kind = Kind::kOwn;
    int runningHandlers = 0;
    HWND destroyed = nullptr;

    /// The binding whose window is being created on this thread and has had no message yet.
    static inline thread_local Binding* nascent = nullptr;

    static constexpr int kOwnSlot = 0;

    static Binding* Find(HWND window, int slot)
    {
        auto* binding = reinterpret_cast<Binding*>(GetWindowLongPtrW(window, slot));
        if (binding || !nascent) return binding;
        binding = std::exchange(nascent, nullptr);
        binding->window = window;
        SetWindowLongPtrW(window, slot, reinterpret_cast<LONG_PTR>(binding));
        return binding;
    }

    void Unbind()
    {
        const HWND old = std::exchange(window, nullptr);
        if (kind == Kind::kSubclass)
            RemoveWindowSubclass(old, SubclassProcedure, reinterpret_cast<UINT_PTR>(this));
        else
            SetWindowLongPtrW(old, kind == Kind::kOwn ? kOwnSlot : DWLP_USER, 0);
    }

    /// `finish` turns the object's reply into the procedure's result, and may run the default processing.
    template <class Finish>
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam, Finish finish)
    {
        const auto self = shared_from_this();
        const ComPtr<IUnknown> owner = object->MessageOwner();
        ++runningHandlers;
        Reply reply = 0;
        OuterBoundary([&] { reply = object->OnMessage(message, wParam, lParam); });
        const LRESULT result = finish(reply);
        if (message == WM_NCDESTROY && window) {
            destroyed = window;
            Unbind();
        }
        if (--runningHandlers == 0 && destroyed && object)
            OuterBoundary([&] { object->OnFinalMessage(std::exchange(destroyed, nullptr)); });
        return result;
    }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const auto finish = [&](Reply reply) {
            return reply ? *reply : DefWindowProcW(window, message, wParam, lParam);
        };
        Binding* binding = Find(window, kOwnSlot);
        return binding ? binding->Deliver(message, wParam, lParam, finish) : finish(kUnhandled);
    }

    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Binding* binding = Find(window, DWLP_USER);
        if (!binding) return FALSE;
        return binding->Deliver(message, wParam, lParam, [&](Reply reply) -> LRESULT {
            if (!reply) return message == WM_INITDIALOG;
            if (IsAnsweredDirectly(message)) return *reply;
            SetWindowLongPtrW(window, DWLP_MSGRESULT, *reply);
            return TRUE;
        });
    }

    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                              DWORD_PTR)
    {
        return reinterpret_cast<Binding*>(id)->Deliver(message, wParam, lParam, [&](Reply reply) {
            return reply ? *reply : DefSubclassProc(window, message, wParam, lParam);
        });
    }
};

void AskForMouseLeave(HWND window)
{
    // Asked again at every move, the tracking would be set up anew each time, with calls into the window server.
    TRACKMOUSEEVENT tracked{sizeof tracked, TME_QUERY, nullptr, 0};
    if (TrackMouseEvent(&tracked) && tracked.hwndTrack == window && (tracked.dwFlags & TME_LEAVE)) return;
    TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, 0};
    TrackMouseEvent(&leave);
}

RECT ClientRectOf(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    return area;
}

RECT PlaceInParent(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void MoveTo(HWND window, const RECT& place)
{
    // A sibling that was moved first may have painted over the old place.
    SetWindowPos(window, nullptr, place.left, place.top, Width(place), Height(place),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

std::wstring WindowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

int DrawTextCopy(HDC dc, std::wstring_view text, RECT& area, UINT format)
{
    constexpr size_t kModifyRoom = 4;
    std::wstring copy(text);
    const int length = static_cast<int>(copy.size());
    copy.resize(copy.size() + kModifyRoom);
    return DrawTextW(dc, copy.data(), length, &area, format);
}

void CenterOverOwner(HWND window)
{
    const HWND owner = GetWindow(window, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT over = work, own{};
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &over);
    GetWindowRect(window, &own);
    const LONG x = std::min(over.left + (Width(over) - Width(own)) / 2, work.right - Width(own));
    const LONG y = std::min(over.top + (Height(over) - Height(own)) / 2, work.bottom - Height(own));
    SetWindowPos(window, nullptr, std::max(x, work.left), std::max(y, work.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Window::Window() : binding_(std::make_shared<Binding>())
{
    binding_->object = this;
}

Window::~Window()
{
    binding_->object = nullptr;
    const HWND window = binding_->window;
    if (!window) return;
    binding_->Unbind();
    if (binding_->kind == Binding::Kind::kModal)
        EndDialog(window, 0);
    else if (binding_->kind != Binding::Kind::kSubclass)
        DestroyWindow(window);
}

HWND Window::Handle() const
{
    return binding_->window;
}

HWND Window::Create(const WindowClass& windowClass, HWND parent, const RECT& place, DWORD style, DWORD extendedStyle,
                    const wchar_t* title, UINT id)
{
    if (Exists()) return nullptr;
    registeredClasses.Ensure(windowClass, Binding::WindowProcedure);
    binding_->kind = Binding::Kind::kOwn;
    const ScopeExit forget([] { Binding::nascent = nullptr; });
    Binding::nascent = binding_.get();
    return CreateWindowExW(extendedStyle, windowClass.name, title, style, place.left, place.top, Width(place),
                           Height(place), parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), OwnModule(),
                           nullptr);
}

HWND Window::CreateFromTemplate(UINT templateId, HWND parent, LPARAM parameter)
{
    if (Exists()) return nullptr;
    binding_->kind = Binding::Kind::kModeless;
    const ScopeExit forget([] { Binding::nascent = nullptr; });
    Binding::nascent = binding_.get();
    return CreateDialogParamW(ResourceInstance(), MAKEINTRESOURCEW(templateId), parent, Binding::DialogProcedure,
                              parameter);
}

bool Window::Subclass(HWND window)
{
    if (Exists()) return false;
    if (!SetWindowSubclass(window, Binding::SubclassProcedure, reinterpret_cast<UINT_PTR>(binding_.get()), 0))
        return false;
    binding_->kind = Binding::Kind::kSubclass;
    binding_->window = window;
    return true;
}

void Window::Destroy()
{
    if (Exists()) DestroyWindow(Handle());
}

Reply Window::OnMessage(UINT, WPARAM, LPARAM)
{
    return kUnhandled;
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    return binding_->kind == Binding::Kind::kSubclass ? DefSubclassProc(Handle(), message, wParam, lParam)
                                                      : DefWindowProcW(Handle(), message, wParam, lParam);
}

INT_PTR Dialog::DoModal(HWND owner, LPARAM parameter)
{
    if (Exists()) return -1;
    binding_->kind = Binding::Kind::kModal;
    const ScopeExit forget([] { Binding::nascent = nullptr; });
    Binding::nascent = binding_.get();
    return DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(templateId_), owner, Binding::DialogProcedure,
                           parameter);
}

void Dialog::End(INT_PTR result)
{
    if (binding_->kind == Binding::Kind::kModal)
        EndDialog(Handle(), result);
    else
        Destroy();
}

Reply Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    if (message != WM_COMMAND || (id != IDOK && id != IDCANCEL) || binding_->kind != Binding::Kind::kModal)
        return kUnhandled;
    End(id);
    return 0;
}

} // namespace mivra
