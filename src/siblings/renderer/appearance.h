/*
 * Holds the colours, switches and values by part that a scene is shown with, and answers from them
 * whether a shape shows. A part that was never set reads as the initial value of its table, so the
 * tables need no sizing beforehand. Copies of an Appearance have their own values but share the
 * geometry, which is const through its pointer.
 */
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "siblings/renderer/sheet_geometry.h"

namespace mivra {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

// A value for each layer, node, link or markup number; only those up to the last one set take room.
template <class Value, Value kInitial>
class PartValues {
public:
    Value operator[](uint32_t part) const { return part < values_.size() ? values_[part] : kInitial; }

    // Whether this changed anything.
    bool Set(uint32_t part, Value value)
    {
        // Compares with what the part reads as now, so giving a part past the end its initial
        // value stores nothing.
        if (part == kNoPart || (*this)[part] == value) return false;
        if (part >= values_.size()) values_.resize(part + 1, kInitial);
        values_[part] = value;
        return true;
    }

private:
    std::vector<Value> values_;
};

// All that decides how a scene looks, apart from the view.
struct Appearance {
    Box Paper() const { return {0, 0, paperWidth, paperHeight}; }
    // Its own inverse, so it serves both directions: with a height of 100, y 30 becomes 70 and 70
    // becomes 30.
    MivraPoint FlipY(MivraPoint paperOrDrawing) const { return {paperOrDrawing.x, paperHeight - paperOrDrawing.y}; }
    bool Shows(const ShapeAttributes& shape) const
    {
        // A shape that belongs to a markup needs the common switch and its markup's own; other
        // shapes heed neither.
        return layerVisible[shape.layer] && nodeVisible[shape.node] &&
               (shape.markup == kNoPart || (markupsVisible && markupVisible[shape.markup]));
    }

    std::shared_ptr<const SheetGeometry> geometry;

    double paperWidth = 1;
    double paperHeight = 1;
    bool paperVisible = true;
    COLORREF authoredPaperColor = kWhite;
    COLORREF paperColor = kWhite;
    std::optional<COLORREF> paperOverride;

    COLORREF selectColor = RGB(0, 0, 255);
    COLORREF highlightColor = RGB(255, 0, 0);
    COLORREF hyperlinkColor = RGB(0, 153, 255);
    std::vector<std::pair<COLORREF, COLORREF>> swaps;
    bool blackAndWhite = false;
    bool faded = false;

    bool markupsVisible = true;
    bool highlightsVisible = true;
    bool statusVisible = true;
    PartValues<bool, true> layerVisible;
    PartValues<bool, true> nodeVisible;
    PartValues<bool, true> markupVisible;
    PartValues<bool, false> nodeHighlighted;
    PartValues<bool, false> nodeSelected;
    PartValues<bool, false> linkHighlighted;
    PartValues<COLORREF, kNoPaint> statusColor;
};

} // namespace mivra
