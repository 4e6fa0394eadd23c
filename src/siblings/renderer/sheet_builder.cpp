/*
 * Turns a stream of path and text calls into an immutable SheetGeometry. Path calls append points
 * to the last block of paths and track the current point and bounds; EndPath or AddText then
 * records a shape that refers to its points or its text run. Attributes and font faces are stored
 * once and referred to by number. Finish indexes the shapes' reaches and swaps in a fresh state,
 * so the builder can be used again.
 */
#include "siblings/renderer/sheet_builder.h"

#include <bit>
#include <unordered_map>
#include <utility>

#include "siblings/renderer/curves.h"
#include "siblings/renderer/font_engine.h"
#include "siblings/renderer/sheet_geometry.h"

namespace mivra {
namespace {

// Far beyond any sheet, and small enough for all arithmetic on stored numbers to stay finite.
constexpr double kLargestLength = 1e9;
constexpr size_t kBlockPoints = 1 << 16;
// Glyphs may reach out of their cells, italics above all.
constexpr double kOverhangEms = 0.25;

// A NaN fails the comparison and comes out as -kLargestLength, so no NaN gets into the geometry by
// this way.
double Bounded(double length)
{
    return length > -kLargestLength ? std::min(length, kLargestLength) : -kLargestLength;
}

MivraPoint Bounded(MivraPoint point)
{
    return {Bounded(point.x), Bounded(point.y)};
}

// Mixes in each field that operator== compares. A new field left out here would still work, but
// shapes differing in it alone would collide.
struct AttributesHash {
    size_t operator()(const ShapeAttributes& a) const
    {
        constexpr size_t kPrime = 16777619;
        size_t hash = std::bit_cast<uint32_t>(a.strokeWidth);
        for (const uint32_t part : {uint32_t{a.stroke}, uint32_t{a.fill}, a.layer, a.node, a.link, a.markup})
            hash = hash * kPrime ^ part;
        return hash;
    }
};

// The list grows to the highest number seen, with empty boxes in the gaps: part 1000 makes 1001
// boxes. Numbers should therefore be dense.
void AddReach(std::vector<Box>& reaches, uint32_t part, const Box& reach)
{
    if (part == kNoPart) return;
    if (part >= reaches.size()) reaches.resize(part + 1);
    reaches[part].Add(reach);
}

// The share of the text's length that lies before its origin.
double AnchorPart(TextAnchor anchor)
{
    return anchor == TextAnchor::Start ? 0 : anchor == TextAnchor::Middle ? 0.5 : 1;
}

} // namespace

struct SheetBuilder::State {
    PathData& Block() { return sheet->paths.back(); }

    // Blocks change between paths only, so a path's points stay contiguous, as PathView needs.
    // With 65536 points to a block, the next path opens a new one once more than 61440 are in use;
    // a longer path just makes its block grow.
    void StartPath()
    {
        // The margin is for the path that fills the block up.
        if (Block().points.size() > kBlockPoints - kBlockPoints / 16) {
            sheet->paths.emplace_back().points.reserve(kBlockPoints);
            Block().types.reserve(kBlockPoints);
        }
        // Taken after a possible change of block, because it is a position in the last one.
        pathStart = Block().points.size();
        pathBounds = {};
        current = {};
        figureOpen = false;
    }

    void Append(MivraPoint point, BYTE type)
    {
        // The bounded point is kept in double precision, as the start of the next segment, while
        // the sheet stores floats.
        current = Bounded(point);
        Block().points.push_back({static_cast<float>(current.x), static_cast<float>(current.y)});
        Block().types.push_back(type);
    }

    // A move is stored only once something is drawn from it.
    void OpenFigure()
    {
        if (figureOpen) return;
        figureOpen = true;
        // ClosePath returns here.
        figureStart = current;
        Append(current, PT_MOVETO);
        pathBounds.Add(current);
    }

    uint32_t NumberOf(const ShapeAttributes& attributes)
    {
        // Shapes in a row often share their attributes, and this check spares them the hash
        // lookup.
        if (!sheet->shapes.empty() && sheet->attributes[sheet->shapes.back().attributes] == attributes)
            return sheet->shapes.back().attributes;
        // The size before the push is the position that the new entry gets, so the map's numbers
        // stay valid indices into the sheet's list.
        const auto [entry, added] = attributeNumbers.try_emplace(attributes, sheet->attributes.size());
        if (added) sheet->attributes.push_back(attributes);
        return entry->second;
    }

    uint32_t NumberOf(const TextStyle& style)
    {
        // Keyed by the family as requested, not by the font chosen, so each family and style is
        // looked up once. Two families that resolve to the same font get separate faces.
        const auto [entry, added] = faceNumbers.try_emplace(
            FontFace{std::wstring(style.family), style.bold, style.italic}, sheet->faces.size());
        if (added) {
            const FontChoice choice = fonts.Choose(style.family);
            if (!choice.missing.empty()) missingFonts.emplace(choice.missing, choice.name);
            sheet->faces.push_back({choice.name, style.bold, style.italic});
        }
        return entry->second;
    }

    // shapes and reach grow together: position i means the same shape in both, and the index
    // relies on it. A count of 0 marks a text.
    void AddShape(const ShapeAttributes& attributes, size_t holder, size_t first, size_t count, const Box& reach)
    {
        sheet->shapes.push_back({NumberOf(attributes), static_cast<uint32_t>(holder), static_cast<uint32_t>(first),
                                 static_cast<uint32_t>(count)});
        sheet->reach.push_back(PackedBox::Of(reach));
        AddReach(sheet->nodeReach, attributes.node, reach);
        AddReach(sheet->linkReach, attributes.link, reach);
    }

