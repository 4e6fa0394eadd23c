/*
 * Carries out view history and new window commands by requesting services from the host through
 * the viewer's service handler. Both fail without a control, a live viewer or a handler. The
 * history command runs one path for both directions, driven by a HistoryStep, and then brings the
 * control's buttons, document name and display into line with the host.
 */
#include "tools/host_commands.h"

#include "control/page_viewer.h"
#include "support/ui_item_names.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

// What differs between back and forward. The members take their types from the back variant, so
// the forward methods must have the same signatures.
struct HistoryStep {
    decltype(&IVnViewer::_GoBack) go;
    decltype(&IVnViewHistory::get_AtStart) reachedLimit;
    ConstBstr command;
    ConstBstr oppositeCommand;
};

constexpr HistoryStep kBack{&IVnViewer::_GoBack, &IVnViewHistory::get_AtStart, UiItem::kPreviousView,
                            UiItem::kNextView};
constexpr HistoryStep kForward{&IVnViewer::_GoForward, &IVnViewHistory::get_AtEnd, UiItem::kNextView,
                               UiItem::kPreviousView};

void EnableCommandsAfter(const HistoryStep& step, CVnPageViewerUI& ui, IVnViewHistory* history)
{
    // Needs no history object: after a step there is a view to return to in the other direction.
    ui.SetCommandEnabled(step.oppositeCommand, true);
    if (!history) return;
    VARIANT_BOOL atLimit = VARIANT_FALSE;
    (history->*step.reachedLimit)(&atLimit);
    // Stepping back turns off kPreviousView once AtStart is true, and stepping forward turns off
    // kNextView once AtEnd is.
    ui.SetCommandEnabled(step.command, atLimit != VARIANT_TRUE);
}

} // namespace

bool CViewHistoryCmd::Run()
{
    auto* control = PointerParam<CVnPageViewer>(ViewHistoryCmd_Param_Control);
    const auto direction = IntegerParam(ViewHistoryCmd_Param_Direction);
    // Tests whether a direction was given, not its value, so 0 gets through and means back; other
    // values mean forward.
    if (!control || !direction) return false;
    const ViewerScope viewer(*control);
    const auto handler = viewer ? viewer->ServiceHandler() : nullptr;
    Variant history;
    // Comes before the step, so a host without a history service makes the command fail with
    // nothing changed.
    if (!handler || FAILED(handler->RequestService(HOST_SERVICE_HISTORY, history.Put()))) return false;

    const HistoryStep& step = *direction == 0 ? kBack : kForward;
    (viewer->Automation()->*step.go)();
    if (viewer->Ui()) EnableCommandsAfter(step, *viewer->Ui(), ObjectOf<IVnViewHistory>(history));

    // The step may have led into another document.
    Bstr path;
    // The handler itself is asked for IVnViewer; if it has none or gives no path, the document
    // name stays as it is.
    if (const auto host = handler.As<IVnViewer>(); host && SUCCEEDED(host->get_SourcePath(path.Put())))
        viewer->put__DocumentName(path);
    if (viewer->Exists()) InvalidateRect(viewer->Handle(), nullptr, TRUE);
    // Done last, so that neither flag stays set from the steps above.
    viewer->History() = {.newSource = false, .saveAfterDraw = false};
    return true;
}

bool CViewNewWindowCmd::Run()
{
    auto* control = PointerParam<CVnPageViewer>(ViewNewCmd_Param_Control);
    if (!control) return false;
    const ViewerScope viewer(*control);
    const auto handler = viewer ? viewer->ServiceHandler() : nullptr;
    // No object is wanted back, so success of the request alone decides the result.
    return handler && SUCCEEDED(handler->RequestService(HOST_SERVICE_NEW_WINDOW, nullptr));
}

} // namespace mivra
