/*
 * Turns paths into polylines in client pixels, tests points against them, clips them to a box and
 * widens lines. Figures keeps the points of all figures in one list, and points that were added
 * become a figure only through EndFigure. Clipper cuts areas or lines, while Stroker makes wide
 * lines either as runs of adjacent strands or as outlines to fill. Both work in member buffers
 * that each figure overwrites, so one object cannot serve two calls at once.
 */
#include "siblings/renderer/figures.h"

#include "siblings/renderer/curves.h"

namespace mivra {
namespace {

// Calls visit(from, to) for each line of the figure.
template <class Visit>
void ForEachLine(Points points, bool closed, Visit visit)
{
    for (size_t i = 1; i < points.size(); ++i) visit(points[i - 1], points[i]);
    // A closed figure must have a point here, as back and front are read unchecked.
    if (closed) visit(points.back(), points.front());
}

// Measures to the nearest point of the stretch, not of the endless line: from (13, 4) to the line
// from (0, 0) to (10, 0), part is cut from 1.3 to 1 and the distance is 5. A line without length
// counts as its starting point.
double DistanceToLine(MivraPoint point, MivraPoint from, MivraPoint to)
{
    const MivraPoint along = to - from;
    const double squared = Dot(along, along);
    const double part = squared > 0 ? std::clamp(Dot(point - from, along) / squared, 0.0, 1.0) : 0;
    return Length(point - Between(from, to, part));
}

// One side of a box.
struct Edge {
    double MivraPoint::*axis;
    double limit;
    // 1 where the inside has the greater coordinates, -1 where it has the smaller. Points on the
    // edge itself are kept.
    double inward;

    bool Keeps(MivraPoint point) const { return (point.*axis - limit) * inward >= 0; }
    MivraPoint Crossing(MivraPoint from, MivraPoint to) const
    {
        // Asked for only where one end is kept and the other is not, so the two coordinates differ
        // and the division is sound.
        MivraPoint crossing = Between(from, to, (limit - from.*axis) / (to.*axis - from.*axis));
        // Set exactly, as rounding might otherwise leave the crossing just outside the box.
        crossing.*axis = limit;
        return crossing;
    }
};

std::array<Edge, 4> EdgesOf(const Box& box)
{
    return {{{&MivraPoint::x, box.left, 1},
             {&MivraPoint::x, box.right, -1},
             {&MivraPoint::y, box.top, 1},
             {&MivraPoint::y, box.bottom, -1}}};
}

// Shortens the line in place, edge by edge, so the ends may have moved even when it returns false.
// In a box from 0 to 10, the line from (-6, 4) to (4, -6) is first cut to start at (0, -2); then
// both ends lie above the top and it is dropped.
bool ClipLine(MivraPoint& from, MivraPoint& to, const Box& box)
{
    for (const Edge& edge : EdgesOf(box)) {
        const bool keepsFrom = edge.Keeps(from), keepsTo = edge.Keeps(to);
        if (!keepsFrom && !keepsTo) return false;
        if (keepsFrom != keepsTo) (keepsFrom ? to : from) = edge.Crossing(from, to);
    }
    return true;
}

struct Leg {
    MivraPoint direction;
    double length;

