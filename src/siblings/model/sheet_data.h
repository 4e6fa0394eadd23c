#pragma once

// What the reader makes of a document. None of it changes once it has been handed on, so pages and
// their copies share it across threads.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "idl/model.h"
#include "siblings/renderer/sheet_builder.h"

namespace mivra {

using Bytes = std::vector<BYTE>;

// In paper coordinates.
struct PaperRect {
    MivraPoint min;
    MivraPoint max;

    bool operator==(const PaperRect&) const = default;
};

struct PropertyData {
    std::wstring name{};
    std::wstring value{};
    std::wstring category{};
    std::wstring suffix{};
};

struct LayerData {
    std::wstring name;
    bool visible = true;
};

struct ViewData {
    std::wstring name;
    PaperRect area;
};

struct LinkTarget {
    std::wstring url;
    std::wstring description;
};

using LinkData = std::vector<LinkTarget>;

// An object or a markup. A markup's status is state of the page and is not among its properties.
struct ObjectData {
    std::wstring name;
    std::vector<PropertyData> properties;
    std::vector<uint32_t> nodes;
    uint32_t markup = kNoPart;
};

struct MarkupData {
    uint32_t object = kNoPart;
    std::wstring status;
};

struct NodeData {
    uint32_t object = kNoPart;
};

// Layers, links, nodes and markups have the same numbers here as in the geometry.
struct SheetData {
    std::wstring id;
    std::wstring name;
    double width = 0;
    double height = 0;
    VnPaperUnits units = PAPER_UNITS_MILLIMETERS;
    COLORREF paperColor = RGB(255, 255, 255);
    bool standsForDocument = false;
    ZT_Units modelUnits;
    Bytes thumbnail;
    std::vector<PropertyData> properties;
    std::vector<LayerData> layers;
    std::unordered_map<std::wstring, uint32_t> layerNumbers;
    std::vector<ViewData> views;
    std::vector<LinkData> links;
    std::vector<ObjectData> objects;
    std::vector<MarkupData> markups;
    std::vector<NodeData> nodes;
    std::shared_ptr<const SheetGeometry> geometry;
};

struct BookmarkData {
    std::wstring title;
    std::wstring url;
    std::vector<BookmarkData> children;
};

struct ResourceData {
    std::wstring section;
    std::wstring name; // a plain file name
    Bytes content;
};

} // namespace mivra
