#pragma once

#include "framework/boundary.h"
#include "framework/com_ptr.h"
#include "idl/model.h"
#include "siblings/renderer/mivra_renderer.h"

namespace mivra {

// A rectangle of a sheet in paper coordinates.
struct SheetArea {
    MivraPoint min;
    MivraPoint max;
};

// What the page shows now. Throws when it does not say.
inline SheetArea ShownArea(IVnPage* page)
{
    ComPtr<IDispatch> answer;
    if (page) ThrowIfFailed(page->get_View(answer.Put()));
    const auto view = answer.As<IVnPageView>();
    if (!view) throw ComError{E_FAIL};

    SheetArea area;
    ThrowIfFailed(view->get_Left(&area.min.x));
    ThrowIfFailed(view->get_Bottom(&area.min.y));
    ThrowIfFailed(view->get_Right(&area.max.x));
    ThrowIfFailed(view->get_Top(&area.max.y));
    return area;
}

} // namespace mivra
