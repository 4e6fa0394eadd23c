#pragma once

#include "print/papers.h"

namespace mivra {

// Relates a rectangle of the page to the pixels (y downwards) of the preview picture that show it.
struct PreviewView {
    RECT viewport = {};
    PageArea area;

    RECT ToPixels(const PageArea& part) const;
    // The same scale and place, confined to `part`.
    PreviewView ClippedTo(const PageArea& part) const;
};

// The largest rectangle of the given proportions, centred in `room`.
RECT FitPicture(SIZE room, double width, double height);

// What a paper that holds `visibleWidth` by `visibleHeight` shows of `printed`. In a direction that is not
// centred it starts at the low edge, as the tiles do.
PageArea PlaceOnPaper(const PageArea& printed, double visibleWidth, double visibleHeight, bool centreX, bool centreY);

} // namespace mivra
