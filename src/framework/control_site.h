#pragma once

#include "framework/window.h"

namespace mivra {

/// A child window that hosts one ActiveX control and keeps it at its own size.
class ControlSite : public Window {
public:
    ControlSite();
    ~ControlSite() override;

    /// Lets the control find `provider` through IServiceProvider on its client site.
    void OfferService(REFGUID service, IUnknown* provider);

    /// The object that the script of a hosted web page sees as `window.external`.
    void SetExternalDispatch(IDispatch* external);

    /// Creates the site's window and a control, and activates the control in place.
    HRESULT Host(HWND parent, const RECT& place, REFCLSID classId, UINT id = 0);
    /// The same for a control that the caller has made, and perhaps loaded or connected to.
    HRESULT Host(HWND parent, const RECT& place, IUnknown* control, UINT id = 0);
    /// The same in place of a dialog's placeholder item, whose id, rectangle and tab position the site takes.
    HRESULT HostInPlaceOf(HWND dialog, int placeholderId, REFCLSID classId);

    /// Closes and releases the control and destroys the window. Destroying the window does the same.
    void Close();

    template <class Interface>
    ComPtr<Interface> Control() const
    {
        return control_.As<Interface>();
    }

    /// The control in a site's window of this process, asked for by the message that class libraries use for it.
    static ComPtr<IUnknown> ControlIn(HWND site);

    /// The control's own window, or null.
    HWND ControlWindow() const;

    /// For the message loop: offers a key to the control that has the focus. True when the control took it.
    bool PreTranslateMessage(MSG& message);

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class Site;

    void CloseControl();
    void FitControl();

    ComPtr<Site> site_;
    ComPtr<IOleObject> control_;
};

} // namespace mivra
