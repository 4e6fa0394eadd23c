#pragma once

// The public header of MivraRenderer.dll; renderer_types.h explains the coordinate systems.
// A scene and its canvases are used by one thread at a time. They point at each other without
// owning: whichever is destroyed first is forgotten by the other.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "siblings/renderer/renderer_types.h"
#include "siblings/renderer/scene_owner.h"

struct IUnknown;
struct IViewDecorator;

namespace mivra {

class FontEngine;
class FrameCache;
class MivraAbstractCanvas;
class MivraScene;
class Renderer;
class SheetGeometry;
struct Appearance;
struct Box;
struct FrameRequest;
struct Projection;
struct ShapeAttributes;

using GV_Font_Engine = std::shared_ptr<FontEngine>;
using GV_Renderer = std::shared_ptr<Renderer>;
// How a scene looks apart from the view: it lives as long as its scene.
using GV_Rendition = const Appearance*;

// PaperToScreen and ScreenToPaper alone count paper in steps this much finer than its units.
inline constexpr double kFinePaperScale = 100000;

inline constexpr int kMarkupOverlay = 1;
// The colours of hovered and selected nodes and of highlighted links. They are never printed.
inline constexpr int kHighlightOverlay = 2;

// The edge byte of MivraPrintCanvas::Print for a picture that is not one of several tiles.
inline constexpr BYTE kWholePictureEdges = 0xF0;

class MIVRA_RENDERER_API MivraRendererModule {
public:
    static void SetLocalizedResourceHandle(HMODULE module);
};

class CEmbeddedFonts {
public:
    // From each font that the sheet asks for and the system lacks to the font used in its place.
    using MissingFontMap = std::map<std::wstring, std::wstring>;

    CEmbeddedFonts() = default;
    explicit CEmbeddedFonts(MissingFontMap missing) : missing_(std::move(missing)) {}

    const MissingFontMap& GetMissingFontMap() const { return missing_; }

private:
    MissingFontMap missing_;
};

// Something that a scene draws over its sheet and that can be hidden as a whole.
class MIVRA_RENDERER_API MivraOverlay {
public:
    explicit MivraOverlay(MivraScene& scene) : scene_(scene) {}

    bool GetVisibility() const { return visible_; }
    void SetVisibility(bool visible);

private:
    MivraScene& scene_;
    bool visible_ = true;
};

// The part of the paper that is asked for. A canvas shows it centred and as large as fits.
struct SceneView {
    bool wholePaper = true; // whatever its size turns out to be; min and max are then unused
    MivraPoint min;
    MivraPoint max;
    std::wstring name;
};

// One sheet as it is to be shown: shared geometry, and its own visibilities and colours.
//
// Each attached canvas has a view of its own, which starts as the view of the canvas before it.
// The view operations and conversions work on the current canvas, the one last given, so printing,
// previewing and hit-testing never disturb the display. Changes invalidate the display; they never
// paint it.
class MIVRA_RENDERER_API MivraScene {
public:
    explicit MivraScene(SceneOwner* owner = nullptr);
    ~MivraScene();
    MivraScene(const MivraScene&) = delete;
    MivraScene& operator=(const MivraScene&) = delete;

    // Attaches the canvas, if need be, and makes it current. Null is SetNullCanvas. When the
    // current canvas leaves, the one before it is current again.
    void SetCanvas(MivraAbstractCanvas* canvas);
    // Detaches every canvas.
    void SetNullCanvas();
    // The current canvas, or null.
    MivraAbstractCanvas* GetCanvas() const;

    // True until geometry is set, and after Clear.
    bool IsEmpty() const;
    // Drops the geometry and tells the owner. Paper, views, visibilities and colours stay.
    void Clear();

    // Negative offset.y zooms in, 240 doubling the scale; offset.x does not count. The screen point
    // (centre->left, centre->top), y upwards, stays still; null is the middle of the view.
    void Zoom(const POINT& offset, const RECT* centre);
    // Carries the sheet by so many pixels to the right and upwards.
    void Pan(const POINT& offset);
    // Shows this rectangle of client pixels, y downwards.
    void ZoomToRectangle(const RECT* rect);
    // Shows this paper rectangle; name (empty or null for none) becomes the name of the view in
    // force. An empty or non-finite rectangle is ignored.
    void SetViewFromPaper(const MivraPoint& min, const MivraPoint& max, const wchar_t* name);
    // The paper rectangle that is seen; while no canvas has a size, the one that was asked for.
    void GetPageViewport(MivraPoint& min, MivraPoint& max) const;
    std::wstring GetViewName() const;
    // Confines the view to these client pixels (y downwards) until the canvas is sized again.
    void SetViewport(int left, int right, int top, int bottom);

