/*
 * Keeps the last drawn picture in a bitmap and answers each request in the cheapest way that will
 * do: the same pixels again, a repaint of the damaged part, a scroll with its uncovered strips, a
 * stretched copy or a full drawing. Compose makes the choice and carries it out. It relies on
 * drawnPicture_, which is empty while the bitmap cannot be built upon, and on the damage gathered
 * since the last drawing.
 */
#include "siblings/renderer/frame_cache.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

// A picture of more effort than this cannot be drawn between two moves of the mouse.
constexpr size_t kHeavyEffort = 60'000;

bool SameSize(SIZE a, SIZE b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

RECT Whole(SIZE size)
{
    return {0, 0, size.cx, size.cy};
}

} // namespace

HDC Surface::Sized(SIZE size)
{
    if (dc_ && SameSize(size, size_)) return Dc();
    Free();

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    // Negative for rows from the top down, so that bits_ points to the top left pixel.
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (bitmap_) dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) throw ComError{E_OUTOFMEMORY};
    SelectObject(Dc(), bitmap_.get());
    size_ = size;
    bits_ = static_cast<uint32_t*>(pixels);
    return Dc();
}

void Surface::Free()
{
    dc_.reset();
    bitmap_.reset();
    bits_ = nullptr;
}

// Areas are kept in drawing coordinates, so they stay right if the view moves before the next
// Compose. Null leaves last_ alone, and the old pixels can still be shown until then.
void FrameCache::Damage(const Box* drawingArea)
{
    if (drawingArea)
        damage_.Add(*drawingArea);
    else
        drawnPicture_.reset();
}

bool FrameCache::IsUpToDate(const FrameRequest& request) const
{
    // A scrolled or stretched picture will do only during greeking; once that ends, the same view
    // is drawn anew.
    const bool exact = last_ == drawn_.Dc() && !scrolled_;
    return DiffersOnlyInView(request) && damage_.IsEmpty() && request.picture.projection == lastProjection_ &&
           (exact || request.greeking);
}

HDC FrameCache::Compose(const FrameRequest& request, Renderer& renderer, FontEngine& fonts)
{
    if (IsUpToDate(request)) return last_;

    const Picture& picture = request.picture;
    const RECT whole = Whole(request.size);
    const bool reusable = DiffersOnlyInView(request);
    const std::optional<POINT> shift = reusable ? ShiftTo(picture.projection) : std::nullopt;
    if (reusable && request.greeking && !shift && IsTooHeavyAt(picture.projection)) {
        Stretch(request);
        return last_;
    }

    // Should drawing fail halfway, nothing of the old picture is trusted.
    const bool sameView = reusable && !scrolled_ && picture.projection == drawnPicture_->projection;
    // sameView and shift are worked out first because they read the picture that is dropped here.
    drawnPicture_.reset();
    last_ = nullptr;
    const HDC dc = drawn_.Sized(request.size);
    if (sameView || (shift && request.greeking)) {
        if (!sameView) Scroll(*shift, request, renderer, fonts);
        const Box damaged = picture.projection.ToClient(damage_).Inflated(kDecorationPixels);
        if (damaged.Touches(Box::Of(whole)))
            Paint(RoundToPixels(damaged.Intersection(Box::Of(whole))), request, renderer, fonts);
    } else {
        Paint(whole, request, renderer, fonts);
        // Taken only from a whole drawing; the effort of a mere part would make a heavy sheet seem
        // light.
        effort_ = renderer.Effort();
        scrolled_ = false;
    }
    if (!request.greeking) stretched_.Free();
    size_ = request.size;
    drawnPicture_ = picture;
    damage_ = {};
    lastProjection_ = picture.projection;
    return last_ = dc;
}

HDC FrameCache::Last(SIZE size) const
{
    return SameSize(size, size_) ? last_ : nullptr;
}

void FrameCache::Free()
{
    drawnPicture_.reset();
    last_ = nullptr;
    drawn_.Free();
    stretched_.Free();
}

// Also true when nothing differs. The request's look is not compared, so a change of it has to be
// announced through Damage.
bool FrameCache::DiffersOnlyInView(const FrameRequest& request) const
{
    return drawnPicture_ && SameSize(request.size, size_) &&
           EqualRect(&request.picture.viewport, &drawnPicture_->viewport) &&
           request.picture.colors.background == drawnPicture_->colors.background;
}