    // The points must differ, since the direction is divided by the length. TakeCorners sees to
    // that for the corners of a figure.
    Leg(MivraPoint from, MivraPoint to) : length(Length(to - from)) { direction = (to - from) * (1 / length); }
    // Points to the left of travel as seen on the screen: a leg to the right has (0, -1), which is
    // up.
    MivraPoint Normal() const { return {direction.y, -direction.x}; }
};

// Adds the outline's points at one corner, on the left of travel. A turn to the right, with a
// positive sine, makes that the outer side.
void AddJoin(MivraPoint corner, const Leg& in, const Leg& out, double halfWidth, Figures& outline)
{
    const double sine = Cross(in.direction, out.direction);
    const double onePlusCosine = 1 + Dot(in.direction, out.direction);
    const bool outer = sine > 0;
    // On the inner side the two edges may end where they meet only if that leaves each leg the
    // half that its other end may claim.
    const bool meet = onePlusCosine >= 2 / (kMiterLimit * kMiterLimit) &&
                      (outer || -sine * halfWidth <= onePlusCosine * std::min(in.length, out.length) / 2);
    // The sum of the normals, divided by this, reaches the point where both edges meet: at a right
    // angle, 1.41 half widths from the corner. The first condition caps that distance at
    // kMiterLimit half widths and keeps a full reversal, where the divisor is 0, from getting
    // here.
    if (meet) return outline.Add(corner + (in.Normal() + out.Normal()) * (halfWidth / onePlusCosine));

    // Where the edges may not meet, each ends square to its own leg. On the outer side this cuts
    // the corner off; on the inner side the outline goes by way of the corner itself.
    outline.Add(corner + in.Normal() * halfWidth);
    if (!outer) outline.Add(corner);
    outline.Add(corner + out.Normal() * halfWidth);
}

bool IsSteep(MivraPoint direction)
{
    return std::abs(direction.y) > std::abs(direction.x);
}

// The strands differ by whole pixels, so that each fits its neighbour without a gap.
void AddStrands(MivraPoint from, MivraPoint to, double width, std::vector<StrandRun>& strands)
{
    const bool steep = IsSteep(to - from);
    // Swapping x and y for steep lines leaves a slope between -1 and 1, so the rest needs one
    // case. firstStrandAt swaps them back.
    const auto flattened = [&](MivraPoint point) { return steep ? MivraPoint{point.y, point.x} : point; };
    from = flattened(from);
    to = flattened(to);
    if (to.x < from.x) std::swap(from, to);

    // The divisor is not 0: the ends differ, and x is now the axis along which they differ more.
    const double slope = (to.y - from.y) / (to.x - from.x);
    // Strands are stacked along y, not across the line, so a slope needs more of them: a width of
    // 3 takes 3 on the level, but 4.24, so 4, at 45 degrees.
    const LONG count = RoundToPixel(width * Length({1, slope}));
    if (count <= 0) return;
    const auto firstStrandAt = [&](LONG column) {
        // Taken at the middle of the column. Half the count is then subtracted, which centres the
        // stack on the line.
        const double middle = from.y + slope * (column + 0.5 - from.x);
        const POINT end{column, RoundToPixel(middle - count / 2.0 + kPixelBias)};
        return steep ? POINT{end.y, end.x} : end;
    };
    // The last column is included, hence the 1 taken off. The maximum gives even a very short line
    // one column.
    const LONG first = RoundToPixel(from.x + kPixelBias), last = std::max(first, RoundToPixel(to.x + kPixelBias) - 1);
    strands.push_back({firstStrandAt(first), firstStrandAt(last), count, steep});
}

} // namespace

// A figure starts where the one before it ended. With fewer than two points it is taken back, so
// every stored figure has at least one line.
void Figures::EndFigure(bool closed)
{
    const size_t first = ends_.empty() ? 0 : ends_.back().end;
    if (points_.size() - first >= 2)
        ends_.push_back({points_.size(), closed});
    else
        points_.resize(first);
}

void Figures::Flatten(const PathView& path, const Projection& projection, const Box& interest)
{
    Clear();
    // Points are projected before curves are flattened, so the tolerance and the area of interest
    // are in client pixels.
    const auto pointAt = [&](size_t i) { return projection.ToClient(path.points[i].Unpacked()); };
    for (size_t i = 0; i < path.count; ++i) {
        if (path.types[i] == PT_BEZIERTO) {
            // A curve takes three entries and starts at the point before them, so it cannot open a
            // path.
            FlattenCubic({pointAt(i - 1), pointAt(i), pointAt(i + 1), pointAt(i + 2)}, interest, points_);
            i += 2;
        } else {
            Add(pointAt(i));
        }
        // After a curve, i is at its last point, which is the one that carries the closing flag.
        if (i + 1 == path.count || path.types[i + 1] == PT_MOVETO) EndFigure(path.types[i] & PT_CLOSEFIGURE);
    }
}

// Counts the lines that pass to the right of the point, downward ones as 1 and upward ones as -1.
// Two nested squares drawn the same way round give 2 inside the inner one, which is enclosed;
// drawn opposite ways they give 0, a hole. Open figures count as closed.
bool Figures::Encloses(MivraPoint point) const
{
    int winding = 0;
    for (size_t i = 0; i < Count(); ++i) {
        ForEachLine((*this)[i].points, true, [&](MivraPoint from, MivraPoint to) {
            const double side = Cross(to - from, point - from);
            // Each line includes its upper end but not its lower one, so a corner between two
            // lines is not counted twice.
            if (from.y <= point.y && to.y > point.y && side > 0) ++winding;
            if (from.y > point.y && to.y <= point.y && side < 0) --winding;
        });
    }
    return winding != 0;
}

bool Figures::PassesNear(MivraPoint point, double distance) const
{
    bool passes = false;
    for (size_t i = 0; i < Count() && !passes; ++i) {
        const Figure figure = (*this)[i];
        // Unlike in Encloses, the line from the last point to the first counts only if the figure
        // is closed.
        ForEachLine(figure.points, figure.closed, [&](MivraPoint from, MivraPoint to) {
            passes = passes || DistanceToLine(point, from, to) <= distance;
        });
    }
    return passes;
}

void Clipper::ClipAreas(const Figures& figures, const Box& box, Figures& clipped)
{
    for (size_t i = 0; i < figures.Count(); ++i) {
        const Points points = figures[i].points;
        polygon_.assign(points.begin(), points.end());
        // Each edge cuts what the previous one left. A polygon that leaves and re-enters the box
        // stays one figure, joined along the box's edge.
        for (const Edge& edge : EdgesOf(box)) {
            if (polygon_.empty()) break;
            cut_.clear();
            ForEachLine(polygon_, true, [&](MivraPoint from, MivraPoint to) {
                // The kept start goes in before the crossing, which preserves the order around the
                // polygon.
                if (edge.Keeps(from)) cut_.push_back(from);
                if (edge.Keeps(from) != edge.Keeps(to)) cut_.push_back(edge.Crossing(from, to));
            });
            polygon_.swap(cut_);
        }
        for (const MivraPoint point : polygon_) clipped.Add(point);
        // If nothing is left, EndFigure discards the figure.
        clipped.EndFigure(true);
    }
}

// Splits a figure wherever it leaves the box. In a box from 0 to 10, the points (5, 5), (15, 5),
// (15, 8), (5, 8) give one line from (5, 5) to (10, 5) and another from (10, 8) to (5, 8).
void Clipper::ClipLines(const Figures& figures, const Box& box, Figures& clipped)
{
    for (size_t i = 0; i < figures.Count(); ++i) {
        const Figures::Figure figure = figures[i];
        bool joined = false;
        ForEachLine(figure.points, figure.closed, [&](MivraPoint from, MivraPoint to) {
            // Has to be read before ClipLine, which may move the end onto the box's edge.
            const bool endsInside = box.Contains(to);
            if (!ClipLine(from, to, box)) return;
            // While joined, the end of the previous line already serves as this start.
            if (!joined) clipped.Add(from);
            clipped.Add(to);
            joined = endsInside;
            if (!joined) clipped.EndFigure(false);
        });
        // Ends a run that is still inside; without one it has no effect. Even closed figures come
        // out open, since their closing line was added like the others.
        clipped.EndFigure(false);
    }
}

bool Stroker::TakeCorners(const Figures::Figure& figure)
{
    // Between points closer than this there is no direction to speak of.
    constexpr double kSamePlace = 1e-6;
    const auto same = [](MivraPoint a, MivraPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) < kSamePlace; };

