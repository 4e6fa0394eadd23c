#pragma once

#include "control/viewer_scope.h"
#include "framework/com_object.h"
#include "framework/variant.h"
#include "idl/renderer.h"
#include "idl/tools.h"

#include <vector>

namespace mivra {

/// What the five tools share: the objects given to Init, and the answer "not mine" to every input.
class Tool : public ComObject<ITool2> {
public:
    STDMETHODIMP Init(VARIANT instance, VARIANT control, IDataChangeCommandTransmitter* transmitter, BOOL transient,
                      VARIANT canvas) override;
    STDMETHODIMP OnEnter() override { return S_OK; }
    STDMETHODIMP OnExit() override;
    STDMETHODIMP Activate() override { return S_OK; }
    STDMETHODIMP Deactivate() override { return S_OK; }
    STDMETHODIMP IsActive(BOOL* active) override { return Return(VARIANT_FALSE, active); }
    STDMETHODIMP IsTransient(BOOL* transient) override { return Return(VARIANT_FALSE, transient); }
    STDMETHODIMP Cursor(VARIANT* cursor) final;
    STDMETHODIMP GetInteractionMode(int* mode) final { return Return(1, mode); }
    STDMETHODIMP GetClassIDString(BSTR* classId) final;

    STDMETHODIMP OnDraw() override { return E_NOTIMPL; }
    STDMETHODIMP OnLeftButtonDown(long, long) override { return E_NOTIMPL; }
    STDMETHODIMP OnLeftButtonUp(long, long) override { return E_NOTIMPL; }
    STDMETHODIMP OnMiddleButtonDown(long, long) override { return E_NOTIMPL; }
    STDMETHODIMP OnMiddleButtonUp(long, long) override { return E_NOTIMPL; }
    STDMETHODIMP OnRightButtonDown(long, long) override { return E_NOTIMPL; }
    STDMETHODIMP OnRightButtonUp(long, long) override { return E_NOTIMPL; }
    STDMETHODIMP OnMouseMove(long, long) override { return E_NOTIMPL; }
    STDMETHODIMP OnMouseWheel(long, long, short) override { return E_NOTIMPL; }
    STDMETHODIMP OnUpArrow(short) override { return E_NOTIMPL; }
    STDMETHODIMP OnDownArrow(short) override { return E_NOTIMPL; }
    STDMETHODIMP OnLeftArrow(short) override { return E_NOTIMPL; }
    STDMETHODIMP OnRightArrow(short) override { return E_NOTIMPL; }
    STDMETHODIMP OnPageUp(short) override { return E_NOTIMPL; }
    STDMETHODIMP OnPageDown(short) override { return E_NOTIMPL; }
    STDMETHODIMP OnMinus(short) override { return E_NOTIMPL; }
    STDMETHODIMP OnPlus(short) override { return E_NOTIMPL; }
    STDMETHODIMP OnTimer(unsigned long*, long*) override { return E_NOTIMPL; }
    STDMETHODIMP OnShowUiItem(BSTR, VARIANT, VARIANT, IDispatch*) override { return E_NOTIMPL; }
    STDMETHODIMP OnUpdateUiItem(BSTR, VARIANT, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP OnCommand(int, long, long, IDispatch*) override { return E_NOTIMPL; }
    STDMETHODIMP OnKeyDown(long) override { return E_NOTIMPL; }
    STDMETHODIMP OnKeyUp(long) override { return E_NOTIMPL; }
    STDMETHODIMP OnLButtonDblClick(int, int) override { return E_NOTIMPL; }
    STDMETHODIMP OnSize(unsigned long, unsigned long) override { return E_NOTIMPL; }
    STDMETHODIMP Close() override { return E_NOTIMPL; }

protected:
    explicit Tool(REFCLSID classId) : classId_(classId) {}

    /// The rest of Init, once its arguments are stored.
    virtual void Prepare(HMODULE /*resources*/) {}
    virtual HCURSOR CurrentCursor() const = 0;

    /// The boundary of an input operation. Any event that it raises may replace the tool or close the control, so
    /// both are kept until it returns.
    template <class Body>
    HRESULT Handle(Body body)
    {
        const auto self = KeepAlive();
        const ViewerScope scope = viewer_.Lock();
        return Boundary(body);
    }

    /// Null once the tool has left the stack, which can happen inside any call that reaches the host.
    ComPtr<IViewCanvas> Canvas() const { return canvas_; }
    const ViewerLink& Viewer() const { return viewer_; }
    VARIANT_BOOL Transient() const { return ToVariantBool(transient_); }
    static bool IsCtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

    /// Has a view command executed. Its first parameter is the canvas, and `parameters` are those after it.
    HRESULT Send(REFCLSID command, std::vector<Variant> parameters);
    void UpdateView();
    /// Ends a gesture: repaints the control and lets the host record the new view.
    void CommitView();

private:
    const CLSID classId_;
    ViewerLink viewer_;
    ComPtr<IDataChangeCommandTransmitter> transmitter_;
    ComPtr<IViewCanvas> canvas_;
    bool transient_ = false;
};

} // namespace mivra
