#pragma once

#include <vector>

#include "framework/com_ptr.h"
#include "idl/renderer.h"
#include "idl/tools.h"

namespace mivra {

/// The permanent tool at the bottom, with the transient tools of a gesture above it. Only the top
/// tool is active; those below stay entered.
class ToolStack final : public IViewDecorator {
public:
    ToolStack() = default;
    ToolStack(const ToolStack&) = delete;
    ToolStack& operator=(const ToolStack&) = delete;
    ~ToolStack() { PopAll(); }

    /// Borrowed, and null when the stack is empty. Take a reference before calling the tool: whatever
    /// it sets off may replace it.
    ITool2* Current() const { return tools_.empty() ? nullptr : tools_.back().Get(); }

    /// Whether the current tool is in the middle of a drag.
    bool IsCurrentActive() const;

    void Push(ITool2* tool);
    void Pop();
    void PopAll();

    /// Swaps the top tool for this one: the permanent tool when it is the only entry. During a gesture it swaps the
    /// gesture's tool, and the permanent one stays below.
    void Replace(ITool2* tool);

    /// Lets a tool in the middle of a drag draw again what a repaint has wiped.
    void STDMETHODCALLTYPE DrawOverView() override;

private:
    std::vector<ComPtr<ITool2>> tools_;
};

/// Tools answer with a 16-bit boolean inside a BOOL, so that 1 is not true.
constexpr bool IsToolTrue(BOOL answer)
{
    return static_cast<VARIANT_BOOL>(answer) == VARIANT_TRUE;
}

} // namespace mivra