    // Paper rectangles around what is visible now, and around all geometry. With nothing to
    // surround they are the paper.
    void GetBounds(MivraPoint& min, MivraPoint& max) const;
    void GetGeometryBounds(MivraPoint& min, MivraPoint& max) const;

    // Between screen pixels (y upwards) and paper coordinates times kFinePaperScale.
    MivraPoint ScreenToPaper(const POINT& screen) const;
    POINT PaperToScreen(const MivraPoint& finePaper) const;
    // Between screen pixels (y upwards), drawing coordinates and plain paper coordinates.
    MivraPoint ScreenToQvg(const MivraPoint& screen) const;
    MivraPoint QvgToScreen(const MivraPoint& drawing) const;
    MivraPoint PaperToQvg(const MivraPoint& paper) const;
    MivraPoint QvgToPaper(const MivraPoint& drawing) const;
    const ZT_Units& GetUnits() const;

    // The owner's objects: borrowed, without a reference, possibly null.
    IVnPagePaper* GetPaper() const;
    IVnPageLayer* GetPaperLayer() const;
    // Announces that the owner's paper is set up anew, and has the display painted again.
    void SetPaper(IVnPagePaper* paper);
    // kMarkupOverlay or kHighlightOverlay; null for any other number.
    MivraOverlay* GetOverlay(int number);
    // Never null.
    const CEmbeddedFonts* GetEmbeddedFonts() const;
    GV_Rendition GetRendition() const;

    void SetSelectColor(COLORREF color);
    void SetHighlightColor(COLORREF color);
    void SetHyperlinkColor(COLORREF color);
    // The colour that the paper has while there is no override.
    void NotifyPaperColor(COLORREF color);
    void SetPaperColorOverride(COLORREF color);
    void ClearPaperColorOverride();

    // These hold until RestoreColors and show at the next painting, which they do not cause.
    // What is drawn in the first colour, 0xFFRRGGBB, is drawn in the second; the paper is not.
    void SwapColors(uint32_t from, uint32_t to);
    void SetBlackAndWhite();
    // Fades everything but highlighted links and nodes.
    void SetClearScale();
    void RestoreColors();

    // While allowed, a display makes its pictures of a heavy sheet from the last exact one.
    void SetAllowGreeking(bool allow);
    bool GetAllowGreeking() const;

    // The rest is for the model, which may call it in any order, with or without geometry.

    // The paper in sheet units, with the colour that the sheet was drawn for.
    void SetSheet(double width, double height, COLORREF paperColor, const ZT_Units& units = {});
    // Null unloads the scene without telling the owner.
    void SetGeometry(std::shared_ptr<const SheetGeometry> geometry);
    bool IsPaperVisible() const;
    void SetPaperVisible(bool visible);
    // At first everything is visible and nothing is highlighted or selected.
    void SetLayerVisible(uint32_t layer, bool visible);
    void SetNodeVisible(uint32_t node, bool visible);
    void SetNodeHighlighted(uint32_t node, bool highlighted);
    void SetNodeSelected(uint32_t node, bool selected);
    void SetLinkHighlighted(uint32_t link, bool highlighted);
    // One markup; kMarkupOverlay hides them all.
    void SetMarkupVisible(uint32_t markup, bool visible);
    // The colour of the halo that shows a markup's status, or kNoPaint; and whether halos are drawn.
    void SetMarkupStatusColor(uint32_t markup, COLORREF color);
    void SetMarkupStatusVisible(bool visible);

private:
    friend class MivraAbstractCanvas;
    friend class MivraOverlay;
    struct State;

    void Attach(MivraAbstractCanvas& canvas);
    void Detach(MivraAbstractCanvas& canvas);
    SceneView& CurrentView() const;
    Projection CurrentProjection() const;
    RECT CurrentViewport() const;
    MivraPoint FlipScreenY(MivraPoint screenOrClient) const;
    void Show(const Box& drawingArea, std::wstring name = {});
    void OnOverlayChanged();
    void Damage(const Box& drawingArea);
    void DamageAll(bool repaint = true);

    std::unique_ptr<State> state_;
};

enum class CanvasType { Null = 0, Display = 1, Print = 2, Select = 3 };

class MIVRA_RENDERER_API MivraAbstractCanvas {
public:
    virtual ~MivraAbstractCanvas();

    // In pixels.
    virtual void SetSize(int width, int height);
    virtual int GetWidth() const { return width_; }
    virtual int GetHeight() const { return height_; }

    // Null until realised.
    virtual GV_Renderer GetRenderer() const { return renderer_; }
    virtual GV_Font_Engine GetFontEngine();
    // Makes the renderer ahead of its first use; Kill frees it and its working memory.
    virtual HRESULT Realize();
    virtual void Kill();

