#pragma once

#include <windows.h>

#include <optional>

namespace mivra {

/// Where a drag goes on once `current`, reached from `previous`, has run into an edge of the screen: at the opposite
/// edge.
std::optional<POINT> WrappedPosition(POINT previous, POINT current, const RECT& screen);

/// The rectangle between two corners, cut to the view unless it lies wholly outside.
RECT BandRect(POINT start, POINT current, const RECT& view);

/// False for what was meant as a click.
bool IsBandBigEnough(POINT start, POINT current);

/// So many percent of `extent`, in whole pixels.
short PanStep(long extent, short percent);

/// The window of a tooltip whose text takes `size`: just above the pointer, and on the screen.
RECT TooltipRect(POINT pointer, SIZE size, const RECT& screen);

} // namespace mivra
