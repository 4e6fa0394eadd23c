/*
 * Puts a COM interface over a display canvas, forwarding calls to display_ and reporting the
 * outcome as an HRESULT. SetWindow subclasses the host's window, after which OnMessage paints
 * through the display. When the window is destroyed, the display lets go of it.
 */
#include "siblings/renderer/view_canvas.h"

#include "framework/variant.h"
#include "siblings/renderer/frame_cache.h"

namespace mivra {

CViewCanvas::CViewCanvas()
{
    display_.reportsToOwner_ = true;
}

STDMETHODIMP CViewCanvas::SetWindow(HWND window)
{
    return Boundary([&] {
        // The same window again is a success without effect; a different one is refused while the
        // first is attached.
        if (Exists()) return window == Handle() ? S_OK : E_UNEXPECTED;
        return IsWindow(window) && Subclass(window) ? display_.Initialize(window) : E_INVALIDARG;
    });
}

STDMETHODIMP CViewCanvas::AttachWindow(HWND window, IViewDecorator* decorator)
{
    const HRESULT result = SetWindow(window);
    // Stored after success only. Attaching the same window again replaces the decorator.
    if (SUCCEEDED(result)) display_.decorator_ = decorator;
    return result;
}

STDMETHODIMP CViewCanvas::GetViewWindow(VARIANT* window)
{
    return display_.GetWindow() ? ReturnVariant(Variant::Pointer(display_.GetWindow()), window) : E_FAIL;
}

STDMETHODIMP CViewCanvas::GetViewDC(HDC* dc)
{
    if (!display_.GetWindow()) return E_FAIL;
    // Made on the first request, then lent out again each time until the window is destroyed.
    if (!viewDc_) viewDc_.emplace(display_.GetWindow());
    return Return(static_cast<HDC>(*viewDc_), dc);
}

STDMETHODIMP CViewCanvas::SetSize(LONG width, LONG height)
{
    return Boundary([&] { display_.SetSize(width, height); });
}

STDMETHODIMP CViewCanvas::GetWidth(LONG* width)
{
    return Return(display_.GetWidth(), width);
}

STDMETHODIMP CViewCanvas::GetHeight(LONG* height)
{
    return Return(display_.GetHeight(), height);
}

STDMETHODIMP CViewCanvas::GetViewRect(RECT* rect)
{
    return Return(RECT{0, 0, display_.GetWidth(), display_.GetHeight()}, rect);
}

STDMETHODIMP CViewCanvas::SetScene(VARIANT scene)
{
    return Boundary([&] { display_.SetScene(static_cast<MivraScene*>(PointerOf(scene))); });
}

STDMETHODIMP CViewCanvas::GetScene(VARIANT* scene)
{
    if (display_.GetScene()) return ReturnVariant(Variant::Pointer(display_.GetScene()), scene);
    // Without a scene the caller gets an empty variant and S_FALSE, which still passes SUCCEEDED.
    return SUCCEEDED(ReturnVariant({}, scene)) ? S_FALSE : E_POINTER;
}

STDMETHODIMP CViewCanvas::ReleaseScene()
{
    return Boundary([&] {
        display_.SetScene(nullptr);
        display_.frame_->Free();
        display_.Kill();
    });
}

STDMETHODIMP CViewCanvas::GetDisplayCanvas(VARIANT* canvas)
{
    return ReturnVariant(Variant::Pointer(&display_), canvas);
}

STDMETHODIMP CViewCanvas::GetFontEngine(VARIANT* engine)
{
    return Boundary([&] {
        // Kept in a member so that the pointer outlives this call. The next call overwrites what
        // was lent before.
        lentFonts_ = display_.GetFontEngine();
        return ReturnVariant(Variant::Pointer(&lentFonts_), engine);
    });
}

STDMETHODIMP CViewCanvas::SetBackgroundColor(COLORREF color)
{
    return Boundary([&] { display_.SetBackgroundColor(color); });
}

// The argument is ignored, and the whole view is invalidated.
STDMETHODIMP CViewCanvas::Invalidate(LONG)
{
    return Boundary([&] { display_.Invalidate(false); });
}

STDMETHODIMP CViewCanvas::Update()
{
    return Boundary([&] { display_.Update(); });
}

STDMETHODIMP CViewCanvas::Refresh()
{
    return Boundary([&] {
        display_.Invalidate(false);
        display_.Update();
    });
}

STDMETHODIMP CViewCanvas::DrawRect(const RECT* rect)
{
    return rect ? Boundary([&] { display_.UpdateRect(*rect); }) : E_POINTER;
}

// The caller owns the bitmap and has to delete it. On failure the result is null.
STDMETHODIMP CViewCanvas::GetBitmap(HBITMAP* bitmap)
{
    return Boundary([&] {
        if (!bitmap) return E_POINTER;
        *bitmap = nullptr;
        const int width = display_.GetWidth(), height = display_.GetHeight();
        if (width == 0 || height == 0) return E_FAIL;

        const WindowDc screen(nullptr);
        // Compatible with the screen, not with the memory DC, which starts with a monochrome
        // bitmap and would yield a monochrome copy.
        UniqueBitmap copy(CreateCompatibleBitmap(screen, width, height));
        const UniqueDc dc(CreateCompatibleDC(screen));
        if (!copy || !dc) return E_OUTOFMEMORY;
        // Declared last and so destroyed first, while the DC and the bitmap it refers to are still
        // there.
        const SelectedObject selected(dc.get(), copy.get());
        if (!BitBlt(dc.get(), 0, 0, width, height, display_.Compose(), 0, 0, SRCCOPY)) return E_FAIL;
        *bitmap = copy.release();
        return S_OK;
    });
}

Reply CViewCanvas::OnMessage(UINT message, WPARAM, LPARAM)
{
    switch (message) {
    // Tells Windows that the background is done, which avoids a flash before WM_PAINT covers it.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
        // Ended before anything is painted, because a listener may destroy the window.
        const RECT area = PaintDc(Handle()).Area();
        display_.UpdateRect(area);
        return 0;
    }
    case WM_DESTROY:
        // The DC goes while its window still exists.
        viewDc_.reset();
        display_.decorator_ = nullptr;
        display_.Initialize(nullptr);
        break;
    }
    // Also reached after WM_DESTROY, so the message is still reported as unhandled once the
    // cleanup is done.
    return kUnhandled;
}

} // namespace mivra
