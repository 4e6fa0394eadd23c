#include "siblings/model/sheet_reader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "framework/user_text.h"
#include "siblings/model/markup.h"
#include "siblings/model/shape_queue.h"
#include "siblings/model/value_scanner.h"

namespace mivra {
namespace {

// What graphics inherit from the elements around them.
struct Style {
    ShapeAttributes shape;
    TextStyle text;
};

// Runs of white space become one blank, and none is left at the ends.
std::wstring CollapseSpace(std::wstring_view text)
{
    std::wstring collapsed;
    bool gap = false;
    for (const wchar_t c : text) {
        if (IsXmlSpace(c)) {
            gap = !collapsed.empty();
            continue;
        }
        if (std::exchange(gap, false)) collapsed += L' ';
        collapsed += c;
    }
    return collapsed;
}

template <typename Item>
uint32_t NextNumber(const std::vector<Item>& items)
{
    return static_cast<uint32_t>(items.size());
}

class SheetReader {
public:
    explicit SheetReader(XmlCursor& xml) : xml_(xml) {}

    SheetData Read()
    {
        sheet_.id = xml_.Required(L"id");
        sheet_.name = xml_.Text(L"name");
        if (sheet_.name.empty()) sheet_.name = sheet_.id;
        sheet_.width = xml_.PositiveNumber(L"width");
        sheet_.height = xml_.PositiveNumber(L"height");
        if (xml_.Choice(L"units", {L"mm", L"in"}, 0) == 1) sheet_.units = PAPER_UNITS_INCHES;
        sheet_.paperColor = Paint(L"paper", sheet_.paperColor);
        if (sheet_.paperColor == kNoPaint) xml_.RefuseAttribute(L"paper");
        sheet_.standsForDocument = xml_.Flag(L"document", false);

        const Style style = Inherit({});
        try {
            xml_.ForEachChild([&] { ReadSheetChild(style); });
        } catch (const LoadFailure&) {
            // A faulty path that is still in the queue comes earlier in the document.
            shapes_.Finish();
            throw;
        }
        sheet_.geometry = shapes_.Finish();
        return std::move(sheet_);
    }

private:
    void ReadSheetChild(const Style& style)
    {
        if (xml_.At(L"property"))
            sheet_.properties.push_back(ReadProperty(xml_));
        else if (xml_.At(L"thumbnail"))
            sheet_.thumbnail = xml_.ReadBytes();
        else if (xml_.At(L"model-units"))
            ReadModelUnits();
        else if (xml_.At(L"layer"))
            ReadLayer();
        else if (xml_.At(L"view"))
            ReadView();
        else if (xml_.At(L"object"))
            ReadObject();
        else if (xml_.At(L"markup"))
            ReadMarkup(style);
        else
            ReadGraphics(style);
    }

    void ReadGraphics(const Style& inherited)
    {
        if (xml_.At(L"path"))
            ReadPath(Inherit(inherited));
        else if (xml_.At(L"text"))
            ReadLabel(Inherit(inherited));
        else if (xml_.At(L"g"))
            ReadGroup(Inherit(inherited));
        else if (xml_.At(L"link"))
            ReadLink(Inherit(inherited));
        else if (xml_.At(L"node"))
            ReadNode(Inherit(inherited));
    }

    void ReadGroup(const Style& style)
    {
        xml_.ForEachChild([&] { ReadGraphics(style); });
    }

    void ReadPath(const Style& style)
    {
        if (const std::wstring* data = xml_.Find(L"d")) shapes_.AddPath(*data, style.shape, xml_.Line());
    }

    void ReadLabel(Style style)
    {
        const MivraPoint origin{xml_.Number(L"x", 0), xml_.Number(L"y", 0)};
        style.text.angle = xml_.Number(L"angle", 0);
        shapes_.AddText(CollapseSpace(xml_.ReadText()), origin, style.text, style.shape);
    }

    void ReadLink(Style style)
    {
        const uint32_t link = style.shape.link = NextNumber(sheet_.links);
        sheet_.links.emplace_back();
        if (xml_.Find(L"href")) AddLinkTarget(link);
        xml_.ForEachChild([&] {
            if (xml_.At(L"url"))
                AddLinkTarget(link);
            else
                ReadGraphics(style);
        });
        if (sheet_.links[link].empty()) xml_.Refuse(L"<link> has no address");
    }

    void AddLinkTarget(uint32_t link)
    {
        // They are offered in a menu and counted in a short.
        constexpr size_t kMostTargets = 100;
        if (sheet_.links[link].size() == kMostTargets) xml_.Refuse(L"<link> has too many addresses");
        sheet_.links[link].push_back({xml_.Required(L"href"), xml_.Text(L"description")});
    }

    void ReadNode(Style style)
    {
        if (style.shape.markup != kNoPart) xml_.Refuse(L"<node> cannot stand inside <markup>");
        uint32_t object = kNoPart;
        if (const std::wstring* name = xml_.Find(L"object")) {
            const auto known = objectNumbers_.find(*name);
            if (known == objectNumbers_.end() || sheet_.objects[known->second].markup != kNoPart)
                xml_.RefuseAttribute(L"object");
            object = known->second;
        }
        style.shape.node = AddNode(object);
        ReadGroup(style);
    }

    void ReadObject()
    {
        const uint32_t object = AddObject();
        xml_.ForEachChild([&] {
            if (xml_.At(L"property")) sheet_.objects[object].properties.push_back(ReadProperty(xml_));
        });
    }

