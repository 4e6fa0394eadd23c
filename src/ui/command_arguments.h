#pragma once

#include "framework/win32.h"
#include "support/viewer_access.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mivra {

enum class SheetStep { First, Previous, Next, Last };

/// The 0-based position of the sheet that a step leads to, given each sheet's order key. Of equal keys the
/// earlier sheet wins. Empty when no sheet lies in that direction.
std::optional<size_t> FindSheet(SheetStep step, std::span<const double> orderKeys, double currentKey);

/// The bare file name of a document's path or address, for Save As.
std::wstring ProposedFileName(std::wstring_view documentName);

/// What follows the last slash or backslash.
std::wstring_view WithoutFolders(std::wstring_view path);

} // namespace mivra
