#include "control/page_viewer.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "support/page_content.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "support/viewer_state.h"

namespace mivra {
namespace {

// All that is highlighted and selected together with a node.
struct NodeSet {
    // Null when there is no node.
    ComPtr<IVnItemCollection> nodes;
    // Null for a node that stands alone.
    ComPtr<IVnPageObject> object;
    bool isMarkup = false;
};

void FindObjectOfNode(IVnPage* page, IVnPageObjectNode& node, long& group, NodeSet& set)
{
    const auto lookup = QueryInterfaceOrNull<IVnMivraPage>(page);
    long id = 0;
    ComPtr<IVnObjectDefinition> definition;
    ComPtr<IDispatch> objects;
    if (!lookup || FAILED(node.get_Id(&id)) || FAILED(node.get_GroupKey(&group)) ||
        FAILED(lookup->FindDefinition(group, id, definition.Put())) ||
        FAILED(lookup->FindObjects(Bstr(std::to_wstring(id)), definition, objects.Put())))
        return;

    set.object = ComCollection::GetItemByIndex<IVnPageObject>(AsItemCollection(objects), 1);
    set.isMarkup = set.object && GetText(definition, &IVnObjectDefinition::get_TypeName) == kMarkupDefinitionType;
}

NodeSet NodeSetOf(IVnPage* page, IDispatch* candidate)
{
    NodeSet set;
    const auto node = QueryInterfaceOrNull<IVnPageObjectNode>(candidate);
    if (!node) return set;

    long group = 0;
    FindObjectOfNode(page, *node.Get(), group, set);
    const auto members = set.object ? GetMemberNodes(page, set.object.Get(), group) : std::vector{node};
    if (!members.empty()) set.nodes = CreateItemCollection(false);
    if (set.nodes)
        for (const auto& member : members) set.nodes->Add(Variant(member), nullptr);
    return set;
}

void SetFlag(IVnItemCollection* nodes, decltype(&IVnPageObjectNode::put_Selected) setter, bool value)
{
    for (long index = 1, count = ComCollection::GetCount(nodes); index <= count; ++index)
        if (const auto node = ComCollection::GetItemByIndex<IVnPageObjectNode>(nodes, index))
            (node.Get()->*setter)(ToVariantBool(value));
}

void OpenPropertiesBand(CVnPageViewer& viewer, PropertiesPage page)
{
    viewer.ForwardUpdateUiItem(UiItem::kOpenBand, Variant(static_cast<long>(page)), Variant(UiItem::kPropertiesBand));
}

} // namespace

STDMETHODIMP CVnPageViewer::_DoOverObject(IDispatch* objectNode)
{
    Enter([&] {
        const auto handled = HandledFlag::Create();
        FireOnOverObject(objectNode, handled);
        if (!HandledFlag::IsHandled(handled) && settings_.objectHighlightingEnabled) HighlightObject(objectNode, true);
    });
    return S_OK;
}

STDMETHODIMP CVnPageViewer::_DoLeaveObject(IDispatch* objectNode)
{
    Enter([&] {
        FireOnLeaveObject(objectNode);
        HighlightObject(objectNode, false);
    });
    return S_OK;
}

STDMETHODIMP CVnPageViewer::_DoSelectObject(IDispatch* objectNode)
{
    Enter([&] { DoSelectObject(objectNode); });
    return S_OK;
}

void CVnPageViewer::HighlightObject(IDispatch* node, bool highlighted)
{
    SetFlag(NodeSetOf(CurrentPage(), node).nodes, &IVnPageObjectNode::put_Highlighted, highlighted);
}

void CVnPageViewer::DoSelectObject(IDispatch* node)
{
    const auto handled = HandledFlag::Create();
    FireOnSelectObject(node, handled);
    if (HandledFlag::IsHandled(handled)) return;

    const NodeSet set = NodeSetOf(CurrentPage(), node);
    if (CollectionsEqual(set.nodes, selection_)) return;
    SetFlag(std::exchange(selection_, set.nodes), &IVnPageObjectNode::put_Selected, false);
    SetFlag(set.nodes, &IVnPageObjectNode::put_Selected, true);

    if (!set.nodes) {
        AnnounceNoSelection();
    } else if (!set.isMarkup) {
        ForwardUpdateUiItem(UiItem::kObjectProperties, Variant(0),
                            Variant(GetText(set.object, &IVnPageObject::get_Name)));
        OpenPropertiesBand(*this, PROPERTIES_OF_OBJECT);
    } else if (const auto editor = document_.As<IVnMarkupEditor>()) {
        OpenPropertiesBand(*this, PROPERTIES_OF_MARKUP);
        editor->SetMarkupStatus(set.object, Bstr(kMarkupSelected), Bstr(GetText(page_, &IVnPage::get_Name)));
    }
}

void CVnPageViewer::AnnounceNoSelection()
{
    // At once, because the selection is also cleared just before the sheet goes away.
    SendRecord(WM_VIEWER_UPDATEUIITEM, {.name = Bstr(UiItem::kObjectProperties.View()), .data = 0, .state = 0});

    const auto editor = document_.As<IVnMarkupEditor>();
    if (!editor) return;
    if (!InState(VIEWER_STATE_SHUTTING_DOWN))
        editor->SetMarkupStatus(nullptr, Bstr(kMarkupSelected), Bstr(GetText(page_, &IVnPage::get_Name)));
    OpenPropertiesBand(*this, PROPERTIES_OF_SHEET);
}

} // namespace mivra