    std::shared_ptr<SheetGeometry> sheet = std::make_shared<SheetGeometry>();
    std::unordered_map<ShapeAttributes, uint32_t, AttributesHash> attributeNumbers;
    std::map<FontFace, uint32_t> faceNumbers;
    CEmbeddedFonts::MissingFontMap missingFonts;
    FontEngine fonts;

    size_t pathStart = 0;
    Box pathBounds;
    MivraPoint current;
    MivraPoint figureStart;
    bool figureOpen = false;
};

SheetBuilder::SheetBuilder() : state_(std::make_unique<State>()) {}

SheetBuilder::~SheetBuilder() = default;

void SheetBuilder::MoveTo(MivraPoint to)
{
    state_->current = Bounded(to);
    state_->figureOpen = false;
}

void SheetBuilder::LineTo(MivraPoint to)
{
    state_->OpenFigure();
    state_->Append(to, PT_LINETO);
    state_->pathBounds.Add(state_->current);
}

// Raises the curve to a cubic whose controls lie two thirds of the way from each end to the single
// control. For 0, 3, 6 along one axis they are 2 and 4.
void SheetBuilder::QuadraticTo(MivraPoint control, MivraPoint to)
{
    CubicTo(Between(state_->current, control, 2.0 / 3), Between(to, control, 2.0 / 3), to);
}

void SheetBuilder::CubicTo(MivraPoint control1, MivraPoint control2, MivraPoint to)
{
    // Captured first, because each Append below moves the current point.
    const Cubic curve{state_->current, Bounded(control1), Bounded(control2), Bounded(to)};
    state_->OpenFigure();
    for (const MivraPoint point : {curve.control1, curve.control2, curve.to}) state_->Append(point, PT_BEZIERTO);
    state_->pathBounds.Add(curve.Bounds());
}

void SheetBuilder::ArcTo(double radiusX, double radiusY, double rotation, bool largeArc, bool sweep, MivraPoint to)
{
    // Bounded before the comparison, as the current point is. An arc to where it starts draws
    // nothing, and one with a zero radius is a line.
    to = Bounded(to);
    if (to == state_->current) return;
    if (radiusX == 0 || radiusY == 0) return LineTo(to);
    for (const Cubic& curve : ArcToCubics(state_->current, Bounded({radiusX, radiusY}), rotation, largeArc, sweep, to))
        CubicTo(curve.control1, curve.control2, curve.to);
}

void SheetBuilder::ClosePath()
{
    if (!state_->figureOpen) return;
    // An open figure has stored at least its move and one segment, so the block's last point is
    // its own.
    state_->Block().types.back() |= PT_CLOSEFIGURE;
    MoveTo(state_->figureStart);
}

void SheetBuilder::EndPath(const ShapeAttributes& attributes)
{
    const size_t end = state_->Block().points.size();
    // A path of moves alone stored no points and makes no shape; with a count of 0 it would pass
    // for a text.
    if (end > state_->pathStart) {
        ShapeAttributes bounded = attributes;
        bounded.strokeWidth = static_cast<float>(std::max(0.0, Bounded(attributes.strokeWidth)));
        state_->AddShape(bounded, state_->sheet->paths.size() - 1, state_->pathStart, end - state_->pathStart,
                         state_->pathBounds.Inflated(PaintedWidth(bounded) * kMiterLimit / 2));
    }
    // Comes after AddShape, since it may start a new block and resets the start and bounds just
    // used.
    state_->StartPath();
}

void SheetBuilder::AddText(std::wstring_view text, MivraPoint origin, const TextStyle& style,
                           const ShapeAttributes& attributes)
{
    const double size = Bounded(style.size);
    // A NaN size was bounded to a negative number, so it is turned away here too.
    if (text.empty() || size <= 0) return;

    SheetGeometry& sheet = *state_->sheet;
    TextRun run;
    run.text = text;
    run.face = state_->NumberOf(style);
    run.layout = state_->fonts.Measure(sheet.faces[run.face], text);
    run.em = Direction(style.angle) * size;
    // Moves back from the origin by the anchor's share: a text 10 ems long at size 16, anchored in
    // the middle, starts 80 units before it.
    run.start = Bounded(origin) - run.em * (run.layout.ends.back() * AnchorPart(style.anchor));

    Box bounds;
    for (const MivraPoint corner : run.Corners()) bounds.Add(corner);
    ShapeAttributes unstroked = attributes;
    // Without a stroke PaintedWidth is 0, so BoundsOfShapes takes no mitre allowance off a text.
    unstroked.stroke = kNoPaint;
    sheet.texts.push_back(std::move(run));
    state_->AddShape(unstroked, sheet.texts.size() - 1, 0, 0, bounds.Inflated(size * kOverhangEms));
}

std::shared_ptr<const SheetGeometry> SheetBuilder::Finish()
{
    // Points added since the last EndPath go along in their block, but no shape refers to them.
    const std::unique_ptr<State> built = std::exchange(state_, std::make_unique<State>());
    SheetGeometry& sheet = *built->sheet;
    // Built once all reaches are in, because the tree holds positions in that list.
    sheet.index = SpatialIndex(sheet.reach);
    sheet.fonts = CEmbeddedFonts(std::move(built->missingFonts));
    return std::move(built->sheet);
}

} // namespace mivra
