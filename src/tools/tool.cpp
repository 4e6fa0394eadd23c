/*
 * Keeps what Init hands to a tool and offers it to the derived classes as commands, repaints and
 * history entries. Init stores the viewer link, transmitter and canvas before calling Prepare,
 * which may use them. OnExit drops the canvas, and from then on Send fails and UpdateView does
 * nothing.
 */
#include "tools/tool.h"

#include "control/page_viewer.h"
#include "framework/text.h"
#include "tools/tool_stack.h"
#include "tools/view_command.h"

namespace mivra {

STDMETHODIMP Tool::Init(VARIANT instance, VARIANT control, IDataChangeCommandTransmitter* transmitter, BOOL transient,
                        VARIANT canvas)
{
    return Boundary([&] {
        // The cast is unchecked: the variant must carry a pointer to exactly this class.
        auto* viewer = static_cast<CVnPageViewer*>(PointerOf(control));
        viewer_ = viewer ? viewer->Link() : ViewerLink();
        transmitter_ = transmitter;
        transient_ = IsToolTrue(transient);
        canvas_ = static_cast<IViewCanvas*>(PointerOf(canvas));
        Prepare(static_cast<HMODULE>(PointerOf(instance)));
    });
}

STDMETHODIMP Tool::OnExit()
{
    canvas_.Reset();
    return S_OK;
}

STDMETHODIMP Tool::Cursor(VARIANT* cursor)
{
    return Boundary([&] { return ReturnVariant(Variant::Pointer(CurrentCursor()), cursor); });
}

STDMETHODIMP Tool::GetClassIDString(BSTR* classId)
{
    return Boundary([&] { return ReturnText(GuidText(classId_), classId); });
}

HRESULT Tool::Send(REFCLSID command, std::vector<Variant> parameters)
{
    if (!canvas_) return E_FAIL;
    // Goes in front, so that the canvas becomes parameter 1 and the caller's first value parameter
    // 2.
    parameters.insert(parameters.begin(), Variant::Pointer(canvas_.Get()));
    return TransmitCommand(transmitter_, command, std::move(parameters));
}

void Tool::UpdateView()
{
    if (const auto canvas = Canvas()) canvas->Update();
}

void Tool::CommitView()
{
    const ViewerScope viewer = viewer_.Lock();
    if (!viewer) return;
    // The repaint needs a window, but the history entry and the dirty mark are made without one
    // too.
    if (viewer->Exists()) InvalidateRect(viewer->Handle(), nullptr, TRUE);
    viewer->_SaveHistory();
    viewer->SetHostDirty();
}

} // namespace mivra
