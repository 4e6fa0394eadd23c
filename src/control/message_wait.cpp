#include "control/message_wait.h"

namespace mivra {

bool PumpUntilSignalled(HANDLE handle)
{
    // Everything but raw input, which Windows 2000 and earlier refuse in the mask.
    constexpr DWORD kWakeMask = QS_KEY | QS_MOUSE | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY;
    do {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (message.message == WM_QUIT) {
                PostMessageW(message.hwnd, WM_QUIT, message.wParam, message.lParam);
                return true;
            }
            DispatchMessageW(&message);
        }
    } while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, kWakeMask) == WAIT_OBJECT_0 + 1);
    return false;
}

} // namespace mivra
