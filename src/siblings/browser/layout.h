#pragma once

#include "siblings/browser/element.h"

#include <vector>

namespace mivra {

/// Where one visible element stands and how it looks.
struct Box {
    ComPtr<Element> element;
    RECT area;
    std::optional<COLORREF> background;
    COLORREF color;
    /// Where the element's own text or picture begins.
    int contentLeft;
};

/// Just enough layout for the navigation page. Blocks stack downwards. A table row shares its width among its cells,
/// of which those with a width keep it. A cell holds one line of spans and pictures. An object fills its parent.
/// Of styles it knows display, height, color, background-color, padding-left and text-align.
class Layout {
public:
    Layout(const StyleSheet& styles, HDC measuring) : styles_(styles), measuring_(measuring) {}

    /// Parents come before their children.
    std::vector<Box> Arrange(Element& body, const RECT& area);
    /// The width of an element's text or picture, and of those inside it.
    int ContentWidth(const Element& element) const;

private:
    std::wstring StyleOf(const Element& element, std::wstring_view property) const;
    std::optional<COLORREF> ColorOf(const Element& element, std::wstring_view property) const;
    bool IsShown(const Element& element) const { return StyleOf(element, L"display") != L"none"; }
    int HeightOf(const Element& element) const;

    void Place(Element& element, const RECT& area, COLORREF inherited);
    void PlaceBlocks(const Box& parent);
    void PlaceCells(const Box& row);
    void PlaceLine(const Box& cell);

    const StyleSheet& styles_;
    HDC measuring_;
    std::vector<Box> boxes_;
};

} // namespace mivra
