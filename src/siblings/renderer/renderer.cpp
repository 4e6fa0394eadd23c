/*
 * Turns a sheet's shapes into paint, through a device context or straight into pixels, and finds
 * the part under a point. Both ways of drawing search the sheet for shapes near the area and give
 * their positions, in order, to a Pass, which picks the ink, flattens the path into client pixels
 * and sends lines and areas to a DrawingDevice. Painting into pixels alternates between stretches
 * of paths, which may be split into bands of rows for several threads, and single texts. Hit
 * testing overwrites the same scratch memory as drawing, so a Renderer serves one call at a time.
 */
#include "siblings/renderer/renderer.h"

#include <numbers>

#include "siblings/renderer/font_engine.h"
#include "siblings/renderer/raster_device.h"

namespace mivra {
namespace {

// Only shapes that reach further than this out of the viewport are worth cutting down.
constexpr double kGuardPixels = 256;
// Following curves this far out of the viewport is enough for any stroke that makes sense.
constexpr double kWidestStrokePixels = 1e5;
// Added on both sides of a stroke, so a halo is six pixels wider than its line.
constexpr double kHaloPixels = 3;
constexpr double kHitPixels = 3;

// In pixels per em; a smaller text becomes a plain bar.
constexpr double kSmallestFontPixels = 2.5;
constexpr double kGreekedBarEms = -0.3;
// A font cannot be stretched, so beyond this difference of the two scales outlines are drawn.
constexpr double kTolerableStretch = 0.03;
// Stays a little inside the limits of a signed 16-bit number, -32768 and 32767.
constexpr Box kSixteenBitRange{-32000, -32000, 32000, 32000};
// Weighs a text against paths: ten characters count as much as 80 points.
constexpr size_t kEffortPerCharacter = 8;
// Below this many points of paths, waking the other cores costs more than they would save.
constexpr size_t kEffortWorthSharing = 5'000;
// A band thinner than this would cost more to find its shapes for than to draw them.
constexpr LONG kThinnestBand = 16;
// Below this many shapes a band passes over those that miss it faster than it finds the others.
constexpr size_t kShapesWorthSearching = 10'000;

// Replaces the figures with the closed box of a text in client pixels, which serves both as its
// halo and as its target for hits.
void SetCorners(Figures& figures, const TextRun& run, const Projection& projection)
{
    figures.Clear();
    for (const MivraPoint corner : run.Corners()) figures.Add(projection.ToClient(corner));
    figures.EndFigure(true);
}

} // namespace

// One run over the shapes of an area, on one thread.
class Renderer::Pass {
public:
    // Shapes that cannot paint within the area are passed over.
    Pass(Scratch& work, size_t& effort, DrawingDevice& device, const RECT& area, const Picture& picture,
         const Appearance& look, FontEngine& fonts)
        : work_(work), effort_(effort), device_(device), fonts_(fonts), sheet_(*look.geometry), picture_(picture),
          projection_(picture.projection), palette_(look, picture.colors),
          guard_(Box::Of(picture.viewport).Inflated(kGuardPixels)), area_(Box::Of(area).Inflated(kDecorationPixels))
    {
    }

