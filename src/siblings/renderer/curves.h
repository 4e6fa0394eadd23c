#pragma once

#include <vector>

#include "siblings/renderer/box.h"

namespace mivra {

struct Cubic {
    MivraPoint from, control1, control2, to;

    MivraPoint At(double t) const;
    Box Bounds() const;
};

// SVG's elliptical arc as curves that stay true at the deepest zoom. The ends must differ, and
// neither radius may be 0.
std::vector<Cubic> ArcToCubics(MivraPoint from, MivraPoint radii, double rotationDegrees, bool largeArc, bool sweep,
                               MivraPoint to);

// Appends the corners, after the first, of a polyline within a fraction of a pixel of the curve.
// Stretches that lie outside the area of interest are cut short by their chords.
void FlattenCubic(const Cubic& curve, const Box& interest, std::vector<MivraPoint>& points);

// The unit vector at so many degrees clockwise from the x axis.
MivraPoint Direction(double degrees);

} // namespace mivra
