/*
 * Shows a scene in a window by way of a picture held in a FrameCache. Changes merely set invalid_
 * and invalidate the window; Update or UpdateRect then leads to Paint, which tells the owner, has
 * Present compose and copy the picture, and tells the owner again. While another canvas is the
 * scene's current one, the last picture is shown if there is one, and invalid_ stays set until
 * this canvas is current again.
 */
#include "framework/boundary.h"
#include "idl/renderer.h"
#include "siblings/renderer/frame_cache.h"

namespace mivra {

MivraDisplayCanvas::MivraDisplayCanvas(COLORREF background) : frame_(std::make_shared<FrameCache>())
{
    SetBackgroundColor(background);
}

MivraDisplayCanvas::~MivraDisplayCanvas() = default;

CanvasType MivraDisplayCanvas::GetCanvasType() const
{
    return CanvasType::Display;
}

HRESULT MivraDisplayCanvas::Initialize(HWND window)
{
    // Null is accepted and leaves the canvas without a window, in which state painting does
    // nothing.
    if (window && !IsWindow(window)) return E_INVALIDARG;
    window_ = window;
    Invalidate(false);
    return Realize();
}

void MivraDisplayCanvas::Invalidate(bool erase)
{
    Invalidate(nullptr, erase);
}

// The whole picture is made again all the same; the window shows only this part of it anew.
void MivraDisplayCanvas::Invalidate(const RECT* rect, bool)
{
    // Set even without a window, so that the change is still pending when one arrives.
    invalid_ = true;
    if (!window_) return;
    InvalidateRect(window_, rect, FALSE);
    // GetRenderer is used here, not RealizedRenderer, so invalidating does not make a renderer.
    if (const GV_Renderer renderer = GetRenderer()) renderer->ExpectPicture();
}

bool MivraDisplayCanvas::DetectPalettized() const
{
    return (GetDeviceCaps(WindowDc(window_), RASTERCAPS) & RC_PALETTE) != 0;
}

void MivraDisplayCanvas::Update()
{
    if (invalid_) Paint();
}

void MivraDisplayCanvas::UpdateRect(const RECT&)
{
    // Paints even if nothing is marked invalid, and copies the whole canvas whatever the
    // rectangle.
    Paint();
}

void MivraDisplayCanvas::OnDamage(const Box* drawingArea, bool repaint)
{
    // The cache hears of the damage even if no repaint is asked for.
    frame_->Damage(drawingArea);
    if (repaint) Invalidate(false);
}

void MivraDisplayCanvas::OnViewChanged()
{
    Invalidate(false);
}

void MivraDisplayCanvas::OnCurrentAgain()
{
    if (invalid_) Invalidate(false);
}

bool MivraDisplayCanvas::IsLentOut() const
{
    return GetScene() && GetScene()->GetCanvas() != this;
}

FrameRequest MivraDisplayCanvas::Request() const
{
    return {.size = {GetWidth(), GetHeight()},
            .picture = {.projection = ViewProjection(), .viewport = Viewport(), .colors = {.background = Background()}},
            .look = SceneAppearance(),
            .greeking = GetScene() && GetScene()->GetAllowGreeking()};
}

HDC MivraDisplayCanvas::Compose()
{
    // A lent-out scene may be set up for the other canvas, so an earlier picture is preferred.
    // Without one of this size, a new one is composed.
    const HDC kept = IsLentOut() ? frame_->Last({GetWidth(), GetHeight()}) : nullptr;
    return kept ? kept : frame_->Compose(Request(), RealizedRenderer(), *GetFontEngine());
}

DrawReason MivraDisplayCanvas::ReasonToPaint() const
{
    const FrameRequest request = Request();
    if (frame_->IsUpToDate(request)) return DrawReason::Exposed;
    return request.greeking ? DrawReason::Greeked : DrawReason::Changed;
}

void MivraDisplayCanvas::Present()
{
    if (!window_ || GetWidth() == 0 || GetHeight() == 0) return;
    invalid_ = IsLentOut();
    // Comes before the drawing, so that an invalidation made while composing remains pending.
    ValidateRect(window_, nullptr);
    const HDC picture = Compose();
    BitBlt(WindowDc(window_), 0, 0, GetWidth(), GetHeight(), picture, 0, 0, SRCCOPY);
}

void MivraDisplayCanvas::Paint()
{
    if (!window_ || GetWidth() == 0 || GetHeight() == 0) return;
    if (reporting_) {
        // A listener asks for a painting from inside one. Its next would ask again, so it is not told.
        Present();
        return;
    }

    // A listener may replace the scene, or destroy it or this canvas.
    const std::weak_ptr<FrameCache> alive = frame_;
    // Evaluated anew before each call, since the first listener can change the scene or the owner.
    // The expiry test has to come first, as the others read members.
    const auto listener = [&] { return !alive.expired() && reportsToOwner_ && !IsLentOut() ? Owner() : nullptr; };
    reporting_ = true;
    // Runs on every way out, but leaves the member alone if the canvas is gone.
    const ScopeExit done([&] {
        if (!alive.expired()) reporting_ = false;
    });

    // Determined before Present, which can bring the cache up to date and so change the answer.
    // Both calls to the owner get the same reason.
    const DrawReason reason = ReasonToPaint();
    if (SceneOwner* owner = listener()) owner->OnBeginCanvasUpdate(reason, {0, 0, GetWidth(), GetHeight()});
    if (alive.expired()) return;
    Present();
    if (SceneOwner* owner = listener()) owner->OnEndCanvasUpdate(reason);
    if (!alive.expired() && decorator_) decorator_->DrawOverView();
}

} // namespace mivra
