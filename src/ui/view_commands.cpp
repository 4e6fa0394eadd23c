#include "ui/command_callbacks.h"

#include "control/page_viewer.h"
#include "print/print_manager.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"
#include "tools/view_command.h"
#include "ui/page_viewer_ui.h"

namespace mivra::Commands {
namespace {

HRESULT SelectTool(CommandCall& call, const wchar_t* progId, ConstBstr command)
{
    if (call.control.CurrentPage()) call.ui.SelectTool(progId, command);
    return S_OK;
}

/// Runs one operation on a tool that is on the stack for just that long.
HRESULT StepTool(CommandCall& call, const wchar_t* progId, decltype(&ITool2::OnPlus) step, short increment)
{
    if (const auto tool = call.control.CurrentPage() ? call.ui.CreateTool(progId, false) : nullptr) {
        call.control.Tools().Push(tool);
        const ScopeExit pop([&] { call.ui.PopTool(tool); });
        (tool.Get()->*step)(increment);
    }
    return S_OK;
}

HRESULT Pan(CommandCall& call, decltype(&ITool2::OnPlus) arrow)
{
    return StepTool(call, kPanToolProgId, arrow, call.control.Settings().panIncrement);
}

HRESULT StepThroughHistory(CVnPageViewer& control, bool forward)
{
    if (!control.CurrentPage()) return S_OK;
    return TransmitCommand(control.Transmitter(), CLSID_CViewHistoryCmd, {Variant::Pointer(&control), forward ? 1 : 0});
}

} // namespace

HRESULT SelectPanTool(CommandCall& call)
{
    return SelectTool(call, kPanToolProgId, UiItem::kPan);
}

HRESULT SelectZoomTool(CommandCall& call)
{
    return SelectTool(call, kZoomToolProgId, UiItem::kZoom);
}

HRESULT SelectZoomRectTool(CommandCall& call)
{
    return SelectTool(call, kZoomRectToolProgId, UiItem::kZoomRect);
}

HRESULT SelectSelectTool(CommandCall& call)
{
    if (const auto selection = call.control.CurrentPage().As<IVnPageSelection>()) {
        selection->put_AllHighlighted(VARIANT_FALSE);
        selection->put_AllHidden(VARIANT_FALSE);
    }
    if (ComCollection::GetCount(call.control.GetPageObjectNodes()) == 0) return S_OK;
    return SelectTool(call, kSelectToolProgId, UiItem::kSelect);
}

HRESULT RunStandardTool(CommandCall& call)
{
    constexpr ConstBstr kTools[] = {UiItem::kPan,         UiItem::kZoom,         UiItem::kZoomRect,
                                    UiItem::kFitToWindow, UiItem::kPreviousView, UiItem::kNextView};
    const bool known = call.argument >= 0 && call.argument < std::ssize(kTools);
    call.control.ExecuteCommand(known ? kTools[call.argument] : L""_bstr);
    return S_OK;
}

HRESULT PanUp(CommandCall& call)
{
    return Pan(call, &ITool2::OnUpArrow);
}

HRESULT PanDown(CommandCall& call)
{
    return Pan(call, &ITool2::OnDownArrow);
}

HRESULT PanRight(CommandCall& call)
{
    return Pan(call, &ITool2::OnRightArrow);
}

HRESULT PanLeft(CommandCall& call)
{
    return Pan(call, &ITool2::OnLeftArrow);
}

HRESULT ZoomIn(CommandCall& call)
{
    return StepTool(call, kZoomToolProgId, &ITool2::OnPlus, call.control.Settings().zoomIncrement);
}

HRESULT ZoomOut(CommandCall& call)
{
    return StepTool(call, kZoomToolProgId, &ITool2::OnMinus, call.control.Settings().zoomIncrement);
}

HRESULT FitToWindow(CommandCall& call)
{
    CVnPageViewer& control = call.control;
    if (!control.CurrentPage()) return S_OK;
    // The tool is left alone when there is nothing to run.
    const auto command = MakeCommand(CLSID_CFitToWindowCmd, {Variant::Pointer(control.Canvas())});
    if (!command) return E_FAIL;

    const auto tool = call.ui.CurrentTool();
    if (tool) tool->Deactivate();
    const ScopeExit reactivate([&] {
        if (tool && tool.Get() == control.Tools().Current()) tool->Activate();
    });
    if (const HRESULT result = TransmitCommand(control.Transmitter(), command); FAILED(result)) return result;
    control.InvalidateCanvas();
    control.SetHostDirty();
    control._SaveHistory();
    return S_OK;
}

HRESULT PreviousView(CommandCall& call)
{
    return StepThroughHistory(call.control, false);
}

HRESULT NextView(CommandCall& call)
{
    return StepThroughHistory(call.control, true);
}

HRESULT ViewInNewWindow(CommandCall& call)
{
    if (!call.control.CurrentPage()) return S_OK;
    return TransmitCommand(call.control.Transmitter(), CLSID_CViewNewWindowCmd, {Variant::Pointer(&call.control)});
}

HRESULT GoToSheet(CommandCall& call, SheetStep step)
{
    CVnPageViewer& control = call.control;
    double currentKey = 0;
    long position = -1;
    if (step == SheetStep::Previous || step == SheetStep::Next) {
        const auto page = control.CurrentPage();
        if (!page) return S_OK;
        if (const HRESULT result = page->get_Order(&currentKey); FAILED(result)) {
            call.handled = false;
            return result;
        }
        // At either end the current sheet is displayed again.
        position = control.GetCurrentPageIndex();
    }

    std::vector<double> keys;
    CompleteOrderKeys(control.Pages(), keys);
    if (const auto found = FindSheet(step, keys, currentKey)) position = static_cast<long>(*found);
    if (position < 0 || position >= std::ssize(keys)) return S_OK;
    control.put_Page(Variant(position + 1));
    control._SaveHistory();
    return S_OK;
}

HRESULT Reload(CommandCall& call)
{
    CVnPageViewer& control = call.control;
    const auto page = control.CurrentPage();
    Bstr name;
    if (!page || FAILED(page->get_Name(name.Put()))) return S_FALSE;

    // The host is asked before anything is thrown away, so that its veto changes nothing.
    control.SetHostDirty();
    if (control.FireOnUnloadItem(UiItem::kSheet, Variant(), page)) return S_FALSE;
    if (!call.ui.Exists() || page.Get() != control.CurrentPage().Get()) return S_FALSE;

    control.SetState(VIEWER_STATE_LOADING_PAGE);
    control._AbortPageLoad();
    if (MivraScene* scene = control.GetScene()) scene->Clear();
    return control._DisplayPage(name);
}

HRESULT Copy(CommandCall& call)
{
    CPrintMan* const printing = call.control.PrintManager();
    return printing ? printing->CopyToClipboard() : E_FAIL;
}

HRESULT QuickPrint(CommandCall& call)
{
    call.control.QuickPrint();
    return S_OK;
}

HRESULT Abort(CommandCall& call)
{
    return call.control._AbortDocumentLoad(VARIANT_FALSE);
}

HRESULT AbortPage(CommandCall& call)
{
    return call.control._AbortPageLoad();
}

} // namespace mivra::Commands
