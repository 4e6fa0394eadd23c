#pragma once

#include "framework/com_ptr.h"
#include "idl/helpers.h"
#include "idl/model.h"

#include <string_view>
#include <vector>

// What stands on a sheet. A null page or a failing call gives null or nothing.
namespace mivra {

class MivraScene;

/// Borrowed from the page.
MivraScene* GetPageScene(IVnPage* page);

/// One of the page's collections, by its name in mivra_model.h.
ComPtr<IVnItemCollection> GetPageEntry(IVnPage* page, std::wstring_view name);

/// The nodes that draw an object or a markup of the page.
std::vector<ComPtr<IVnPageObjectNode>> GetMemberNodes(IVnPage* page, IVnPageObject* object);

} // namespace mivra
