#pragma once

#include "framework/variant.h"
#include "idl/renderer.h"

namespace mivra {

class MivraDisplayCanvas;
class MivraScene;

// The view canvas's answers as plain values: borrowed, and null or empty for a null canvas or a failure.

template <class Pointer>
Pointer QueryCanvas(IViewCanvas* canvas, HRESULT (STDMETHODCALLTYPE IViewCanvas::*query)(VARIANT*))
{
    Variant answer;
    return canvas && SUCCEEDED((canvas->*query)(answer.Put())) ? static_cast<Pointer>(PointerOf(answer)) : nullptr;
}

inline MivraScene* SceneOf(IViewCanvas* canvas)
{
    return QueryCanvas<MivraScene*>(canvas, &IViewCanvas::GetScene);
}

inline MivraDisplayCanvas* DisplayOf(IViewCanvas* canvas)
{
    return QueryCanvas<MivraDisplayCanvas*>(canvas, &IViewCanvas::GetDisplayCanvas);
}

inline HWND WindowOf(IViewCanvas* canvas)
{
    return QueryCanvas<HWND>(canvas, &IViewCanvas::GetViewWindow);
}

inline RECT ViewRectOf(IViewCanvas* canvas)
{
    RECT view{};
    if (canvas) canvas->GetViewRect(&view);
    return view;
}

} // namespace mivra
