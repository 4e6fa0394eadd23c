/*
 * Builds the collections of a page's parts, finds nodes and objects by identifier, and keeps the
 * flags of nodes and the state of markups. Parts are made once for each number and then reused by
 * the collections, the scene and the lookups. Deleting a markup hides it in the scene and takes
 * its objects and nodes out of the collections and lookups, but leaves all numbering as it was.
 * Flags and markup states are written to the page first and then to the scene.
 */
#include "siblings/model/markup.h"
#include "siblings/model/page.h"
#include "siblings/model/page_parts.h"
#include "siblings/model/page_view.h"

namespace mivra {

STDMETHODIMP Page::get_Items(IDispatch** items)
{
    return Boundary([&] {
        // Kept after the first call, so a script gets the same collections each time.
        if (!items_) items_ = MakeItems();
        return items_.CopyTo(items);
    });
}

ComPtr<IVnItemCollection> Page::MakeItems()
{
    const CollectionFactory collections;
    const auto layers = collections.New(true);
    for (uint32_t i = 0; i < layers_.size(); ++i) AddItem(layers, Make<PageLayer>(*this, i), sheet_->layers[i].name);
    const auto links = collections.New(false);
    for (uint32_t i = 0; i < links_.size(); ++i) AddItem(links, LinkObject(i));
    const auto views = collections.New(true);
    for (const ViewData& view : sheet_->views) AddItem(views, Make<PageView>(view, VIEW_KIND_DOCUMENT), view.name);
    // Both members must be set before FillObjectCollections, which fills them through the members
    // and returns early if there is no node collection.
    objectCollection_ = collections.New(true);
    nodeCollection_ = collections.New(false);
    FillObjectCollections();
    const auto properties = collections.New(true);
    AddProperties(properties, sheet_->properties);

    const auto items = collections.New(true);
    AddItem(items, layers, kLayersEntry);
    AddItem(items, links, kLinksEntry);
    AddItem(items, views, kViewsEntry);
    AddItem(items, nodeCollection_, kObjectNodesEntry);
    AddItem(items, objectCollection_, kObjectsEntry);
    AddItem(items, properties, kPropertiesEntry);
    return items;
}

// From the start each time, because whoever got the collections may have changed them.
void Page::FillObjectCollections()
{
    if (!nodeCollection_) return;
    nodeCollection_->Clear();
    objectCollection_->Clear();
    // Deleted parts leave gaps and the rest keep their identifiers. If node 1 of three belongs to
    // a deleted markup, the entries are "1" and "3".
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        if (!IsDeleted(sheet_->nodes[i].object))
            AddItem(nodeCollection_, NodeObject(i), std::to_wstring(i + kFirstNodeId));
    }
    for (uint32_t i = 0; i < objects_.size(); ++i) {
        if (!IsDeleted(i)) AddItem(objectCollection_, ObjectAt(i), sheet_->objects[i].name);
    }
}

IVnPageLink* Page::LinkObject(uint32_t link)
{
    if (link >= links_.size()) return nullptr;
    // The slot holds the reference and the caller gets a bare pointer, as in NodeObject below.
    if (!links_[link]) links_[link] = Make<PageLink>(*this, link);
    return links_[link];
}

IVnPageObjectNode* Page::NodeObject(uint32_t node)
{
    if (node >= nodes_.size()) return nullptr;
    if (!nodes_[node]) nodes_[node] = Make<PageNode>(*this, node);
    return nodes_[node];
}

ComPtr<IVnPageObject> Page::ObjectAt(uint32_t object)
{
    // Nodes that belong to no object rely on this check: their object number is kNoPart, and the
    // answer is null.
    if (object >= objects_.size()) return nullptr;
    if (!objects_[object]) objects_[object] = Make<PageObject>(*this, object);
    return objects_[object];
}

uint32_t Page::NodeNumber(long id) const
{
    // Unsigned arithmetic lets one comparison reject bad identifiers at both ends. Identifier 3
    // gives node 2, while 0 wraps round to 4294967295 and fails the range check, as negative ones
    // do.
    const uint32_t node = static_cast<uint32_t>(id) - kFirstNodeId;
    return node < nodes_.size() && !IsDeleted(sheet_->nodes[node].object) ? node : kNoPart;
}

STDMETHODIMP Page::FindDefinition(long groupKey, long nodeId, IVnObjectDefinition** definition)
{
    return Boundary([&] {
        // Clears the result first, so that a failed search does not leave an old pointer with the
        // caller.
        ThrowIfFailed(Return(nullptr, definition));
        const uint32_t node = NodeNumber(nodeId);
        // The node has to exist and also belong to the group that was asked for. The order
        // matters, because GroupOfNode does not check the number.
        if (node == kNoPart || groupKey != GroupOfNode(*sheet_, node)) return E_INVALIDARG;
        return Make<ObjectDefinition>(GroupOfNode(*sheet_, node)).CopyTo(definition);
    });
}

