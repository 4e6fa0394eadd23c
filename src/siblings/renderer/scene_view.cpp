// A scene's view, and the conversions that depend on it.

#include "siblings/renderer/scene_state.h"
#include "siblings/renderer/view_math.h"

namespace mivra {
namespace {

// Maps the drawing's left bottom corner to the paper's minimum and its right top to the maximum,
// since y runs the opposite way on paper.
void ToPaperCorners(const Box& drawingArea, const Appearance& look, MivraPoint& min, MivraPoint& max)
{
    min = look.FlipY({drawingArea.left, drawingArea.bottom});
    max = look.FlipY({drawingArea.right, drawingArea.top});
}

// Unites the reaches of the shapes that counts accepts. The whole paper stands in when there is no
// geometry, nothing is accepted or the union has no area.
template <class Counts>
Box BoundsOfShapes(const Appearance& look, Counts counts)
{
    Box bounds;
    for (size_t i = 0; look.geometry && i < look.geometry->shapes.size(); ++i) {
        const ShapeAttributes& attributes = look.geometry->attributes[look.geometry->shapes[i].attributes];
        // EndPath widened the reach by half of kMiterLimit stroke widths; this takes back all but
        // half a width. For a stroke of 10 the reach has 20 on each side, 15 comes off and 5
        // stays.
        const double mitreAllowance = PaintedWidth(attributes) * (kMiterLimit - 1) / 2;
        if (counts(attributes)) bounds.Add(look.geometry->reach[i].Unpacked().Inflated(-mitreAllowance));
    }
    return bounds.HasArea() ? bounds : look.Paper();
}

} // namespace

// Hands out a mutable reference even from const methods. Adding or removing a canvas changes which
// view it means.
SceneView& MivraScene::CurrentView() const
{
    return GetCanvas() ? GetCanvas()->view_ : state_->view;
}

RECT MivraScene::CurrentViewport() const
{
    return GetCanvas() ? GetCanvas()->Viewport() : RECT{};
}

Projection MivraScene::CurrentProjection() const
{
    return ProjectView(CurrentView(), CurrentViewport(), state_->look);
}

// The same subtraction converts both ways: at height 600, y 100 becomes 500 and 500 becomes 100.
// Without a canvas the height is 0 and y is just negated.
MivraPoint MivraScene::FlipScreenY(MivraPoint screenOrClient) const
{
    return {screenOrClient.x, (GetCanvas() ? GetCanvas()->GetHeight() : 0) - screenOrClient.y};
}

// An area without extent changes neither the view nor its name.
void MivraScene::Show(const Box& drawingArea, std::wstring name)
{
    if (!drawingArea.HasArea()) return;
    SceneView& view = CurrentView();
    // Compared before the name is overwritten below, otherwise no change would ever be seen.
    const bool renamed = view.name != name;
    view.wholePaper = false;
    ToPaperCorners(drawingArea, state_->look, view.min, view.max);
    view.name = name;

    MivraAbstractCanvas* canvas = GetCanvas();
    if (canvas) canvas->OnViewChanged();
    // A canvas that has only borrowed the scene from a display does not speak for the page.
    if (renamed && state_->owner && state_->canvases.size() <= 1) state_->owner->OnViewNameChanged(name);
}

// Uses offset.y alone. The point that stays still is the top left corner of centre, turned from
// screen to client y, or else the middle of the viewport.
void MivraScene::Zoom(const POINT& offset, const RECT* centre)
{
    const Box viewport = Box::Of(CurrentViewport());
    const MivraPoint still = centre ? FlipScreenY(Box::Of(*centre).TopLeft()) : viewport.Centre();
    if (offset.y) Show(Zoomed(CurrentProjection(), offset.y, still, state_->look).ToDrawing(viewport));
}

void MivraScene::Pan(const POINT& offset)
{
    if (!offset.x && !offset.y) return;
    Projection moved = CurrentProjection();
    moved.origin.x += offset.x;
    // Subtracted because offset.y counts upwards and client y downwards: an offset of (5, 10) adds
    // 5 to x and takes 10 from y.
    moved.origin.y -= offset.y;
    Show(moved.ToDrawing(Box::Of(CurrentViewport())));
}

// The rectangle is read as client pixels, without FlipScreenY.
void MivraScene::ZoomToRectangle(const RECT* rect)
{
    if (rect) Show(CurrentProjection().ToDrawing(Box::Of(*rect)));
}

void MivraScene::SetViewFromPaper(const MivraPoint& min, const MivraPoint& max, const wchar_t* name)
{
    const MivraPoint from = PaperToQvg(min), to = PaperToQvg(max);
    // The paper's maximum y is the top edge in the drawing, hence to.y comes before from.y.
    Show({from.x, to.y, to.x, from.y}, name ? name : L"");
}

void MivraScene::GetPageViewport(MivraPoint& min, MivraPoint& max) const
{
    const Box viewport = Box::Of(CurrentViewport());
    const Appearance& look = state_->look;
    // A canvas with an area yields what it really shows; otherwise the requested area is all there
    // is to report.
    ToPaperCorners(viewport.HasArea() ? CurrentProjection().ToDrawing(viewport) : RequestedArea(CurrentView(), look),
                   look, min, max);
}

std::wstring MivraScene::GetViewName() const
{
    return CurrentView().name;
}

void MivraScene::SetViewport(int left, int right, int top, int bottom)
{
    MivraAbstractCanvas* canvas = GetCanvas();
    if (!canvas) return;
    // Edges may come in either order, and the parameters run left, right, top, bottom, unlike a
    // RECT.
    canvas->viewport_ = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    canvas->OnViewChanged();
}

void MivraScene::GetBounds(MivraPoint& min, MivraPoint& max) const
{
    const Appearance& look = state_->look;
    ToPaperCorners(BoundsOfShapes(look, [&](const ShapeAttributes& shape) { return look.Shows(shape); }), look, min,
                   max);
}

// Counts hidden shapes as well, unlike GetBounds.
void MivraScene::GetGeometryBounds(MivraPoint& min, MivraPoint& max) const
{
    ToPaperCorners(BoundsOfShapes(state_->look, [](const ShapeAttributes&) { return true; }), state_->look, min, max);
}

MivraPoint MivraScene::ScreenToPaper(const POINT& screen) const
{
    return QvgToPaper(ScreenToQvg({1.0 * screen.x, 1.0 * screen.y})) * kFinePaperScale;
}

POINT MivraScene::PaperToScreen(const MivraPoint& finePaper) const
{
    // Undoes kFinePaperScale, which ScreenToPaper applied, so the two work in the same fine units.
    // SetViewFromPaper takes paper units without that scale.
    const MivraPoint screen = QvgToScreen(PaperToQvg(finePaper * (1 / kFinePaperScale)));
    return {RoundToPixel(screen.x), RoundToPixel(screen.y)};
}

MivraPoint MivraScene::ScreenToQvg(const MivraPoint& screen) const
{
    return CurrentProjection().ToDrawing(FlipScreenY(screen));
}

MivraPoint MivraScene::QvgToScreen(const MivraPoint& drawing) const
{
    return FlipScreenY(CurrentProjection().ToClient(drawing));
}

// FlipY serves this direction and QvgToPaper alike, so it has to be its own inverse.
MivraPoint MivraScene::PaperToQvg(const MivraPoint& paper) const
{
    return state_->look.FlipY(paper);
}

MivraPoint MivraScene::QvgToPaper(const MivraPoint& drawing) const
{
    return state_->look.FlipY(drawing);
}

} // namespace mivra