    corners_.assign(figure.points.begin(), figure.points.end());
    corners_.erase(std::unique(corners_.begin(), corners_.end(), same), corners_.end());
    while (figure.closed && corners_.size() > 1 && same(corners_.back(), corners_.front())) corners_.pop_back();
    // A figure that shrinks to one place is refused. Otherwise neighbouring corners differ, so a
    // Leg can be made from each pair.
    return corners_.size() > 1;
}

void Stroker::Strands(const Figures& lines, double width, const Box& box, const Box& wanted,
                      std::vector<StrandRun>& strands)
{
    // Strands keep within this distance of their leg, whichever way it points.
    const double reach = width + 2;
    for (size_t i = 0; i < lines.Count(); ++i) {
        if (!TakeCorners(lines[i])) continue;
        const bool closed = lines[i].closed;
        const size_t count = corners_.size(), legs = closed ? count : count - 1;
        // The modulo lets the leg before be asked for as leg + count - 1, which avoids going below
        // 0 in an unsigned index.
        const auto isSteep = [&](size_t leg) { return IsSteep(corners_[(leg + 1) % count] - corners_[leg % count]); };
        for (size_t leg = 0; leg < legs; ++leg) {
            MivraPoint from = corners_[leg], to = corners_[(leg + 1) % count];
            // Strands end level with each other, so a steep leg and a flat one have to overlap to join.
            const MivraPoint overlap = Leg(from, to).direction * (width / 2);
            const bool steep = isSteep(leg);
            // The outer ends of an open line meet no other leg and are not lengthened.
            if ((closed || leg > 0) && isSteep(leg + count - 1) != steep) from = from - overlap;
            if ((closed || leg + 1 < legs) && isSteep(leg + 1) != steep) to = to + overlap;
            // Spares legs that cannot show in the wanted part the work of clipping.
            if (!Box::Around(from, to).Inflated(reach).Touches(wanted)) continue;
            // Clipping can shrink a leg to a single point, which AddStrands could not give a
            // slope.
            if (ClipLine(from, to, box) && from != to) AddStrands(from, to, width, strands);
        }
    }
}

