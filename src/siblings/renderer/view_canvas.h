/*
 * Declares a COM object that is at the same time, privately, a window. Clients call it through
 * IViewCanvas, while the window's messages come in through OnMessage, and both paths reach the
 * same members. The window base stays hidden from users of the class.
 */
#pragma once

#include "framework/com_object.h"
#include "framework/window.h"
#include "idl/renderer.h"
#include "siblings/renderer/mivra_renderer.h"

namespace mivra {

class CViewCanvas : public ComObject<IViewCanvas>, private Window {
public:
    CViewCanvas();

    STDMETHODIMP SetWindow(HWND window) override;
    STDMETHODIMP AttachWindow(HWND window, IViewDecorator* decorator) override;
    STDMETHODIMP GetViewWindow(VARIANT* window) override;
    STDMETHODIMP GetViewDC(HDC* dc) override;
    STDMETHODIMP SetSize(LONG width, LONG height) override;
    STDMETHODIMP GetWidth(LONG* width) override;
    STDMETHODIMP GetHeight(LONG* height) override;
    STDMETHODIMP GetViewRect(RECT* rect) override;
    STDMETHODIMP SetScene(VARIANT scene) override;
    STDMETHODIMP GetScene(VARIANT* scene) override;
    STDMETHODIMP ReleaseScene() override;
    STDMETHODIMP GetDisplayCanvas(VARIANT* canvas) override;
    STDMETHODIMP GetFontEngine(VARIANT* engine) override;
    STDMETHODIMP SetBackgroundColor(COLORREF color) override;
    STDMETHODIMP Invalidate(LONG what) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP Refresh() override;
    STDMETHODIMP DrawRect(const RECT* rect) override;
    STDMETHODIMP GetBitmap(HBITMAP* bitmap) override;

private:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The returned pointer counts as a reference, so the canvas outlives a message during which
    // its last outside reference is released.
    ComPtr<IUnknown> MessageOwner() override { return KeepAlive(); }

    MivraDisplayCanvas display_;
    // What GetFontEngine hands out a pointer to.
    GV_Font_Engine lentFonts_;
    // Optional, because a device context can be taken and given back while the canvas lives on.
    std::optional<WindowDc> viewDc_;
};

} // namespace mivra
