#include "siblings/browser/layout.h"

#include "framework/window.h"

namespace mivra {
namespace {

/// The number at the start of "20px" or "20"; 0 for none.
int Pixels(const std::wstring& length)
{
    return _wtoi(length.c_str());
}

int DeclaredWidth(const Element& element)
{
    return Pixels(element.Attribute(L"width"));
}

} // namespace

std::vector<Box> Layout::Arrange(Element& body, const RECT& area)
{
    Place(body, area, RGB(0, 0, 0));
    return std::move(boxes_);
}

std::wstring Layout::StyleOf(const Element& element, std::wstring_view property) const
{
    const auto own = element.style.find(property);
    if (own != element.style.end() && !own->second.empty()) return own->second;
    return std::wstring(styles_.Find(element.Attribute(L"class"), property));
}

std::optional<COLORREF> Layout::ColorOf(const Element& element, std::wstring_view property) const
{
    unsigned red, green, blue;
    if (swscanf(StyleOf(element, property).c_str(), L"#%2x%2x%2x", &red, &green, &blue) != 3) return {};
    return RGB(red, green, blue);
}

int Layout::ContentWidth(const Element& element) const
{
    if (element.tag == L"img") return DeclaredWidth(element);
    SIZE text{};
    GetTextExtentPoint32W(measuring_, element.text.c_str(), static_cast<int>(element.text.size()), &text);
    int width = text.cx;
    for (const auto& child : element.children) width += ContentWidth(*child);
    return width;
}

int Layout::HeightOf(const Element& element) const
{
    if (!IsShown(element)) return 0;
    if (const std::wstring height = StyleOf(element, L"height"); !height.empty()) return Pixels(height);
    int height = 0;
    for (const auto& child : element.children)
        height = element.tag == L"tr" ? std::max(height, HeightOf(*child)) : height + HeightOf(*child);
    return height;
}

void Layout::Place(Element& element, const RECT& area, COLORREF inherited)
{
    if (!IsShown(element)) return;
    const int indent = StyleOf(element, L"text-align") == L"center" ? (Width(area) - ContentWidth(element)) / 2
                                                                    : Pixels(StyleOf(element, L"padding-left"));
    const Box box{&element, area, ColorOf(element, L"background-color"), ColorOf(element, L"color").value_or(inherited),
                  area.left + indent};
    boxes_.push_back(box);
    if (element.tag == L"tr")
        PlaceCells(box);
    else if (element.tag == L"td")
        PlaceLine(box);
    else
        PlaceBlocks(box);
}

void Layout::PlaceBlocks(const Box& parent)
{
    RECT next = parent.area;
    for (const auto& child : parent.element->children) {
        next.bottom = child->tag == L"object" ? parent.area.bottom : next.top + HeightOf(*child);
        Place(*child, next, parent.color);
        next.top = next.bottom;
    }
}

void Layout::PlaceCells(const Box& row)
{
    int rest = Width(row.area), sharers = 0;
    for (const auto& cell : row.element->children) {
        rest -= DeclaredWidth(*cell);
        sharers += DeclaredWidth(*cell) == 0;
    }
    RECT next = row.area;
    for (const auto& cell : row.element->children) {
        int width = DeclaredWidth(*cell);
        if (width == 0) {
            width = std::max(rest, 0) / sharers--;
            rest -= width;
        }
        next.right = next.left + width;
        Place(*cell, next, row.color);
        next.left = next.right;
    }
}

void Layout::PlaceLine(const Box& cell)
{
    RECT next{cell.contentLeft, cell.area.top, 0, cell.area.bottom};
    for (const auto& child : cell.element->children) {
        next.right = next.left + ContentWidth(*child);
        Place(*child, next, cell.color);
        next.left = next.right;
    }
}

} // namespace mivra