    // Draws one shape, cheapest tests first. The reach, ink and clipping flag set here hold for
    // the helpers below until the next shape.
    void Draw(uint32_t position)
    {
        reach_ = projection_.ToClient(sheet_.reach[position].Unpacked());
        // The reach covers the geometry alone. The area was widened by kDecorationPixels, so a
        // shape just outside it still gets to paint its halo inside.
        if (!reach_.Touches(area_)) return;
        const Shape& shape = sheet_.shapes[position];
        // The look and scale stay the same throughout a Pass, so the ink is worked out again only
        // when the attributes differ from those of the shape before.
        if (shape.attributes != inkAttributes_) {
            inkAttributes_ = shape.attributes;
            ink_ = palette_.InkFor(sheet_.attributes[shape.attributes], projection_.MeanScale());
        }
        // A halo alone is not drawn.
        if (ink_.stroke == kNoPaint && ink_.fill == kNoPaint) return;

        // Cutting is spared for shapes wholly within the guard. For others the cuts run along the
        // guard, 256 pixels outside the viewport, where they are not seen.
        needsClipping_ = !guard_.Contains(reach_);
        if (shape.IsText())
            DrawRun(sheet_.texts[shape.holder]);
        else
            DrawPath(sheet_.PathOf(shape));
    }

private:
    void DrawPath(const PathView& path)
    {
        effort_ += path.count;
        // A mitred corner sticks out by up to half the width times the miter limit, so curves are
        // followed that much further than the guard. The cap keeps a huge width from extending
        // this without bound.
        const double strokeReach = std::min(ink_.width, kWidestStrokePixels) * kMiterLimit / 2;
        work_.figures.Flatten(path, projection_, guard_.Inflated(strokeReach));
        if (ink_.halo != kNoPaint) Stroke(ink_.halo, ink_.width + 2 * kHaloPixels);
        if (ink_.fill != kNoPaint) {
            // An area thinner than a pixel would come and go as the view moves.
            if (reach_.Width() < 1 || reach_.Height() < 1)
                Stroke(ink_.fill, 1);
            else
                device_.FillArea(Clipped(work_.figures), ink_.fill);
        }
        if (ink_.stroke != kNoPaint) Stroke(ink_.stroke, ink_.width);
    }

    // Strokes whatever work_.figures holds and leaves it unchanged, so it can be called repeatedly
    // for one shape. With strands allowed up to 4 pixels, a width of 1 or less gives plain lines,
    // 3 gives strands and 6 a filled outline.
    void Stroke(COLORREF color, double width)
    {
        if (width > 1 && width <= picture_.widestStrandedPixels) {
            work_.strands.clear();
            work_.stroker.Strands(work_.figures, width, guard_, area_, work_.strands);
            device_.DrawStrands(work_.strands, color);
        } else if (width > 1) {
            work_.outline.Clear();
            work_.stroker.Outline(work_.figures, width, work_.outline);
            device_.FillOutline(Clipped(work_.outline), color);
        } else if (needsClipping_) {
            work_.clipped.Clear();
            Clipper::ClipLines(work_.figures, guard_, work_.clipped);
            device_.DrawLines(work_.clipped, color);
        } else {
            device_.DrawLines(work_.figures, color);
        }
    }

    // The result is either the argument itself or work_.clipped, which the next cut overwrites, so
    // it has to be drawn at once.
    const Figures& Clipped(const Figures& areas)
    {
        if (!needsClipping_) return areas;
        work_.clipped.Clear();
        work_.clipper.ClipAreas(areas, guard_, work_.clipped);
        return work_.clipped;
    }

    void DrawRun(const TextRun& run)
    {
        if (ink_.text == kNoPaint) return;
        if (ink_.halo != kNoPaint) {
            SetCorners(work_.figures, run, projection_);
            device_.FillArea(Clipped(work_.figures), ink_.halo);
        }

        // Scaled along each axis, the em vector gives both the size and the direction of the text
        // in pixels: (3, 4) at a scale of 2 becomes (6, 8), a size of 10.
        const MivraPoint em{run.em.x * projection_.scaleX, run.em.y * projection_.scaleY};
        const double size = Length(em);
        if (size < kSmallestFontPixels) return DrawBar(run);

        effort_ += run.text.size() * kEffortPerCharacter;
        // Scales of 1.02 to 1 still pass for even, 1.05 to 1 do not.
        const bool stretched = std::abs(projection_.scaleX / projection_.scaleY - 1) > kTolerableStretch;
        // Outlines also serve texts that reach too far out, since they can be cut at the guard
        // before the device gets them.
        if (stretched || size > picture_.largestFontPixels || !kSixteenBitRange.Contains(reach_))
            DrawOutlines(run);
        else
            DrawWithFont(run, em);
    }

    // Draws a single line from the start of the run to the end of its last character, so the
    // layout needs at least one end.
    void DrawBar(const TextRun& run)
    {
        work_.figures.Clear();
        for (const double along : {0.0f, run.layout.ends.back()})
            work_.figures.Add(projection_.ToClient(run.Place({along, kGreekedBarEms})));
        work_.figures.EndFigure(false);
        Stroke(palette_.Greeked(ink_.text), 1);
    }

