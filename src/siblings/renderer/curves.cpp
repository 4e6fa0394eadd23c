/*
 * Turns elliptical arcs into cubics, and cubics into polylines and bounds. ArcToCubics solves the
 * arc on a unit circle, cuts it into short pieces and maps each back. Flatten halves a curve until
 * a piece can be replaced by its chord, appending points in order to the caller's list. Nothing is
 * kept between calls.
 */
#include "siblings/renderer/curves.h"

#include <numbers>

namespace mivra {
namespace {

constexpr double kPi = std::numbers::pi;
// A cubic strays from so much of a circle by less than the precision of a stored point.
constexpr double kLongestArcPiece = kPi / 8;
constexpr double kFlatPixels = 0.25;
// Ends the halving of curves that stay bent, at 65536 pieces at most.
constexpr int kMostHalvings = 16;

// Multiplies the two as complex numbers. A unit direction turns the point; a longer one also
// scales it.
MivraPoint Turned(MivraPoint point, MivraPoint direction)
{
    return {point.x * direction.x - point.y * direction.y, point.x * direction.y + point.y * direction.x};
}

// Extends the bounds by the places where one coordinate turns back. A third of the derivative is a
// * t * t + b * t + first, and its roots between 0 and 1 are those places.
void AddTurningPoints(const Cubic& curve, double MivraPoint::*axis, Box& bounds)
{
    const double first = curve.control1.*axis - curve.from.*axis;
    const double middle = curve.control2.*axis - curve.control1.*axis;
    const double last = curve.to.*axis - curve.control2.*axis;
    const double a = first - 2 * middle + last, b = 2 * (middle - first);
    const double discriminant = b * b - 4 * a * first;
    // Without a real root the coordinate runs one way, and the ends already bound it.
    if (discriminant < 0) return;
    // This form of the roots also serves where the derivative is linear.
    const double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
    // Coordinates 0, 1, 1, 0 give a = 0, b = -2 and q = 2, so the second root is 1 / 2, where the
    // curve reaches 0.75. A quotient with a zero divisor is replaced by 0, which the test below
    // drops.
    for (const double t : {a != 0 ? q / a : 0, q != 0 ? first / q : 0}) {
        if (t > 0 && t < 1) bounds.Add(curve.At(t));
    }
}

bool IsFlat(const Cubic& curve)
{
    // A cubic with its control points at the thirds of the chord is the chord itself. The curve
    // strays by at most 3/4 of the larger stray, here 0.1875 pixels.
    const MivraPoint stray1 = curve.control1 - Between(curve.from, curve.to, 1.0 / 3);
    const MivraPoint stray2 = curve.control2 - Between(curve.from, curve.to, 2.0 / 3);
    return std::max(Dot(stray1, stray1), Dot(stray2, stray2)) <= kFlatPixels * kFlatPixels;
}

void Flatten(const Cubic& curve, const Box& interest, int halvings, std::vector<MivraPoint>& points)
{
    // A cubic stays within the hull of its four points, so if this box misses the area of
    // interest, the curve does too.
    Box hull = Box::Around(curve.from, curve.to);
    hull.Add(Box::Around(curve.control1, curve.control2));
    // Only the end is appended: the start is already there, from the piece before or from the
    // caller.
    if (halvings == kMostHalvings || !hull.Touches(interest) || IsFlat(curve)) return points.push_back(curve.to);

    const auto halfway = [](MivraPoint a, MivraPoint b) { return Between(a, b, 0.5); };
    const MivraPoint first = halfway(curve.from, curve.control1);
    const MivraPoint middle = halfway(curve.control1, curve.control2);
    const MivraPoint last = halfway(curve.control2, curve.to);
    const MivraPoint before = halfway(first, middle), after = halfway(middle, last);
    // Both halves use this very point, so the polyline has no gap. The first half goes first to
    // keep the points in order.
    const MivraPoint split = halfway(before, after);
    Flatten({curve.from, first, before, split}, interest, halvings + 1, points);
    Flatten({split, after, last, curve.to}, interest, halvings + 1, points);
}

} // namespace

MivraPoint Cubic::At(double t) const
{
    const double u = 1 - t;
    return from * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) + to * (t * t * t);
}