    // For a canvas with a window: these client pixels, or all for null. Nothing is ever erased first, whatever is
    // asked: that would flicker.
    virtual void Invalidate(const RECT* /*rect*/, bool /*erase*/) {}
    virtual void Invalidate(bool /*erase*/) {}
    // A layer's shapes may lie anywhere, so its change makes the whole picture out of date.
    virtual void InvalidateLayer(uint32_t /*layer*/) { OnDamage(nullptr, true); }
    // Whether the picture shows the scene as it is; a canvas without a picture of its own always does.
    virtual bool IsValid() const { return true; }
    // Takes the picture as it is for up to date, until the next change.
    virtual void Validate() {}
    // Paints now if anything changed or was invalidated.
    virtual void Update() {}
    // Paints when the window's turn comes.
    virtual void EnqueueUpdate() { Invalidate(false); }

    // Leaves the former scene and becomes the current canvas of this one, which may be null.
    virtual void SetScene(MivraScene* scene);
    virtual MivraScene* GetScene() const { return scene_; }
    // The look that the canvas draws; until it is set, that of its scene. Null goes back to the scene's.
    virtual void SetRendition(GV_Rendition rendition) { rendition_ = rendition; }
    virtual GV_Rendition GetRendition() const { return rendition_; }

    // The model loads a sheet into the scene between these two. A canvas need not care.
    virtual void OnBeginPageLoad() {}
    virtual void OnEndPageLoad() {}
    // Whether the device draws through a palette. Printers and metafiles never do.
    virtual bool DetectPalettized() const { return false; }
    // Pictures inside a sheet are decoded by the model, so no canvas has a handler of its own for them.
    virtual IUnknown* CreateZpxImageHandler() { return nullptr; }

    virtual CanvasType GetCanvasType() const = 0;

    // The colour around the paper. Until it is set, a canvas takes that of the canvas before it on
    // the scene, else white.
    void SetBackgroundColor(COLORREF color);
    // Canvases of one thread may share their fonts.
    void SetFontEngine(const GV_Font_Engine& engine);

protected:
    MivraAbstractCanvas();
    // A copy joins the other's scene with the same view, and shares its renderer and fonts.
    MivraAbstractCanvas(const MivraAbstractCanvas& other);
    MivraAbstractCanvas& operator=(const MivraAbstractCanvas& other);

    // The picture is out of date within this part of the drawing, or everywhere for null.
    virtual void OnDamage(const Box* /*drawingArea*/, bool /*repaint*/) {}
    virtual void OnViewChanged() {}
    // The canvas that borrowed the scene has given it back.
    virtual void OnCurrentAgain() {}

    Renderer& RealizedRenderer();
    COLORREF Background() const;
    RECT Viewport() const;
    Projection ViewProjection() const;
    const Appearance& SceneAppearance() const;
    SceneOwner* Owner() const;

private:
    friend class MivraScene;

    MivraScene* scene_ = nullptr;
    SceneView view_;
    int width_ = 0;
    int height_ = 0;
    std::optional<RECT> viewport_;
    std::optional<COLORREF> background_;
    COLORREF inheritedBackground_ = RGB(255, 255, 255);
    GV_Rendition rendition_ = nullptr;
    GV_Renderer renderer_;
    GV_Font_Engine fonts_;
};

// Draws nothing; it lends a scene a size.
class MIVRA_RENDERER_API MivraNullCanvas final : public MivraAbstractCanvas {
public:
    MivraNullCanvas();
    CanvasType GetCanvasType() const override;
};

// Paints a window from an off-screen picture, which it draws again only where the scene changed.
// While another canvas has borrowed its scene it goes on showing its last picture.
class MIVRA_RENDERER_API MivraDisplayCanvas final : public MivraAbstractCanvas {
public:
    explicit MivraDisplayCanvas(COLORREF background = RGB(255, 255, 255));
    ~MivraDisplayCanvas() override;
    MivraDisplayCanvas(const MivraDisplayCanvas&) = delete;
    MivraDisplayCanvas& operator=(const MivraDisplayCanvas&) = delete;
    CanvasType GetCanvasType() const override;

    // The window's owner answers WM_PAINT with UpdateRect. Null lets go of the window.
    HRESULT Initialize(HWND window);
    HWND GetWindow() const { return window_; }

    void Invalidate(const RECT* rect, bool erase) override;
    void Invalidate(bool erase) override;
    bool IsValid() const override { return !invalid_; }
    bool DetectPalettized() const override;
    void Validate() override { invalid_ = false; }
    void Update() override;
    // Paints now. The whole view is painted, so it does not matter which way the rectangle's y runs.
    void UpdateRect(const RECT& rect);

private:
    friend class CViewCanvas;

