#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mivra {

inline constexpr wchar_t kPanToolProgId[] = L"MivraViewer.PanTool.1";
inline constexpr wchar_t kZoomToolProgId[] = L"MivraViewer.ZoomTool.1";
inline constexpr wchar_t kZoomRectToolProgId[] = L"MivraViewer.ZoomRectTool.1";
inline constexpr wchar_t kIntelliZoomToolProgId[] = L"MivraViewer.IntelliZoomTool.1";
inline constexpr wchar_t kSelectToolProgId[] = L"MivraViewer.SelectTool.1";

struct ToolRegistryEntry {
    std::wstring shortName;
    std::wstring progId;
};

/// Names the tools that a control can create.
class ToolRegistry {
public:
    /// Replaces the entry of an id that is already there.
    void Add(long id, std::wstring_view shortName, std::wstring_view progId);

    /// Adds the library's own five tools.
    void RegisterTools();

    /// Empty when no tool has that short name, compared as names are (letter case counts).
    std::wstring FindProgID(std::wstring_view shortName) const;

private:
    std::map<long, ToolRegistryEntry> entries_;
};

} // namespace mivra
