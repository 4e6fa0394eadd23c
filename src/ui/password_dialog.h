#pragma once

#include "framework/bstr.h"
#include "framework/window.h"

namespace mivra {

/// Ends with IDOK when the user confirms.
class CPasswordDialog : public Dialog {
public:
    CPasswordDialog();

    /// The only copy of what was typed, for the caller to wipe.
    Bstr TakePassword() { return std::move(password_); }

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Bstr password_;
};

} // namespace mivra
