/*
 * Works out how a page is spread over sheets and where each part lands on the device.
 * SetPrinterMetrics turns device pixels into margins and printable lengths in millimetres, and
 * must succeed before ComputeTiles can give tiles. ComputeTiles then counts columns and rows, cuts
 * each into a band in drawing units and combines the bands into tile records. TileDeviceRect and
 * DrawTileOutline take such a tile's insets and flags back to device coordinates.
 */
#include "print/print_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mivra {
namespace {

constexpr double kMinPrintableMm = 0.1;
constexpr double kSheetToleranceMm = 0.4;
constexpr int kOverlapPixels = 100;
constexpr double kMirrorFactor = 0.96;
// Above this resolution the first pixel row and column of the printable area are not reliably printed.
constexpr int kFineResolutionDpi = 150;

// The edge farther from the middle stays, and the other becomes its mirror image times 0.96. On
// paper of 200, 20 to 150 becomes 20 to 172.8. If the result would be narrower, as when 10 to 189
// gives 10 to 182.4, the range is left alone.
std::pair<double, double> MirrorAboutMiddle(double low, double high, double paper)
{
    const bool highIsFarther = std::abs(low - paper / 2) <= std::abs(high - paper / 2);
    const double from = highIsFarther ? (paper - high) * kMirrorFactor : low;
    const double to = highIsFarther ? high : (paper - low) * kMirrorFactor;
    if (to - from < high - low) return {low, high};
    return {from, to};
}

} // namespace

PrinterMetrics PrinterMetrics::Read(HDC dc)
{
    if (!dc) return {};
    const auto cap = [dc](int index) { return GetDeviceCaps(dc, index); };
    return {cap(LOGPIXELSX),      cap(LOGPIXELSY),      cap(HORZRES),
            cap(VERTRES),         cap(PHYSICALWIDTH),   cap(PHYSICALHEIGHT),
            cap(PHYSICALOFFSETX), cap(PHYSICALOFFSETY), {cap(HORZSIZE) * 10, cap(VERTSIZE) * 10}};
}

bool PrinterMetrics::IsValid() const
{
    // Offsets are left out, as a printer without margins has zero there. The resolutions must be
    // positive because they are divided by.
    return std::min({dpiX, dpiY, horzRes, vertRes, physicalWidth, physicalHeight}) > 0;
}

TenthsSize PrinterMetrics::Paper() const
{
    if (!IsValid()) return {};
    return {RoundToTenthsMm(double(physicalWidth) / dpiX, PaperUnits::Inches),
            RoundToTenthsMm(double(physicalHeight) / dpiY, PaperUnits::Inches)};
}

// One column or one row of tiles, in drawing units.
struct CPrintLayout::Band {
    // The first pair is what the tile shows, after moving and clipping; the second stays at the
    // uncut stretch.
    double from, to, fullFrom, fullTo;
    bool first, last, extended;
    int inset;
};

bool CPrintLayout::SetPrinterMetrics(PrinterMetrics m)
{
    // Cleared first, so that after a failure ComputeTiles finds no printable area instead of the
    // previous printer's.
    x_ = y_ = {};
    if (!m.IsValid()) return false;

    const TenthsSize printable = InOrientation({m.horzRes, m.vertRes}, orientation);
    const TenthsSize physical = InOrientation({m.physicalWidth, m.physicalHeight}, orientation);
    const double mmX = kMmPerInch / m.dpiX, mmY = kMmPerInch / m.dpiY;
    const int right = physical.width - printable.width - m.offsetX;
    const int bottom = physical.height - printable.height - m.offsetY;
    x_ = {m.offsetX * mmX, printable.width * mmX, right * mmX, printable.width};
    // The vertical axis runs upwards, so the bottom margin is the low one and the device's top
    // offset the high one.
    y_ = {bottom * mmY, printable.height * mmY, m.offsetY * mmY, printable.height};
    return true;
}

bool CPrintLayout::SheetMatchesPaper() const
{
    if (!tiling) return true;
    const double k = MmPerDrawingUnit();
    // The lengths may differ by less than 0.4 mm, but the drawing itself must lie strictly inside
    // the printable area, or matching the sheet would cut it.
    const auto matches = [k](const Axis& axis, double length, double drawingFrom, double drawingTo) {
        return std::abs(axis.Paper() - k * length) < kSheetToleranceMm && k * drawingFrom > axis.lowMargin &&
               k * drawingTo < axis.lowMargin + axis.printable;
    };
    return matches(x_, extent.Width(), drawingExtent.x0, drawingExtent.x1) &&
           matches(y_, extent.Height(), drawingExtent.y0, drawingExtent.y1);
}

double CPrintLayout::OverlapMm() const
{
    // The horizontal axis sets the overlap for rows too. With 200 mm over 4000 pixels, 100 pixels
    // make 5 mm.
    return x_.printable * kOverlapPixels / x_.pixels;
}

unsigned CPrintLayout::Count(const Axis& axis, double length, bool sheetMatch) const
{
    const double lengthMm = length * MmPerDrawingUnit();
    const double outer = sheetMatch ? axis.Paper() : axis.printable;
    if (!tiling || lengthMm - outer <= kSheetToleranceMm) return 1;

    // Without a sheet match, 200 mm printable and 5 mm overlap, two tiles cover 390 mm and three
    // 585 mm, so a length of 490 mm takes three.
    const auto covered = [&](unsigned count) { return (count - 2) * axis.printable + 2 * outer - count * OverlapMm(); };
    // The loop ends at kMaxTiles + 1 even when further tiles add no length because the overlap
    // uses up the printable area. The negated test keeps a NaN from passing as covered.
    unsigned count = 2;
    while (count <= kMaxTiles && !(covered(count) >= lengthMm)) ++count;
    return count;
}

