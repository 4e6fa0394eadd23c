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

// The quotient rounded down, and what is left over. In 32 bits where the numbers fit, as they do for
// all but very long lines: the 32-bit target divides 64-bit numbers in a library call.
struct Division {
    int64_t quotient;
    int64_t remainder;
};

Division FloorDivide(int64_t numerator, int64_t denominator)
{
    int64_t quotient, remainder;
    if (numerator == static_cast<int32_t>(numerator) && denominator == static_cast<int32_t>(denominator)) {
        quotient = static_cast<int32_t>(numerator) / static_cast<int32_t>(denominator);
        remainder = static_cast<int32_t>(numerator) % static_cast<int32_t>(denominator);
    } else {
        quotient = numerator / denominator;
        remainder = numerator % denominator;
    }
    if (remainder != 0 && (remainder < 0) != (denominator < 0)) return {quotient - 1, remainder + denominator};
    return {quotient, remainder};
}

int64_t CeilDivide(int64_t numerator, int64_t denominator)
{
    return -FloorDivide(-numerator, denominator).quotient;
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

void RasterDevice::DrawStrands(std::span<const StrandRun> strands, COLORREF color)
{
    const uint32_t pixel = PixelOf(color);
    for (const StrandRun& run : strands) {
        const bool dot = run.from.x == run.to.x && run.from.y == run.to.y;
        const POINT beyond = dot ? POINT{run.from.x + 1, run.from.y} : PixelBeyond(run.from, run.to);
        // Side by side along the shorter axis, they are drawn as one; along the longer one, each alone.
        const bool steep = std::abs(beyond.y - run.from.y) > std::abs(beyond.x - run.from.x);
        if (steep == run.acrossX) {
            DrawLine(run.from, beyond, pixel, run.count);
            continue;
        }
        for (LONG strand = 0; strand < run.count; ++strand) {
            const POINT offset = run.Offset(strand);
            DrawLine({run.from.x + offset.x, run.from.y + offset.y}, {beyond.x + offset.x, beyond.y + offset.y}, pixel);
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
void RasterDevice::DrawLine(POINT from, POINT to, uint32_t pixel, LONG lines)
{
    const LONG dx = to.x - from.x, dy = to.y - from.y;
    const bool steep = std::abs(dy) > std::abs(dx);
    // A band of a shared picture passes most lines of its shapes, which lie wholly above or below it.
    const LONG wider = lines - 1, below = steep ? 0 : wider, right = steep ? wider : 0;
    if (std::max(from.y, to.y) + below < clip_.top || std::min(from.y, to.y) >= clip_.bottom) return;
    if (std::max(from.x, to.x) + right < clip_.left || std::min(from.x, to.x) >= clip_.right) return;
    if (IsFar(from) || IsFar(to)) return;
    const int64_t length = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
    if (length == 0) return;
    const unsigned octant = (dx < 0) << 2 | (dy < 0) << 1 | steep;
    const int64_t tie = (kTiesTowardsStart >> octant) & 1;

    // Along each axis: where the line starts and ends, which way it goes and what the clip allows.
    struct Axis {
        LONG start;
        LONG end;
        int direction;
        LONG low;
        LONG high; // left out

        bool Inside(LONG at) const { return at >= low && at < high; }
        // The steps that the clip allows, as offsets from the start.
        int64_t FirstAllowed() const { return direction > 0 ? low - start : start - high + 1; }
        int64_t LastAllowed() const { return direction > 0 ? high - 1 - start : start - low; }
    };
    // Along the shorter axis the first line may start before the clip while the others reach into it.
    const Axis across{from.x, to.x, dx < 0 ? -1 : 1, clip_.left - right, clip_.right};
    const Axis down{from.y, to.y, dy < 0 ? -1 : 1, clip_.top - below, clip_.bottom};
    const Axis& major = steep ? down : across;
    const Axis& side = steep ? across : down;

    // Along the longer axis the clip cuts the steps at once; only a line that leaves the clip sideways
    // needs the divisions that find where.
    int64_t first = 0, last = length - 1;
    if (!major.Inside(major.start) || !major.Inside(major.end)) {
        first = std::max(first, major.FirstAllowed());
        last = std::min(last, major.LastAllowed());
    }
    if (!side.Inside(side.start) || !side.Inside(side.end)) {
        const int64_t sideFirst = side.FirstAllowed(), sideLast = side.LastAllowed();
        if (minor == 0) {
            if (sideFirst > 0 || sideLast < 0) return;
        } else {
            // The offset along the shorter axis at step i is floor((2 i minor + length - tie) / (2 length)).
            first = std::max(first, CeilDivide(2 * length * sideFirst - length + tie, 2 * minor));
            last = std::min(last, CeilDivide(2 * length * (sideLast + 1) - length + tie, 2 * minor) - 1);
        }
    }
    if (first > last) return;

    const int64_t twice = 2 * length;
    const Division start = FloorDivide(2 * first * minor + length - tie, twice);
    const LONG x = static_cast<LONG>(from.x + across.direction * (steep ? start.quotient : first));
    const LONG y = static_cast<LONG>(from.y + down.direction * (steep ? first : start.quotient));
    const ptrdiff_t stride = surface_.width;
    const ptrdiff_t majorStep = steep ? down.direction * stride : across.direction;
    const ptrdiff_t sideStep = steep ? across.direction : down.direction * stride;
    // Lines are short of a million pixels, so the steps fit in 32 bits, which the 32-bit target adds fastest.
    const LONG wrap = static_cast<LONG>(twice), climb = static_cast<LONG>(2 * minor);
    LONG rest = static_cast<LONG>(start.remainder);
    uint32_t* at = surface_.bits + y * stride + x;
    LONG steps = static_cast<LONG>(last - first);
    if (lines == 1) {
        for (; steps >= 0; --steps) {
            *at = pixel;
            at += majorStep;
            rest += climb;
            if (rest >= wrap) {
                rest -= wrap;
                at += sideStep;
            }
        }
        return;
    }

    // Each step fills a short run across, cut to the clip where the runs may cross it. The steps go
    // without a branch, which would be guessed wrong at every other step of most lines.
    const ptrdiff_t runStep = steep ? 1 : stride;
    const LONG low = steep ? clip_.left : clip_.top, high = steep ? clip_.right : clip_.bottom;
    LONG sideAt = steep ? x : y;
    if (std::min(side.start, side.end) >= low && std::max(side.start, side.end) + lines <= high) {
        for (; steps >= 0; --steps) {
            for (LONG k = 0; k < lines; ++k) at[k * runStep] = pixel;
            at += majorStep;
            rest += climb;
            const LONG climbs = -static_cast<LONG>(rest >= wrap);
            rest -= wrap & climbs;
            at += sideStep & climbs;
        }
        return;
    }
    for (; steps >= 0; --steps) {
        const LONG runFirst = std::max(sideAt, low), runEnd = std::min(sideAt + lines, high);
        uint32_t* cell = at + (runFirst - sideAt) * runStep;
        for (LONG k = runFirst; k < runEnd; ++k, cell += runStep) *cell = pixel;
        at += majorStep;
        rest += climb;
        const LONG climbs = -static_cast<LONG>(rest >= wrap);
        rest -= wrap & climbs;
        at += sideStep & climbs;
        sideAt += side.direction & climbs;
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
