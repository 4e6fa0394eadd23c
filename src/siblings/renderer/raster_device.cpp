#include "siblings/renderer/raster_device.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

// Lines further out than this are never given: the renderer cuts figures down to its guard first.
constexpr LONG kFarthestPixel = 1 << 20;

// Which way a line rounds where it passes exactly between two pixels, by the octant it points into:
// a bit for each of (leftwards, upwards, steep), set where GDI rounds towards the start.
constexpr unsigned kTiesTowardsStart = 0x1B;

uint32_t PixelOf(COLORREF color)
{
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

int64_t FloorDivide(int64_t numerator, int64_t denominator)
{
    const int64_t quotient = numerator / denominator;
    return quotient - (numerator % denominator != 0 && (numerator < 0) != (denominator < 0));
}

int64_t CeilDivide(int64_t numerator, int64_t denominator)
{
    return -FloorDivide(-numerator, denominator);
}

bool IsFar(POINT point)
{
    return std::abs(point.x) > kFarthestPixel || std::abs(point.y) > kFarthestPixel;
}

} // namespace

RasterDevice::RasterDevice(const PixelSurface& surface, const RECT& clip, HDC textDc)
    : surface_(surface), textDc_(textDc)
{
    const RECT whole{0, 0, surface.width, surface.height};
    if (!IntersectRect(&clip_, &clip, &whole)) clip_ = {};
}

void RasterDevice::FillRectangle(const RECT& rect, COLORREF color)
{
    RECT inside;
    if (!IntersectRect(&inside, &rect, &clip_)) return;
    for (LONG y = inside.top; y < inside.bottom; ++y) FillRow(y, inside.left, inside.right, PixelOf(color));
}

void RasterDevice::DrawLines(const Figures& figures, COLORREF color)
{
    const uint32_t pixel = PixelOf(color);
    for (size_t i = 0; i < figures.Count(); ++i) {
        const Figures::Figure figure = figures[i];
        TakeCorners(figure, kLineRounding);
        const size_t count = corners_.size();
        if (count == 1) {
            DrawLine(corners_[0], {corners_[0].x + 1, corners_[0].y}, pixel);
        } else if (figure.closed) {
            for (size_t corner = 0; corner < count; ++corner)
                DrawLine(corners_[corner], corners_[(corner + 1) % count], pixel);
        } else {
            for (size_t corner = 0; corner + 2 < count; ++corner)
                DrawLine(corners_[corner], corners_[corner + 1], pixel);
            DrawLine(corners_[count - 2], PixelBeyond(corners_[count - 2], corners_[count - 1]), pixel);
        }
    }
}

void RasterDevice::FillArea(const Figures& figures, COLORREF color)
{
    Fill(figures, PixelOf(color));
}

void RasterDevice::FillOutline(const Figures& figures, COLORREF color)
{
    Fill(figures, PixelOf(color));
}

void RasterDevice::DrawString(std::wstring_view text, POINT start, const int* advances, HFONT font, COLORREF color)
{
    if (!textDc_) throw ComError{E_UNEXPECTED};
    if (!text_) text_.emplace(textDc_, clip_);
    text_->DrawString(text, start, advances, font, color);
    // The pixels are written directly again next, and GDI may still hold some of the text back.
    GdiFlush();
}

bool RasterDevice::Finish()
{
    return !text_ || text_->Finish();
}

void RasterDevice::TakeCorners(const Figures::Figure& figure, double rounding)
{
    corners_.clear();
    AppendPixelCorners(figure, rounding, corners_);
}

