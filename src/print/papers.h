#pragma once

#include <windows.h>

#include <optional>
#include <span>

namespace mivra {

constexpr double kMmPerInch = 25.4;
constexpr int kMinScalePercent = 1;
constexpr int kMaxScalePercent = 9999;

enum class PaperUnits { None = 0, Inches = 1, Millimetres = 2 };

enum class Orientation { Unset = 0, Portrait = DMORIENT_PORTRAIT, Landscape = DMORIENT_LANDSCAPE };

// A rectangle of a page in the units of its paper; y grows upwards.
struct PageArea {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    bool IsEmpty() const { return !(Width() > 0 && Height() > 0); }
    bool operator==(const PageArea&) const = default;
};

// A size in tenths of a millimetre, the spooler's unit.
struct TenthsSize {
    int width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const TenthsSize&) const = default;
};

// The paper that a page of the document was drawn on.
struct PagePaper {
    double width = 0, height = 0;
    PaperUnits units = PaperUnits::None;
    COLORREF color = RGB(255, 255, 255);

    PageArea Area() const { return {0, 0, width, height}; }
    bool IsBlack() const { return (color & 0xFFFFFF) == 0; }
};

// Truncates towards zero. Documents choose their own sizes, so the result saturates and NaN gives 0.
int TruncateToInt(double value);

double MmPerUnit(PaperUnits units);
int RoundToTenthsMm(double length, PaperUnits units);
TenthsSize PaperSizeToTenthsMm(const PageArea& area, PaperUnits units);
TenthsSize RoundedSizeInTenthsMm(const PageArea& area, PaperUnits units);
// Rounds each edge. As y grows upwards, `top` is the larger of the two.
RECT PaperRectToTenthsMm(const PageArea& area, PaperUnits units);

TenthsSize InOrientation(TenthsSize size, Orientation orientation);

// The factor at which `document`, whose drawing measures `extent`, fits a printer's paper and its printable area.
double ScaleToFit(TenthsSize paper, TenthsSize printable, TenthsSize document, TenthsSize extent, int tolerance);
// The same with a millimetre's tolerance, as a percentage that the print dialog can show.
int FitPercent(TenthsSize paper, TenthsSize printable, TenthsSize document, TenthsSize extent);

// The position of the first paper whose diagonal is nearest to that of `wanted`.
std::optional<size_t> NearestPaperIndex(std::span<const TenthsSize> papers, TenthsSize wanted);

// The unit in which people know a DMPAPER_ size; the user's own for sizes that a driver has added.
PaperUnits GetPaperIdUnits(WORD paperId);

} // namespace mivra
