/*
 * Moves tools through enter, activate, deactivate and exit as they are stacked and removed,
 * holding a reference to each tool during its calls.
 */
#include "tools/tool_stack.h"

namespace mivra {

bool ToolStack::IsCurrentActive() const
{
    BOOL active = FALSE;
    return Current() && SUCCEEDED(Current()->IsActive(&active)) && IsToolTrue(active);
}

void ToolStack::Push(ITool2* tool)
{
    const ComPtr<ITool2> pushed(tool);
    if (const ComPtr<ITool2> below{Current()}) below->Deactivate();
    tools_.push_back(pushed);
    pushed->OnEnter();
    pushed->Activate();
}

void ToolStack::Pop()
{
    if (const ComPtr<ITool2> popped{Current()}) {
        popped->Deactivate();
        popped->OnExit();
        // Removed by identity, not position, since the calls above may have changed what is on
        // top.
        std::erase_if(tools_, [&](const auto& tool) { return tool.Get() == popped.Get(); });
    }
    if (const ComPtr<ITool2> uncovered{Current()}) uncovered->Activate();
}

void ToolStack::PopAll()
{
    while (!tools_.empty()) Pop();
}

void ToolStack::Replace(ITool2* tool)
{
    // Keeps the new tool alive through Pop, which may release the stack's last reference to it.
    const ComPtr<ITool2> next(tool);
    Pop();
    Push(next.Get());
}

void ToolStack::DrawOverView()
{
    if (IsCurrentActive()) Current()->OnDraw();
}

} // namespace mivra
