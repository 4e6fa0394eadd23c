// The base of all canvases, and those that have no window.

#include "framework/boundary.h"
#include "siblings/renderer/font_engine.h"
#include "siblings/renderer/renderer.h"
#include "siblings/renderer/scene_state.h"
#include "siblings/renderer/view_math.h"

namespace mivra {

MivraAbstractCanvas::MivraAbstractCanvas() = default;

// Members start from their defaults, so the assignment finds no earlier scene to leave.
MivraAbstractCanvas::MivraAbstractCanvas(const MivraAbstractCanvas& other)
{
    *this = other;
}

// The scene is taken over through SetScene instead of by copying the pointer, so that both the old
// and the new scene are told about this canvas. A renderer or font engine that the other canvas
// already has is shared from then on; one that it lacks is made later by each canvas for itself.
MivraAbstractCanvas& MivraAbstractCanvas::operator=(const MivraAbstractCanvas& other)
{
    SetScene(other.scene_);
    view_ = other.view_;
    width_ = other.width_;
    height_ = other.height_;
    viewport_ = other.viewport_;
    background_ = other.background_;
    inheritedBackground_ = other.inheritedBackground_;
    rendition_ = other.rendition_;
    renderer_ = other.renderer_;
    fonts_ = other.fonts_;
    return *this;
}

MivraAbstractCanvas::~MivraAbstractCanvas()
{
    // The scene was handed a reference to this canvas by Attach, so the canvas has to be withdrawn
    // before it is gone.
    if (scene_) scene_->Detach(*this);
}

void MivraAbstractCanvas::SetSize(int width, int height)
{
    // A new size also drops a viewport that was set explicitly. What counts as a change is the
    // resulting viewport, so replacing an explicit one by an equal full size notifies nobody.
    const RECT before = Viewport();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    viewport_.reset();
    if (const RECT after = Viewport(); !EqualRect(&before, &after)) OnViewChanged();
}

// Null only detaches. Setting the present scene again skips Detach but still calls Attach.
void MivraAbstractCanvas::SetScene(MivraScene* scene)
{
    if (scene_ && scene_ != scene) scene_->Detach(*this);
    if (scene) scene->Attach(*this);
}

void MivraAbstractCanvas::SetBackgroundColor(COLORREF color)
{
    const COLORREF before = Background();
    background_ = color & kWhite;
    // Compares the colours in effect: explicitly choosing the colour that was inherited anyway is
    // no change of view.
    if (Background() != before) OnViewChanged();
}

// Makes the renderer ahead of the first drawing. Calling it again finds the renderer in place.
HRESULT MivraAbstractCanvas::Realize()
{
    return Boundary([&] { RealizedRenderer(); });
}

void MivraAbstractCanvas::Kill()
{
    // Gives up this canvas's share only; a copy of the canvas may keep the renderer alive. The
    // next use through RealizedRenderer makes a new one.
    renderer_.reset();
}

GV_Font_Engine MivraAbstractCanvas::GetFontEngine()
{
    // Made on first request, so a canvas that was given an engine beforehand makes none of its
    // own.
    if (!fonts_) fonts_ = std::make_shared<FontEngine>();
    return fonts_;
}

void MivraAbstractCanvas::SetFontEngine(const GV_Font_Engine& engine)
{
    fonts_ = engine;
}

Renderer& MivraAbstractCanvas::RealizedRenderer()
{
    if (!renderer_) renderer_ = std::make_shared<Renderer>();
    return *renderer_;
}

COLORREF MivraAbstractCanvas::Background() const
{
    return background_.value_or(inheritedBackground_);
}

RECT MivraAbstractCanvas::Viewport() const
{
    return viewport_.value_or(RECT{0, 0, width_, height_});
}

Projection MivraAbstractCanvas::ViewProjection() const
{
    return ProjectView(view_, Viewport(), SceneAppearance());
}

const Appearance& MivraAbstractCanvas::SceneAppearance() const
{
    // Static because the method returns a reference. It stands in where there is neither a
    // rendition nor a scene.
    static const Appearance nothing = [] {
        Appearance look;
        look.paperVisible = false;
        return look;
    }();
    // A rendition takes precedence over the look of the scene, even while a scene is attached.
    if (rendition_) return *rendition_;
    return scene_ ? scene_->state_->look : nothing;
}

SceneOwner* MivraAbstractCanvas::Owner() const
{
    return scene_ ? scene_->state_->owner : nullptr;
}

MivraNullCanvas::MivraNullCanvas() = default;

CanvasType MivraNullCanvas::GetCanvasType() const
{
    return CanvasType::Null;
}

MivraSelectCanvas::MivraSelectCanvas() = default;

CanvasType MivraSelectCanvas::GetCanvasType() const
{
    return CanvasType::Select;
}

IVnPageLink* MivraSelectCanvas::SelectLink(int x, int y)
{
    const uint32_t link = PartAt(x, y, &ShapeAttributes::link);
    // The search yields a number that only the owner can turn into an object, so without an owner
    // the answer is null even on a hit.
    return link != kNoPart && Owner() ? Owner()->LinkObject(link) : nullptr;
}

IVnPageObjectNode* MivraSelectCanvas::SelectObject(int x, int y)
{
    const uint32_t node = PartAt(x, y, &ShapeAttributes::node);
    return node != kNoPart && Owner() ? Owner()->NodeObject(node) : nullptr;
}

// The member pointer chooses which attribute is reported, so links and nodes share one search.
uint32_t MivraSelectCanvas::PartAt(int x, int y, uint32_t ShapeAttributes::*part)
{
    // Pixel (3, 5) is tested at (3.5, 5.5), the middle of the square it covers.
    const MivraPoint pixelCentre{x + 0.5, y + 0.5};
    return RealizedRenderer().PartAt(pixelCentre, part, ViewProjection(), SceneAppearance());
}

MivraPrintCanvas::MivraPrintCanvas() = default;

HRESULT MivraPrintCanvas::Initialize()
{
    return dc_ ? Realize() : E_FAIL;
}

HRESULT MivraPrintCanvas::Print(const MivraPoint& min, const MivraPoint& max, bool whiteBackground,
                                bool keepAspectRatio, BYTE)
{
    // About three inches on a printer.
    constexpr double kLargestFontPixels = 2000;
    return Boundary([&] {
        if (!dc_ || !GetScene()) return E_FAIL;
        const Appearance& look = SceneAppearance();
        const RECT place{offset_.x, offset_.y, GetWidth(), GetHeight()};
        // FlipY can reverse the order of the two y values; Around sorts them again.
        const Box target = Box::Of(place), area = Box::Around(look.FlipY(min), look.FlipY(max));
        // Both need a finite area above zero, as the scales below divide by the area's sides and
        // the target is to be filled.
        if (!target.HasArea() || !area.HasArea()) return E_INVALIDARG;

        double scaleX = target.Width() / area.Width(), scaleY = target.Height() / area.Height();
        // A tiny area passes the test above, yet its quotient can still overflow to infinity.
        if (!std::isfinite(scaleX + scaleY)) return E_INVALIDARG;
        // One scale for both axes keeps the shapes and leaves margins; otherwise each axis is
        // stretched by itself to fill the target.
        if (keepAspectRatio) scaleX = scaleY = FittingScale(area, target);
        const Projection projection = Projection::Centring(area, target, scaleX, scaleY);
        // The viewport is the projected area, not the whole place, so margins left by a kept
        // aspect ratio lie outside it.
        const Picture picture{.projection = projection,
                              .viewport = RoundToPixels(projection.ToClient(area)),
                              .colors = {.background = whiteBackground ? kWhite : Background(),
                                         .whitePaper = whiteBackground,
                                         .highlights = false},
                              .largestFontPixels = kLargestFontPixels,
                              .widestStrandedPixels = 1};
        return RealizedRenderer().Draw(dc_, place, picture, look, *GetFontEngine()) ? S_OK : E_FAIL;
    });
}

} // namespace mivra
