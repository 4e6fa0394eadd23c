/*
 * Defines the COM objects through which scripts handle single parts of a page. Layers, links,
 * nodes and objects share a base that holds the sheet data, a number and a weak reference to the
 * page. Getters of document content read the sheet directly, while getters and setters of state go
 * through WithPage. The paper and the object definition copy the few values they need and depend
 * on no page.
 */
#pragma once

// The small objects that a page hands out.

#include "siblings/model/page.h"

namespace mivra {

// The identifier of node 0; the viewer takes 0 for a node that cannot be selected.
inline constexpr uint32_t kFirstNodeId = 1;

// Scripts see these values as a node's GroupKey and pass them back to FindDefinition, which
// compares them.
enum NodeGroup : long { kDrawingGroup = 1, kMarkupGroup = 2 };

// The node number must be valid, as it is used as an index without a check.
NodeGroup GroupOfNode(const SheetData& sheet, uint32_t node);

// A numbered part of a sheet. A script may keep it longer than its page: what the document says
// about it can then still be read, but its state has gone with the page.
class PagePart {
public:
    // The reference to the page is weak because the page itself keeps many of its parts. Strong
    // references in both directions would keep page and parts alive for ever.
    PagePart(Page& page, uint32_t number) : sheet_(page.Sheet()), number_(number), page_(&page) {}

    uint32_t Number() const { return number_; }
    // Compares identity, so a part of a copy is not on the original, although both may show the
    // same sheet.
    bool IsOn(const Page& page) const { return page_.Get() == &page; }

protected:
    template <class Body>
    HRESULT WithPage(Body body) const
    {
        return Boundary([&] {
            // The strong reference lasts until the body has returned, so the page cannot disappear
            // halfway, even if a listener called meanwhile releases it.
            const ComPtr<Page> page = page_.Lock();
            // Thrown and not returned because some bodies return nothing, and the lambda has to
            // have the same return type as its body.
            if (!page) throw ComError{CO_E_OBJNOTCONNECTED};
            return body(*page);
        });
    }

    const std::shared_ptr<const SheetData> sheet_;
    const uint32_t number_;

private:
    const WeakRef<Page> page_;
};

class PagePaper : public ComObject<Dual<IVnPagePaper>> {
public:
    explicit PagePaper(const SheetData& sheet)
        : width_(sheet.width), height_(sheet.height), units_(sheet.units), color_(sheet.paperColor)
    {
    }

    STDMETHODIMP get_Width(double* width) override { return Return(width_, width); }
    STDMETHODIMP get_Height(double* height) override { return Return(height_, height); }
    STDMETHODIMP get_Units(long* units) override { return Return(units_, units); }
    STDMETHODIMP get_Color(OLE_COLOR* color) override { return Return(color_, color); }
    // Changes only the display colour. After a script sets Color, DisplayColor returns the new
    // value while Color still returns the one from the sheet.
    STDMETHODIMP put_Color(OLE_COLOR color) override { return Return(color, &displayColor_); }
    STDMETHODIMP get_DisplayColor(OLE_COLOR* color) override { return Return(displayColor_, color); }

private:
    const double width_;
    const double height_;
    const VnPaperUnits units_;
    const OLE_COLOR color_;
    // Has to stay below color_, from which it is initialised, because members are initialised in
    // the order of their declaration.
    OLE_COLOR displayColor_ = color_;
};

class PageLayer : public ComObject<Dual<IVnPageLayer>>, public PagePart {
public:
    using PagePart::PagePart;

    // Comes from the sheet, so a layer can still be named after its page has gone, when Visible
    // fails.
    STDMETHODIMP get_Name(BSTR* name) override { return ReturnText(sheet_->layers[number_].name, name); }
    STDMETHODIMP get_Visible(VARIANT_BOOL* visible) override;
    STDMETHODIMP put_Visible(VARIANT_BOOL visible) override;
};

// Shows and hides the paper itself. It is not among the page's layers.
class PaperLayer : public ComObject<Dual<IVnPageLayer>>, public PagePart {
public:
    // There is no layer number to give, so number_ must not be used as an index in this class.
    explicit PaperLayer(Page& page) : PagePart(page, kNoPart) {}

