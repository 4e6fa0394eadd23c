#include "siblings/renderer/renderer.h"

#include <numbers>

#include "siblings/renderer/font_engine.h"
#include "siblings/renderer/gdi_device.h"

namespace mivra {
namespace {

// Only shapes that reach further than this out of the viewport are worth cutting down.
constexpr double kGuardPixels = 256;
// Following curves this far out of the viewport is enough for any stroke that makes sense.
constexpr double kWidestStrokePixels = 1e5;
constexpr double kHaloPixels = 3;
constexpr double kHitPixels = 3;

constexpr double kSmallestFontPixels = 2.5;
constexpr double kGreekedBarEms = -0.3;
// A font cannot be stretched, so beyond this difference of the two scales outlines are drawn.
constexpr double kTolerableStretch = 0.03;
constexpr Box kSixteenBitRange{-32000, -32000, 32000, 32000};
constexpr size_t kEffortPerCharacter = 8;

void SetCorners(Figures& figures, const TextRun& run, const Projection& projection)
{
    figures.Clear();
    for (const MivraPoint corner : run.Corners()) figures.Add(projection.ToClient(corner));
    figures.EndFigure(true);
}

void FillPaper(GdiDevice& device, const RECT& area, const Picture& picture, const Appearance& look, COLORREF color)
{
    const Box visible = Box::Of(area).Intersection(Box::Of(picture.viewport));
    const RECT paper =
        look.paperVisible ? RoundToPixels(picture.projection.ToClient(look.Paper()).Intersection(visible)) : RECT{};
    if (!EqualRect(&paper, &area)) device.FillRectangle(area, picture.colors.background);
    device.FillRectangle(paper, color);
}

} // namespace

// One run over the shapes of an area.
class Renderer::Pass {
public:
    Pass(Renderer& renderer, GdiDevice& device, const Picture& picture, const Appearance& look, FontEngine& fonts)
        : work_(renderer), device_(device), fonts_(fonts), sheet_(*look.geometry), picture_(picture),
          projection_(picture.projection), palette_(look, picture.colors),
          guard_(Box::Of(picture.viewport).Inflated(kGuardPixels))
    {
    }

    void Draw(uint32_t position)
    {
        const Shape& shape = sheet_.shapes[position];
        if (shape.attributes != inkAttributes_) {
            inkAttributes_ = shape.attributes;
            ink_ = palette_.InkFor(sheet_.attributes[shape.attributes], projection_.MeanScale());
        }
        if (ink_.stroke == kNoPaint && ink_.fill == kNoPaint) return;

        reach_ = projection_.ToClient(sheet_.reach[position].Unpacked());
        needsClipping_ = !guard_.Contains(reach_);
        if (shape.IsText())
            DrawRun(sheet_.texts[shape.holder]);
        else
            DrawPath(sheet_.PathOf(shape));
    }

private:
    void DrawPath(const PathView& path)
    {
        work_.effort_ += path.count;
        const double strokeReach = std::min(ink_.width, kWidestStrokePixels) * kMiterLimit / 2;
        work_.figures_.Flatten(path, projection_, guard_.Inflated(strokeReach));
        if (ink_.halo != kNoPaint) Stroke(ink_.halo, ink_.width + 2 * kHaloPixels);
        if (ink_.fill != kNoPaint) {
            // An area thinner than a pixel would come and go as the view moves.
            if (reach_.Width() < 1 || reach_.Height() < 1)
                Stroke(ink_.fill, 1);
            else
                device_.FillArea(Clipped(work_.figures_), ink_.fill);
        }
        if (ink_.stroke != kNoPaint) Stroke(ink_.stroke, ink_.width);
    }

    void Stroke(COLORREF color, double width)
    {
        if (width > 1 && width <= picture_.widestStrandedPixels) {
            work_.outline_.Clear();
            work_.stroker_.Strands(work_.figures_, width, guard_, work_.outline_);
            device_.DrawLines(work_.outline_, color);
        } else if (width > 1) {
            work_.outline_.Clear();
            work_.stroker_.Outline(work_.figures_, width, work_.outline_);
            device_.FillOutline(Clipped(work_.outline_), color);
        } else if (needsClipping_) {
            work_.clipped_.Clear();
            Clipper::ClipLines(work_.figures_, guard_, work_.clipped_);
            device_.DrawLines(work_.clipped_, color);
        } else {
            device_.DrawLines(work_.figures_, color);
        }
    }

    const Figures& Clipped(const Figures& areas)
    {
        if (!needsClipping_) return areas;
        work_.clipped_.Clear();
        work_.clipper_.ClipAreas(areas, guard_, work_.clipped_);
        return work_.clipped_;
    }

