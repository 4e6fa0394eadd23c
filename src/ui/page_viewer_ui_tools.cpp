/*
 * Creates the tools that handle input and reaches them through a stack, whose current entry gets
 * the mouse and key events. SelectTool replaces the current tool for good, while transient tools
 * are pushed by the input handlers and removed through PopTool.
 */
#include "ui/page_viewer_ui.h"

#include "control/page_viewer.h"
#include "support/ui_item_names.h"

namespace mivra {

ComPtr<ITool2> CVnPageViewerUI::CurrentTool() const
{
    return tools_ ? tools_->Current() : nullptr;
}

ComPtr<ITool2> CVnPageViewerUI::CreateTool(const wchar_t* progId, bool transient)
{
    if (!Exists()) return nullptr;
    const auto tool = CreateInstance<ITool2>(progId);
    // A tool that cannot be initialised is dropped, so callers need only test for null, which also
    // covers a missing window or a class that cannot be created.
    if (!tool || FAILED(tool->Init(Variant::Pointer(ResourceInstance()), Variant::Pointer(&control_),
                                   control_.Transmitter(), ToVariantBool(transient), Variant::Pointer(canvas_))))
        return nullptr;
    return tool;
}

void CVnPageViewerUI::SelectTool(const wchar_t* progId, std::wstring_view command)
{
    const auto tool = CreateTool(progId, false);
    if (!tool) return;
    tools_->Replace(tool);
    // Reached only once the new tool is in place; a failed creation leaves both the old tool and
    // the command as they were.
    SetCommandToggle(command, true);
}

void CVnPageViewerUI::SelectPanTool()
{
    SelectTool(kPanToolProgId, UiItem::kPan);
}

void CVnPageViewerUI::SelectInitialTool()
{
    // The window is checked first, so a call made too early does not use up the single choice.
    if (!Exists() || std::exchange(initialToolChosen_, true)) return;
    const std::wstring progId = toolRegistry_->FindProgID(L"PanTool");
    if (progId.empty()) return;
    // The document's load has already put a pan tool in place; a second would leave two permanent entries.
    if (tools_->Current())
        SetCommandToggle(UiItem::kPan, true);
    else
        SelectTool(progId.c_str(), UiItem::kPan);
}

void CVnPageViewerUI::PopTool(ITool2* tool)
{
    // Handlers may have changed the stack while the tool worked, so it is popped only if it is
    // still the current one.
    if (tools_->Current() == tool) tools_->Pop();
}

} // namespace mivra
