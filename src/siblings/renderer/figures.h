#pragma once

#include <span>
#include <vector>

#include "siblings/renderer/sheet_geometry.h"

namespace mivra {

// Added before rounding, it keeps round numbers off the border between two pixels, where the last
// digit of the arithmetic would decide.
inline constexpr double kPixelBias = 1.0 / 1024;

using Points = std::span<const MivraPoint>;

// Lines one pixel wide side by side, between pixels: the first from `from` to `to`, and each of the
// others a pixel to the right of the one before it (across x) or a pixel below it.
struct StrandRun {
    POINT from;
    POINT to;
    LONG count;
    bool acrossX;

    // Where a strand lies from the first one.
    POINT Offset(LONG strand) const { return acrossX ? POINT{strand, 0} : POINT{0, strand}; }
};

// Polylines in client pixels, not yet rounded. Objects of this class are kept and refilled, so
// that drawing allocates nothing.
class Figures {
public:
    struct Figure {
        Points points; // a closed figure does not repeat its first
        bool closed;
    };

    size_t Count() const { return ends_.size(); }
    Figure operator[](size_t position) const
    {
        const size_t first = position ? ends_[position - 1].end : 0;
        return {{points_.data() + first, ends_[position].end - first}, ends_[position].closed};
    }

    void Clear()
    {
        points_.clear();
        ends_.clear();
    }
    // The points added since the last EndFigure make the next figure, if there are two or more.
    void Add(MivraPoint point) { points_.push_back(point); }
    void EndFigure(bool closed);

    // Replaces the figures with the path's. Curves are followed only within the area of interest.
    void Flatten(const PathView& path, const Projection& projection, const Box& interest);

    // Whether filling by the non-zero rule covers the point.
    bool Encloses(MivraPoint point) const;
    // Whether any line comes within this distance of the point.
    bool PassesNear(MivraPoint point, double distance) const;

private:
    struct End {
        size_t end;
        bool closed;
    };

    std::vector<MivraPoint> points_;
    std::vector<End> ends_;
};

// Cuts figures down to a box, so that no device is given coordinates beyond its range.
class Clipper {
public:
    // Adds closed figures that fill, inside the box, just what the given ones fill.
    void ClipAreas(const Figures& figures, const Box& box, Figures& clipped);
    // Adds the stretches of the figures' lines that lie inside the box, as open figures.
    static void ClipLines(const Figures& figures, const Box& box, Figures& clipped);

private:
    std::vector<MivraPoint> polygon_;
    std::vector<MivraPoint> cut_;
};

// Turns lines into the area that a wide pen with butt caps and mitred joins would cover. GDI's own
// wide pens differ between devices, are missing from old metafiles and fail at deep zoom.
class Stroker {
public:
    // Adds closed figures to be filled by the non-zero rule. All outlines wind the same way, so
    // those of many paths may be filled together.
    void Outline(const Figures& lines, double width, Figures& outline);
    // Adds lines one pixel wide that, side by side, cover much the same within the box. For a stroke
    // of a few pixels this is faster, and more even than an outline whose corners are rounded to pixels.
    // Legs that cannot reach the wanted area are left out; the others are made whole.
    void Strands(const Figures& lines, double width, const Box& box, const Box& wanted,
                 std::vector<StrandRun>& strands);

private:
    // False when the figure has no length.
    bool TakeCorners(const Figures::Figure& figure);
    void AddSide(bool closed, double halfWidth, Figures& outline) const;

    std::vector<MivraPoint> corners_;
};

} // namespace mivra
