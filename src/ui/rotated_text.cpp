#include "ui/rotated_text.h"

namespace mivra {
namespace {

/// In tenths of a degree.
constexpr int kUpwards = 900;
const ControlDescription kDescription{.classId = CLSID_CRotatedUIText, .windowOnly = false};

} // namespace

CRotatedUIText::CRotatedUIText() : ComObject(kDescription) {}

HRESULT CRotatedUIText::Keep(BSTR text, std::wstring& member)
{
    return Boundary([&] { member = TextOf(text); });
}

HRESULT CRotatedUIText::OnDraw(const DrawInfo& info)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(info.dc, &metrics);
    if (!font_)
        font_.reset(CreateFontW(fontHeight_, 0, kUpwards, 0, FW_NORMAL, FALSE, FALSE, FALSE, metrics.tmCharSet,
                                OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, metrics.tmPitchAndFamily,
                                fontFace_.c_str()));

    const RECT& area = info.bounds;
    const SavedDc saved(info.dc);
    IntersectClipRect(info.dc, area.left, area.top, area.right, area.bottom);
    const SelectedObject font(info.dc, font_.get());
    SetTextAlign(info.dc, TA_BASELINE | TA_CENTER);
    SetTextColor(info.dc, RGB(0, 0, 0));
    TextOutW(info.dc, (metrics.tmHeight / 2 + area.left + area.right) / 2, (area.top + area.bottom) / 2, text_.c_str(),
             static_cast<int>(text_.size()));
    return S_OK;
}

} // namespace mivra
