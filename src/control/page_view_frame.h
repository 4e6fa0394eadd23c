#pragma once

#include "framework/window.h"

namespace mivra {

// Lies between the control window and the UI window, and stretches the latter over itself.
class CVnPageViewFrame : public Window {
public:
    HWND Create(HWND parent, const RECT& place);

    HWND Client() const { return client_; }
    void SetClient(HWND client) { client_ = client; }

    // Takes the size from the lParam of a WM_SIZE, the frame's own or the control window's.
    void OnSize(LPARAM size);

private:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND client_ = nullptr;
};

} // namespace mivra
