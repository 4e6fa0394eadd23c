/*
 * Keeps the viewer's colour and highlight settings and carries them to the paper, the canvas and
 * the scene on display. A colour setter stores its value in settings_ and calls ApplyColors, which
 * works everything out afresh from settings_, so it can be repeated at any time and copes with a
 * missing paper, canvas or scene. ApplyColors passes the scene on to ApplyColorsTo, which ends
 * with the link highlight and the paper layer. The black-and-white, clear-scale, restore and swap
 * methods bypass settings_ and act directly on the scene of page_.
 */
#include "control/page_viewer.h"
#include "support/com_helpers.h"
#include "support/page_content.h"
#include "support/ui_item_names.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The scene's 0xAARRGGBB. Throws for a colour that the system does not know.
uint32_t SceneColor(OLE_COLOR color)
{
    COLORREF rgb = 0;
    ThrowIfFailed(OleTranslateColor(color, nullptr, &rgb));
    // A COLORREF holds red in its lowest byte and the scene wants blue there, so the bytes are
    // reversed and the alpha is set to opaque: RGB(18, 52, 86), which is 0x00563412, becomes
    // 0xFF123456.
    return 0xFF000000u | GetRValue(rgb) << 16 | GetGValue(rgb) << 8 | GetBValue(rgb);
}

} // namespace

STDMETHODIMP CVnPageViewer::get_BackColor(OLE_COLOR* value)
{
    return Return(settings_.backColor, value);
}

STDMETHODIMP CVnPageViewer::put_BackColor(OLE_COLOR value)
{
    return Enter([&] {
        // The new value is stored before the host is told. If the host sets the same colour on
        // this control in response, that nested call finds it unchanged and ends here instead of
        // going round again.
        if (std::exchange(settings_.backColor, value) == value) return;
        if (const auto host = HostViewer()) host->put_BackColor(value);
        ApplyColors(true);
    });
}

STDMETHODIMP CVnPageViewer::get_PaperColor(OLE_COLOR* value)
{
    return Return(settings_.paperColor, value);
}

STDMETHODIMP CVnPageViewer::put_PaperColor(OLE_COLOR value)
{
    return Enter([&] {
        settings_.paperColor = value;
        ApplyColors(true);
        SetHostDirty();
    });
}

STDMETHODIMP CVnPageViewer::get_HyperlinkColor(OLE_COLOR* value)
{
    return Return(settings_.hyperlinkColor, value);
}

STDMETHODIMP CVnPageViewer::put_HyperlinkColor(OLE_COLOR value)
{
    // Stored ahead of the Enter scope, so the setting is kept even if applying it fails; the two
    // setters for object colours below do the same.
    settings_.hyperlinkColor = value;
    return Enter([&] { ApplyColors(true); });
}

STDMETHODIMP CVnPageViewer::get_ObjectHighlightColor(OLE_COLOR* value)
{
    return Return(settings_.objectHighlightColor, value);
}

STDMETHODIMP CVnPageViewer::put_ObjectHighlightColor(OLE_COLOR value)
{
    settings_.objectHighlightColor = value;
    return Enter([&] { ApplyColors(true); });
}

STDMETHODIMP CVnPageViewer::get_ObjectSelectedColor(OLE_COLOR* value)
{
    return Return(settings_.objectSelectedColor, value);
}

STDMETHODIMP CVnPageViewer::put_ObjectSelectedColor(OLE_COLOR value)
{
    settings_.objectSelectedColor = value;
    return Enter([&] { ApplyColors(true); });
}

STDMETHODIMP CVnPageViewer::get_PaperVisible(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.paperVisible), value);
}

STDMETHODIMP CVnPageViewer::put_PaperVisible(VARIANT_BOOL value)
{
    return Enter([&] {
        // Only VARIANT_TRUE, which is -1, counts as visible; 0 and also 1 read as hidden.
        const bool visible = value == VARIANT_TRUE;
        if (std::exchange(settings_.paperVisible, visible) != visible) {
            ApplyColors(true);
            SetHostDirty();
        }
        // Runs even when the setting did not change, which brings a toggle that has drifted back
        // into line.
        if (ui_) ui_->SetCommandToggle(UiItem::kPaper, value);
    });
}

STDMETHODIMP CVnPageViewer::get_HighlightLinks(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.highlightLinks), value);
}

STDMETHODIMP CVnPageViewer::put_HighlightLinks(VARIANT_BOOL value)
{
    return Enter([&] {
        const bool on = value == VARIANT_TRUE;
        if (std::exchange(settings_.highlightLinks, on) == on) return;
        // Every sheet that was shown meanwhile has been faded.
        if (!on)
            for (const auto& page : AllPages())
                if (MivraScene* scene = GetPageScene(page)) scene->RestoreColors();
        // When switching off, this only removes the highlight from the links. It does not undo the
        // fading, which is why the loop above has to restore the scenes.
        ApplyLinkHighlight(on);
        InvalidateCanvas();
        if (ui_) ui_->SetCommandToggle(UiItem::kHyperlinks, value);
    });
}

