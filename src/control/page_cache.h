#pragma once

#include <map>
#include <string>

#include "idl/control.h"
#include "support/event_receiver.h"

namespace mivra {

// When the cache asks a sheet to unload.
struct PageCachePolicy {
    bool disabled = false;
    // In percent of the physical memory.
    DWORD memoryThreshold = 80;
    DWORD minimumPages = 3;

    static PageCachePolicy FromRegistry();
    bool WantsEviction(DWORD memoryLoad, size_t cachedPages) const
    {
        return disabled || (memoryLoad > memoryThreshold && cachedPages > minimumPages);
    }
};

// A sheet that has been displayed keeps its content until it is asked to unload. The cache knows the
// sheets by name and age, and asks the oldest whenever another begins to load while memory is short.
class CCacheMan {
public:
    explicit CCacheMan(IVnPageViewer2& viewer) : viewer_(&viewer) {}

    void Start();
    // For good: the cache forgets its viewer.
    void Stop();
    void Clear() { ages_.clear(); }

    // S_FALSE for anything but a sheet given by name; E_FAIL once stopped.
    HRESULT OnBeginLoadItem(BSTR itemType, const VARIANT& data);

private:
    void Touch(std::wstring_view name);
    void Trim();
    std::wstring GetVictim() const;
    void Evict(const std::wstring& name);

    IVnPageViewer2* viewer_;
    std::map<std::wstring, ULONG> ages_;
    PageCachePolicy policy_;
    EventReceiver events_;
};

} // namespace mivra
