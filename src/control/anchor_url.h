#pragma once

#include <string>
#include <string_view>

namespace mivra {

// The query that "#view" or "#view,page" stands for; empty when it names neither. A document of one sheet needs no
// page.
std::wstring RewriteAnchorUrl(std::wstring_view anchor, long pageCount);

} // namespace mivra
