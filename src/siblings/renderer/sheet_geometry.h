#pragma once

#include <string>
#include <vector>

#include "siblings/renderer/mivra_renderer.h"
#include "siblings/renderer/sheet_builder.h"
#include "siblings/renderer/spatial_index.h"

namespace mivra {

// A join longer than this many stroke widths is bevelled, as in SVG.
inline constexpr double kMiterLimit = 4;

struct PackedPoint {
    float x, y;

    MivraPoint Unpacked() const { return {x, y}; }
};

// A path in the form of GDI's GetPath: each point has a type, PT_MOVETO, PT_LINETO or (three in a
// row) PT_BEZIERTO, and the last point of a closed figure has PT_CLOSEFIGURE as well.
struct PathView {
    const PackedPoint* points;
    const BYTE* types;
    size_t count;
};

struct PathData {
    std::vector<PackedPoint> points;
    std::vector<BYTE> types;

    PathView View(size_t first, size_t count) const { return {points.data() + first, types.data() + first, count}; }
};

struct FontFace {
    std::wstring name;
    bool bold = false;
    bool italic = false;

    auto operator<=>(const FontFace&) const = default;
};

// In ems. It is measured once, at a large size, so that a text takes the same room at every zoom
// and on every device.
struct TextLayout {
    std::vector<float> ends; // of each character, from the start of the text
    float ascent = 0;
    float descent = 0;

    Box Bounds() const { return {0, -ascent, ends.back(), descent}; }
};

struct TextRun {
    std::wstring text; // never empty
    uint32_t face = 0;
    TextLayout layout;
    MivraPoint start; // of the baseline
    MivraPoint em;    // one em along the baseline

    // From ems along and below the baseline to drawing coordinates.
    MivraPoint Place(MivraPoint inEms) const { return start + em * inEms.x + MivraPoint{-em.y, em.x} * inEms.y; }
    std::array<MivraPoint, 4> Corners() const
    {
        const Box box = layout.Bounds();
        return {Place(box.TopLeft()), Place({box.right, box.top}), Place(box.BottomRight()),
                Place({box.left, box.bottom})};
    }
};

struct Shape {
    uint32_t attributes;
    uint32_t holder; // the position of its block of paths, or of its text
    uint32_t first;  // of its points in that block
    uint32_t count;  // of its points

    bool IsText() const { return count == 0; }
};

class SheetGeometry {
public:
    PathView PathOf(const Shape& shape) const { return paths[shape.holder].View(shape.first, shape.count); }
    void Find(const Box& area, std::vector<uint32_t>& found) const { index.Find(reach, area, found); }

    // In painting order.
    BlockVector<Shape> shapes;
    // For each shape, all that it can paint: the longest mitre is allowed for all round.
    BlockVector<PackedBox> reach;
    SpatialIndex index;

    std::vector<ShapeAttributes> attributes;
    // In blocks, because moving the points of a large sheet as they grow takes longer than drawing them.
    std::vector<PathData> paths{1};
    std::vector<TextRun> texts;
    std::vector<FontFace> faces;
    CEmbeddedFonts fonts;

    // By number: what has to be drawn again when a node or a link changes its look.
    std::vector<Box> nodeReach;
    std::vector<Box> linkReach;
};

inline double PaintedWidth(const ShapeAttributes& attributes)
{
    return attributes.stroke == kNoPaint ? 0 : attributes.strokeWidth;
}

} // namespace mivra
