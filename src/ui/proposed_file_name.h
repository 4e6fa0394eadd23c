#pragma once

#include <string>
#include <string_view>

namespace mivra {

/// The bare file name of a document's path or address, for Save As.
std::wstring ProposedFileName(std::wstring_view documentName);

} // namespace mivra
