/*
 * Gathers lines and polygons of one colour in points_ and counts_ and sends them to GDI in few
 * calls. Join sends off a batch that cannot go on, AddFigure appends to the current one, and Flush
 * empties it. Rectangles, text and separate areas flush first, so that later drawing lies on top
 * of earlier. Finish has to come last, since the final batch waits until then; it also tells
 * whether a drawing call failed.
 */
#include "siblings/renderer/gdi_device.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

// Larger batches gain nothing, and the cost of filling grows faster than the number of edges.
constexpr size_t kLineBatchPoints = 1024;
constexpr size_t kPolygonBatchPoints = 8;

} // namespace

GdiDevice::GdiDevice(HDC dc, const RECT& clip) : dc_(dc), oldMetafile_(GetObjectType(dc) == OBJ_METADC), saved_(dc)
{
    IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom);
    SetROP2(dc_, R2_COPYPEN);
    SetPolyFillMode(dc_, WINDING);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_BASELINE);
    // Matches the initial penColor_, so that UsePen(kNoPaint) may leave it in place.
    SelectObject(dc_, GetStockObject(NULL_PEN));
}

void GdiDevice::FillRectangle(const RECT& rect, COLORREF color)
{
    if (IsRectEmpty(&rect)) return;
    Flush();
    UseBrush(color);
    succeeded_ &= PatBlt(dc_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY) != 0;
}

void GdiDevice::DrawLines(const Figures& figures, COLORREF color)
{
    Join(Batch::kLines, color);
    for (size_t i = 0; i < figures.Count(); ++i) {
        const Figures::Figure figure = figures[i];
        AddFigure(figure, kLineRounding);
        // A copy, because push_back may move the points.
        const POINT first = *(points_.end() - counts_.back());
        POINT& last = points_.back();
        if (counts_.back() > 1 && !figure.closed) {
            // GDI leaves out the last pixel of a line, so the end is put beyond it.
            last = PixelBeyond(*(points_.end() - 2), last);
        } else {
            // Repeating the first point closes the figure. A lone point (5, 7) becomes a line to
            // (6, 7), which paints just that one pixel.
            points_.push_back(counts_.back() > 1 ? first : POINT{first.x + 1, first.y});
            ++counts_.back();
        }
    }
}

void GdiDevice::DrawStrands(std::span<const StrandRun> strands, COLORREF color)
{
    strandLines_.Clear();
    for (const StrandRun& run : strands) {
        for (LONG strand = 0; strand < run.count; ++strand) {
            const POINT offset = run.Offset(strand);
            for (const POINT end : {run.from, run.to})
                strandLines_.Add({1.0 * (end.x + offset.x), 1.0 * (end.y + offset.y)});
            strandLines_.EndFigure(false);
        }
    }
    DrawLines(strandLines_, color);
}

void GdiDevice::FillArea(const Figures& figures, COLORREF color)
{
    // Areas may wind either way, and would cancel each other out where they overlap.
    Flush();
    FillOutline(figures, color);
    // Keeps a later outline of the same colour from joining this batch.
    Flush();
}

void GdiDevice::FillOutline(const Figures& figures, COLORREF color)
{
    constexpr INT kFewestCorners = 3;
    Join(Batch::kPolygons, color);
    for (size_t i = 0; i < figures.Count(); ++i) {
        AddFigure(figures[i], kAreaRounding);
        // With fewer than three corners after rounding, nothing is enclosed. Points and count go
        // together, because the counts must add up to the number of points.
        if (counts_.back() < kFewestCorners) {
            points_.resize(points_.size() - counts_.back());
            counts_.pop_back();
        }
    }
}

void GdiDevice::DrawString(std::wstring_view text, POINT start, const int* advances, HFONT font, COLORREF color)
{
    Flush();
    if (font != std::exchange(font_, font)) SelectObject(dc_, font);
    SetTextColor(dc_, color);
    succeeded_ &=
        ExtTextOutW(dc_, start.x, start.y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), advances) != 0;
}

bool GdiDevice::Finish()
{
    Flush();
    return succeeded_;
}

void GdiDevice::Join(Batch batch, COLORREF color)
{
    const size_t enough = batch == Batch::kLines ? kLineBatchPoints : kPolygonBatchPoints;
    // Tested before anything is added, so the figures of one call stay in one batch. Two calls
    // with a four-cornered outline each reach the 8 points, and the third sends them off first.
    if (batch != batch_ || color != batchColor_ || points_.size() >= enough) Flush();
    batch_ = batch;
    batchColor_ = color;
}

void GdiDevice::AddFigure(const Figures::Figure& figure, double rounding)
{
    counts_.push_back(static_cast<INT>(AppendPixelCorners(figure, rounding, points_)));
}

void GdiDevice::Flush()
{
    if (counts_.empty()) return;
    if (batch_ == Batch::kLines) {
        FlushLines();
    } else {
        // PolyPolygon also draws borders with the current pen, which would widen the areas.
        UsePen(kNoPaint);
        UseBrush(batchColor_);
        succeeded_ &= PolyPolygon(dc_, points_.data(), counts_.data(), static_cast<int>(counts_.size())) != 0;
    }
    points_.clear();
    counts_.clear();
}

void GdiDevice::FlushLines()
{
    UsePen(batchColor_);
    if (!oldMetafile_) {
        // INT and DWORD have the same size, and no count is negative.
        const auto* counts = reinterpret_cast<const DWORD*>(counts_.data());
        succeeded_ &= PolyPolyline(dc_, points_.data(), counts, static_cast<DWORD>(counts_.size())) != 0;
        return;
    }
    // The 16-bit metafile has no record for several polylines.
    const POINT* next = points_.data();
    // With counts of 2 and 3, the calls begin at points 0 and 2.
    for (const INT count : counts_) succeeded_ &= Polyline(dc_, std::exchange(next, next + count), count) != 0;
}

void GdiDevice::UsePen(COLORREF color)
{
    if (color == penColor_) return;
    // Width 0 gives a line of one pixel whatever the scale of the device context.
    UniquePen pen(CreatePen(color == kNoPaint ? PS_NULL : PS_SOLID, 0, color == kNoPaint ? 0 : color));
    if (!pen) throw ComError{E_OUTOFMEMORY};
    SelectObject(dc_, pen.get());
    // This frees the old pen, which GDI could not delete while it was selected.
    pen_ = std::move(pen);
    penColor_ = color;
}

void GdiDevice::UseBrush(COLORREF color)
{
    if (color == brushColor_) return;
    UniqueBrush brush(CreateSolidBrush(color));
    if (!brush) throw ComError{E_OUTOFMEMORY};
    SelectObject(dc_, brush.get());
    // Only after the new brush is selected, for the same reason as in UsePen.
    brush_ = std::move(brush);
    brushColor_ = color;
}

} // namespace mivra
