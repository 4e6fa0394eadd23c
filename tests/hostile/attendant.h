#pragma once

#include "framework/handles.h"

#include <atomic>
#include <string>
#include <thread>

namespace mivra {

/// Looks after a test that cannot know what its calls will set off. Declines this thread's dialogs and menus, keeps
/// the shell from starting programs, lends the user a scratch registry, and ends the process when the test hangs.
class Attendant : Immovable {
public:
    Attendant();
    ~Attendant();

    /// Tells the attendant that the test is getting on, and what to name should it get no further.
    void Begin(std::string step);
    int DialogsDeclined() const { return dialogsDeclined_; }

private:
    static void CALLBACK OnIdle(HWND, UINT, UINT_PTR, DWORD);
    void Watch();

    UniqueKey registry_;
    UINT_PTR timer_;
    int dialogsDeclined_ = 0;
    std::atomic<std::shared_ptr<std::string>> step_;
    UniqueHandle finished_;
    std::thread watchdog_;
};

} // namespace mivra
