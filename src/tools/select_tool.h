#pragma once

#include "tools/hyperlink_tracker.h"
#include "tools/tool.h"

#include <optional>

namespace mivra {

/// Reports the object under the pointer to the control, and has it selected on a click. Links come first.
class CSelectTool : public Tool {
public:
    CSelectTool() : Tool(CLSID_CSelectTool) {}

    STDMETHODIMP OnExit() override;
    STDMETHODIMP OnLeftButtonDown(long x, long y) override;
    STDMETHODIMP OnLeftButtonUp(long x, long y) override;
    STDMETHODIMP OnMouseMove(long x, long y) override;

private:
    void Prepare(HMODULE resources) override;
    HCURSOR CurrentCursor() const override { return overObject_ ? objectCursor_ : normalCursor_; }
    void Hover(CVnPageViewer& viewer, const ComPtr<IVnPageObjectNode>& node);

    HCURSOR normalCursor_ = nullptr;
    HCURSOR objectCursor_ = nullptr;
    std::optional<HyperlinkTracker> links_;
    ComPtr<IVnPageObjectNode> hovered_;
    bool overObject_ = false;
};

} // namespace mivra