// Zooming in leaves less and less to draw, so at some point an exact picture is within reach again.
bool FrameCache::IsTooHeavyAt(const Projection& projection) const
{
    const double enlargement = std::max(1.0, projection.scaleX / drawnPicture_->projection.scaleX);
    // Squared because the visible share of the sheet shrinks by area. At twice the drawn scale the
    // limit is 240,000; at half the scale it stays 60,000.
    return effort_ > kHeavyEffort * enlargement * enlargement;
}

// The whole pixels by which the drawn picture has to move, if that is all that it takes.
std::optional<POINT> FrameCache::ShiftTo(const Projection& projection) const
{
    constexpr double kUnnoticedPixels = 0.01;
    const RECT whole = Whole(size_);
    if (!EqualRect(&whole, &drawnPicture_->viewport)) return std::nullopt;

    // Where the frame of the old picture lands in the new view. Testing two opposite corners also
    // rules out a change of scale: 800 pixels enlarged by 0.1 percent put the right edge 0.8
    // pixels out.
    const Box moved = projection.ToClient(drawnPicture_->projection.ToDrawing(Box::Of(whole)));
    const POINT shift{RoundToPixel(moved.left), RoundToPixel(moved.top)};
    const Box expected = Box::Of({shift.x, shift.y, shift.x + size_.cx, shift.y + size_.cy});
    const bool exact = Length(moved.TopLeft() - expected.TopLeft()) < kUnnoticedPixels &&
                       Length(moved.BottomRight() - expected.BottomRight()) < kUnnoticedPixels;
    return exact && moved.Touches(Box::Of(whole)) ? std::optional(shift) : std::nullopt;
}

void FrameCache::Scroll(POINT shift, const FrameRequest& request, Renderer& renderer, FontEngine& fonts)
{
    const HDC dc = drawn_.Dc();
    const auto [width, height] = size_;
    BitBlt(dc, shift.x, shift.y, width, height, dc, 0, 0, SRCCOPY);
    scrolled_ = true;

    const RECT kept = RoundToPixels(
        Box::Of({shift.x, shift.y, shift.x + width, shift.y + height}).Intersection(Box::Of(Whole(size_))));
    // Top and bottom take the full width and the sides only the height between, so no pixel is
    // painted twice. An 800 by 600 picture moved by (30, -20) keeps (30, 0, 800, 580), which
    // leaves the strips (0, 580, 800, 600) and (0, 0, 30, 580).
    const RECT uncovered[] = {{0, 0, width, kept.top},
                              {0, kept.bottom, width, height},
                              {0, kept.top, kept.left, kept.bottom},
                              {kept.right, kept.top, width, kept.bottom}};
    for (const RECT& strip : uncovered) {
        if (!IsRectEmpty(&strip)) Paint(strip, request, renderer, fonts);
    }
}

bool FrameCache::Paint(const RECT& area, const FrameRequest& request, Renderer& renderer, FontEngine& fonts)
{
    return renderer.Paint(drawn_.Pixels(), drawn_.Dc(), area, request.picture, request.look, fonts);
}

// What the drawn picture does not reach is left as blank paper until the drag ends.
void FrameCache::Stretch(const FrameRequest& request)
{
    last_ = nullptr;
    const HDC dc = stretched_.Sized(size_);
    Renderer::DrawBlank(dc, Whole(size_), request.picture, request.look);

    const Projection &from = drawnPicture_->projection, &to = request.picture.projection;
    const Box viewport = Box::Of(request.picture.viewport);
    // The part of the old picture that the new view shows, with a pixel to spare for rounding.
    // Zooming 800 by 600 to double size about the middle takes (199, 149, 601, 451), which lands
    // on (-2, -2, 802, 602).
    const RECT source = RoundToPixels(from.ToClient(to.ToDrawing(viewport)).Inflated(1).Intersection(viewport));
    if (!IsRectEmpty(&source)) {
        const RECT target = RoundToPixels(to.ToClient(from.ToDrawing(Box::Of(source))));
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, drawn_.Dc(),
                   source.left, source.top, source.right - source.left, source.bottom - source.top, SRCCOPY);
    }
    // drawnPicture_ and the damage stay as they are, so the next stretch starts from drawn_ again
    // and losses do not add up.
    lastProjection_ = to;
    last_ = dc;
}

} // namespace mivra
