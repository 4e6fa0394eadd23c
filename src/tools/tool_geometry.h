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

/// What a tooltip's link text and hint take up.
struct TooltipText {
    SIZE text;
    SIZE hint;
};

struct TooltipMeasure {
    SIZE size;
    /// Where the hint begins below the top of the text.
    long lineHeight;
};

/// A line each for the text and the hint, or, where the screen is not wider than the longer line by 10 pixels, both
/// as the paragraphs they make when wrapped to the screen.
TooltipMeasure MeasureTooltip(const TooltipText& lines, const TooltipText& paragraphs, long screenWidth);

/// The window of a tooltip whose text takes `size`: just above the pointer, and on the screen.
RECT TooltipRect(POINT pointer, SIZE size, const RECT& screen);

} // namespace mivra