CPrintLayout::Band CPrintLayout::CutBand(const Axis& axis, double from, double to, unsigned index, unsigned count,
                                         bool sheetMatch) const
{
    const double k = MmPerDrawingUnit();
    const double length = axis.printable / k;
    // Neighbours share the overlap: 200 mm bands with 5 mm overlap start at 0, 195 and 390 when a
    // unit is 1 mm.
    const double start = from + index * (length - OverlapMm() / k);
    Band band{start, start + length, start, start + length, index == 0, index + 1 == count, false, 0};

    if (sheetMatch && count == 1) {
        // Moving by the low margin puts the page's edge on the sheet's edge, not on the printable
        // area's; WithMargins relies on this flag to add the margins back.
        band.extended = true;
        band.from += axis.lowMargin / k;
        band.to += axis.lowMargin / k;
    }
    if (band.last && !sheetMatch) {
        const double used = (to - band.from) / length;
        // With tiling, a page up to 0.4 mm too long for one sheet keeps its full end. Without
        // tiling, an oversized page is cut at the printable edge.
        if (tiling || used < 1) band.to = to;
        // Half of the blank goes to each side, less one pixel. A last band from 390 to 490 uses
        // half of 200, so 4000 pixels give 1000 - 1 = 999.
        if (used < 1) band.inset = TruncateToInt(axis.pixels * (1 - used) / 2) - 1;
    }
    return band;
}

HRESULT CPrintLayout::ComputeTiles(bool allowSheetMatch)
{
    tiles_.clear();
    columns_ = rows_ = 1;
    if (x_.printable < kMinPrintableMm || y_.printable < kMinPrintableMm) return kErrorNoPrintableArea;
    if (!(scale > 0) || extent.IsEmpty()) return kErrorNoPrintableArea;

    const bool sheetMatch = allowSheetMatch && SheetMatchesPaper();
    columns_ = Count(x_, extent.Width(), sheetMatch);
    rows_ = Count(y_, extent.Height(), sheetMatch);
    // Neither count exceeds 501, so the product cannot overflow.
    if (columns_ * rows_ > kMaxTiles) return kErrorTooManyTiles;

    // Tiles are stored from the bottom row upwards, each row from left to right.
    for (unsigned r = 0; r < rows_; ++r) {
        const Band row = CutBand(y_, extent.y0, extent.y1, r, rows_, sheetMatch);
        for (unsigned c = 0; c < columns_; ++c) {
            const Band column = CutBand(x_, extent.x0, extent.x1, c, columns_, sheetMatch);
            const int flags = (row.first ? TileRecord::kFirstRow : 0) | (row.last ? TileRecord::kLastRow : 0) |
                              (column.first ? TileRecord::kFirstColumn : 0) |
                              (column.last ? TileRecord::kLastColumn : 0);
            tiles_.push_back({.flags = static_cast<BYTE>(flags),
                              .extendX = column.extended,
                              .extendY = row.extended,
                              .area = {column.from, row.from, column.to, row.to},
                              .fullArea = {column.fullFrom, row.fullFrom, column.fullTo, row.fullTo},
                              .insets = {column.inset, row.inset, column.inset, row.inset}});
        }
    }
    return S_OK;
}

PageArea CPrintLayout::WithMargins(const TileRecord& tile, PageArea area) const
{
    const double k = MmPerDrawingUnit();
    if (tile.extendX) {
        area.x0 -= x_.lowMargin / k;
        area.x1 += x_.highMargin / k;
    }
    if (tile.extendY) {
        area.y0 -= y_.lowMargin / k;
        area.y1 += y_.highMargin / k;
    }
    return area;
}

PageArea GetPageExtents(const PageArea& geometry, double paperWidth, double paperHeight)
{
    const auto [x0, x1] = MirrorAboutMiddle(geometry.x0, geometry.x1, paperWidth);
    const auto [y0, y1] = MirrorAboutMiddle(geometry.y0, geometry.y1, paperHeight);
    return {x0, y0, x1, y1};
}

RECT TileDeviceRect(const TileRecord& tile, const PrinterMetrics& metrics)
{
    const RECT& insets = tile.insets;
    const int nudge = metrics.dpiY > kFineResolutionDpi ? 1 : 0;
    // A whole page is centred. Tiles start in the corner, where they are joined to their neighbours. The nudge moves
    // the picture's start, not its far edge.
    if (tile.flags == TileRecord::kWholePage)
        return {insets.left ? insets.left : nudge, insets.top, metrics.horzRes - insets.right,
                metrics.vertRes - insets.bottom};
    // Both insets come off the far side: two of 999 leave 2002 of 4000 pixels, starting at the
    // left edge.
    return {0, nudge, metrics.horzRes - insets.left - insets.right, metrics.vertRes - insets.top - insets.bottom};
}

void DrawTileOutline(HDC dc, const RECT& frame, BYTE flags)
{
    MoveToEx(dc, frame.left, frame.bottom, nullptr);
    LineTo(dc, frame.left, frame.top);
    LineTo(dc, frame.right, frame.top);
    if (flags & TileRecord::kLastColumn) LineTo(dc, frame.right, frame.bottom);
    // The pen is moved here explicitly because the right edge is drawn only for the last column.
    // The bottom edge belongs to the first row, which is the lowest.
    MoveToEx(dc, frame.right, frame.bottom, nullptr);
    if (flags & TileRecord::kFirstRow) LineTo(dc, frame.left, frame.bottom);
}

} // namespace mivra
