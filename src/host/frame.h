#pragma once

#include "framework/connection_point.h"
#include "framework/control_site.h"
#include "host/command_bars.h"
#include "host/service_handler.h"

namespace mivra {

/// A top-level window around one viewer control, and the sink of its events.
class Frame : public ComObject<PlainDispatch>, private Window {
public:
    /// Opens a window that shows the place, if it names a document. The message loop ends with the last window.
    static HRESULT Open(const Place& place);

    /// Offers a key to the control that has the focus. True when the control took it.
    static bool PreTranslateMessage(MSG& message);

    STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    void* FindInterface(REFIID iid) override;
    ComPtr<IUnknown> MessageOwner() override { return KeepAlive(); }
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void CreateWindows();
    void CreateViewer();
    void OnUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data);
    void Layout();
    void OnDestroy();

    CommandBars bars_;
    ControlSite site_;
    ComPtr<ServiceHandler> services_;
    ComPtr<IVnMivraViewer2> viewer_;
    Connection events_;
    bool toolbarVisible_ = true;
};

} // namespace mivra