Box Cubic::Bounds() const
{
    Box bounds = Box::Around(from, to);
    AddTurningPoints(*this, &MivraPoint::x, bounds);
    AddTurningPoints(*this, &MivraPoint::y, bounds);
    return bounds;
}

std::vector<Cubic> ArcToCubics(MivraPoint from, MivraPoint radii, double rotationDegrees, bool largeArc, bool sweep,
                               MivraPoint to)
{
    // The work is done where the ellipse is the unit circle and the chord's middle is the origin.
    const MivraPoint axis = Direction(rotationDegrees);
    // The mirrored y turns the chord back by the rotation, which place undoes at the end.
    const MivraPoint halfChord = Turned((to - from) * 0.5, {axis.x, -axis.y});
    radii = {std::abs(radii.x), std::abs(radii.y)};
    MivraPoint end{halfChord.x / radii.x, halfChord.y / radii.y};
    double reach = Length(end);
    // Written as a negation so that NaN is caught too. The fallback is a straight line in the form
    // of a cubic.
    if (!(reach > 0) || !std::isfinite(reach)) return {{from, from, to, to}};
    // Radii too small to span the chord grow until it is a diameter: a chord of 10 with radii of 2
    // has a reach of 2.5, and the radii become 5.
    if (reach > 1) {
        radii = radii * reach;
        end = end * (1 / reach);
        reach = 1;
    }
    // Two unit circles pass through both ends, with centres on either side of the chord; the flags
    // choose one.
    const double side = largeArc == sweep ? -1 : 1;
    const MivraPoint centre = MivraPoint{-end.y, end.x} * (side * std::sqrt(1 - reach * reach) / reach);
    const MivraPoint start = end * -1 - centre;

    // Half the chord is the sine of half the angle, so a reach of 1 gives a half turn.
    const double shortWay = 2 * std::asin(reach);
    const double angle = (largeArc ? 2 * kPi - shortWay : shortWay) * (sweep ? 1 : -1);
    // An angle of 1 radian takes 1 / 0.393 = 2.5, so 3 pieces.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(angle) / kLongestArcPiece)));
    const double step = angle / pieces;
    // The usual length of a cubic's handles for a circular arc. It has the sign of the step, so
    // the handles also point the right way on a backward sweep.
    const double handle = 4.0 / 3 * std::tan(step / 4);

    const auto place = [&](MivraPoint onCircle, double alongTangent) {
        const MivraPoint point = centre + Turned(onCircle, {1, alongTangent});
        return Between(from, to, 0.5) + Turned({point.x * radii.x, point.y * radii.y}, axis);
    };
    std::vector<Cubic> curves;
    MivraPoint before = start;
    for (int piece = 1; piece <= pieces; ++piece) {
        // Turned from the start each time, so that rounding does not build up from piece to piece.
        const MivraPoint after = Turned(start, {std::cos(step * piece), std::sin(step * piece)});
        // The outer ends are the given points themselves, and each piece starts where the last one
        // ended, so rounding opens no gap.
        curves.push_back({piece == 1 ? from : curves.back().to, place(before, handle), place(after, -handle),
                          piece == pieces ? to : place(after, 0)});
        before = after;
    }
    return curves;
}

void FlattenCubic(const Cubic& curve, const Box& interest, std::vector<MivraPoint>& points)
{
    Flatten(curve, interest, 0, points);
}

MivraPoint Direction(double degrees)
{
    // Whole turns are removed first, which keeps large angles precise: 450 becomes 90.
    const double radians = std::fmod(degrees, 360) * kPi / 180;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace mivra