STDMETHODIMP CVnPageViewer::SetBlackAndWhite()
{
    return Enter([&] {
        MivraScene* scene = GetPageScene(page_);
        // Tells the caller that there was no scene to change; SetClearScale and RestoreColors pass
        // over that case silently.
        if (!scene) return S_FALSE;
        scene->SetBlackAndWhite();
        return S_OK;
    });
}

STDMETHODIMP CVnPageViewer::SetClearScale()
{
    return Enter([&] {
        if (MivraScene* scene = GetPageScene(page_)) scene->SetClearScale();
    });
}

STDMETHODIMP CVnPageViewer::RestoreColors()
{
    return Enter([&] {
        if (MivraScene* scene = GetPageScene(page_)) scene->RestoreColors();
    });
}

STDMETHODIMP CVnPageViewer::SwapColors(OLE_COLOR oldColor, OLE_COLOR newColor)
{
    return Enter([&] {
        if (MivraScene* scene = GetPageScene(page_)) {
            // Converted in a statement of its own because the order in which arguments are
            // evaluated is not fixed; this way a bad oldColor is always the first to be reported.
            // The scene is touched only after both conversions have succeeded.
            const uint32_t from = SceneColor(oldColor);
            scene->SwapColors(from, SceneColor(newColor));
        }
    });
}

STDMETHODIMP CVnPageViewer::get__IsGreeking(VARIANT_BOOL* value)
{
    return Enter([&] {
        const MivraScene* scene = GetPageScene(page_);
        return scene ? Return(ToVariantBool(scene->GetAllowGreeking()), value) : S_FALSE;
    });
}

// Finds the scene that the canvas is showing, whereas GetPageScene is asked for a given page. The
// pointer is not owned by the caller and is null without a canvas or when the canvas reports
// failure.
MivraScene* CVnPageViewer::GetScene() const
{
    Variant scene;
    return canvas_ && SUCCEEDED(canvas_->GetScene(scene.Put())) ? static_cast<MivraScene*>(PointerOf(scene)) : nullptr;
}

COLORREF CVnPageViewer::PaperColorInUse() const
{
    if (!paper_) return kWhite;
    OLE_COLOR color = settings_.paperColor;
    // A colour set by the user wins. PAPER_COLOR_NONE means that the paper's own colour is asked
    // for, and white stands in if it cannot be read.
    if (color == PAPER_COLOR_NONE && FAILED(paper_->get_Color(&color))) return kWhite;
    return color;
}

COLORREF CVnPageViewer::BackgroundInUse() const
{
    // With the paper hidden, the whole canvas takes the paper's colour: with a grey backColor and
    // yellow paper, the background is grey while the paper is visible and yellow once it is
    // hidden.
    return settings_.paperVisible ? settings_.backColor : PaperColorInUse();
}

void CVnPageViewer::ApplyColors(bool invalidate)
{
    if (paper_) paper_->put_Color(PaperColorInUse());
    MivraScene* scene = GetScene();
    if (scene) ApplyColorsTo(*scene);
    if (canvas_) canvas_->SetBackgroundColor(BackgroundInUse());

    // The invalidate flag counts only when the scene or the paper is missing; if both exist, the
    // scene is handed its paper and InvalidateCanvas is not called from here.
    if (scene && paper_)
        scene->SetPaper(paper_);
    else if (invalidate)
        InvalidateCanvas();
}

void CVnPageViewer::ApplyColorsTo(MivraScene& scene)
{
    const COLORREF paperColor = PaperColorInUse();
    scene.SetSelectColor(settings_.objectSelectedColor);
    scene.SetHighlightColor(settings_.objectHighlightColor);
    scene.NotifyPaperColor(paperColor);
    // The scene hears of the paper colour in either case, but an override is set only for an
    // explicit setting. Clearing it matters when the setting returns to PAPER_COLOR_NONE, as the
    // earlier override would otherwise stay.
    if (settings_.paperColor == PAPER_COLOR_NONE)
        scene.ClearPaperColorOverride();
    else
        scene.SetPaperColorOverride(paperColor);
    scene.SetHyperlinkColor(settings_.hyperlinkColor);
    // This looks up the scene on display for itself and does not use the parameter, so both agree
    // only when the caller passes the scene from GetScene, as ApplyColors does.
    ApplyLinkHighlight(settings_.highlightLinks);
    if (IVnPageLayer* paperLayer = scene.GetPaperLayer())
        paperLayer->put_Visible(ToVariantBool(settings_.paperVisible));
}

void CVnPageViewer::ApplyLinkHighlight(bool on)
{
    // Each sheet has a scene of its own, so each is faded when it comes on display.
    if (MivraScene* scene = GetScene(); scene && on) scene->SetClearScale();

    const ComPtr<IVnItemCollection> links = GetPageLinks();
    // The collection counts from 1, so three links are read at 1, 2 and 3, and the count is taken
    // once before the first pass. An item that comes back null is skipped.
    for (long index = 1, count = ComCollection::GetCount(links); index <= count; ++index)
        if (const auto link = ComCollection::GetItemByIndex<IVnPageLink>(links, index))
            on ? link->Highlight() : link->Unhighlight();
}

} // namespace mivra
