#pragma once

#include <string_view>
#include <vector>

#include "siblings/renderer/figures.h"

namespace mivra {

// Where a picture's figures end up. Both kinds round alike: a line covers the pixels that it passes
// through, an area those whose centres it covers.
class DrawingDevice {
public:
    virtual ~DrawingDevice() = default;

    virtual void FillRectangle(const RECT& rect, COLORREF color) = 0;
    // Lines one pixel wide.
    virtual void DrawLines(const Figures& figures, COLORREF color) = 0;
    // The same, laid side by side.
    virtual void DrawStrands(std::span<const StrandRun> strands, COLORREF color) = 0;
    // By the non-zero rule.
    virtual void FillArea(const Figures& figures, COLORREF color) = 0;
    // The same for what a Stroker made, which may be filled together with its like.
    virtual void FillOutline(const Figures& figures, COLORREF color) = 0;
    // From the start of the baseline; one advance for each character.
    virtual void DrawString(std::wstring_view text, POINT start, const int* advances, HFONT font, COLORREF color) = 0;

    // Draws what is still waiting, and tells whether everything was taken.
    virtual bool Finish() = 0;
};

// A line is drawn in the pixels that it passes through, an area in those whose centres it covers.
inline constexpr double kLineRounding = kPixelBias;
inline constexpr double kAreaRounding = 0.5 + kPixelBias;

inline POINT ToPixel(MivraPoint exact, double rounding)
{
    return {FloorToPixel(exact.x + rounding), FloorToPixel(exact.y + rounding)};
}

// Appends the figure's corners in pixels, each once where several round to the same pixel, and tells how many.
inline size_t AppendPixelCorners(const Figures::Figure& figure, double rounding, std::vector<POINT>& corners)
{
    const size_t first = corners.size();
    for (const MivraPoint exact : figure.points) {
        const POINT point = ToPixel(exact, rounding);
        if (corners.size() == first || point.x != corners.back().x || point.y != corners.back().y)
            corners.push_back(point);
    }
    return corners.size() - first;
}

// GDI leaves out the last pixel of a line, so lines are drawn to the pixel that would follow it.
inline POINT PixelBeyond(POINT from, POINT to)
{
    const LONG x = to.x - from.x, y = to.y - from.y;
    const LONG length = std::max(std::abs(x), std::abs(y));
    const auto step = [&](LONG distance) { return (2 * distance > length) - (-2 * distance > length); };
    return {to.x + step(x), to.y + step(y)};
}

} // namespace mivra
