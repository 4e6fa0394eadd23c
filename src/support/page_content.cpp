#include "support/page_content.h"

#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"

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

std::vector<ComPtr<IVnPageObjectNode>> GetMemberNodes(IVnPage* page, IVnPageObject* object)
{
    Variant ids;
    if (!object || FAILED(object->get_NodeIds(ids.Put()))) return {};

    const ComPtr<IVnItemCollection> nodes = GetPageEntry(page, kObjectNodesEntry);
    std::vector<ComPtr<IVnPageObjectNode>> members;
    for (const std::wstring& id : TextsOf(ids))
        if (auto node = ComCollection::GetItemByName<IVnPageObjectNode>(nodes, id)) members.push_back(std::move(node));
    return members;
}

} // namespace mivra