// The pixel at step i along the longer axis lies round(i * minor / length) steps along the shorter one.
// Only the steps within the clip are walked.
void RasterDevice::DrawLine(POINT from, POINT to, uint32_t pixel)
{
    if (IsFar(from) || IsFar(to)) return;
    // A band of a shared picture passes most lines of its shapes, which lie wholly above or below it.
    if (std::max(from.y, to.y) < clip_.top || std::min(from.y, to.y) >= clip_.bottom) return;
    if (std::max(from.x, to.x) < clip_.left || std::min(from.x, to.x) >= clip_.right) return;
    const LONG dx = to.x - from.x, dy = to.y - from.y;
    const bool steep = std::abs(dy) > std::abs(dx);
    const int64_t length = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
    if (length == 0) return;
    const unsigned octant = (dx < 0) << 2 | (dy < 0) << 1 | steep;
    const int64_t tie = (kTiesTowardsStart >> octant) & 1;

    // Along each axis: where the line starts, which way it goes and what the clip allows.
    struct Axis {
        LONG start;
        int direction;
        LONG low;
        LONG high; // left out
    };
    const Axis across{from.x, dx < 0 ? -1 : 1, clip_.left, clip_.right};
    const Axis down{from.y, dy < 0 ? -1 : 1, clip_.top, clip_.bottom};
    const Axis& major = steep ? down : across;
    const Axis& side = steep ? across : down;

    // The steps that the clip allows along an axis, as offsets from the start.
    const auto allowed = [](const Axis& axis, int64_t& first, int64_t& last) {
        first = axis.direction > 0 ? axis.low - axis.start : axis.start - axis.high + 1;
        last = axis.direction > 0 ? axis.high - 1 - axis.start : axis.start - axis.low;
    };
    // Most lines lie wholly inside the clip, and need none of the divisions that cut a line short.
    int64_t first = 0, last = length - 1;
    if (!PtInRect(&clip_, from) || !PtInRect(&clip_, to)) {
        int64_t sideFirst, sideLast, majorFirst, majorLast;
        allowed(major, majorFirst, majorLast);
        allowed(side, sideFirst, sideLast);
        first = std::max(first, majorFirst);
        last = std::min(last, majorLast);
        if (minor == 0) {
            if (sideFirst > 0 || sideLast < 0) return;
        } else {
            // The offset along the shorter axis at step i is floor((2 i minor + length - tie) / (2 length)).
            first = std::max(first, CeilDivide(2 * length * sideFirst - length + tie, 2 * minor));
            last = std::min(last, CeilDivide(2 * length * (sideLast + 1) - length + tie, 2 * minor) - 1);
        }
        if (first > last) return;
    }

    const int64_t twice = 2 * length, numerator = 2 * first * minor + length - tie;
    int64_t offset = first ? numerator / twice : 0, error = first ? numerator % twice : numerator;
    const LONG x = static_cast<LONG>(steep ? from.x + across.direction * offset : from.x + across.direction * first);
    const LONG y = static_cast<LONG>(steep ? from.y + down.direction * first : from.y + down.direction * offset);
    const ptrdiff_t stride = surface_.width;
    const ptrdiff_t majorStep = steep ? down.direction * stride : across.direction;
    const ptrdiff_t sideStep = steep ? across.direction : down.direction * stride;
    // Lines are short of a million pixels, so the steps fit in 32 bits, which the 32-bit target adds fastest.
    const LONG wrap = static_cast<LONG>(twice), climb = static_cast<LONG>(2 * minor);
    LONG rest = static_cast<LONG>(error);
    uint32_t* at = surface_.bits + y * stride + x;
    for (LONG steps = static_cast<LONG>(last - first); steps >= 0; --steps) {
        *at = pixel;
        at += majorStep;
        rest += climb;
        if (rest >= wrap) {
            rest -= wrap;
            at += sideStep;
        }
    }
}

// By the non-zero rule, at the pixels' corners, which the rounding of the corners has put where their
// centres were: a pixel is filled where the crossings of its row on the left reach it, and those on the
// right do not.
void RasterDevice::Fill(const Figures& figures, uint32_t pixel)
{
    constexpr size_t kFewestCorners = 3;
    edges_.clear();
    for (size_t i = 0; i < figures.Count(); ++i) {
        TakeCorners(figures[i], kAreaRounding);
        const size_t count = corners_.size();
        if (count < kFewestCorners) continue;
        for (size_t corner = 0; corner < count; ++corner) {
            POINT from = corners_[corner], to = corners_[(corner + 1) % count];
            if (from.y == to.y || IsFar(from) || IsFar(to)) continue;
            const int winding = from.y < to.y ? 1 : -1;
            if (winding < 0) std::swap(from, to);
            edges_.push_back({from.y, to.y, from.x, to.x - from.x, to.y - from.y, winding});
        }
    }
    if (edges_.empty()) return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });

    LONG bottom = clip_.top;
    for (const Edge& edge : edges_) bottom = std::max(bottom, edge.bottom);
    bottom = std::min(bottom, clip_.bottom);
    active_.clear();
    auto next = edges_.cbegin();
    for (LONG y = std::max(edges_.front().top, clip_.top); y < bottom; ++y) {
        for (; next != edges_.cend() && next->top <= y; ++next) active_.push_back(&*next);
        std::erase_if(active_, [&](const Edge* edge) { return edge->bottom <= y; });
        crossings_.clear();
        for (const Edge* edge : active_) {
            const int64_t x = CeilDivide(edge->x * edge->dy + (y - edge->top) * edge->dx, edge->dy);
            crossings_.push_back({static_cast<LONG>(std::clamp<int64_t>(x, clip_.left, clip_.right)), edge->winding});
        }
        std::sort(crossings_.begin(), crossings_.end(), [](Crossing a, Crossing b) { return a.x < b.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings_.size(); ++i) {
            winding += crossings_[i].winding;
            if (winding) FillRow(y, crossings_[i].x, crossings_[i + 1].x, pixel);
        }
    }
}

void RasterDevice::FillRow(LONG y, LONG left, LONG right, uint32_t pixel)
{
    if (left < right)
        std::fill_n(surface_.bits + static_cast<ptrdiff_t>(y) * surface_.width + left, right - left, pixel);
}

} // namespace mivra
