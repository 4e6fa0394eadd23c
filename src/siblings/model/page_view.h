#pragma once

#include "framework/dispatch.h"
#include "siblings/model/sheet_data.h"

namespace mivra {

class PageView : public ComObject<Dual<IVnPageView>> {
public:
    explicit PageView(ViewData view = {}, VnViewKind kind = VIEW_KIND_TEMPORARY)
        : original_(std::move(view)), view_(original_), kind_(kind)
    {
    }

    STDMETHODIMP get_Left(double* left) override { return Return(view_.area.min.x, left); }
    STDMETHODIMP get_Bottom(double* bottom) override { return Return(view_.area.min.y, bottom); }
    STDMETHODIMP get_Right(double* right) override { return Return(view_.area.max.x, right); }
    STDMETHODIMP get_Top(double* top) override { return Return(view_.area.max.y, top); }
    STDMETHODIMP get_Name(BSTR* name) override { return ReturnText(view_.name, name); }
    STDMETHODIMP get_Kind(short* kind) override { return Return(static_cast<short>(kind_), kind); }
    STDMETHODIMP SetExtent(long space, double left, double bottom, double right, double top, BSTR name) override;
    STDMETHODIMP Reset() override;

private:
    const ViewData original_;
    ViewData view_;
    const VnViewKind kind_;
};

// Whether the rectangle is finite and has an area.
bool IsViewable(const PaperRect& area);

} // namespace mivra
