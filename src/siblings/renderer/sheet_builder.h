#pragma once

#include <memory>
#include <string_view>

#include "siblings/renderer/renderer_types.h"

namespace mivra {

// What one sheet draws, with its spatial index. It never changes once built, so any number of
// scenes on any threads may share it.
class SheetGeometry;

// How a path or a text is painted and what it belongs to.
struct ShapeAttributes {
    COLORREF stroke = kNoPaint; // texts are not stroked
    COLORREF fill = RGB(0, 0, 0);
    float strokeWidth = 1; // drawing units; never thinner than one device pixel
    uint32_t layer = kNoPart;
    uint32_t node = kNoPart;
    uint32_t link = kNoPart;
    uint32_t markup = kNoPart;

    bool operator==(const ShapeAttributes&) const = default;
};

enum class TextAnchor { Start, Middle, End };

struct TextStyle {
    // As in CSS: names and generic families separated by commas. Empty is sans-serif.
    std::wstring_view family{};
    double size = 16; // of the em, in drawing units
    double angle = 0; // degrees clockwise about the text's origin
    TextAnchor anchor = TextAnchor::Start;
    bool bold = false;
    bool italic = false;
};

// Collects a sheet's shapes in painting order, on any one thread. Coordinates are absolute, finite
// drawing coordinates. Paths follow SVG: non-zero filling, butt caps, mitred joins. A path with
// neither stroke nor fill is an unseen area by which its link or node is hit.
class MIVRA_RENDERER_API SheetBuilder {
public:
    SheetBuilder();
    ~SheetBuilder();
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    // A path is any number of these calls, beginning with MoveTo, followed by EndPath.
    void MoveTo(MivraPoint to);
    void LineTo(MivraPoint to);
    void QuadraticTo(MivraPoint control, MivraPoint to);
    void CubicTo(MivraPoint control1, MivraPoint control2, MivraPoint to);
    // SVG's elliptical arc, with its corrections of the radii. The rotation is in degrees.
    void ArcTo(double radiusX, double radiusY, double rotation, bool largeArc, bool sweep, MivraPoint to);
    // Drawing goes on from the start of the closed figure.
    void ClosePath();
    void EndPath(const ShapeAttributes& attributes);

    // One line of text in the fill colour; the origin is on its baseline.
    void AddText(std::wstring_view text, MivraPoint origin, const TextStyle& style, const ShapeAttributes& attributes);

    // Indexes and hands over what was added, and leaves the builder empty.
    std::shared_ptr<const SheetGeometry> Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace mivra