    void ReadMarkup(const Style& inherited)
    {
        const uint32_t object = AddObject();
        Style style = Inherit(inherited);
        style.shape.node = AddNode(object);
        style.shape.markup = sheet_.objects[object].markup = NextNumber(sheet_.markups);

        const std::wstring* status = xml_.Find(L"status");
        sheet_.markups.push_back({object, status ? *status : kNoMarkupStatus});
        const std::wstring* label = xml_.Find(L"label");
        const PaperRect view = xml_.Find(L"width") ? ReadArea() : PaperRect{{}, {sheet_.width, sheet_.height}};
        std::vector<PropertyData> properties{
            {kMarkupLabel, label ? *label : sheet_.objects[object].name},
            {kMarkupView, FormatPaperRect(view, L' '), kHiddenCategory},
        };
        xml_.ForEachChild([&] {
            if (xml_.At(L"property"))
                properties.push_back(ReadProperty(xml_));
            else
                ReadGraphics(style);
        });
        sheet_.objects[object].properties = std::move(properties);
    }

    void ReadLayer()
    {
        const uint32_t layer = LayerNumber(xml_.Required(L"name"));
        sheet_.layers[layer].visible = xml_.Flag(L"visible", true);
    }

    void ReadView()
    {
        const std::wstring& name = xml_.Required(L"name");
        if (!viewNames_.insert(name).second) xml_.Refuse(L"two views have the same name");
        sheet_.views.push_back({name, ReadArea()});
    }

    void ReadModelUnits()
    {
        std::array<double, 6> numbers;
        if (!ParseNumbers(xml_.Required(L"matrix"), numbers)) xml_.RefuseAttribute(L"matrix");
        const auto [a, b, c, d, e, f] = numbers;
        if (std::abs(a * d - b * c) < 1 / (kLargestNumber * kLargestNumber)) xml_.RefuseAttribute(L"matrix");
        sheet_.modelUnits = ZT_Units({a, b, 0, 0, c, d, 0, 0, 0, 0, 1, 0, e, f, 0, 1});
    }

    PaperRect ReadArea() const
    {
        const double left = xml_.Number(L"x", 0);
        const double top = sheet_.height - xml_.Number(L"y", 0);
        return {{left, top - xml_.PositiveNumber(L"height")}, {left + xml_.PositiveNumber(L"width"), top}};
    }

    Style Inherit(Style style)
    {
        // The usual case in a dense sheet.
        if (xml_.HasOnly(L"d")) return style;

        ShapeAttributes& shape = style.shape;
        shape.stroke = Paint(L"stroke", shape.stroke);
        shape.fill = Paint(L"fill", shape.fill);
        shape.strokeWidth = static_cast<float>(xml_.Number(L"stroke-width", shape.strokeWidth));
        if (shape.strokeWidth < 0) xml_.RefuseAttribute(L"stroke-width");
        if (xml_.Find(L"layer")) shape.layer = LayerNumber(xml_.Required(L"layer"));

        TextStyle& text = style.text;
        if (const std::wstring* family = xml_.Find(L"font-family")) text.family = *families_.insert(*family).first;
        text.size = xml_.PositiveNumber(L"font-size", text.size);
        text.bold = xml_.Choice(L"font-weight", {L"normal", L"bold"}, text.bold);
        text.italic = xml_.Choice(L"font-style", {L"normal", L"italic"}, text.italic);
        text.anchor = static_cast<TextAnchor>(
            xml_.Choice(L"text-anchor", {L"start", L"middle", L"end"}, static_cast<size_t>(text.anchor)));
        return style;
    }

    COLORREF Paint(std::wstring_view attribute, COLORREF inherited) const
    {
        const std::wstring* value = xml_.Find(attribute);
        if (!value) return inherited;
        if (*value == L"none") return kNoPaint;
        const std::optional<COLORREF> color = ParseColor(*value);
        if (!color) xml_.RefuseAttribute(attribute);
        return *color;
    }

    uint32_t LayerNumber(const std::wstring& name)
    {
        const auto [entry, isNew] = sheet_.layerNumbers.try_emplace(name, NextNumber(sheet_.layers));
        if (isNew) sheet_.layers.push_back({name});
        return entry->second;
    }

    uint32_t AddObject()
    {
        const auto [entry, isNew] = objectNumbers_.try_emplace(xml_.Required(L"id"), NextNumber(sheet_.objects));
        if (!isNew) xml_.Refuse(L"two objects or markups have the same id");
        sheet_.objects.emplace_back().name = entry->first;
        return entry->second;
    }

    uint32_t AddNode(uint32_t object)
    {
        const uint32_t node = NextNumber(sheet_.nodes);
        sheet_.nodes.push_back({object});
        if (object != kNoPart) sheet_.objects[object].nodes.push_back(node);
        return node;
    }

    XmlCursor& xml_;
    SheetData sheet_;
    std::unordered_map<std::wstring, uint32_t> objectNumbers_;
    std::unordered_set<std::wstring> viewNames_;
    // Styles point into these, the queue's among them.
    std::unordered_set<std::wstring> families_;
    ShapeQueue shapes_;
};

} // namespace

SheetData ReadSheet(XmlCursor& xml)
{
    return SheetReader(xml).Read();
}

PropertyData ReadProperty(XmlCursor& xml)
{
    PropertyData property{xml.Required(L"name"), xml.Text(L"value"), xml.Text(L"category"), xml.Text(L"suffix")};
    if (!xml.Find(L"value")) property.value = WithWindowsLineEnds(xml.ReadText());
    return property;
}

} // namespace mivra