// Identifiers are unique across the groups, so the definition adds nothing to the question.
STDMETHODIMP Page::FindObjects(BSTR nodeId, IVnObjectDefinition*, IDispatch** objects)
{
    return Boundary([&] {
        const auto found = NewCollection(false);
        // A missing text and one that does not start with a number both become 0, which is no
        // node's identifier. The caller then gets an empty collection and not an error.
        const uint32_t node = NodeNumber(nodeId ? wcstol(nodeId, nullptr, 10) : 0);
        if (node != kNoPart) {
            if (const auto object = ObjectAt(sheet_->nodes[node].object)) AddItem(found, object);
        }
        return found.CopyTo(objects);
    });
}

void Page::SetNodeFlag(uint32_t node, NodeFlag flag, bool set)
{
    // The flip below is right only because the bit is known to differ here. It also spares the
    // scene a call that would change nothing.
    if (HasNodeFlag(node, flag) == set) return;
    // For example, clearing kHidden in 5 gives 5 ^ 1 = 4, and the selection stays.
    nodeFlags_[node] ^= static_cast<uint8_t>(flag);
    switch (flag) {
    // The page stores hidden but the scene takes visible, hence the negation.
    case NodeFlag::kHidden: return scene_.SetNodeVisible(node, !set);
    case NodeFlag::kHighlighted: return scene_.SetNodeHighlighted(node, set);
    case NodeFlag::kSelected: return scene_.SetNodeSelected(node, set);
    }
}

HRESULT Page::SetFlagOfAllNodes(NodeFlag flag, bool set)
{
    return Boundary([&] {
        // Goes through SetNodeFlag, so only nodes whose flag differs reach the scene. Nodes of
        // deleted markups are included.
        for (uint32_t node = 0; node < nodeFlags_.size(); ++node) SetNodeFlag(node, flag, set);
    });
}

STDMETHODIMP Page::put_AllHighlighted(VARIANT_BOOL highlighted)
{
    return SetFlagOfAllNodes(NodeFlag::kHighlighted, highlighted != VARIANT_FALSE);
}

STDMETHODIMP Page::put_AllHidden(VARIANT_BOOL hidden)
{
    return SetFlagOfAllNodes(NodeFlag::kHidden, hidden != VARIANT_FALSE);
}

STDMETHODIMP Page::get_MarkupsVisible(VARIANT_BOOL* visible)
{
    return Return(ToVariantBool(markupsVisible_), visible);
}

STDMETHODIMP Page::put_MarkupsVisible(VARIANT_BOOL visible)
{
    return Boundary([&] {
        markupsVisible_ = visible != VARIANT_FALSE;
        scene_.GetOverlay(kMarkupOverlay)->SetVisibility(markupsVisible_);
    });
}

STDMETHODIMP Page::get_StatusHighlightVisible(VARIANT_BOOL* visible)
{
    return Return(ToVariantBool(statusHighlightVisible_), visible);
}

STDMETHODIMP Page::put_StatusHighlightVisible(VARIANT_BOOL visible)
{
    return Boundary([&] {
        statusHighlightVisible_ = visible != VARIANT_FALSE;
        scene_.SetMarkupStatusVisible(statusHighlightVisible_);
    });
}

uint32_t Page::MarkupNumber(IUnknown* markup) const
{
    // Asking for the interface is not enough, as the number can only be read from our own class.
    // The bare pointer stays valid because the caller holds the markup during the call.
    const auto* object = ImplementationOf<PageObject>(QueryInterfaceOrNull<IVnPageObject>(markup));
    if (!object || !object->IsOn(*this) || IsDeleted(object->Number())) return kNoPart;
    // This is kNoPart as well for an object of the drawing that is no markup.
    return sheet_->objects[object->Number()].markup;
}

bool Page::IsDeleted(uint32_t object) const
{
    // kNoPart must be ruled out before it is used as an index. Objects that are not markups are
    // never deleted.
    const uint32_t markup = object == kNoPart ? kNoPart : sheet_->objects[object].markup;
    return markup != kNoPart && markups_[markup].deleted;
}

void Page::SetMarkupStatus(uint32_t markup, std::wstring_view status)
{
    markups_[markup].status = status;
    scene_.SetMarkupStatusColor(markup, MarkupStatusColor(status));
}

void Page::DeleteMarkup(uint32_t markup)
{
    // Set first, because FillObjectCollections asks IsDeleted which parts to leave out.
    markups_[markup].deleted = true;
    scene_.SetMarkupVisible(markup, false);
    FillObjectCollections();
    // Comes last, so that a listener who reads the collections finds them already refilled. The
    // empty name stands for the collection as a whole.
    RaiseCollectionChanged(kObjectNodesEntry, L"");
}

void Page::ShowMarkups()
{
    // Brings the scene in line with everything the page remembers about its markups, and changes
    // nothing in the page itself.
    scene_.GetOverlay(kMarkupOverlay)->SetVisibility(markupsVisible_);
    scene_.SetMarkupStatusVisible(statusHighlightVisible_);
    for (uint32_t i = 0; i < markups_.size(); ++i) {
        scene_.SetMarkupVisible(i, !markups_[i].deleted);
        scene_.SetMarkupStatusColor(i, MarkupStatusColor(markups_[i].status));
    }
}

} // namespace mivra
