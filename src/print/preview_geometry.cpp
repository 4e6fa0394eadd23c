/*
 * Maps between page areas, whose y grows upwards, and preview pixels, whose y grows downwards.
 * FitPicture finds the pixel rectangle for a paper, PlaceOnPaper the page area which that paper
 * shows, and a PreviewView pairs two such rectangles to convert further areas between them.
 */
#include "print/preview_geometry.h"

#include <algorithm>

namespace mivra {

RECT PreviewView::ToPixels(const PageArea& part) const
{
    // An area without size would mean a division by zero below.
    if (area.IsEmpty()) return viewport;
    const double scaleX = (viewport.right - viewport.left) / area.Width();
    const double scaleY = (viewport.bottom - viewport.top) / area.Height();
    const auto x = [&](double paperX) { return TruncateToInt(viewport.left + (paperX - area.x0) * scaleX + 0.5); };
    // Measured up from the bottom edge. With 200 pixels for a height of 20, a y of 5 lands on
    // pixel 150.
    const auto y = [&](double paperY) { return TruncateToInt(viewport.bottom - (paperY - area.y0) * scaleY + 0.5); };
    return {x(part.x0), y(part.y1), x(part.x1), y(part.y0)};
}

PreviewView PreviewView::ClippedTo(const PageArea& part) const
{
    const PageArea common{std::max(area.x0, part.x0), std::max(area.y0, part.y0), std::min(area.x1, part.x1),
                          std::min(area.y1, part.y1)};
    // The pixels are computed with this view's own scale, so the clipped view keeps it.
    return {ToPixels(common), common};
}

RECT FitPicture(SIZE room, double width, double height)
{
    if (!(width > 0 && height > 0)) return {0, 0, room.cx, room.cy};
    // The room counts the pixels of both its edges; the picture's right and bottom are its last pixels.
    const double roomX = room.cx + 1.0, roomY = room.cy + 1.0;
    const double aspect = width / height;
    const bool wide = aspect >= roomX / roomY;
    // The tighter direction fills the room and the other follows from the proportions. A square in
    // a room of 199 by 99 counts as 200 by 100 pixels, becomes 100 by 100 and ends up at 50, 0,
    // 149, 99.
    const double pixelsX = wide ? roomX : roomY * aspect, pixelsY = wide ? roomX / aspect : roomY;
    const LONG left = TruncateToInt((roomX - pixelsX) * 0.5), top = TruncateToInt((roomY - pixelsY) * 0.5);
    return {left, top, std::max<LONG>(TruncateToInt(left + pixelsX) - 1, left + 1),
            std::max<LONG>(TruncateToInt(top + pixelsY) - 1, top + 1)};
}

PageArea PlaceOnPaper(const PageArea& printed, double visibleWidth, double visibleHeight, bool centreX, bool centreY)
{
    // Half the spare room goes to each side: a width of 100 from 0 on a paper showing 200 gives
    // -50 to 150.
    const double x0 = printed.x0 - (centreX ? (visibleWidth - printed.Width()) / 2 : 0);
    const double y0 = printed.y0 - (centreY ? (visibleHeight - printed.Height()) / 2 : 0);
    return {x0, y0, x0 + visibleWidth, y0 + visibleHeight};
}

} // namespace mivra
