#pragma once

#include "siblings/renderer/appearance.h"

namespace mivra {

// What a shape is painted with in one picture; any of the colours may be kNoPaint.
struct Ink {
    COLORREF stroke = kNoPaint;
    COLORREF fill = kNoPaint;
    COLORREF text = kNoPaint;
    COLORREF halo = kNoPaint;
    double width = 1; // whole pixels
};

// What a canvas has to say about colours.
struct ColorOptions {
    COLORREF background = kWhite;
    bool whitePaper = false;
    bool highlights = true;
};

// Applies a scene's visibilities, colour modes and highlights to the colours of its shapes.
class Palette {
public:
    Palette(const Appearance& look, const ColorOptions& options);

    COLORREF Paper() const { return paper_; }
    // The scale is in pixels per drawing unit.
    Ink InkFor(const ShapeAttributes& shape, double scale) const;
    // The colour of the bar that stands for a text too small to read.
    COLORREF Greeked(COLORREF text) const;

private:
    COLORREF LineColor(COLORREF authored) const;
    COLORREF AreaColor(COLORREF authored) const;
    COLORREF Adjusted(COLORREF color) const;
    COLORREF Emphasis(const ShapeAttributes& shape) const;

    const Appearance& look_;
    bool highlights_;
    COLORREF paper_;
    // What shapes are seen against: the paper or, while that is hidden, the background.
    COLORREF backdrop_;
};

} // namespace mivra