    void DrawRun(const TextRun& run)
    {
        if (ink_.text == kNoPaint) return;
        if (ink_.halo != kNoPaint) {
            SetCorners(work_.figures_, run, projection_);
            device_.FillArea(Clipped(work_.figures_), ink_.halo);
        }

        const MivraPoint em{run.em.x * projection_.scaleX, run.em.y * projection_.scaleY};
        const double size = Length(em);
        if (size < kSmallestFontPixels) return DrawBar(run);

        work_.effort_ += run.text.size() * kEffortPerCharacter;
        const bool stretched = std::abs(projection_.scaleX / projection_.scaleY - 1) > kTolerableStretch;
        if (stretched || size > picture_.largestFontPixels || !kSixteenBitRange.Contains(reach_))
            DrawOutlines(run);
        else
            DrawWithFont(run, em);
    }

    void DrawBar(const TextRun& run)
    {
        work_.figures_.Clear();
        for (const double along : {0.0f, run.layout.ends.back()})
            work_.figures_.Add(projection_.ToClient(run.Place({along, kGreekedBarEms})));
        work_.figures_.EndFigure(false);
        Stroke(palette_.Greeked(ink_.text), 1);
    }

    void DrawWithFont(const TextRun& run, MivraPoint em)
    {
        constexpr int kFullTurn = 3600;
        const double size = Length(em);
        work_.advances_.clear();
        LONG placed = 0;
        for (const float end : run.layout.ends) {
            const LONG next = RoundToPixel(end * size);
            work_.advances_.push_back(next - std::exchange(placed, next));
        }

        const int angle = RoundToPixel(kFullTurn * (1 - std::atan2(em.y, em.x) / (2 * std::numbers::pi))) % kFullTurn;
        const MivraPoint start = projection_.ToClient(run.start);
        device_.DrawString(run.text, {RoundToPixel(start.x), RoundToPixel(start.y)}, work_.advances_.data(),
                           fonts_.Font(sheet_.faces[run.face], RoundToPixel(size), angle), ink_.text);
    }

    void DrawOutlines(const TextRun& run)
    {
        PathData glyphs = fonts_.Outline(sheet_.faces[run.face], run.text);
        for (PackedPoint& point : glyphs.points) {
            const MivraPoint placed = run.Place(point.Unpacked() * (1.0 / FontEngine::kReferenceEm));
            point = {static_cast<float>(placed.x), static_cast<float>(placed.y)};
        }
        work_.figures_.Flatten(glyphs.View(0, glyphs.points.size()), projection_, guard_);
        device_.FillArea(Clipped(work_.figures_), ink_.text);
        // Stems thinner than a pixel need the help that a font's hinting would have given them.
        constexpr double kSturdyPixels = 24;
        if (Length(run.em) * std::min(projection_.scaleX, projection_.scaleY) < kSturdyPixels) Stroke(ink_.text, 1);
    }

    Renderer& work_;
    GdiDevice& device_;
    FontEngine& fonts_;
    const SheetGeometry& sheet_;
    const Picture& picture_;
    const Projection projection_;
    const Palette palette_;
    const Box guard_;

    uint32_t inkAttributes_ = kNoPart;
    Ink ink_;
    Box reach_;
    bool needsClipping_ = false;
};

bool Renderer::Draw(HDC dc, const RECT& area, const Picture& picture, const Appearance& look, FontEngine& fonts)
{
    effort_ = 0;
    const bool blankDrawn = DrawBlank(dc, area, picture, look);
    RECT visible;
    if (!look.geometry || !IntersectRect(&visible, &area, &picture.viewport)) return blankDrawn;

    GdiDevice device(dc, visible);
    Pass pass(*this, device, picture, look, fonts);
    look.geometry->Find(picture.projection.ToDrawing(Box::Of(visible).Inflated(kDecorationPixels)), found_);
    for (const uint32_t position : found_) pass.Draw(position);
    return device.Finish() && blankDrawn;
}

bool Renderer::DrawBlank(HDC dc, const RECT& area, const Picture& picture, const Appearance& look)
{
    GdiDevice device(dc, area);
    FillPaper(device, area, picture, look, Palette(look, picture.colors).Paper());
    return device.Finish();
}

uint32_t Renderer::PartAt(MivraPoint point, uint32_t ShapeAttributes::*part, const Projection& projection,
                          const Appearance& look)
{
    if (!look.geometry) return kNoPart;
    const SheetGeometry& sheet = *look.geometry;
    sheet.Find(projection.ToDrawing(Box::Around(point, point).Inflated(kHitPixels + 1)), found_);
    for (auto position = found_.rbegin(); position != found_.rend(); ++position) {
        const Shape& shape = sheet.shapes[*position];
        const ShapeAttributes& attributes = sheet.attributes[shape.attributes];
        if (attributes.*part == kNoPart || !look.Shows(attributes)) continue;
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
    const double distance = kHitPixels + width / 2;
    if (shape.IsText())
        SetCorners(figures_, sheet.texts[shape.holder], projection);
    else
        figures_.Flatten(sheet.PathOf(shape), projection,
                         Box::Around(point, point).Inflated(std::min(distance, kWidestStrokePixels)));
    return (inside && figures_.Encloses(point)) || figures_.PassesNear(point, distance);
}

} // namespace mivra
