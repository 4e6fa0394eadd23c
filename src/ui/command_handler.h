#pragma once

#include "framework/dispatch.h"
#include "idl/shell.h"

namespace mivra {

class CVnPageViewer;
class CVnPageViewerUI;

/// One run of a built-in command.
struct CommandCall {
    CVnPageViewer& control;
    CVnPageViewerUI& ui;
    /// The value given to ExecuteCommandEx.
    long argument;
    /// A callback clears this to leave the command to the row's next handler.
    bool handled = true;
};

using CommandCallback = HRESULT (*)(CommandCall& call);

/// A built-in callback as the first handler of its command.
class CVnMivraViewerCommandHandler : public ComObject<Dual<IVnMivraViewerCommandHandler>> {
public:
    explicit CVnMivraViewerCommandHandler(CommandCallback callback = nullptr) : callback_(callback) {}

    STDMETHODIMP Execute(IDispatch* viewer, VARIANT wParam, VARIANT lParam, VARIANT_BOOL* handled) override;

private:
    CommandCallback callback_;
};

} // namespace mivra
