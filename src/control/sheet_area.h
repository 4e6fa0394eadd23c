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

// The page's view object, which a page need not offer. Throws when the page cannot be asked.
inline ComPtr<IVnPageView> ViewOf(IVnPage* page)
{
    ComPtr<IDispatch> answer;
    if (page) ThrowIfFailed(page->get_View(answer.Put()));
    return answer.As<IVnPageView>();
}

inline SheetArea AreaOf(IVnPageView& view)
{
    SheetArea area;
    ThrowIfFailed(view.get_Left(&area.min.x));
    ThrowIfFailed(view.get_Bottom(&area.min.y));
    ThrowIfFailed(view.get_Right(&area.max.x));
    ThrowIfFailed(view.get_Top(&area.max.y));
    return area;
}

// What the page shows now. Throws when it does not say.
inline SheetArea ShownArea(IVnPage* page)
{
    const auto view = ViewOf(page);
    if (!view) throw ComError{E_FAIL};
    return AreaOf(*view);
}

} // namespace mivra
