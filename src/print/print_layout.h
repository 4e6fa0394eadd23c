#pragma once

#include "print/papers.h"

#include <vector>

namespace mivra {

// The two errors of group 1 that printing reports.
constexpr HRESULT kErrorPrintFailed = static_cast<HRESULT>(0x80004009);
constexpr HRESULT kErrorTooManyTiles = static_cast<HRESULT>(0x8000400A);
constexpr HRESULT kErrorNoPrintableArea = -3;
constexpr unsigned kMaxTiles = 500;

// What a printer's device context says of its paper, in device pixels.
struct PrinterMetrics {
    int dpiX = 0, dpiY = 0;
    int horzRes = 0, vertRes = 0;
    int physicalWidth = 0, physicalHeight = 0;
    int offsetX = 0, offsetY = 0;
    TenthsSize printable;

    // All zero for a null context.
    static PrinterMetrics Read(HDC dc);
    bool IsValid() const;
    TenthsSize Paper() const;
};

// The part of a page that goes on one sheet. Rows count from the bottom of the page.
struct TileRecord {
    static constexpr BYTE kLastRow = 1, kLastColumn = 2, kFirstRow = 4, kFirstColumn = 8, kWholePage = 15;

    BYTE flags = 0;
    // The area was moved by the printer's margin, so that the page's paper coincides with the sheet.
    bool extendX = false, extendY = false;
    PageArea area;
    // All that the sheet could hold, before clipping and margin moves.
    PageArea fullArea;
    // Device pixels left blank on a partly used sheet.
    RECT insets = {};
};

// Decides how one page is spread over a printer's sheets.
class CPrintLayout {
public:
    PaperUnits units = PaperUnits::None;
    double scale = 0;
    bool tiling = true;
    Orientation orientation = Orientation::Unset;
    PageArea extent;
    PageArea drawingExtent;

    // Takes the metrics in `orientation`. False when they describe no paper.
    bool SetPrinterMetrics(PrinterMetrics metrics);
    bool ReadPrinterMetrics(HDC dc) { return SetPrinterMetrics(PrinterMetrics::Read(dc)); }

    // S_OK, kErrorNoPrintableArea or kErrorTooManyTiles; a failure leaves no tiles.
    HRESULT ComputeTiles(bool allowSheetMatch);

    const std::vector<TileRecord>& Tiles() const { return tiles_; }
    // Also set when there are too many tiles, but never beyond kMaxTiles + 1.
    unsigned Columns() const { return columns_; }
    unsigned Rows() const { return rows_; }

    // `area` widened by the printer's margins in the directions in which `tile` was moved by them.
    PageArea WithMargins(const TileRecord& tile, PageArea area) const;

private:
    // One direction of the printer's paper, in millimetres. The low side is the left or the bottom.
    struct Axis {
        double lowMargin = 0, printable = 0, highMargin = 0;
        int pixels = 0;

        double Paper() const { return lowMargin + printable + highMargin; }
    };
    struct Band;

    double MmPerDrawingUnit() const { return MmPerUnit(units) * scale; }
    bool SheetMatchesPaper() const;
    double OverlapMm() const;
    unsigned Count(const Axis& axis, double length, bool sheetMatch) const;
    Band CutBand(const Axis& axis, double from, double to, unsigned index, unsigned count, bool sheetMatch) const;

    Axis x_, y_;
    std::vector<TileRecord> tiles_;
    unsigned columns_ = 1, rows_ = 1;
};

// The area worth printing of a page: its geometry, widened so that it keeps its place about the paper's middle.
PageArea GetPageExtents(const PageArea& geometry, double paperWidth, double paperHeight);

// Where `tile` is drawn in the printable area, in device pixels: left and top are the print canvas's offset, right
// and bottom its size.
RECT TileDeviceRect(const TileRecord& tile, const PrinterMetrics& metrics);

// Draws the edges of `frame` that belong to a tile with `flags`; the others are its neighbours'.
void DrawTileOutline(HDC dc, const RECT& frame, BYTE flags);
constexpr COLORREF kTileOutlineColor = RGB(0, 0, 255);

} // namespace mivra
