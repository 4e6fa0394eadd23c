/*
 * Carries pictures from a page or file to the screen by way of plain memory. Loading makes a
 * bitmap, and ReadThumbnail copies its header and bits into a record that sheets can share.
 * DrawThumbnailItem makes a short-lived bitmap from that record each time, places it with
 * FitPicture and sets the caption in the lines that WrapCaption returns. An item without pixels
 * ends after its background and so shows no caption either.
 */
#include "panes/thumbnail_picture.h"

#include "framework/bstr.h"
#include "framework/system_version.h"
#include "framework/window.h"
#include "panes/thumbnail_layout.h"
#include "siblings/imaging/imaging_services.h"

namespace mivra {
namespace {

constexpr int kShadowOffset = 5;
constexpr COLORREF kFrameColour = RGB(32, 32, 32);

template <class Source>
Thumbnail Load(Source source)
{
    HBITMAP handle = nullptr;
    if (FAILED(ImagingServices::CreateCompatibleBitmap(handle, source, WindowDc(nullptr)))) return nullptr;
    // The temporary UniqueBitmap lives until the end of this statement, so the handle is still
    // owned while its pixels are copied.
    return ReadThumbnail(UniqueBitmap(handle).get());
}

void DrawPicture(HDC dc, HBITMAP bitmap, SIZE size, const RECT& place)
{
    RECT shadow = place;
    OffsetRect(&shadow, kShadowOffset, kShadowOffset);
    FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));

    if (!IsWin9x()) {
        POINT origin{};
        GetBrushOrgEx(dc, &origin);
        SetStretchBltMode(dc, HALFTONE);
        // Windows asks for the brush origin to be set again after HALFTONE is chosen, or brushes
        // may be misaligned. The origin read above is put back unchanged.
        SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    }
    const UniqueDc source(CreateCompatibleDC(dc));
    // Declared after the DC and so destroyed before it, while the DC that holds the bitmap still
    // exists.
    const SelectedObject selected(source.get(), bitmap);
    StretchBlt(dc, place.left, place.top, Width(place), Height(place), source.get(), 0, 0, size.cx, size.cy, SRCCOPY);
    FrameRect(dc, &place, UniqueBrush(CreateSolidBrush(kFrameColour)).get());
}

void DrawCaption(HDC dc, const ThumbnailItem& item)
{
    // A sheet's name may hold an ampersand.
    constexpr UINT kFormat = DT_CENTER | DT_NOPREFIX;
    // The list gives each line the room of one; a line that is still too wide ends in an ellipsis.
    constexpr UINT kDrawFormat = kFormat | DT_END_ELLIPSIS | DT_MODIFYSTRING;
    const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(item.current ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics) || metrics.tmHeight <= 0) return;

    const auto fits = [&](const std::wstring& line) {
        RECT measured = item.label;
        DrawTextW(dc, line.c_str(), -1, &measured, kFormat | DT_CALCRECT);
        // A line exactly as wide as the label counts as too wide and wraps.
        return Width(measured) < Width(item.label);
    };
    RECT place = item.label;
    place.bottom = place.top + metrics.tmHeight;
    // A label 40 high with a font height of 13 gives three lines. A label lower than one line
    // gives zero, and no caption is drawn.
    for (const std::wstring& line : WrapCaption(item.caption, Height(item.label) / metrics.tmHeight, fits)) {
        DrawTextCopy(dc, line, place, kDrawFormat);
        OffsetRect(&place, 0, metrics.tmHeight);
    }
}

} // namespace

Thumbnail LoadPageThumbnail(IVnPage& page)
{
    const auto extended = QueryInterfaceOrNull<IVnMivraPage>(&page);
    if (!extended) return nullptr;
    // An image object settles the answer even when no bitmap can be made from it; the file is
    // tried only when the page gives no object.
    if (ComPtr<IUnknown> image; SUCCEEDED(extended->get_Thumbnail(image.Put())) && image) return Load(image.Get());
    return LoadThumbnailFile(GetText(extended, &IVnMivraPage::get_ThumbnailPath));
}

Thumbnail ReadThumbnail(HBITMAP bitmap)
{
    auto record = std::make_shared<ThumbnailRecord>();
    if (!GetObjectW(bitmap, sizeof record->header, &record->header)) return record;
    const LONG size = record->header.bmWidthBytes * record->header.bmHeight;
    if (size <= 0) return record;
    // The buffer keeps the size that the header promises, however few bytes are read into it: the picture is
    // made from that many.
    record->bits.resize(size);
    // Empty bits are what DrawThumbnailItem tests for, so a failed read must not leave the zeroed
    // buffer behind.
    if (GetBitmapBits(bitmap, size, record->bits.data()) <= 0) record->bits.clear();
    return record;
}

Thumbnail LoadThumbnailFile(const std::wstring& path)
{
    return path.empty() ? nullptr : Load(path.c_str());
}

void DrawThumbnailItem(HDC dc, const ThumbnailItem& item)
{
    FillRect(dc, &item.bounds,
             item.current ? GetSysColorBrush(COLOR_HIGHLIGHT) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (!item.picture || item.picture->bits.empty()) return;
    const BITMAP& header = item.picture->header;
    const UniqueBitmap bitmap(
        CreateBitmap(header.bmWidth, header.bmHeight, header.bmPlanes, header.bmBitsPixel, item.picture->bits.data()));
    if (!bitmap) return;

    const SIZE size{header.bmWidth, header.bmHeight};
    const SIZE drawn = FitPicture(size, item.box);
    // Centres the picture in the icon rectangle: from a left edge of 10 and a width of 115, a
    // picture 94 wide starts at 20.
    const LONG x = item.icon.left + (Width(item.icon) - drawn.cx) / 2;
    const LONG y = item.icon.top + (Height(item.icon) - drawn.cy) / 2;
    // The two calls below change the stretch mode, text colour and background mode of a DC that
    // belongs to the caller.
    const SavedDc saved(dc);
    DrawPicture(dc, bitmap.get(), size, {x, y, x + drawn.cx, y + drawn.cy});
    DrawCaption(dc, item);
}

} // namespace mivra
