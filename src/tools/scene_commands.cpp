/*
 * Runs view changes against the scene that a canvas hands out. Run stores the canvas, lets the
 * command read its parameters, applies the change and puts it on the screen. Undo and redo come
 * back through Replay, which asks the stored canvas for its scene again and relies on the values
 * kept from the first run. Jumps also record the view they leave.
 */
#include "tools/scene_commands.h"

#include "idl/model.h"
#include "tools/view_canvas.h"

namespace mivra {
namespace {

/// The canvas is the first parameter of every scene command.
constexpr unsigned long kCanvasParam = PanCmd_Param_Canvas;

bool IsPaperShown(const MivraScene& scene)
{
    // Starts as true, so a scene without a paper layer counts as showing its paper.
    VARIANT_BOOL visible = VARIANT_TRUE;
    if (IVnPageLayer* layer = scene.GetPaperLayer()) layer->get_Visible(&visible);
    return visible == VARIANT_TRUE;
}

std::optional<MivraPoint> GetPaperExtent(const MivraScene& scene)
{
    MivraPoint extent{};
    IVnPagePaper* paper = scene.GetPaper();
    if (!paper || FAILED(paper->get_Width(&extent.x)) || FAILED(paper->get_Height(&extent.y))) return std::nullopt;
    return extent;
}

} // namespace

bool SceneCommand::Run()
{
    canvas_ = PointerParam<IViewCanvas>(kCanvasParam);
    MivraScene* scene = SceneOf(canvas_);
    if (!scene || !ReadParameters()) return false;
    Apply(*scene);
    Present(*canvas_);
    return true;
}

// Does nothing when the canvas no longer yields a scene. Unlike Run, it bypasses Present, so a
// replayed jump is also shown with Update.
void SceneCommand::Replay(void (SceneCommand::*change)(MivraScene&))
{
    MivraScene* scene = SceneOf(canvas_);
    if (!scene) return;
    (this->*change)(*scene);
    canvas_->Update();
}

bool CPanCmd::ReadParameters()
{
    const auto dx = IntegerParam(PanCmd_Param_Dx);
    const auto dy = IntegerParam(PanCmd_Param_Dy);
    if (!dx || !dy) return false;
    offset_ = {*dx, *dy};
    return true;
}

bool CZoomCmd::ReadParameters()
{
    const auto dx = IntegerParam(ZoomCmd_Param_Dx);
    const auto dy = IntegerParam(ZoomCmd_Param_Dy);
    if (!dx || !dy) return false;
    offset_ = {*dx, *dy};
    // The top alone decides whether there is a centre: top 40 without a left gives the point {0,
    // 40, 0, 40}, while a left without a top is ignored.
    if (const auto top = IntegerParam(ZoomCmd_Param_CenterTop)) {
        const long left = IntegerParam(ZoomCmd_Param_CenterLeft).value_or(0);
        centre_ = RECT{left, *top, left, *top};
    }
    return true;
}

void JumpCommand::Apply(MivraScene& scene)
{
    // Must precede Jump, which overwrites the view. Redo passes here too and records afresh the
    // view it leaves.
    scene.GetPageViewport(left_.min, left_.max);
    left_.name = scene.GetViewName();
    Jump(scene);
}

bool CZoomRectCmd::ReadParameters()
{
    // The creator's rectangle lives only while it transmits the command.
    const RECT* target = PointerParam<RECT>(ZoomRectCmd_Param_Rect);
    if (target) target_ = *target;
    return target != nullptr;
}

void CFitToWindowCmd::Jump(MivraScene& scene)
{
    MivraPoint min{};
    MivraPoint max{};
    // The paper spans from the origin to its extent. If its size cannot be read, the drawing's
    // bounds are used instead.
    if (const auto extent = IsPaperShown(scene) ? GetPaperExtent(scene) : std::nullopt)
        max = *extent;
    else
        scene.GetBounds(min, max);
    scene.SetViewFromPaper(min, max, L"");
}

} // namespace mivra
