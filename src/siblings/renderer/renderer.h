#pragma once

#include <memory>
#include <span>

#include "siblings/renderer/band_crew.h"
#include "siblings/renderer/figures.h"
#include "siblings/renderer/palette.h"

namespace mivra {

// How far beyond its geometry a shape's halo or highlight can paint, in pixels.
inline constexpr double kDecorationPixels = 14;

// One picture of a scene.
struct Picture {
    Projection projection;
    RECT viewport{};
    ColorOptions colors;
    // Larger texts are filled as outlines: a screen would keep a bitmap of each glyph in each size.
    double largestFontPixels = 256;
    // Strokes up to this width are drawn as strands, which only a picture that is never enlarged bears.
    double widestStrandedPixels = 4;
};

class DrawingDevice;
struct PixelSurface;

// Draws scenes into any device context or straight into pixels, and finds what lies under a point.
// It keeps its working memory, and its threads, from one call to the next.
class Renderer {
public:
    // Draws the part of the picture within the area, in vectors. Tells whether the device took all of it.
    bool Draw(HDC dc, const RECT& area, const Picture& picture, const Appearance& look, FontEngine& fonts);
    // The same, written into the pixels of the surface, except texts, which go to the device context
    // that holds it. A heavy picture is shared out among the cores.
    bool Paint(const PixelSurface& surface, HDC dc, const RECT& area, const Picture& picture, const Appearance& look,
               FontEngine& fonts);
    // A picture will be painted soon. If the last one was shared out, the threads make ready for this one.
    void ExpectPicture();
    // The same without any shapes.
    static bool DrawBlank(HDC dc, const RECT& area, const Picture& picture, const Appearance& look);
    // What the last Draw cost, counted in points of paths.
    size_t Effort() const { return effort_; }

    // The link or node number of the topmost visible shape at the client point that has one.
    uint32_t PartAt(MivraPoint point, uint32_t ShapeAttributes::*part, const Projection& projection,
                    const Appearance& look);

private:
    class Pass;
    // What one thread needs while it draws.
    struct Scratch {
        std::vector<uint32_t> found;
        Figures figures;
        Figures outline;
        std::vector<StrandRun> strands;
        Figures clipped;
        Clipper clipper;
        Stroker stroker;
        std::vector<int> advances;
    };

    static void FillPaper(DrawingDevice& device, const RECT& area, const Picture& picture, const Appearance& look);
    void PaintInBands(std::span<const uint32_t> shapes, bool withPaper, const PixelSurface& surface,
                      const RECT& visible, const Picture& picture, const Appearance& look, FontEngine& fonts);
    bool Hits(MivraPoint point, const Shape& shape, bool inside, const Projection& projection,
              const SheetGeometry& sheet);

    Scratch scratch_;
    std::vector<std::unique_ptr<Scratch>> bandScratch_;
    size_t effort_ = 0;
    bool lastShared_ = false;
    // Last, so that its threads end before what they use goes.
    BandCrew crew_;
};

} // namespace mivra