    void DrawWithFont(const TextRun& run, MivraPoint em)
    {
        constexpr int kFullTurn = 3600;
        const double size = Length(em);
        work_.advances.clear();
        LONG placed = 0;
        for (const float end : run.layout.ends) {
            // Rounding the running ends instead of the single widths keeps errors from adding up.
            // Ends of 0.54, 1.08 and 1.62 ems at size 10 round to 5, 11 and 16, which gives
            // advances of 5, 6 and 5; three widths rounded alone would reach only 15.
            const LONG next = RoundToPixel(end * size);
            work_.advances.push_back(next - std::exchange(placed, next));
        }

        // GDI counts tenths of a degree counterclockwise, while atan2 runs clockwise here because
        // y points down, hence the subtraction. An em pointing right gives 3600, which the
        // remainder turns into 0; one pointing down gives 2700, and one pointing up 4500, so 900.
        const int angle = RoundToPixel(kFullTurn * (1 - std::atan2(em.y, em.x) / (2 * std::numbers::pi))) % kFullTurn;
        const MivraPoint start = projection_.ToClient(run.start);
        // The font comes in a whole pixel size, but the advances were taken from the exact one, so
        // the text keeps the length of its layout.
        device_.DrawString(run.text, {RoundToPixel(start.x), RoundToPixel(start.y)}, work_.advances.data(),
                           fonts_.Font(sheet_.faces[run.face], RoundToPixel(size), angle), ink_.text);
    }

    void DrawOutlines(const TextRun& run)
    {
        PathData glyphs = fonts_.Outline(sheet_.faces[run.face], run.text);
        // Brings the points from the reference size to ems and then to their place in the drawing,
        // after which the glyphs are treated like any other path.
        for (PackedPoint& point : glyphs.points) {
            const MivraPoint placed = run.Place(point.Unpacked() * (1.0 / FontEngine::kReferenceEm));
            point = {static_cast<float>(placed.x), static_cast<float>(placed.y)};
        }
        work_.figures.Flatten(glyphs.View(0, glyphs.points.size()), projection_, guard_);
        device_.FillArea(Clipped(work_.figures), ink_.text);
        // Stems thinner than a pixel need the help that a font's hinting would have given them.
        constexpr double kSturdyPixels = 24;
        // The smaller scale decides, as it makes the thinner stems: an em of 20 at scales 2 and 1
        // counts as 20 pixels and gets the extra line.
        if (Length(run.em) * std::min(projection_.scaleX, projection_.scaleY) < kSturdyPixels) Stroke(ink_.text, 1);
    }

    Scratch& work_;
    size_t& effort_;
    DrawingDevice& device_;
    FontEngine& fonts_;
    const SheetGeometry& sheet_;
    const Picture& picture_;
    const Projection projection_;
    const Palette palette_;
    // Taken from the viewport, not from the area, so that all bands cut a shape in the same places
    // and their rows fit together.
    const Box guard_;
    const Box area_;

