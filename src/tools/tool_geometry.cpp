/*
 * Computes positions and sizes for drags, selection bands, panning and tooltips from plain values,
 * without keeping state.
 */
#include "tools/tool_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace mivra {

// Wraps only on movement towards the edge, so a pointer just placed at the far side does not
// bounce back. On a screen from 0 to 1920, moving from x 5 to 1 gives 1919. In a corner the
// horizontal edge wins.
std::optional<POINT> WrappedPosition(POINT previous, POINT current, const RECT& screen)
{
    if (current.x <= screen.left + 1 && current.x < previous.x) return POINT{screen.right - 1, current.y};
    if (current.x >= screen.right - 1 && current.x > previous.x) return POINT{screen.left + 1, current.y};
    if (current.y <= screen.top + 1 && current.y < previous.y) return POINT{current.x, screen.bottom - 1};
    if (current.y >= screen.bottom - 1 && current.y > previous.y) return POINT{current.x, screen.top + 1};
    return std::nullopt;
}

RECT BandRect(POINT start, POINT current, const RECT& view)
{
    const RECT band{std::min(start.x, current.x), std::min(start.y, current.y), std::max(start.x, current.x),
                    std::max(start.y, current.y)};
    RECT inside;
    // IntersectRect fails on an empty result, so a band without width or height also comes back
    // uncut.
    return IntersectRect(&inside, &band, &view) ? inside : band;
}

bool IsBandBigEnough(POINT start, POINT current)
{
    constexpr long kSmallestSide = 3;
    // Both sides must reach the limit: 3 by 3 passes, 50 by 2 does not.
    return std::abs(start.x - current.x) >= kSmallestSide && std::abs(start.y - current.y) >= kSmallestSide;
}

short PanStep(long extent, short percent)
{
    // In double precision, which both builds share because neither computes with the x87.
    return static_cast<short>(static_cast<long long>(extent * (percent * 0.01)));
}

TooltipMeasure MeasureTooltip(const TooltipText& lines, const TooltipText& paragraphs, long screenWidth)
{
    constexpr long kMargin = 10;
    // With a widest line of 200 and a text height of 15, a screen of 210 or more gives 202 by 30.
    const long widest = std::max(lines.text.cx, lines.hint.cx);
    if (screenWidth < widest + kMargin)
        return {{std::max(paragraphs.text.cx, paragraphs.hint.cx), paragraphs.text.cy + paragraphs.hint.cy},
                paragraphs.text.cy};
    // The hint is given the text's height, so the two lines are one height apart.
    return {{widest + 2, 2 * lines.text.cy}, lines.text.cy};
}

RECT TooltipRect(POINT pointer, SIZE size, const RECT& screen)
{
    constexpr long kGap = 2;
    RECT place{pointer.x, pointer.y - size.cy - 2 * kGap, pointer.x + size.cx, pointer.y - kGap};
    // Stops one pixel short of the edge to leave room for the widening below. With a right edge of
    // 120, a box from 100 to 150 moves to 69 to 119 and ends as 68 to 120.
    if (place.right > screen.right) OffsetRect(&place, screen.right - place.right - 1, 0);
    if (place.top < screen.top) OffsetRect(&place, 0, screen.top + 1 - place.top);
    InflateRect(&place, 1, 0);
    return place;
}

} // namespace mivra
