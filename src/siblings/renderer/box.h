/*
 * Holds the plane geometry that drawing and hit testing build on: vector arithmetic on points,
 * boxes, rounding to device pixels, and the mapping between drawing and client coordinates. Box
 * works in double and PackedBox keeps the same edges in float. A Projection maps points or boxes
 * in either direction, and RoundToPixels turns a mapped box into a RECT. Apart from Box::Add,
 * which grows a box in place, the functions return new values and share no state.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "siblings/renderer/renderer_types.h"

namespace mivra {

inline MivraPoint operator+(MivraPoint a, MivraPoint b)
{
    return {a.x + b.x, a.y + b.y};
}
inline MivraPoint operator-(MivraPoint a, MivraPoint b)
{
    return {a.x - b.x, a.y - b.y};
}
inline MivraPoint operator*(MivraPoint a, double factor)
{
    return {a.x * factor, a.y * factor};
}
inline double Dot(MivraPoint a, MivraPoint b)
{
    return a.x * b.x + a.y * b.y;
}
// Positive where b lies clockwise from a on the screen, since y points down: (1, 0) with (0, 1)
// gives 1. The joins and winding counts of the figures rest on this sign.
inline double Cross(MivraPoint a, MivraPoint b)
{
    return a.x * b.y - a.y * b.x;
}
inline double Length(MivraPoint a)
{
    return std::sqrt(Dot(a, a));
}
// The part is not clamped, so values outside 0 to 1 give points beyond the two ends.
inline MivraPoint Between(MivraPoint a, MivraPoint b, double part)
{
    return a + (b - a) * part;
}

// A rectangle with y downwards that includes its edges. It starts out empty.
struct Box {
    // These reversed infinities leave the first box added unchanged, because min and max then pick
    // its edges.
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    static Box Around(MivraPoint a, MivraPoint b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static Box Of(const RECT& rect) { return {1.0 * rect.left, 1.0 * rect.top, 1.0 * rect.right, 1.0 * rect.bottom}; }

    // A box without width or height is not empty: a single point or a level line still has bounds.
    bool IsEmpty() const { return left > right || top > bottom; }
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    MivraPoint TopLeft() const { return {left, top}; }
    MivraPoint BottomRight() const { return {right, bottom}; }
    MivraPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Whether it can be made the subject of a view.
    bool HasArea() const { return Width() > 0 && Height() > 0 && std::isfinite(Width() + Height()); }

    void Add(MivraPoint point) { Add(Box{point.x, point.y, point.x, point.y}); }
    // Adding a box that is still in its starting state changes nothing.
    void Add(const Box& other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
    Box Inflated(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    // Boxes that lie apart give reversed edges, which IsEmpty recognises.
    Box Intersection(const Box& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    // A shared edge is enough. A box in its starting state touches no finite box.
    bool Touches(const Box& other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    bool Contains(const Box& other) const
    {
        return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
    }
    bool Contains(MivraPoint point) const { return Contains({point.x, point.y, point.x, point.y}); }
};

// A Box at half the size, for what is stored once per shape.
struct PackedBox {
    float left, top, right, bottom;

    // Each edge goes to a neighbouring float, which may lie inside the original box as well as
    // outside it.
    static PackedBox Of(const Box& box)
    {
        return {static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
                static_cast<float>(box.bottom)};
    }
    Box Unpacked() const { return {left, top, right, bottom}; }
};

// Rounds down, saturating far outside any device. The library's floor is a call on these targets,
// and this runs for every point of every picture.
inline LONG FloorToPixel(double value)
{
    constexpr double kLimit = 1 << 30;
    // The bounds come before the cast because converting a double beyond the range of LONG is
    // undefined. A NaN fails the first comparison and becomes -kLimit.
    const double bounded = value > -kLimit ? (value < kLimit ? value : kLimit) : -kLimit;
    const auto truncated = static_cast<LONG>(bounded);
    // The cast cuts towards zero, so negative fractions need one less: -2.5 is cut to -2 and
    // becomes -3, while -2.0 stays -2.
    return truncated - (bounded < truncated);
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
inline LONG RoundToPixel(double value)
{
    return FloorToPixel(value + 0.5);
}

// Each edge is rounded by itself, so boxes that share an edge still share it in pixels. A narrow
// box can lose its width: 0.6 to 1.4 becomes 1 to 1.
inline RECT RoundToPixels(const Box& box)
{
    return {RoundToPixel(box.left), RoundToPixel(box.top), RoundToPixel(box.right), RoundToPixel(box.bottom)};
}

// From drawing coordinates to client pixels. Both scales are positive.
struct Projection {
    double scaleX = 1;
    double scaleY = 1;
    MivraPoint origin{};

    // Puts the middle of the area in the middle of the target.
    static Projection Centring(const Box& area, const Box& target, double scaleX, double scaleY)
    {
        const MivraPoint centre = area.Centre();
        // With an area from 0 to 10, a target from 0 to 100 and a scale of 4, the origin is 50 -
        // 20 = 30, and the area lands on 30 to 70.
        return {scaleX, scaleY, target.Centre() - MivraPoint{centre.x * scaleX, centre.y * scaleY}};
    }

    MivraPoint ToClient(MivraPoint point) const { return {point.x * scaleX + origin.x, point.y * scaleY + origin.y}; }
    MivraPoint ToDrawing(MivraPoint point) const
    {
        return {(point.x - origin.x) / scaleX, (point.y - origin.y) / scaleY};
    }
    // Two corners are enough because positive scales keep left before right and top before bottom.
    Box ToClient(const Box& box) const
    {
        const MivraPoint from = ToClient(box.TopLeft()), to = ToClient(box.BottomRight());
        return {from.x, from.y, to.x, to.y};
    }
    Box ToDrawing(const Box& box) const
    {
        const MivraPoint from = ToDrawing(box.TopLeft()), to = ToDrawing(box.BottomRight());
        return {from.x, from.y, to.x, to.y};
    }
    double MeanScale() const { return (scaleX + scaleY) / 2; }

    bool operator==(const Projection&) const = default;
};

// The largest scale at which the area fits into the target.
inline double FittingScale(const Box& area, const Box& target)
{
    // The smaller ratio lets both sides fit: 200 by 100 into 100 by 100 gives 0.5. The area needs
    // a width and a height above 0, as both are divisors.
    return std::min(target.Width() / area.Width(), target.Height() / area.Height());
}

} // namespace mivra
