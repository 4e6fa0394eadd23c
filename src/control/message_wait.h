#pragma once

#include <windows.h>

namespace mivra {

// Dispatches the thread's messages until the handle is signalled or closed. Answers true when it
// met WM_QUIT instead, which it leaves in the queue for the host's own loop.
bool PumpUntilSignalled(HANDLE handle);

} // namespace mivra
