#pragma once

#include "framework/com_ptr.h"
#include "idl/helpers.h"
#include "idl/model.h"

#include <optional>
#include <string_view>
#include <vector>

// What stands on a sheet. A null page or a failing call gives null or nothing.
namespace mivra {

class MivraScene;

/// Borrowed from the page.
MivraScene* GetPageScene(IVnPage* page);

/// One of the page's collections, by its name in mivra_model.h.
ComPtr<IVnItemCollection> GetPageEntry(IVnPage* page, std::wstring_view name);

/// The nodes that draw an object or a markup of the page: those whose identifiers the object lists, compared as
/// names are, in the page's order; with a group key, those of that group alone.
std::vector<ComPtr<IVnPageObjectNode>> GetMemberNodes(IVnPage* page, IVnPageObject* object,
                                                      std::optional<long> group = std::nullopt);

} // namespace mivra
