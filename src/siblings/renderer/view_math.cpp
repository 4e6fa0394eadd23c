#include "siblings/renderer/view_math.h"

namespace mivra {
namespace {

// The limits of the zoom, as the length in pixels of the paper's longer side. Beyond the largest,
// the steps between stored coordinates would begin to show.
constexpr double kLargestPaperPixels = 1 << 22;
constexpr double kSmallestZoomedPaperPixels = 32;
constexpr double kSmallestPaperPixels = 1;

constexpr double kStepsPerDoubling = 240;

double ScaleForPaper(double pixels, const Appearance& look)
{
    return pixels / std::max(look.paperWidth, look.paperHeight);
}

} // namespace

Box RequestedArea(const SceneView& view, const Appearance& look)
{
    return view.wholePaper ? look.Paper() : Box::Around(look.FlipY(view.min), look.FlipY(view.max));
}

Projection ProjectView(const SceneView& view, const RECT& viewport, const Appearance& look)
{
    const Box area = RequestedArea(view, look), target = Box::Of(viewport);
    const double scale =
        std::clamp(target.HasArea() ? FittingScale(area, target) : 1.0, ScaleForPaper(kSmallestPaperPixels, look),
                   ScaleForPaper(kLargestPaperPixels, look));
    return Projection::Centring(area, target, scale, scale);
}

Projection Zoomed(const Projection& projection, long steps, MivraPoint centre, const Appearance& look)
{
    const double before = projection.scaleX;
    const double smallest = std::min(before, ScaleForPaper(kSmallestZoomedPaperPixels, look));
    const double scale =
        std::clamp(before * std::exp2(steps / -kStepsPerDoubling), smallest, ScaleForPaper(kLargestPaperPixels, look));
    return {scale, scale, centre - projection.ToDrawing(centre) * scale};
}

} // namespace mivra
