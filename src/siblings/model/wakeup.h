#pragma once

#include <functional>

#include "framework/window.h"

namespace mivra {

// Has an action called from the message loop of the thread that first asks for it.
class Wakeup : private Window {
public:
    explicit Wakeup(std::function<void()> action) : action_(std::move(action)) {}

    void Post() { Post(Target()); }
    // For another thread to post to, for as long as this object lives.
    HWND Target();
    static void Post(HWND target);
    // Drops the calls that are on their way and frees the window until it is needed again.
    void Cancel() { Destroy(); }

private:
    Reply OnMessage(UINT message, WPARAM, LPARAM) override;

    std::function<void()> action_;
};

} // namespace mivra
