#pragma once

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

// Draws scenes into any device context and finds what lies under a point. It keeps its working
// memory from one call to the next.
class Renderer {
public:
    // Draws the part of the picture within the area. Tells whether the device took all of it.
    bool Draw(HDC dc, const RECT& area, const Picture& picture, const Appearance& look, FontEngine& fonts);
    // The same without any shapes.
    static bool DrawBlank(HDC dc, const RECT& area, const Picture& picture, const Appearance& look);
    // What the last Draw cost, counted in points of paths.
    size_t Effort() const { return effort_; }

    // The link or node number of the topmost visible shape at the client point that has one.
    uint32_t PartAt(MivraPoint point, uint32_t ShapeAttributes::*part, const Projection& projection,
                    const Appearance& look);

private:
    class Pass;

    bool Hits(MivraPoint point, const Shape& shape, bool inside, const Projection& projection,
              const SheetGeometry& sheet);

    std::vector<uint32_t> found_;
    Figures figures_;
    Figures outline_;
    Figures clipped_;
    Clipper clipper_;
    Stroker stroker_;
    std::vector<int> advances_;
    size_t effort_ = 0;
};

} // namespace mivra