    STDMETHODIMP get_Name(BSTR* name) override { return ReturnText(L"", name); }
    STDMETHODIMP get_Visible(VARIANT_BOOL* visible) override;
    STDMETHODIMP put_Visible(VARIANT_BOOL visible) override;
};

class PageLink : public ComObject<Dual<IVnPageLink>>, public PagePart {
public:
    using PagePart::PagePart;

    STDMETHODIMP get_Count(long* count) override { return Return(static_cast<long>(Targets().size()), count); }
    // The index counts from 1 up to Count.
    STDMETHODIMP get_Url(short index, BSTR* url) override { return ReturnTarget(index, &LinkTarget::url, url); }
    STDMETHODIMP get_Description(short index, BSTR* description) override;
    STDMETHODIMP Highlight() override;
    STDMETHODIMP Unhighlight() override;

private:
    // One link can have several targets. The reference points into the sheet, which this part
    // keeps alive.
    const LinkData& Targets() const { return sheet_->links[number_]; }
    HRESULT ReturnTarget(short index, std::wstring LinkTarget::*text, BSTR* out) const;
};

class PageNode : public ComObject<Dual<IVnPageObjectNode>>, public PagePart {
public:
    using PagePart::PagePart;

    // The identifier is one more than the index: node 0 has identifier 1. NodeNumber in the page
    // does the reverse.
    STDMETHODIMP get_Id(long* id) override { return Return(static_cast<long>(number_ + kFirstNodeId), id); }
    STDMETHODIMP get_GroupKey(long* key) override { return Return(GroupOfNode(*sheet_, number_), key); }
    STDMETHODIMP get_Selected(VARIANT_BOOL* selected) override { return Is(Flag::kSelected, true, selected); }
    // The conversion to bool takes any value except 0 as true, so both VARIANT_TRUE, which is -1,
    // and a plain 1 work.
    STDMETHODIMP put_Selected(VARIANT_BOOL selected) override { return Set(Flag::kSelected, selected); }
    STDMETHODIMP get_Highlighted(VARIANT_BOOL* lit) override { return Is(Flag::kHighlighted, true, lit); }
    STDMETHODIMP put_Highlighted(VARIANT_BOOL lit) override { return Set(Flag::kHighlighted, lit); }
    // Visibility is stored as its opposite, so the getter asks whether kHidden is not set and the
    // setter negates its value.
    STDMETHODIMP get_Visible(VARIANT_BOOL* visible) override { return Is(Flag::kHidden, false, visible); }
    STDMETHODIMP put_Visible(VARIANT_BOOL visible) override { return Set(Flag::kHidden, !visible); }
    STDMETHODIMP get_Object(IDispatch** owner) override;

private:
    using Flag = Page::NodeFlag;

    HRESULT Is(Flag flag, bool set, VARIANT_BOOL* answer) const;
    HRESULT Set(Flag flag, bool set);
};

class PageObject : public ComObject<Dual<IVnPageObject>>, public PagePart {
public:
    using PagePart::PagePart;

    STDMETHODIMP get_Name(BSTR* name) override { return ReturnText(Data().name, name); }
    STDMETHODIMP get_Properties(IDispatch** collection) override;
    STDMETHODIMP get_NodeIds(VARIANT* ids) override;

private:
    // Valid for as long as this part exists, with or without the page.
    const ObjectData& Data() const { return sheet_->objects[number_]; }
};

class ObjectDefinition : public ComObject<Dual<IVnObjectDefinition>> {
public:
    // Knows only the group and not the node, so the definitions of two nodes in the same group
    // give the same answer.
    explicit ObjectDefinition(NodeGroup group) : group_(group) {}

    STDMETHODIMP get_TypeName(BSTR* typeName) override
    {
        return ReturnText(group_ == kMarkupGroup ? kMarkupDefinitionType : kObjectDefinitionType, typeName);
    }

private:
    const NodeGroup group_;
};

} // namespace mivra
