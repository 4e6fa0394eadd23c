/*
 * Tracks how long ago each sheet was loaded and asks the oldest to unload when the policy calls
 * for it. Start hooks the viewer's begin-load event; each sheet reported there becomes the
 * youngest, and at most one other is then evicted. After Stop the viewer is null and Start has no
 * effect.
 */
#include "control/page_cache.h"

#include "support/com_helpers.h"
#include "support/registry.h"
#include "support/ui_item_names.h"
#include "support/viewer_events.h"

#include <algorithm>

namespace mivra {

PageCachePolicy PageCachePolicy::FromRegistry()
{
    PageCachePolicy policy;
    RegistryKey key;
    if (RegistryStore::OpenSettingsKey(key) != ERROR_SUCCESS) return policy;
    // Disabling does not stop the tracking: it makes WantsEviction true at every load, whatever
    // the memory.
    if (DWORD disabled; key.ReadDword(L"Page Cache Disabled", disabled)) policy.disabled = disabled != 0;
    key.ReadDword(L"Page Cache Physical Usage", policy.memoryThreshold);
    key.ReadDword(L"Page Cache Minimum Pages Cached", policy.minimumPages);
    return policy;
}

void CCacheMan::Start()
{
    if (!viewer_) return;
    events_.Hook(viewer_, ViewerEvents::OnBeginLoadItem, this, &CCacheMan::OnBeginLoadItem);
    policy_ = PageCachePolicy::FromRegistry();
}

void CCacheMan::Stop()
{
    events_.UnhookAll();
    viewer_ = nullptr;
}

HRESULT CCacheMan::OnBeginLoadItem(BSTR itemType, const VARIANT& data)
{
    if (!viewer_) return E_FAIL;
    if (itemType != UiItem::kSheet || data.vt != VT_BSTR) return S_FALSE;
    Touch(TextOf(data));
    return S_OK;
}

void CCacheMan::Touch(std::wstring_view name)
{
    // Loading A, B and A again leaves A at 0 and B at 1, so B goes first.
    for (auto& [other, age] : ages_) ++age;
    ages_[std::wstring(name)] = 0;
    Trim();
}

void CCacheMan::Trim()
{
    MEMORYSTATUS memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);
    // The count includes the sheet now loading. With the default policy, 81 percent and four
    // sheets evict; 80 percent or three sheets do not.
    if (policy_.WantsEviction(memory.dwMemoryLoad, ages_.size())) Evict(GetVictim());
}

std::wstring CCacheMan::GetVictim() const
{
    const auto oldest =
        std::max_element(ages_.begin(), ages_.end(), [](auto& a, auto& b) { return a.second < b.second; });
    // Age 0 marks the sheet now loading, which must not be chosen; the empty name tells Evict to
    // do nothing.
    return oldest != ages_.end() && oldest->second > 0 ? oldest->first : std::wstring();
}

void CCacheMan::Evict(const std::wstring& name)
{
    if (name.empty()) return;
    const auto page = ComCollection::GetItemByName<IVnPage>(GetPagesCollection(viewer_), name);
    // A page that refuses stays first in line.
    if (!page || page->Unload() != S_FALSE) ages_.erase(name);
}

} // namespace mivra
