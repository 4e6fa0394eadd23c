#pragma once

#include "framework/com_ptr.h"
#include "framework/handles.h"

#include <memory>
#include <optional>
#include <string>

namespace mivra {

constexpr int Width(const RECT& area)
{
    return area.right - area.left;
}

constexpr int Height(const RECT& area)
{
    return area.bottom - area.top;
}

/// The signed coordinates of a mouse message.
constexpr POINT PointOf(LPARAM lParam)
{
    return {static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

RECT ClientRectOf(HWND window);
/// The window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND window);
void MoveTo(HWND window, const RECT& place);
std::wstring WindowText(HWND window);
/// DrawTextW on a copy of the text that has room for the ellipsis that DT_MODIFYSTRING writes into it.
int DrawTextCopy(HDC dc, std::wstring_view text, RECT& area, UINT format);
/// Over the owner's top-level window, or the screen; kept inside the monitor's work area.
void CenterOverOwner(HWND window);
/// The window gets WM_MOUSELEAVE once the pointer leaves it; asked for again after each one.
void AskForMouseLeave(HWND window);

/// The result of a message; kUnhandled leaves it to the default processing.
using Reply = std::optional<LRESULT>;
inline constexpr std::nullopt_t kUnhandled = std::nullopt;

/// Registered on first use and unregistered with the library.
struct WindowClass {
    const wchar_t* name;
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    /// A COLOR_ index, or kNoBackground.
    int background = COLOR_WINDOW;
    /// False for a window that sets its own cursor.
    bool arrowCursor = true;

    static constexpr int kNoBackground = -1;
};

/// An object that receives the messages of one window: its own, a dialog, or one that it subclasses.
///
/// Handlers run inside a boundary; one that fails answers 0. The object may be deleted inside a handler as long as
/// that handler touches no member afterwards. The destructor destroys an own window and lets go of a subclassed one,
/// without calling any handler: a class that needs WM_DESTROY calls Destroy in its own destructor.
class Window {
public:
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    /// Null before creation and after WM_NCDESTROY.
    HWND Handle() const;
    bool Exists() const { return Handle() != nullptr; }
    HWND Item(int id) const { return GetDlgItem(Handle(), id); }

    HWND Create(const WindowClass& windowClass, HWND parent, const RECT& place, DWORD style, DWORD extendedStyle = 0,
                const wchar_t* title = nullptr, UINT id = 0);
    /// A modeless dialog from a template of the resource instance. Replies are message results here too.
    HWND CreateFromTemplate(UINT templateId, HWND parent, LPARAM parameter = 0);
    bool Subclass(HWND window);
    void Destroy();

protected:
    virtual Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    /// After WM_NCDESTROY, once no handler of this window is running any more.
    virtual void OnFinalMessage(HWND) {}

    /// A COM object that stays referenced while a handler runs.
    virtual ComPtr<IUnknown> MessageOwner() { return nullptr; }

    /// The default processing of an own or a subclassed window, for a handler that acts after it.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class Dialog;
    struct Binding;
    std::shared_ptr<Binding> binding_;
};

/// A dialog from a template of the resource instance. Unhandled, IDOK and IDCANCEL end a modal one.
class Dialog : public Window {
public:
    explicit Dialog(UINT templateId) : templateId_(templateId) {}

    HWND Create(HWND parent, LPARAM parameter = 0) { return CreateFromTemplate(templateId_, parent, parameter); }
    /// Answers what End was given; 0 or less when the dialog could not be shown or was destroyed.
    INT_PTR DoModal(HWND owner, LPARAM parameter = 0);
    /// Ends a modal dialog and destroys a modeless one.
    void End(INT_PTR result);

    bool IsChecked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) { CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED); }

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT templateId_;
};

} // namespace mivra