    uint32_t inkAttributes_ = kNoPart;
    Ink ink_;
    Box reach_;
    bool needsClipping_ = false;
};

// The paper goes down over the whole area first, then the shapes over its visible part. Without
// geometry, or outside the viewport, the paper is all there is.
bool Renderer::Draw(HDC dc, const RECT& area, const Picture& picture, const Appearance& look, FontEngine& fonts)
{
    effort_ = 0;
    const bool blankDrawn = DrawBlank(dc, area, picture, look);
    RECT visible;
    if (!look.geometry || !IntersectRect(&visible, &area, &picture.viewport)) return blankDrawn;

    GdiDevice device(dc, visible);
    Pass pass(scratch_, effort_, device, visible, picture, look, fonts);
    look.geometry->Find(picture.projection.ToDrawing(Box::Of(visible).Inflated(kDecorationPixels)), scratch_.found);
    for (const uint32_t position : scratch_.found) pass.Draw(position);
    // Finish comes first in the condition, so it is called even if the blank part has failed.
    return device.Finish() && blankDrawn;
}

bool Renderer::Paint(const PixelSurface& surface, HDC dc, const RECT& area, const Picture& picture,
                     const Appearance& look, FontEngine& fonts)
{
    effort_ = 0;
    lastShared_ = false;
    // Whatever GDI did to these pixels has to be in them before they are written.
    GdiFlush();
    RECT visible;
    if (!look.geometry || !IntersectRect(&visible, &area, &picture.viewport)) {
        RasterDevice blank(surface, area, nullptr);
        FillPaper(blank, area, picture, look);
        return true;
    }

    const SheetGeometry& sheet = *look.geometry;
    std::vector<uint32_t>& found = scratch_.found;
    sheet.Find(picture.projection.ToDrawing(Box::Of(visible).Inflated(kDecorationPixels)), found);
    // Texts need GDI, so this thread draws them, each between the stretches of shapes before and after it.
    const auto stretchFrom = [&](size_t begin, size_t& effort) {
        // Gives the index of the next text, or the end, and sums up the points before it. Paths of
        // 100 and 200 points followed by a text give index 2 and an effort of 300.
        effort = 0;
        for (; begin < found.size() && !sheet.shapes[found[begin]].IsText(); ++begin)
            effort += sheet.shapes[found[begin]].count;
        return begin;
    };
    size_t effort;
    stretchFrom(0, effort);
    // Where the first stretch is shared out, each band fills its own rows of the paper first.
    const bool paperInBands = EqualRect(&visible, &area) && effort >= kEffortWorthSharing;
    // The bands cover only the visible rows of shapes, so the paper is filled here if the viewport
    // leaves some of the area out, or if the first stretch is light or empty.
    if (!paperInBands) {
        RasterDevice blank(surface, area, nullptr);
        FillPaper(blank, area, picture, look);
    }

    RasterDevice device(surface, visible, dc);
    Pass pass(scratch_, effort_, device, visible, picture, look, fonts);
    for (size_t begin = 0; begin < found.size();) {
        size_t end = stretchFrom(begin, effort);
        const std::span<const uint32_t> stretch(found.data() + begin, end - begin);
        if (effort >= kEffortWorthSharing) {
            PaintInBands(stretch, begin == 0 && paperInBands, surface, visible, picture, look, fonts);
            lastShared_ = true;
            // The bands count into counters of their own that are dropped, so the points of the
            // stretch are added here.
            effort_ += effort;
        } else {
            for (const uint32_t position : stretch) pass.Draw(position);
        }
        // The stretch stopped at a text or at the end. Drawing that text and stepping past it
        // keeps the loop moving even where texts follow each other and the stretch is empty.
        if (end < found.size()) pass.Draw(found[end++]);
        begin = end;
    }
    return device.Finish();
}

void Renderer::ExpectPicture()
{
    if (lastShared_) crew_.Expect();
}

bool Renderer::DrawBlank(HDC dc, const RECT& area, const Picture& picture, const Appearance& look)
{
    GdiDevice device(dc, area);
    FillPaper(device, area, picture, look);
    return device.Finish();
}

void Renderer::FillPaper(DrawingDevice& device, const RECT& area, const Picture& picture, const Appearance& look)
{
    const Box visible = Box::Of(area).Intersection(Box::Of(picture.viewport));
    const RECT paper =
        look.paperVisible ? RoundToPixels(picture.projection.ToClient(look.Paper()).Intersection(visible)) : RECT{};
    // Skipped where the paper covers the area exactly, which saves filling the pixels twice.
    // Invisible paper is an empty rectangle, so the background then fills everything.
    if (!EqualRect(&paper, &area)) device.FillRectangle(area, picture.colors.background);
    device.FillRectangle(paper, Palette(look, picture.colors).Paper());
}

// Each band of rows is drawn by one thread, which reads the shared geometry and writes only its own rows.
void Renderer::PaintInBands(std::span<const uint32_t> shapes, bool withPaper, const PixelSurface& surface,
                            const RECT& visible, const Picture& picture, const Appearance& look, FontEngine& fonts)
{
    const LONG rows = visible.bottom - visible.top;
    // 100 rows allow 6 bands if there are that many threads, and 10 rows still make one.
    const size_t bands = std::clamp<size_t>(rows / kThinnestBand, 1, crew_.Threads());
    while (bandScratch_.size() < bands) bandScratch_.push_back(std::make_unique<Scratch>());
    // The scratches were all made beforehand, because growing their vector from within a band
    // could move it while other threads read it.
    crew_.Run(bands, [&](size_t band) {
        RECT rowsOfBand = visible;
        // Each band ends by the same formula by which the next begins, so no row is missed or
        // written twice: 100 rows in 6 bands split at 16, 33, 50, 66 and 83.
        rowsOfBand.top = visible.top + static_cast<LONG>(rows * band / bands);
        rowsOfBand.bottom = visible.top + static_cast<LONG>(rows * (band + 1) / bands);
        // Its own search finds just the shapes of a long stretch that can paint in the band, in their order.
        Scratch& work = *bandScratch_[band];
        std::span<const uint32_t> candidates = shapes;
        if (shapes.size() > kShapesWorthSearching) {
            look.geometry->Find(picture.projection.ToDrawing(Box::Of(rowsOfBand).Inflated(kDecorationPixels)),
                                work.found);
            // The search covers the whole sheet, so its ascending positions are cut to those of
            // this stretch: for a stretch from 40 to 90, finds of 12, 44, 71 and 95 leave 44 and
            // 71. No text can be among them, as it would have ended the stretch.
            const auto first = std::lower_bound(work.found.begin(), work.found.end(), shapes.front());
            const auto end = std::upper_bound(first, work.found.end(), shapes.back());
            candidates = {first, end};
        }

        // Needs no device context, since a stretch holds only paths.
        RasterDevice device(surface, rowsOfBand, nullptr);
        if (withPaper) FillPaper(device, rowsOfBand, picture, look);
        size_t counted = 0;
        Pass pass(work, counted, device, rowsOfBand, picture, look, fonts);
        for (const uint32_t position : candidates) pass.Draw(position);
    });
}

uint32_t Renderer::PartAt(MivraPoint point, uint32_t ShapeAttributes::*part, const Projection& projection,
                          const Appearance& look)
{
    if (!look.geometry) return kNoPart;
    const SheetGeometry& sheet = *look.geometry;
    sheet.Find(projection.ToDrawing(Box::Around(point, point).Inflated(kHitPixels + 1)), scratch_.found);
    // Later shapes are painted over earlier ones, so going backwards meets the topmost first. Hits
    // reuses the scratch figures but must leave the found list alone while this loop runs.
    for (auto position = scratch_.found.rbegin(); position != scratch_.found.rend(); ++position) {
        const Shape& shape = sheet.shapes[*position];
        const ShapeAttributes& attributes = sheet.attributes[shape.attributes];
        // Shapes without the wanted part are looked through, so they do not hide a link or node
        // beneath them.
        if (attributes.*part == kNoPart || !look.Shows(attributes)) continue;
        // Only a shape that is stroked but not filled has to be hit near its line; others count
        // inside too.
        const bool solid = attributes.fill != kNoPaint || attributes.stroke == kNoPaint;
        // A link drawn as a frame is meant to be clicked anywhere in the frame.
        const bool frame = part == &ShapeAttributes::link && !shape.IsText() &&
                           sheet.PathOf(shape).types[shape.count - 1] & PT_CLOSEFIGURE;
        if (Hits(point, shape, solid || frame, projection, sheet)) return attributes.*part;
    }
    return kNoPart;
}

bool Renderer::Hits(MivraPoint point, const Shape& shape, bool inside, const Projection& projection,
                    const SheetGeometry& sheet)
{
    const double width = PaintedWidth(sheet.attributes[shape.attributes]) * projection.MeanScale();
    // Measured from the middle of the line: one painted 8 pixels wide is hit up to 3 + 4 = 7
    // pixels away.
    const double distance = kHitPixels + width / 2;
    if (shape.IsText())
        SetCorners(scratch_.figures, sheet.texts[shape.holder], projection);
    else
        scratch_.figures.Flatten(sheet.PathOf(shape), projection,
                                 Box::Around(point, point).Inflated(std::min(distance, kWidestStrokePixels)));
    return (inside && scratch_.figures.Encloses(point)) || scratch_.figures.PassesNear(point, distance);
}

} // namespace mivra
