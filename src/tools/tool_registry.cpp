/*
 * Keeps tools by numeric id and finds a ProgID by scanning short names in ascending id order, so
 * the lowest id wins when two share a name.
 */
#include "tools/tool_registry.h"

#include "framework/text.h"

namespace mivra {

void ToolRegistry::Add(long id, std::wstring_view shortName, std::wstring_view progId)
{
    entries_[id] = {std::wstring(shortName), std::wstring(progId)};
}

void ToolRegistry::RegisterTools()
{
    // Takes over ids 1 to 5, replacing whatever was added under them before.
    Add(1, L"PanTool", kPanToolProgId);
    Add(2, L"ZoomTool", kZoomToolProgId);
    Add(3, L"ZoomRectTool", kZoomRectToolProgId);
    Add(4, L"IntelliZoomTool", kIntelliZoomToolProgId);
    Add(5, L"SelectTool", kSelectToolProgId);
}

std::wstring ToolRegistry::FindProgID(std::wstring_view shortName) const
{
    for (const auto& [id, entry] : entries_) {
        if (IsSameName(entry.shortName, shortName)) return entry.progId;
    }
    return {};
}

} // namespace mivra
