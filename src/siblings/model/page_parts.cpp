/*
 * Carries out the calls that scripts make on a page's layers, links, nodes and objects. What can
 * change is read or set through WithPage, which finds the page and fails if it is gone, and the
 * number of the part selects the entry there. What the document itself says comes straight from
 * the shared sheet data.
 */
#include "siblings/model/page_parts.h"

#include "siblings/model/markup.h"

namespace mivra {

NodeGroup GroupOfNode(const SheetData& sheet, uint32_t node)
{
    // A node without an object counts as part of the drawing, as does one whose object is no
    // markup.
    const uint32_t object = sheet.nodes[node].object;
    return object != kNoPart && sheet.objects[object].markup != kNoPart ? kMarkupGroup : kDrawingGroup;
}

STDMETHODIMP PageLayer::get_Visible(VARIANT_BOOL* visible)
{
    return WithPage([&](Page& page) { return Return(ToVariantBool(page.IsLayerVisible(number_)), visible); });
}

STDMETHODIMP PageLayer::put_Visible(VARIANT_BOOL visible)
{
    // Going through the page and not straight to the scene keeps layers_ up to date, drops a
    // stored expression and tells the listeners.
    return WithPage([&](Page& page) { page.SetLayerVisible(number_, visible != VARIANT_FALSE); });
}

STDMETHODIMP PaperLayer::get_Visible(VARIANT_BOOL* visible)
{
    // The page keeps no copy of this state, so the scene is asked.
    return WithPage([&](Page& page) { return Return(ToVariantBool(page.Scene().IsPaperVisible()), visible); });
}

STDMETHODIMP PaperLayer::put_Visible(VARIANT_BOOL visible)
{
    return WithPage([&](Page& page) { page.Scene().SetPaperVisible(visible != VARIANT_FALSE); });
}

STDMETHODIMP PageLink::get_Description(short index, BSTR* description)
{
    return ReturnTarget(index, &LinkTarget::description, description);
}

STDMETHODIMP PageLink::Highlight()
{
    return WithPage([&](Page& page) { page.Scene().SetLinkHighlighted(number_, true); });
}

STDMETHODIMP PageLink::Unhighlight()
{
    return WithPage([&](Page& page) { page.Scene().SetLinkHighlighted(number_, false); });
}

HRESULT PageLink::ReturnTarget(short index, std::wstring LinkTarget::*text, BSTR* out) const
{
    // Cleared before the index is checked, so the caller has a null text when the call fails.
    if (out) *out = nullptr;
    // Scripts count from 1: with two targets, 1 and 2 are valid and 1 reads element 0. Values
    // below 1 are refused first, so the cast never sees a negative number.
    if (index < 1 || static_cast<size_t>(index) > Targets().size()) return E_INVALIDARG;
    return ReturnText(Targets()[index - 1].*text, out);
}

STDMETHODIMP PageNode::get_Object(IDispatch** owner)
{
    return WithPage([&](Page& page) {
        ThrowIfFailed(page.ObjectAt(sheet_->nodes[number_].object).CopyTo(owner));
        // A node that belongs to no object is a normal case, reported by a null result and
        // S_FALSE.
        return *owner ? S_OK : S_FALSE;
    });
}

HRESULT PageNode::Is(Flag flag, bool set, VARIANT_BOOL* answer) const
{
    // Passing false for set asks the opposite question. That is how Visible is answered from
    // kHidden.
    return WithPage([&](Page& page) { return Return(ToVariantBool(page.HasNodeFlag(number_, flag) == set), answer); });
}

HRESULT PageNode::Set(Flag flag, bool set)
{
    return WithPage([&](Page& page) { page.SetNodeFlag(number_, flag, set); });
}

STDMETHODIMP PageObject::get_Properties(IDispatch** collection)
{
    return WithPage([&](Page& page) {
        // A copy, since the status is put in front of the list and the sheet data is shared and
        // constant. The collection is made anew on each call, so one obtained earlier does not
        // follow a later change of status.
        std::vector<PropertyData> properties = Data().properties;
        if (Data().markup != kNoPart)
            properties.insert(properties.begin(), {kMarkupStatus, page.MarkupStatus(Data().markup)});
        const auto listed = NewCollection(true);
        AddProperties(listed, properties);
        return listed.CopyTo(collection);
    });
}

STDMETHODIMP PageObject::get_NodeIds(VARIANT* ids)
{
    // Needs only the sheet, so it works without WithPage and still answers when the page is gone.
    return Boundary([&] {
        std::vector<std::wstring> texts;
        // These are the same texts that name the entries of the page's node collection, so node 0
        // is "1".
        for (const uint32_t node : Data().nodes) texts.push_back(std::to_wstring(node + kFirstNodeId));
        return ReturnVariant(Variant::Texts(texts), ids);
    });
}

} // namespace mivra
