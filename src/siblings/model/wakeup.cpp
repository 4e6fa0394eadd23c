/*
 * Posts a private message to a message-only window, whose handler then calls the action on the
 * thread that created the window.
 */
#include "siblings/model/wakeup.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

constexpr WindowClass kWakeupClass{L"MivraModelWakeup", 0, WindowClass::kNoBackground};
constexpr UINT kWakeupMessage = WM_APP;

} // namespace

HWND Wakeup::Target()
{
    // The first caller creates the window, so its thread has to run a message loop.
    if (!Exists() && !Create(kWakeupClass, HWND_MESSAGE, {}, 0)) throw ComError{LastErrorResult()};
    return Handle();
}

void Wakeup::Post(HWND target)
{
    PostMessageW(target, kWakeupMessage, 0, 0);
}

Reply Wakeup::OnMessage(UINT message, WPARAM, LPARAM)
{
    if (message != kWakeupMessage) return kUnhandled;
    // The action may destroy this object.
    const std::function<void()> action = action_;
    action();
    return 0;
}

} // namespace mivra