// A closed line becomes two rings that run opposite ways, so the non-zero rule leaves the middle
// open. An open line becomes one ring, out along one side and back along the other; a single leg
// gives 4 corners.
void Stroker::Outline(const Figures& lines, double width, Figures& outline)
{
    for (size_t i = 0; i < lines.Count(); ++i) {
        if (!TakeCorners(lines[i])) continue;
        const bool closed = lines[i].closed;
        AddSide(closed, width / 2, outline);
        if (closed) outline.EndFigure(true);
        // Reversing the corners turns the normals round, so the same AddSide makes the other side.
        std::reverse(corners_.begin(), corners_.end());
        AddSide(closed, width / 2, outline);
        outline.EndFigure(true);
    }
}

void Stroker::AddSide(bool closed, double halfWidth, Figures& outline) const
{
    const size_t count = corners_.size();
    // A closed line begins with the leg that runs into its first corner, so that corner gets a
    // join too.
    Leg in = closed ? Leg(corners_.back(), corners_[0]) : Leg(corners_[0], corners_[1]);
    if (!closed) outline.Add(corners_[0] + in.Normal() * halfWidth);
    // The ends of an open line have no join; they get the single points added before and after the
    // loop, which makes them square.
    for (size_t i = closed ? 0 : 1; i < (closed ? count : count - 1); ++i) {
        const Leg out(corners_[i], corners_[i + 1 < count ? i + 1 : 0]);
        AddJoin(corners_[i], in, out, halfWidth, outline);
        in = out;
    }
    if (!closed) outline.Add(corners_.back() + in.Normal() * halfWidth);
}

} // namespace mivra
