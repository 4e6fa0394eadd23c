/*
 * Converts page measurements to tenths of a millimetre and compares them with printer papers.
 * Lengths pass through TruncateToInt, which bounds them before they become integers. On these
 * sizes rest the fit scale, the search for the nearest paper and the turning of a size to an
 * orientation. The functions keep no state; GetPaperIdUnits alone may ask the system, for the
 * user's measuring system.
 */
#include "print/papers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace mivra {
namespace {

constexpr int kFitToleranceTenthsMm = 10;
// Keeps a fitted drawing clear of the edge of the printable area.
constexpr double kFitReserve = 0.005;
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// Both ends belong to the range. The tables below hold DMPAPER_ ids.
struct PaperIdRange {
    WORD first, last;
};
constexpr PaperIdRange kInchPapers[] = {{1, 7},   {14, 14}, {16, 26}, {37, 41}, {44, 46},
                                        {50, 54}, {56, 56}, {59, 59}, {75, 75}, {90, 90}};
constexpr PaperIdRange kMetricPapers[] = {{8, 13},  {15, 15}, {27, 36}, {42, 43}, {47, 47},
                                          {55, 55}, {57, 58}, {60, 74}, {76, 89}, {91, 118}};

bool Contains(std::span<const PaperIdRange> ranges, WORD id)
{
    return std::ranges::any_of(ranges, [id](PaperIdRange range) { return range.first <= id && id <= range.last; });
}

// A direction in which the content has no size sets no limit.
double LargestFactor(TenthsSize room, TenthsSize content)
{
    const auto ratio = [](double available, int needed) { return needed > 0 ? available / needed : kUnlimited; };
    return std::min(ratio(room.width, content.width), ratio(room.height, content.height));
}

double SquaredDiagonal(TenthsSize size)
{
    // Widened before squaring, since the square of a large integer size would overflow.
    const double width = size.width, height = size.height;
    return width * width + height * height;
}

} // namespace

int TruncateToInt(double value)
{
    // Half the range, so that the difference of two results cannot overflow either.
    constexpr double kLimit = INT_MAX / 2;
    // NaN has to be caught first: clamp would pass it on, and converting it to an integer is
    // undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

double MmPerUnit(PaperUnits units)
{
    return units == PaperUnits::Inches ? kMmPerInch : 1.0;
}

int RoundToTenthsMm(double length, PaperUnits units)
{
    // Adding a half before truncating rounds to nearest: 8.27 inches are 2100.58 tenths and give
    // 2101.
    return TruncateToInt(length * MmPerUnit(units) * 10 + 0.5);
}

TenthsSize PaperSizeToTenthsMm(const PageArea& area, PaperUnits units)
{
    // 11 inches are 2794 tenths, although the product falls short of that in binary.
    constexpr double kRoundingError = 1e-6;
    const double factor = MmPerUnit(units) * 10;
    // Fractions are dropped here, unlike in RoundedSizeInTenthsMm: 8.27 inches give 2100.
    return {TruncateToInt(area.Width() * factor + kRoundingError),
            TruncateToInt(area.Height() * factor + kRoundingError)};
}

TenthsSize RoundedSizeInTenthsMm(const PageArea& area, PaperUnits units)
{
    return {RoundToTenthsMm(area.Width(), units), RoundToTenthsMm(area.Height(), units)};
}

RECT PaperRectToTenthsMm(const PageArea& area, PaperUnits units)
{
    return {RoundToTenthsMm(area.x0, units), RoundToTenthsMm(area.y1, units), RoundToTenthsMm(area.x1, units),
            RoundToTenthsMm(area.y0, units)};
}

TenthsSize InOrientation(TenthsSize size, Orientation orientation)
{
    // Square sizes and an unset orientation leave the size as it is.
    const bool turn = (orientation == Orientation::Portrait && size.width > size.height) ||
                      (orientation == Orientation::Landscape && size.width < size.height);
    return turn ? TenthsSize{size.height, size.width} : size;
}

double ScaleToFit(TenthsSize paper, TenthsSize printable, TenthsSize document, TenthsSize extent, int tolerance)
{
    const bool samePaper =
        std::abs(document.width - paper.width) <= tolerance && std::abs(document.height - paper.height) <= tolerance;
    // Paper of the same size prints at exactly full scale, without the reserve, provided the
    // drawing fits the printable area.
    if (samePaper && extent.width <= printable.width && extent.height <= printable.height) return 1.0;

    // Both limits must hold, so the smaller one wins. A document of 4200 by 5940 on paper of 2100
    // by 2970 allows 0.5; if the drawing allows no less, the result is 0.495.
    const double scale = std::min(LargestFactor(paper, document), LargestFactor(printable, extent));
    return scale == kUnlimited ? 1.0 : scale - kFitReserve;
}

int FitPercent(TenthsSize paper, TenthsSize printable, TenthsSize document, TenthsSize extent)
{
    const double scale = ScaleToFit(paper, printable, document, extent, kFitToleranceTenthsMm);
    // Truncated, not rounded, so that the percentage never exceeds the fit: 0.495 becomes 49. The
    // clamp then keeps even a tiny or negative scale at 1 percent or more.
    return std::clamp(TruncateToInt(scale * 100), kMinScalePercent, kMaxScalePercent);
}

std::optional<size_t> NearestPaperIndex(std::span<const TenthsSize> papers, TenthsSize wanted)
{
    if (papers.empty()) return std::nullopt;
    const auto distance = [&](TenthsSize paper) { return std::abs(SquaredDiagonal(paper) - SquaredDiagonal(wanted)); };
    // Equal distances go to the earlier paper. A diagonal is the same for a turned paper, so
    // orientation plays no part in the match.
    return std::ranges::min_element(papers, {}, distance) - papers.begin();
}

PaperUnits GetPaperIdUnits(WORD paperId)
{
    if (Contains(kInchPapers, paperId)) return PaperUnits::Inches;
    if (Contains(kMetricPapers, paperId)) return PaperUnits::Millimetres;
    // If the query fails the buffer stays empty and the answer is millimetres; "1" stands for the
    // U.S. system.
    wchar_t system[2] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, system, ARRAYSIZE(system));
    return system[0] == L'1' ? PaperUnits::Inches : PaperUnits::Millimetres;
}

} // namespace mivra
