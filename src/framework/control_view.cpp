#include "framework/control.h"
#include "framework/metafile_picture.h"

namespace mivra {
namespace {

bool IsMetafile(HDC dc)
{
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE;
}

} // namespace

HRESULT ActiveXControl::OnDraw(const DrawInfo& info)
{
    FillRect(info.dc, &info.bounds, GetSysColorBrush(COLOR_WINDOW));
    return S_OK;
}

void ActiveXControl::Paint(HDC given)
{
    std::optional<PaintDc> own;
    OnDraw({given ? given : static_cast<HDC>(own.emplace(Handle())), ClientRectOf(Handle())});
}

void ActiveXControl::FireViewChange()
{
    if (Exists())
        InvalidateRect(Handle(), nullptr, TRUE);
    else if (const auto site = inPlaceSite_.As<IOleInPlaceSiteWindowless>(); site && windowless_)
        site->InvalidateRect(nullptr, TRUE);
    else if (const auto sink = viewAdvise_)
        sink->OnViewChange(DVASPECT_CONTENT, -1);
}

STDMETHODIMP ActiveXControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE* device, HDC, HDC dc, const RECTL* bounds,
                                  const RECTL*, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    return Boundary([&] {
        if (aspect != DVASPECT_CONTENT && aspect != DVASPECT_DOCPRINT) return DV_E_DVASPECT;
        if (!dc || (!bounds && !inPlaceActive_)) return E_INVALIDARG;
        const auto keep = KeepAlive();
        RECT area = bounds ? RECT{bounds->left, bounds->top, bounds->right, bounds->bottom} : place_;
        const SavedDc saved(dc);
        // Controls draw in device pixels, whatever mapping the container uses.
        if (!IsMetafile(dc)) {
            LPtoDP(dc, reinterpret_cast<POINT*>(&area), 2);
            SetMapMode(dc, MM_TEXT);
            SetWindowOrgEx(dc, 0, 0, nullptr);
            SetViewportOrgEx(dc, 0, 0, nullptr);
        }
        return OnDraw({dc, area, aspect, device});
    });
}

STDMETHODIMP ActiveXControl::SetAdvise(DWORD, DWORD, IAdviseSink* sink)
{
    return Boundary([&] { viewAdvise_ = sink; });
}

STDMETHODIMP ActiveXControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink)
{
    if (aspects) *aspects = DVASPECT_CONTENT;
    if (flags) *flags = 0;
    return sink ? viewAdvise_.CopyTo(sink) : S_OK;
}

STDMETHODIMP ActiveXControl::GetExtent(DWORD, LONG, DVTARGETDEVICE*, SIZEL* extent)
{
    return Return(extent_, extent);
}

STDMETHODIMP ActiveXControl::GetViewStatus(DWORD* status)
{
    return Return(description_.windowOnly ? DWORD{VIEWSTATUS_SOLIDBKGND | VIEWSTATUS_OPAQUE} : 0, status);
}

STDMETHODIMP ActiveXControl::QueryHitPoint(DWORD aspect, const RECT* bounds, POINT point, LONG closeHint, DWORD* hit)
{
    const RECT pixel{point.x, point.y, point.x + 1, point.y + 1};
    return ActiveXControl::QueryHitRect(aspect, bounds, &pixel, closeHint, hit);
}

STDMETHODIMP ActiveXControl::QueryHitRect(DWORD aspect, const RECT* bounds, const RECT* area, LONG, DWORD* hit)
{
    if (aspect != DVASPECT_CONTENT) return E_FAIL;
    if (!bounds || !area) return E_POINTER;
    RECT common;
    return Return(IntersectRect(&common, bounds, area) ? HITRESULT_HIT : HITRESULT_OUTSIDE, hit);
}

STDMETHODIMP ActiveXControl::GetNaturalExtent(DWORD aspect, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO* info,
                                              SIZEL* extent)
{
    if (!info) return E_POINTER;
    return aspect == DVASPECT_CONTENT && info->dwExtentMode == DVEXTENT_CONTENT ? Return(naturalExtent_, extent)
                                                                                : E_FAIL;
}

STDMETHODIMP ActiveXControl::QueryGetData(FORMATETC* format)
{
    if (!format) return E_POINTER;
    return format->cfFormat == CF_METAFILEPICT && (format->tymed & TYMED_MFPICT) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP ActiveXControl::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    return Boundary([&] {
        if (!format || !medium) return E_POINTER;
        *medium = {};
        if (!(format->tymed & TYMED_MFPICT)) return DV_E_FORMATETC;

        const auto draw = [&](HDC dc, const RECT& bounds) { return OnDraw({dc, bounds}); };
        RenderMetafilePicture(extent_, draw, *medium);
        return S_OK;
    });
}

STDMETHODIMP ActiveXControl::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie)
{
    return Boundary([&] {
        if (!dataAdvise_) ThrowIfFailed(CreateDataAdviseHolder(dataAdvise_.Put()));
        return dataAdvise_->Advise(this, format, flags, sink, cookie);
    });
}

STDMETHODIMP ActiveXControl::DUnadvise(DWORD cookie)
{
    return Boundary([&] { return dataAdvise_ ? dataAdvise_->Unadvise(cookie) : OLE_E_NOCONNECTION; });
}

STDMETHODIMP ActiveXControl::EnumDAdvise(IEnumSTATDATA** connections)
{
    if (!connections) return E_POINTER;
    *connections = nullptr;
    return dataAdvise_ ? dataAdvise_->EnumAdvise(connections) : E_FAIL;
}

} // namespace mivra
