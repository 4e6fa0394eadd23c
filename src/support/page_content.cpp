/*
 * Reads the scene, the named collections and the drawing nodes of a page through its COM
 * interface. GetMemberNodes builds on GetPageEntry, and failures end as null or an empty vector.
 */
#include "support/page_content.h"

#include "framework/text.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"

#include <algorithm>

namespace mivra {

MivraScene* GetPageScene(IVnPage* page)
{
    Variant scene;
    return page && SUCCEEDED(page->get_Scene(scene.Put())) ? static_cast<MivraScene*>(PointerOf(scene)) : nullptr;
}

ComPtr<IVnItemCollection> GetPageEntry(IVnPage* page, std::wstring_view name)
{
    ComPtr<IDispatch> items;
    if (!page || FAILED(page->get_Items(items.Put()))) return nullptr;
    return ComCollection::GetItemByName<IVnItemCollection>(AsItemCollection(items), name);
}

// Without a group the group key is not even read, so a node that cannot supply one still counts.
std::vector<ComPtr<IVnPageObjectNode>> GetMemberNodes(IVnPage* page, IVnPageObject* object, std::optional<long> group)
{
    Variant ids;
    if (!object || FAILED(object->get_NodeIds(ids.Put()))) return {};

    const std::vector<std::wstring> members = TextsOf(ids);
    const ComPtr<IVnItemCollection> nodes = GetPageEntry(page, kObjectNodesEntry);
    std::vector<ComPtr<IVnPageObjectNode>> found;
    // The collection counts from 1, so the last index is count itself.
    for (long index = 1, count = ComCollection::GetCount(nodes); index <= count; ++index) {
        auto node = ComCollection::GetItemByIndex<IVnPageObjectNode>(nodes, index);
        long key = 0, id = 0;
        if (!node || (group && (FAILED(node->get_GroupKey(&key)) || key != *group)) || FAILED(node->get_Id(&id)))
            continue;
        // The object lists its identifiers as text, so a node with the number 12 is looked for as
        // "12".
        const std::wstring text = std::to_wstring(id);
        if (std::ranges::any_of(members, [&](const std::wstring& member) { return IsSameName(text, member); }))
            found.push_back(std::move(node));
    }
    return found;
}

} // namespace mivra