    void OnDamage(const Box* drawingArea, bool repaint) override;
    void OnViewChanged() override;
    void OnCurrentAgain() override;
    bool IsLentOut() const;
    FrameRequest Request() const;
    DrawReason ReasonToPaint() const;
    HDC Compose();
    void Present();
    void Paint();

    HWND window_ = nullptr;
    IViewDecorator* decorator_ = nullptr;
    bool reportsToOwner_ = false;
    bool invalid_ = true;
    bool reporting_ = false;
    // Shared only so that Paint can tell whether a listener destroyed the canvas.
    std::shared_ptr<FrameCache> frame_;
};

// Finds what lies under a point. Give it the display's size and scene.
class MIVRA_RENDERER_API MivraSelectCanvas final : public MivraAbstractCanvas {
public:
    MivraSelectCanvas();
    CanvasType GetCanvasType() const override;

    // The topmost visible link or node at or within a few pixels of this client point (y downwards).
    // Borrowed, without a reference; null for none.
    IVnPageLink* SelectLink(int x, int y);
    IVnPageObjectNode* SelectObject(int x, int y);

private:
    uint32_t PartAt(int x, int y, uint32_t ShapeAttributes::*part);
};

// Draws vectors into any device context: printer, metafile of either kind, bitmap.
//
// A client that defines MIVRA_CLIENT_EXPORT as its export attribute compiles and exports the marked members and the
// virtual table. That is why the class spells out members which it could inherit.
#ifdef MIVRA_CLIENT_EXPORT
#define MIVRA_PRINT_CANVAS_API MIVRA_CLIENT_EXPORT
#else
#define MIVRA_PRINT_CANVAS_API MIVRA_RENDERER_API
#define MIVRA_CLIENT_EXPORT
#endif
class MIVRA_PRINT_CANVAS_API MivraPrintCanvas final : public MivraAbstractCanvas {
public:
    MivraPrintCanvas();
    MIVRA_CLIENT_EXPORT MivraPrintCanvas(const MivraPrintCanvas& other)
        : MivraAbstractCanvas(other), dc_(other.dc_), offset_(other.offset_)
    {
    }
    MIVRA_CLIENT_EXPORT MivraPrintCanvas& operator=(const MivraPrintCanvas& other)
    {
        MivraAbstractCanvas::operator=(other);
        dc_ = other.dc_;
        offset_ = other.offset_;
        return *this;
    }

    MIVRA_CLIENT_EXPORT CanvasType GetCanvasType() const override { return CanvasType::Print; }
    MIVRA_CLIENT_EXPORT int GetWidth() const override { return MivraAbstractCanvas::GetWidth(); }
    MIVRA_CLIENT_EXPORT int GetHeight() const override { return MivraAbstractCanvas::GetHeight(); }
    MIVRA_CLIENT_EXPORT GV_Renderer GetRenderer() const override { return MivraAbstractCanvas::GetRenderer(); }
    MIVRA_CLIENT_EXPORT GV_Font_Engine GetFontEngine() override { return MivraAbstractCanvas::GetFontEngine(); }
    MIVRA_CLIENT_EXPORT void SetScene(MivraScene* scene) override
    {
        MivraAbstractCanvas::SetScene(scene);
        if (scene) SetRendition(scene->GetRendition());
    }
    // Paper is never painted again.
    MIVRA_CLIENT_EXPORT void Invalidate(bool) override {}
    MIVRA_CLIENT_EXPORT void Update() override {}
    MIVRA_CLIENT_EXPORT void EnqueueUpdate() override {}

    // The device context stays the caller's, who also starts and ends its pages.
    MIVRA_CLIENT_EXPORT void SetDC(HDC dc) { dc_ = dc; }
    // The picture reaches from the offset to the size: it is the rectangle (x, y, width, height)
    // taken as left, top, right and bottom, in the device context's logical units.
    MIVRA_CLIENT_EXPORT void SetOffset(int x, int y) { offset_ = {x, y}; }
    // E_FAIL without a device context.
    HRESULT Initialize();
    // Draws the paper rectangle min..max, stretched over the picture or, keeping its aspect, centred
    // in it. whiteBackground makes paper and surroundings white. Tiles are cut alike at every edge,
    // so the edge byte changes nothing.
    HRESULT Print(const MivraPoint& min, const MivraPoint& max, bool whiteBackground, bool keepAspectRatio, BYTE edges);

private:
    HDC dc_ = nullptr;
    POINT offset_{};
};

} // namespace mivra
