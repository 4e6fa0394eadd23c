// A scene's canvases, contents and colours.

#include "siblings/renderer/scene_state.h"

namespace mivra {
namespace {

// Whether this changed anything.
template <class Value>
bool Assign(Value& variable, const std::type_identity_t<Value>& value)
{
    // The exchange returns the old value for the comparison. The second parameter takes no part in
    // deducing the type, so std::nullopt or a plain colour can be assigned to an optional one.
    return std::exchange(variable, value) != value;
}

// The top byte of a COLORREF selects a palette, which the renderer has no use for.
COLORREF Plain(COLORREF color)
{
    // White has all three colour bytes set and the top one clear, so it serves as the mask. This
    // also turns kNoPaint into white.
    return color & kWhite;
}

COLORREF FromArgb(uint32_t argb)
{
    // ARGB keeps blue in the lowest byte where a COLORREF keeps red, so the two change places and
    // alpha is dropped: 0xFF112233 becomes 0x00332211.
    return RGB(GetBValue(argb), GetGValue(argb), GetRValue(argb));
}

Box ReachOf(const Appearance& look, std::vector<Box> SheetGeometry::*kind, uint32_t part)
{
    // Missing geometry or a number past the end gives a default box instead of reading out of
    // range.
    return look.geometry && part < (*look.geometry.*kind).size() ? (*look.geometry.*kind)[part] : Box{};
}

} // namespace

void MivraOverlay::SetVisibility(bool visible)
{
    if (Assign(visible_, visible)) scene_.OnOverlayChanged();
}

MivraScene::MivraScene(SceneOwner* owner) : state_(std::make_unique<State>(*this, owner)) {}

MivraScene::~MivraScene()
{
    // Canvases point back to their scene, so they are let go before it ends.
    SetNullCanvas();
}

void MivraScene::SetCanvas(MivraAbstractCanvas* canvas)
{
    if (canvas)
        canvas->SetScene(this);
    else
        SetNullCanvas();
}

// Detaching from the front leaves the current canvas, the last in the list, until the end, so no
// other is told on the way that it has become current.
void MivraScene::SetNullCanvas()
{
    while (!state_->canvases.empty()) Detach(*state_->canvases.front());
}

MivraAbstractCanvas* MivraScene::GetCanvas() const
{
    return state_->canvases.empty() ? nullptr : state_->canvases.back();
}

// Makes the canvas the current one. One that already shows this scene only moves to the end of the
// list and keeps its view.
void MivraScene::Attach(MivraAbstractCanvas& canvas)
{
    if (GetCanvas() == &canvas) return;
    const bool isNew = canvas.scene_ != this;
    if (isNew) {
        // View and background come from the canvas that has been current so far, so they must be
        // read before the new one joins the list and becomes current itself.
        canvas.view_ = CurrentView();
        canvas.inheritedBackground_ = GetCanvas() ? GetCanvas()->Background() : kWhite;
    }
    // Erasing first keeps a canvas from being listed twice.
    std::erase(state_->canvases, &canvas);
    state_->canvases.push_back(&canvas);
    canvas.scene_ = this;
    if (isNew)
        canvas.OnDamage(nullptr, true);
    else
        canvas.OnCurrentAgain();
}

void MivraScene::Detach(MivraAbstractCanvas& canvas)
{
    // Has to be asked before the erasure, which changes what GetCanvas returns. If the current
    // canvas goes, the one attached or made current before it takes over.
    const bool wasCurrent = GetCanvas() == &canvas;
    std::erase(state_->canvases, &canvas);
    canvas.scene_ = nullptr;
    // The look is the scene's, and may go with it.
    if (canvas.rendition_ == &state_->look) canvas.rendition_ = nullptr;
    canvas.OnDamage(nullptr, true);
    if (wasCurrent && GetCanvas()) GetCanvas()->OnCurrentAgain();
}

void MivraScene::Damage(const Box& drawingArea)
{
    if (drawingArea.IsEmpty()) return;
    // The pointer is good only during the call, since callers pass temporary boxes. A null
    // pointer, as in DamageAll, stands for everything.
    for (MivraAbstractCanvas* canvas : state_->canvases) canvas->OnDamage(&drawingArea, true);
}

void MivraScene::DamageAll(bool repaint)
{
    for (MivraAbstractCanvas* canvas : state_->canvases) canvas->OnDamage(nullptr, repaint);
}

bool MivraScene::IsEmpty() const
{
    return !state_->look.geometry;
}

// Drops only the geometry; sheet size, colours and visibility stay. The owner is told even if the
// scene was empty already.
void MivraScene::Clear()
{
    SetGeometry(nullptr);
    if (state_->owner) state_->owner->OnSceneCleared();
}

void MivraScene::SetSheet(double width, double height, COLORREF paperColor, const ZT_Units& units)
{
    // Outside these the arithmetic of views would leave the range of its numbers.
    constexpr double kShortestSide = 1e-6, kLongestSide = 1e9;
    const auto side = [&](double length) {
        // Zero, negative lengths and NaN all fail this comparison and become the shortest side,
        // while 5e10 is cut to 1e9.
        return length > kShortestSide ? std::min(length, kLongestSide) : kShortestSide;
    };
    Appearance& look = state_->look;
    look.paperWidth = side(width);
    look.paperHeight = side(height);
    // NotifyPaperColor later changes only the first of these, so the authored colour survives
    // until the next sheet. An override set before stays in force.
    look.paperColor = look.authoredPaperColor = Plain(paperColor);
    state_->units = units;
    DamageAll();
}

void MivraScene::SetGeometry(std::shared_ptr<const SheetGeometry> geometry)
{
    // Compares pointers, not contents, so setting the same geometry again repaints nothing.
    if (Assign(state_->look.geometry, geometry)) DamageAll();
}

const ZT_Units& MivraScene::GetUnits() const
{
    return state_->units;
}

IVnPagePaper* MivraScene::GetPaper() const
{
    return state_->owner ? state_->owner->PaperObject() : nullptr;
}

IVnPageLayer* MivraScene::GetPaperLayer() const
{
    return state_->owner ? state_->owner->PaperLayerObject() : nullptr;
}

// The paper itself is not kept; the call only tells the canvases that their view has changed.
void MivraScene::SetPaper(IVnPagePaper*)
{
    for (MivraAbstractCanvas* canvas : state_->canvases) canvas->OnViewChanged();
}

MivraOverlay* MivraScene::GetOverlay(int number)
{
    if (number == kMarkupOverlay) return &state_->markups;
    return number == kHighlightOverlay ? &state_->highlights : nullptr;
}

void MivraScene::OnOverlayChanged()
{
    state_->look.markupsVisible = state_->markups.GetVisibility();
    state_->look.highlightsVisible = state_->highlights.GetVisibility();
    DamageAll();
}

GV_Rendition MivraScene::GetRendition() const
{
    // Points into the scene's own state, which is why Detach takes it back from a canvas that uses
    // it.
    return &state_->look;
}

const CEmbeddedFonts* MivraScene::GetEmbeddedFonts() const
{
    // Lets an empty scene return a valid pointer too. Otherwise the fonts belong to the geometry
    // and last no longer than it does.
    static const CEmbeddedFonts none;
    return IsEmpty() ? &none : &state_->look.geometry->fonts;
}

void MivraScene::SetSelectColor(COLORREF color)
{
    if (Assign(state_->look.selectColor, Plain(color))) DamageAll();
}

void MivraScene::SetHighlightColor(COLORREF color)
{
    if (Assign(state_->look.highlightColor, Plain(color))) DamageAll();
}

void MivraScene::SetHyperlinkColor(COLORREF color)
{
    if (Assign(state_->look.hyperlinkColor, Plain(color))) DamageAll();
}

void MivraScene::NotifyPaperColor(COLORREF color)
{
    if (Assign(state_->look.paperColor, Plain(color))) DamageAll();
}

void MivraScene::SetPaperColorOverride(COLORREF color)
{
    if (Assign(state_->look.paperOverride, Plain(color))) DamageAll();
}

void MivraScene::ClearPaperColorOverride()
{
    if (Assign(state_->look.paperOverride, std::nullopt)) DamageAll();
}

void MivraScene::SwapColors(uint32_t from, uint32_t to)
{
    // A colour has at most one swap, so a new one replaces the old and goes to the end of the
    // list.
    std::erase_if(state_->look.swaps, [&](const auto& swap) { return swap.first == FromArgb(from); });
    state_->look.swaps.emplace_back(FromArgb(from), FromArgb(to));
    DamageAll(false);
}

void MivraScene::SetBlackAndWhite()
{
    if (Assign(state_->look.blackAndWhite, true)) DamageAll(false);
}

void MivraScene::SetClearScale()
{
    if (Assign(state_->look.faded, true)) DamageAll(false);
}

void MivraScene::RestoreColors()
{
    Appearance& look = state_->look;
    // Returns early when no colour change is in force, so the canvases are not disturbed for
    // nothing.
    if (look.swaps.empty() && !look.blackAndWhite && !look.faded) return;
    look.swaps.clear();
    look.blackAndWhite = look.faded = false;
    DamageAll(false);
}

void MivraScene::SetAllowGreeking(bool allow)
{
    // Only switching greeking off, and only a real change, reaches the current canvas; switching
    // it on just stores the flag.
    if (Assign(state_->greeking, allow) && !allow && GetCanvas()) GetCanvas()->OnViewChanged();
}

bool MivraScene::GetAllowGreeking() const
{
    return state_->greeking;
}

bool MivraScene::IsPaperVisible() const
{
    return state_->look.paperVisible;
}

void MivraScene::SetPaperVisible(bool visible)
{
    if (Assign(state_->look.paperVisible, visible)) DamageAll();
}

void MivraScene::SetLayerVisible(uint32_t layer, bool visible)
{
    // Damages everything, whereas a node or link damages just its own reach.
    if (state_->look.layerVisible.Set(layer, visible)) DamageAll();
}

void MivraScene::SetNodeVisible(uint32_t node, bool visible)
{
    // The flag is set before the reach is looked up, so a node unknown to the geometry only goes
    // without damage.
    if (state_->look.nodeVisible.Set(node, visible)) Damage(ReachOf(state_->look, &SheetGeometry::nodeReach, node));
}

void MivraScene::SetNodeHighlighted(uint32_t node, bool highlighted)
{
    if (state_->look.nodeHighlighted.Set(node, highlighted))
        Damage(ReachOf(state_->look, &SheetGeometry::nodeReach, node));
}

void MivraScene::SetNodeSelected(uint32_t node, bool selected)
{
    if (state_->look.nodeSelected.Set(node, selected)) Damage(ReachOf(state_->look, &SheetGeometry::nodeReach, node));
}

void MivraScene::SetLinkHighlighted(uint32_t link, bool highlighted)
{
    if (state_->look.linkHighlighted.Set(link, highlighted))
        Damage(ReachOf(state_->look, &SheetGeometry::linkReach, link));
}

void MivraScene::SetMarkupVisible(uint32_t markup, bool visible)
{
    if (state_->look.markupVisible.Set(markup, visible)) DamageAll();
}

void MivraScene::SetMarkupStatusColor(uint32_t markup, COLORREF color)
{
    if (state_->look.statusColor.Set(markup, color)) DamageAll();
}

void MivraScene::SetMarkupStatusVisible(bool visible)
{
    if (Assign(state_->look.statusVisible, visible)) DamageAll();
}

} // namespace mivra
