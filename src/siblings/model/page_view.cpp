#include "siblings/model/page_view.h"

#include <cmath>

#include "siblings/model/mivra_model.h"

namespace mivra {

STDMETHODIMP PageView::SetExtent(long space, double left, double bottom, double right, double top, BSTR name)
{
    return Boundary([&] {
        const PaperRect area{{left, bottom}, {right, top}};
        if (space != kPaperSpace || !IsViewable(area)) return E_INVALIDARG;
        if (name) view_.name = TextOf(name);
        view_.area = area;
        return S_OK;
    });
}

STDMETHODIMP PageView::Reset()
{
    return Boundary([&] { view_ = original_; });
}

bool IsViewable(const PaperRect& area)
{
    const double width = area.max.x - area.min.x;
    const double height = area.max.y - area.min.y;
    return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

} // namespace mivra
